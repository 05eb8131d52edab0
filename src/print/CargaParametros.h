#pragma once
// The values of the F22's print layouts: every parameter of an opened report gets its text from the
// code store and the open taxpayer's data.
//
// The walk: each parameter of the report, in the report's order, is matched exactly against the
// loader's names; a matched name computes the value text, and a parameter no name matches takes the
// text the parameter before it was given (the empty text at the start). The box loaders send an
// empty text as two blanks; the front page sends it as it is.
#include <QString>
#include <array>

namespace platform::reports {
class Report;
class ReportControl;
}  // namespace platform::reports
namespace platform::forms {
class Label;
class ProgressBar;
}  // namespace platform::forms

namespace print {

struct ParteRecuadro;

// The ticks of one run, one per part of the dialog (0 to 3 the front-page ranges, 4 to 22 the boxes).
using Seleccion = std::array<int, 23>;

// A code's text as a report prints it: the code store's text once more as "#,##0;(#,##0)"; a text
// that is no amount passes unchanged. The base, credits and tax of an IDPC line of another regime than
// the taxpayer's print as 0, as they are not filed.
QString textoCodigo(double codigo);
// The refund bank as every print shows it: what the result page's list shows for the stored text of
// "301", the bank of the list it names without regard to case or blanks; empty for "<Ninguno>" (no
// bank), which the list shows for nothing stored, "0" or a name it does not hold.
QString bancoReembolso();
// The legal representative as the prints name him: surnames and names, as the last reload of the
// taxpayer's data read them.
QString nombreRepresentante();
// The refund account number: the stored text of "306" trimmed, empty when that is "0".
QString cuentaReembolso();
// "X" when the stored account type, trimmed, is exactly `tipoCuenta`; else "".
QString TraeValorCuenta(const QString& tipoCuenta);
// The readjustment rate as the front page prints it: "5,0 %", "4,2 %", "6 %".
QString textoTasaReajuste(double tasa);
// A page number, total or year with one leading sign place: " 3", "-3".
QString textoConSigno(int n);

// The front page (IMPFORM22_2022.rpt). Shows `etiqueta`, runs `barra` up to the parameter count with a
// maximum of 222 and leaves it at 220 (either may be null).
void CargaParametrosImpresion2(platform::reports::Report& rep, const Seleccion& seleccion, int cuentaPagina,
                               platform::forms::ProgressBar* barra, platform::forms::Label* etiqueta);

// One back-page part. False with *error when a value cannot be computed (a code 1143 that is no
// number); the parameters before it keep their values.
bool CargaParametrosRecuadro(platform::reports::Report& rep, const ParteRecuadro& parte, int numeroPagina,
                             int totalPaginas, platform::forms::Label* etiqueta, QString* error);

// The front page through a report control: entries 0 to 218 in the order of entradasControlAnverso(),
// the bar's value stepped 5 to 40. False with *error when the control refuses an entry.
bool CargaParametrosImpresion(platform::reports::ReportControl& cry, const Seleccion& seleccion,
                              platform::forms::ProgressBar* barra, QString* error);

}  // namespace print
