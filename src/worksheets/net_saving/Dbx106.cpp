/*
 * Builds a worksheet of nine rows, eight computed and one stored, and works down it to the smaller
 * of an income and a yearly cap. The declarations fix the place and kind of each row, and TVDbx106
 * fills the computed ones from top to bottom when the sheet loads, later rows taking their inputs
 * from rows already written. The stored amount sits in the middle of that chain, so its box must
 * hold its value before the calculation runs.
 */
#include "worksheets/net_saving/Dbx106.h"

#include "common/Conv32.h"
#include "common/Gl32.h"
#include "platform/basic/Basic.h"
#include "platform/forms/Services.h"
#include "store/DetailValues.h"
#include "store/GlobalF22.h"

namespace worksheets::dbx106detail {

constexpr int kTop = 600, kPaso = 360, kIzqValor = 5760, kAnchoValor = 1695;

Twips lugarFila(int fila) { return {kIzqValor, kTop + fila * kPaso, kAnchoValor, 285}; }

// Rows 0..3 computed, row 4 the stored detail, rows 5..8 computed (TopeVal 4..7).
const DeclaracionCajas kCajas = [] {
    DeclaracionCajas d;
    for (int i = 0; i <= 7; ++i) {
        // The jump after index 3 leaves row 4 free for TxtTope, so TopeVal 4 sits on row 5, at top
        // 600 + 5 * 360 = 2400.
        const int fila = i < 4 ? i : i + 1;
        d.cajas.push_back(
            {.nombre = "TopeVal", .indice = i, .lugar = lugarFila(fila), .tipo = TipoCaja::Calculada});
    }
    // Inserting at position 4 keeps the boxes in the order of their rows.
    d.cajas.insert(d.cajas.begin() + 4, Caja{.nombre = "TxtTope",
                                             .indice = -1,
                                             .lugar = lugarFila(4),
                                             .tipo = TipoCaja::Monto,
                                             .destino = Destino::Detalle,
                                             .detalle = "TOPEMAXPREV",
                                             .grupo = 25,
                                             .tabIndex = 1,
                                             .teclado = Teclado::Monto,
                                             .teclaEsDobleClic = true,
                                             .sinVentana = "Deshabilitado: se eliminó el régimen de "
                                                           "renta atribuida"});
    return d;
}();

// The text ends at 360 + 5300 = 5660, just short of the values, which start at 5760.
Etiqueta rotulo(const char* texto, int fila, bool negrita = false) {
    return {nullptr, texto, {360, kTop + fila * kPaso + 30, 5300, 255}, false, negrita};
}

const DeclaracionHoja kHoja{
    .nombre = "Dbx106",
    .caption = "Cálculo de tope Máximo de rebajo por cotizaciones previsionales",
    .lugar = {0, 0, 7800, 4800},
    .colocacion = Colocacion::CentrarModo0,
    .encabezado = Encabezado::LineaActual,
    .libro = Libro::Deshabilitado,
    .botones = {{"Cancel", "Aceptar", {3240, 3960, 1215, 375}, RolBoton::CancelarGuarda}},
    .etiquetas =
        {
            rotulo("L1 retiro ", 0),
            rotulo("L14 incremento L1", 1),
            rotulo("Retiros afectos incrementados", 2, true),
            rotulo("L5 rentas atribuidas", 3),
            rotulo("Retiro de rentas atribuidas imputadas a RAP", 4),
            rotulo("Retiro de rentas atribuidas incorporadas en L5", 5),
            rotulo("Retiros incorporados en renta bruta global", 6, true),
            rotulo("Máx. Imponible Anual Incrementado (979,2 UF / 0,73)", 7),
            rotulo("TOPE MAXIMO L18 COD 111", 8, true),
        },
};

}  // namespace worksheets::dbx106detail

namespace worksheets {

// Rounds twice, first the cap in pesos and then its increase, so the result can differ from a
// single rounding at the end. With a UF of 30.000 the cap is 29.376.000, and divided by 0,73 it
// gives 40.241.096.
double topeImponibleAnualIncrementado(double ufDiciembre) {
    return Redondear(Redondear(979.2 * ufDiciembre, 0) / 0.73, 0);
}

Dbx106::Dbx106(QWidget* owner) : HojaCajas(dbx106detail::kHoja, dbx106detail::kCajas, owner) {
    TxtTope()->DblClick = [this] { TxtTope_Tecla(); };
}

void Dbx106::TVDbx106() {
    // Each value is written as shown and read back, so the sums work on whole pesos.
    const auto poner = [this](int i, double v) {
        escribir(indiceDe(QStringLiteral("TopeVal"), i), v);
        return valor(indiceDe(QStringLiteral("TopeVal"), i));
    };
    const double retiro = poner(0, codigoOCero(104));
    const double incremento =
        poner(1, codigoOCero(1024) + codigoOCero(1025) + codigoOCero(1592) + codigoOCero(1593));
    const double afectos = poner(2, retiro + incremento);
    const double atribuidas = poner(3, codigoOCero(1029));
    const double rap = montoCaja(TxtTope());
    const double incorporadas = poner(4, MinimoDeDos(atribuidas, rap));
    const double renta = poner(5, afectos + incorporadas);
    const std::optional<double> uf = ufDelAnio();
    // Without a UF only the last two rows are blanked; the six values before them do not depend on
    // it and stay shown.
    if (!uf) {
        // The cap in UF, and the income it limits, are not known.
        for (int i : {6, 7}) caja(indiceDe(QStringLiteral("TopeVal"), i))->setText(QString());
        return;
    }
    const double tope = poner(6, topeImponibleAnualIncrementado(*uf));
    poner(7, MinimoDeDos(renta, tope));
}

// The regime is gone: the key is not typed, the box says 0; the shown values stay as they were.
void Dbx106::TxtTope_Tecla() {
    mensaje(QStringLiteral(
                "Este campo esta deshabilitado debido a la eliminación del régimen de renta atribuida."),
            platform::vbInformation);
    ponerMonto(TxtTope(), 0);
}

// Does not refuse the save: it only brings the box to a written amount and returns true.
bool Dbx106::grabar() {
    // An empty box is stored as the 0 it holds.
    ponerMonto(TxtTope(), montoCaja(TxtTope()));
    return true;
}

}  // namespace worksheets
