/*
 * Shows the capital income of the return by category and stores the figures for the later
 * calculation. `TVDbx203` has the category totals rewritten from their rows and then reads them
 * into the boxes; six boxes open a worksheet of their own and two only reload. Accepting writes
 * ten group-4 details from the boxes, the exemption verdicts and one stored difference. The
 * recalculation runs on closing, once those details are in place, and only after an acceptance.
 */
#include "worksheets/capital_income/Dbx203.h"

#include "common/Conv32.h"
#include "common/GlobalF22Mensual.h"
#include "engine/FuncionesF22.h"
#include "engine/TotalesCapMobi.h"
#include "pages/Recalculo.h"
#include "platform/basic/Basic.h"
#include "store/DetailValues.h"
#include "store/Global.h"
#include "store/GlobalF22.h"
#include "worksheets/capital_income/Veredictos.h"

namespace worksheets::dbx203detail {

constexpr int kIzqCaja = 5160;
constexpr int kTop0 = 840;
constexpr int kPaso = 390;

// Boxes and captions both take their top from here, so they stay aligned: row 5 lies at 840 + 5 *
// 390 = 2790.
int topFila(int fila) { return kTop0 + fila * kPaso; }

// The two boxes without a worksheet of their own say so where the user looks; their keys only read
// the figure again.
constexpr const char* kSinHoja =
    "Sin hoja de trabajo: el recálculo trae este monto. Enter, F2 o doble clic: lo vuelve a leer";

// A null `hija` marks a box without a worksheet: it gets the hint text here, and `abrirHijaCaja`
// tests the same null to reload instead of opening.
Caja caja(const char* nombre, int fila, const char* hija) {
    return {.nombre = nombre,
            .indice = -1,
            .lugar = {kIzqCaja, topFila(fila), 1800, 285},
            .tipo = TipoCaja::Apertura,
            .tabIndex = fila,
            .hija = hija,
            .sinVentana = hija ? nullptr : kSinHoja};
}

// The second argument is the row, and the tab order with it. `Text9` stands in row 5, ahead of
// `Text6` and `Text8`, so control numbers do not give the position on screen; the captions follow
// the same rows.
const DeclaracionCajas kCajas{{
    caja("Text1", 0, "Dbx204New"),
    caja("Text2", 1, "Dbx205"),
    caja("Text3", 2, "Dbx206"),
    caja("Text4", 3, "Dbx207"),
    caja("Text5", 4, "Dbx276"),
    caja("Text9", 5, "Dbx212"),
    caja("Text6", 6, nullptr),
    caja("Text8", 7, nullptr),
}};

Etiqueta rotulo(const char* nombre, const char* caption, int fila) {
    return {nombre, caption, {240, topFila(fila) + 30, 4800, 255}};
}

const DeclaracionHoja kHoja{
    .nombre = "Dbx203",
    .caption = "Renta Cap. Mobiliarios",
    .lugar = {0, 0, 7320, 5040},
    .colocacion = Colocacion::Centra,
    .encabezado = Encabezado::LineaActual,
    .botones = {{"Aceptar", "Aceptar", {5760, 4080, 1215, 375}, RolBoton::AceptarGuarda}},
    .etiquetas = {{"Frame1", nullptr, {120, 660, 7035, 3240}, false, false, vbLeftJustify, -1, true},
                  rotulo("Label1", "Capitales Mobiliarios (20UTM)", 0),
                  rotulo("Label2", "Rescate de Cuotas Fondos Mutuos (30UTM)", 1),
                  rotulo("Label3", "Retiro de Cuenta de Ahorro Voluntario cuenta 2 (30UTM)", 2),
                  rotulo("Label4", "Retiro APV, art 42 Inciso 2° (30UTM)", 3),
                  rotulo("Label5", "Enajenación de Acciones y Derechos Sociales", 4),
                  rotulo("Label9", "Retiros Exedentes de Libre Disposicion (ELD)", 5),
                  rotulo("Label6", "Dividendos Empresa Extranjeras", 6),
                  rotulo("Label8", "Rentas Afectas Impuesto Único de 1° Categoria", 7)},
};


}  // namespace worksheets::dbx203detail

