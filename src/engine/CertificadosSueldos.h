#pragma once
// Certified wage sums.
#include <QString>
#include <QVariantList>
#include <array>
#include <utility>

#include "platform/db/Db.h"

// Sums the wage certificates of EDA15 (TIPOITEM "EMP7", NUMCERTI not Null) over the twelve months
// into the nine gRel* totals (store/GlobalF22.h), historic and readjusted (a certificate whose TVALOR
// is not "H" holds readjusted amounts), and stores the readjusted 3 % loan withholding as code 1789.
// The flag does not change what it does. A failing read raises before any total is set; a year's sum
// of more than 15 integer digits, which the return cannot carry, raises ErrorMotor naming the
// certificate row and month that took it there (engine::certificadoExcedido).
void TotalizaCertificadosSueldos(bool aviso);

namespace engine {

// What the pass needs of the wage certificates, from one walk of them: the year's sums of
// TotalizaCertificadosSueldos and the month totals of TotalizaSueldosMensuales. The walk is kept with
// EDA15's mark and the readjustment factors (engine::guardado), so that the two steps, run one after
// the other and again in the next pass, read the certificates once while none is saved.
struct TotalesCertificados {
    // The year's sums: historic (H) and readjusted (A) income, withholding and higher withholding,
    // the readjusted loans, and over the months with a determined tax the difference with what was
    // withheld and the income and withholding of those months.
    double rentaH = 0, retenidoH = 0, mayorH = 0;
    double rentaA = 0, retenidoA = 0, mayorA = 0, prestamoA = 0;
    double diferencia = 0, rentaDetalle = 0, retenidoDetalle = 0;
    // The historic amounts of each month (1..12) of RENIMPO, IMPRETE, MAYOR and PRESTA, and the count of
    // certificates with taxable income in each month.
    std::array<std::array<double, 13>, 4> historicoMes{};
    std::array<int, 13> cuentaMes{};
    int certificados = 0;  // the certificates read
    // Read with the loan columns (a database before them reads its loans as 0).
    bool conPrestamos = false;
    // No certificate holds the number of a summary row ("000", "+00", "-00"): the pass's writes to
    // those rows leave the certificates as they were.
    bool resumenAparte = false;
};
// f(a's, b's) for each sum and count of the totals, the same one of both.
template <class A, class B, class F>
void cadaSuma(A& a, B& b, F f) {
    for (auto [x, y] : {std::pair{&a.rentaH, &b.rentaH}, {&a.retenidoH, &b.retenidoH}, {&a.mayorH, &b.mayorH},
                        {&a.rentaA, &b.rentaA}, {&a.retenidoA, &b.retenidoA}, {&a.mayorA, &b.mayorA},
                        {&a.prestamoA, &b.prestamoA}, {&a.diferencia, &b.diferencia},
                        {&a.rentaDetalle, &b.rentaDetalle}, {&a.retenidoDetalle, &b.retenidoDetalle}})
        f(*x, *y);
    for (size_t i = 0; i < a.historicoMes.size(); ++i)
        for (size_t m = 0; m < a.historicoMes[i].size(); ++m) f(a.historicoMes[i][m], b.historicoMes[i][m]);
    for (size_t m = 0; m < a.cuentaMes.size(); ++m) f(a.cuentaMes[m], b.cuentaMes[m]);
    f(a.certificados, b.certificados);
}
// Every amount finite and every count a count (a result taken from the file is input).
bool sano(const TotalesCertificados& t);
// The wage certificate, row of the wages worksheet and month whose amount takes a year's sum (income,
// withholding or higher withholding, historic or readjusted, added in the pass's order) past 15 integer
// digits, as a message names it (the row: the certificate's place in its employer's list of certificates
// on that worksheet, the order they were written in) ("el certificado N° 000007 de Empresa SA, fila 1 de la hoja de sueldos,
// mes 9, con 999.999.999.999.999"); empty when every sum is an amount.
QString certificadoExcedido();
// The certificates' totals; raises ErrorMotor as the walk of TotalizaCertificadosSueldos does (a
// damaged amount, in the order that step reads them).
const TotalesCertificados& totalesCertificados();
// The totals the last walk kept, while EDA15 and the readjustment factors stand as they were read
// under (the pass keeps them); nothing otherwise. Never walks, never raises.
const TotalesCertificados* totalesCertificadosGuardados();
// The summary rows beside the wage certificates ("000", "+00" and "-00" of EMP7, and any row of EMP7
// without a number) as one read of EDA15, every column ("select *"), in the table's order; kept by
// engine::consulta while EDA15 is not written, so that the steps that look for one of those rows take it
// from here instead of reading the certificates' rows again each.
platform::db::Recordset filasResumenSueldos();
// Moves rs (read by filasResumenSueldos) to the next row from where it stands whose NUMITEM is numItem;
// false at the end. The summary numbers hold digits and signs only, which compare equal as the database
// compares them (without regard to case) exactly when they are the same characters.
bool siguienteFilaResumen(platform::db::Recordset& rs, const QString& numItem);
// A write of the pass to a summary row of EDA15 ("000", "+00" or "-00" of EMP7, never a certificate):
// runs it as ejecutar does and keeps the certificates' totals current across it when nothing else
// wrote the file meanwhile.
long long escribirResumenSueldos(const QString& sql, const QVariantList& params = {});

}  // namespace engine
