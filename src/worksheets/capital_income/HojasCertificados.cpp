/*
 * Runs five certificate grids with one class, each set apart by constants that name its window,
 * its grid, the table behind it and the key of its rows. The base grid window does the loading and
 * saving; the class here supplies the key values, keeps the totals and the header amount current,
 * and guides the user to a row refused for its RUT. On closing, the totals are read from their
 * labels and passed to `entregar`, which the result template writes into the fields of each
 * window's own result type. The constants build on one another in order, row sets first, then
 * grids and windows, then settings.
 */
#include "worksheets/capital_income/HojasCertificados.h"

#include "common/Conv32.h"
#include "platform/forms/Form.h"
#include "store/GlobalF22.h"

namespace worksheets::certificadosdetail {
using enum TipoColumna;

// The key columns pair by position with the values from valoresClave: TIPOITEM with "FOMU" or
// "FM54", LINEA with "34" or "12". The three constant columns have no place in the grid and are
// given as 0.
const ConjuntoFilas kFondos{.tabla = "EDAFONDO",
                            .claves = {"TIPOITEM", "LINEA"},
                            .numItem = "NUMITEM",
                            .numeracion = Numeracion::PorFila,
                            .constantes = {{"NETDEPO", "0"}, {"NETGIRO", "0"}, {"CREDGLOB", "0"}}};
// Two windows share this table, and only the EDA key, "42" or "43", keeps their rows apart.
const ConjuntoFilas kCuentaAhorro{.tabla = "EDA42",
                                  .claves = {"EDA"},
                                  .numItem = "NUMITEM",
                                  .numeracion = Numeracion::PorFila};
// The single key is the kind of capital income, which valoresClave takes from a property and not
// from the settings.
const ConjuntoFilas kCapitales{.tabla = "EDA26",
                               .claves = {"T_CAPMOB"},
                               .numItem = "NUMITEM",
                               .numeracion = Numeracion::PorFila};
// Geometry shared by the three windows (twips).
constexpr int kAnchoHoja = 7800;
constexpr int kTopGrilla = 780;
constexpr int kAltoGrilla = 3000;
// Each block is placed from the one above: totals at 780 + 3000 + 30 = 3810, the editor at 4230
// and the buttons at 4770. A change to the grid's height moves everything below it.
constexpr int kTopTotales = kTopGrilla + kAltoGrilla + 30;
constexpr int kTopEditor = kTopTotales + 420;
constexpr int kTopBotones = kTopEditor + 540;

// Builds the grid that all five windows share; the parameters cover what differs: the
// institution's heading and width, the RUT heading, the row set and what happens to a refused RUT.
DeclaracionGrilla grilla(const char* institucion, int anchoInstitucion, const char* rut, const ConjuntoFilas& filas,
                         RutRechazado rechazo) {
    DeclaracionGrilla g;
    // Column order must match the constants in CertificadosCapital: 1 certificate, 2 institution,
    // 3 RUT, 4 positive, 5 negative, with the hidden item number at 0. The last flag is set on the
    // two amount columns alone.
    g.columnas = {
        {"", "", 0, NumItemOculto},
        {"  Nº Certific.", "  Nº Certific.", 1035, Texto, "NUMCERTI", 20},
        {institucion, institucion, anchoInstitucion, Texto, "INSTITUC", 50},
        {rut, rut, 1035, Rut, "RUT"},
        {"Positivo         ", "Positivo         ", 1455, Monto, "NETPOSIT", 0, true},
        {"Negativo        ", "Negativo        ", 1455, Monto, "NETNEGAT", 0, true},
    };
    // Only the address is kept, so the row set must outlive the grid declaration; the callers pass
    // namespace constants, never a temporary.
    g.filas = &filas;
    g.grilla = {120, kTopGrilla, 7470, kAltoGrilla};
    g.editor = {120, kTopEditor, 3000, 285};
    g.calculadora = true;
    g.teclaEsClic = true;
    g.rutRechazado = rechazo;
    // The warning, then the accept goes on (a button pressed goes on too); the save checks the row.
    g.mensajeRut = "El RUT ingresado es Inválido.";
    g.rutAceptaTrasRechazo = true;
    // The grid holds non-negative amounts only.
    g.absolutoAlCargar = {{CertificadosCapital::kPositivo, CertificadosCapital::kNegativo},
                          {CertificadosCapital::kPositivo, CertificadosCapital::kNegativo}};
    return g;
}

const DeclaracionGrilla kGrillaDbx023 =
    grilla("          Institución", 1950, "       RUT", kFondos, RutRechazado::Vaciar);
const DeclaracionGrilla kGrillaDbx024FM =
    grilla("            Institución", 1910, "      RUT", kFondos, RutRechazado::Vaciar);
const DeclaracionGrilla kGrillaDbx135 =
    grilla("            Institución", 1910, "      RUT", kCapitales, RutRechazado::Restaurar);
const DeclaracionGrilla kGrillaDbx213 =
    grilla("            Institución", 1910, "      RUT", kCuentaAhorro, RutRechazado::Restaurar);
const DeclaracionGrilla kGrillaDbx214 =
    grilla("            Institución", 1910, "      RUT", kCuentaAhorro, RutRechazado::Restaurar);

// Builds the window around the shared geometry. Its height is the buttons' top plus 900, 5670
// twips in all, and the totals caption sits level with the row under the grid.
DeclaracionHoja hoja(const char* nombre, const char* caption, const char* totales, const char* titulo) {
    DeclaracionHoja h{
        .nombre = nombre,
        .caption = caption,
        .lugar = {0, 0, kAnchoHoja, kTopBotones + 900},
        .colocacion = Colocacion::CentrarModo0,
        .encabezado = Encabezado::LineaOReverso,
        .libro = Libro::Deshabilitado,
        .botones = {{"Ok", "Aceptar", {kAnchoHoja - 2880, kTopBotones, 1215, 375}, RolBoton::AceptarGuarda, true},
                    {"Cancel", "Cancelar", {kAnchoHoja - 1560, kTopBotones, 1215, 375}, RolBoton::Cancelar, true}},
        .etiquetas = {{"Label2", totales, {2880, kTopTotales + 30, 1200, 255}, false, true, platform::forms::vbRightJustify}},
    };
    // Only a window with a heading gets this label; a null title adds none.
    if (titulo) h.etiquetas.push_back({"Label1", titulo, {120, 480, 4500, 255}, false, true});
    return h;
}

const DeclaracionHoja kHojaDbx023 =
    hoja("Dbx023", "Fondos Mutuos Accionarios", "Totales :", " Adquiridas a contar del 20/04/2001 :");
const DeclaracionHoja kHojaDbx024FM = hoja("Dbx024FM", "Fondos Mutuos art. 54 bis", "Totales", nullptr);
const DeclaracionHoja kHojaDbx135 = hoja("Dbx135", "Otros Capitales Mobiliarios", "Totales", nullptr);
const DeclaracionHoja kHojaDbx213 = hoja("Dbx213", "Retiro de Cuenta de Ahorro Voluntario", "Totales", nullptr);
const DeclaracionHoja kHojaDbx214 = hoja("Dbx214", "Intereses por Depósitos Bancarios", "Totales", nullptr);

// Neither flag is set: the header shows the line's amount, and a row may hold both a positive and
// a negative figure.
const AjustesCertificados kDbx023{.hoja = kHojaDbx023, .grilla = kGrillaDbx023, .clave = {"FOMU", "34"}};
// The header follows the positive total here, but a row may still hold both amounts.
const AjustesCertificados kDbx024FM{
    .hoja = kHojaDbx024FM, .grilla = kGrillaDbx024FM, .clave = {"FM54", "12"}, .totLinPositivo = true};
// The fixed key is empty because the same window serves several kinds; the opener's property
// supplies the one key value.
const AjustesCertificados kDbx135{.hoja = kHojaDbx135,
                                  .grilla = kGrillaDbx135,
                                  .clave = {},
                                  .propiedadTipo = "Tipo_CAPITALMOBILIARio",
                                  .totLinPositivo = true,
                                  .montoExclusivo = true};

const AjustesCertificados kDbx213{.hoja = kHojaDbx213,
                                  .grilla = kGrillaDbx213,
                                  .clave = {"42"},
                                  .totLinPositivo = true,
                                  .montoExclusivo = true};
const AjustesCertificados kDbx214{.hoja = kHojaDbx214,
                                  .grilla = kGrillaDbx214,
                                  .clave = {"43"},
                                  .totLinPositivo = true,
                                  .montoExclusivo = true};

}  // namespace worksheets::certificadosdetail