namespace worksheets {

namespace d203 = dbx203detail;

Dbx203::Dbx203(QWidget* owner) : HojaCajas(d203::kHoja, d203::kCajas, owner) {}

void Dbx203::TVDbx203() {
    if (TotLin) TotLin->setCaption(gMontoLineaActual);
    // Only its effect counts: the category totals of group 4 rewritten from the rows.
    double gravado = 0, exento = 0;
    // Has to come before the reads below, which would otherwise show the totals of the previous
    // calculation.
    CalculaTotalesCapMobi(gravado, exento);
    // This box joins one group-4 detail with two from group 12; the other boxes each show a single
    // stored total.
    ponerMonto(Text1, detalleOCero("campo034", 4) + detalleOCero("ORC_MARS01112001", 12) +
                          detalleOCero("ORC_MAXBIIDPC", 12));
    ponerMonto(Text2, detalleOCero("TotalFondosMut", 4));
    ponerMonto(Text3, detalleOCero("TotalAhorrovol", 4));
    ponerMonto(Text4, detalleOCero("TotalAPV", 4));
    ponerMonto(Text5, detalleOCero("TOTALENAJENACION", 4));
    ponerMonto(Text9, detalleOCero("TotalELD", 4));
    ponerMonto(Text6, detalleOCero("TotalDivExt", 4));
    ponerMonto(Text8, detalleOCero("TR07_40", 4));
    // Only the box is disabled. Its amount is still shown, and `grabar` still stores it as
    // `campo060`.
    if (gMarcaCodigo68 || gImpuestoAdicional) Text9->setEnabled(false);
}

// The locked boxes of foreign dividends and sole-tax income open nothing: they reload.
void Dbx203::abrirHijaCaja(int i) {
    if (cajas()->declaracion(i).hija)
        HojaCajas::abrirHijaCaja(i);
    else
        TVDbx203();
}

// Each of the first four categories counts whole or not at all, according to its own verdict. With
// 100 in `Text1` and 50 in `Text2` both exempt, and 30 in `Text3` taxable, the result is 150. The
// flag of `veredictoAhorro` selects the savings account (false) or the APV withdrawal (true). The
// remaining boxes never enter this sum.
double Dbx203::totalExento() const {
    double e = 0;
    if (CapitalMobiliarioAfecto() == 0) e += montoCaja(Text1);
    if (veredictoFondosMutuos() == kRentaExenta) e += montoCaja(Text2);
    if (veredictoAhorro(false) == kRentaExenta) e += montoCaja(Text3);
    if (veredictoAhorro(true) == kRentaExenta) e += montoCaja(Text4);
    return e;
}

bool Dbx203::grabar() {
    // The difference feeds `campo056`, which keeps only a positive result: 500 less 200 stores
    // 300, while 200 less 500 stores "0". It goes through the amount text so that the comparison
    // and the stored value use the same displayed figure.
    const double dif = detalleOCero("campo020", 4) - detalleOCero("campo021", 4);
    // All ten values, the exemption verdicts included, are worked out before the first write, so
    // no store in the loop can alter a value still to be written.
    const std::pair<const char*, QString> valores[] = {
        {"campo043", textoEntero(totalExento())},
        {"campo052", textoEntero(montoCaja(Text1))},
        {"campo053", textoEntero(montoCaja(Text2))},
        {"campo054", textoEntero(montoCaja(Text3))},
        {"campo055", textoEntero(montoCaja(Text4))},
        {"campo056", ValorMonto(textoMonto(dif)) > 0 ? textoEntero(ValorMonto(textoMonto(dif))) : QStringLiteral("0")},
        {"campo057", textoEntero(montoCaja(Text6))},
        {"campo058", QStringLiteral("0")},
        {"campo059", textoEntero(montoCaja(Text8))},
        {"campo060", textoEntero(montoCaja(Text9))},
    };
    // The first failed write ends the loop and reports failure, leaving the remaining details
    // unwritten.
    for (const auto& [clave, valor] : valores)
        if (!GuardarDetalle(QString::fromLatin1(clave), 4, valor, 1)) return false;
    return true;
}

// The recalculation follows the stored acceptance, outside its transaction.
void Dbx203::alCerrar() {
    if (Aceptada()) pages::recalcular(true, false);
}

}  // namespace worksheets