namespace worksheets {

namespace cdet = certificadosdetail;

// The settings are held by reference, so they must live as long as the window; the constants above
// do.
CertificadosCapital::CertificadosCapital(const AjustesCertificados& ajustes, QWidget* owner)
    : HojaGrilla(ajustes.hoja, ajustes.grilla, owner), a_(ajustes) {}

// Fixed values come first, then the property as an integer, in the order of the row set's key
// columns. Dbx023 yields "FOMU", "34"; Dbx135, with no fixed key and a property of 2, yields just
// 2.
QVariantList CertificadosCapital::valoresClave() const {
    QVariantList v;
    for (const char* k : a_.clave) v << QString::fromLatin1(k);
    if (a_.propiedadTipo) v << propiedad(QString::fromLatin1(a_.propiedadTipo)).toInt();
    return v;
}

// The rows are on the grid (the frame loaded them); beside the header, the line's amount or the
// positive total.
void CertificadosCapital::cargar() {
    if (!a_.totLinPositivo && TotLin) TotLin->setCaption(gMontoLineaActual);
}

// The totals are refreshed before the header copies the first of them; the other way round it
// would show the figure from before the edit.
void CertificadosCapital::Calc() {
    refrescarTotales();
    if (a_.totLinPositivo && TotLin && !Total.empty()) TotLin->setCaption(Total[0]->Caption());
}

double CertificadosCapital::totalPositivo() const { return Total.empty() ? 0 : montoDe(*Total[0]); }
// The labels follow the order of the amount columns, positive then negative, so this one needs at
// least two; with fewer the total counts as 0.
double CertificadosCapital::totalNegativo() const {
    return Total.size() < 2 ? 0 : montoDe(*Total[1]);
}

// A row holds a positive or a negative result: the amount accepted in one column, even an empty
// one, zeroes the other.
void CertificadosCapital::pasoFila(Grilla& g, int fila) {
    if (!a_.montoExclusivo) return;
    // Only an accept in one of the amount columns touches the other: on a row with 500 positive,
    // accepting 300 as negative leaves 0 and 300. Accepting a certificate, institution or RUT
    // changes neither.
    const int c = g.estado.Columna;
    if (c == kPositivo) GrPartic->setTextMatrix(fila, kNegativo, QStringLiteral("0"));
    if (c == kNegativo) GrPartic->setTextMatrix(fila, kPositivo, QStringLiteral("0"));
}

QString CertificadosCapital::mensajeRutInvalido(const Grilla& g, int filaDesde1) const {
    // Turns the row number counted from 1 into a grid row by skipping the fixed ones: with one
    // fixed row, data row 3 is grid row 1 + 3 - 1 = 3. Building the message also records the row
    // for validarAntesDeGuardar, which is why the field is mutable.
    filaRutRechazada_ = g.grilla().filasFijas + filaDesde1 - 1;
    return QStringLiteral("RUT inválido para la institución '") +
           GrPartic->TextMatrix(filaRutRechazada_, kInstitucion).trimmed() + u'\'';
}

// A row refused for its RUT: the grid goes to that row's RUT, so the correction is typed there.
bool CertificadosCapital::validarAntesDeGuardar() {
    // Forgets the row of an earlier attempt, so that a refusal for another reason does not send
    // the user to an old RUT.
    filaRutRechazada_ = -1;
    if (HojaGrilla::validarAntesDeGuardar()) return true;
    if (filaRutRechazada_ >= 0) {
        irACelda(filaRutRechazada_, kRut);
        GrPartic->SetFocus();
    }
    return false;
}

// Ok hands back the totals shown; Cancel (or Escape) hands back 2; the close box hands back nothing.
void CertificadosCapital::Form_QueryUnload(int& Cancel, int UnloadMode) {
    HojaGrilla::Form_QueryUnload(Cancel, UnloadMode);
    // The base may have vetoed the close; the window then stays open and no result may be handed
    // back yet.
    if (Cancel) return;
    if (Aceptada())
        entregar(1, totalPositivo(), totalNegativo());
    else if (UnloadMode != platform::forms::vbFormControlMenu)
        entregar(2, 0, 0);
}

// The windows add no behaviour of their own: each constructor picks its settings, and
// declaracionGrilla gives out the same grid declaration without needing a window.
Dbx023::Dbx023(QWidget* owner) : CertificadosConResultado(cdet::kDbx023, owner) {}
const DeclaracionGrilla& Dbx023::declaracionGrilla() { return cdet::kGrillaDbx023; }

Dbx024FM::Dbx024FM(QWidget* owner) : CertificadosConResultado(cdet::kDbx024FM, owner) {}
const DeclaracionGrilla& Dbx024FM::declaracionGrilla() { return cdet::kGrillaDbx024FM; }

Dbx135::Dbx135(QWidget* owner) : CertificadosConResultado(cdet::kDbx135, owner) {}
const DeclaracionGrilla& Dbx135::declaracionGrilla() { return cdet::kGrillaDbx135; }

Dbx213::Dbx213(QWidget* owner) : CertificadosConResultado(cdet::kDbx213, owner) {}
const DeclaracionGrilla& Dbx213::declaracionGrilla() { return cdet::kGrillaDbx213; }
Dbx214::Dbx214(QWidget* owner) : CertificadosConResultado(cdet::kDbx214, owner) {}
const DeclaracionGrilla& Dbx214::declaracionGrilla() { return cdet::kGrillaDbx214; }

}  // namespace worksheets
