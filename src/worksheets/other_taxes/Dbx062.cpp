/*
 * Computes the tax as the base of code 113 at the selected rate, less the rebate of code 1007. At
 * load the list of rates must be filled first, because the computation reads the selected entry;
 * choosing another rate runs the computation again. The result is also published as text in
 * gMontoLineaActual. Saving stores the base and the rate, then calls the engine.
 */
#include "worksheets/other_taxes/Dbx062.h"

#include "common/Conv32.h"
#include "common/Gl32.h"
#include "engine/ImpuestoUnicoArt21.h"
#include "engine/ImpuestosUnicos.h"
#include "engine/ProcedimientosApoyo.h"
#include "platform/basic/Basic.h"
#include "platform/forms/Services.h"
#include "store/DetailValues.h"
#include "store/GlobalF22.h"

namespace worksheets::dbx062detail {

constexpr int kGrupo = 5;
// Ties the rate's declaration to Frame3D1: the constructor passes this same number to
// colocarCajas.
constexpr int kMarcoFilas = 1;  // Frame3D1

const DeclaracionHoja kHoja{
    .nombre = "Dbx062",
    .caption = "Impuesto Unico, Inciso 1o. Art. 21 a aplicar",
    .lugar = {0, 0, 6300, 3180},
    .encabezado = Encabezado::LineaActual,
    .libro = Libro::Deshabilitado,
    .botones = {{"Cancel", "Aceptar", {4860, 2280, 1215, 375}, RolBoton::CancelarGuarda}},
    // The balance lies outside the window, as designed (hidden at opening); it keeps what the line's
    // total shows.
    .etiquetas = {{"Label2", "%", {4320, 1090, 200, 255}}, {"Saldo", "0 ", {3360, 3600, 1700, 285}}},
    // The rate on the rows' frame, its items filled at load by what the return marks.
    .elecciones = {{.nombre = "Tasa",
                    .tipo = TipoEleccion::Combo,
                    .lugar = {3240, 560, 900, 315},
                    .marco = kMarcoFilas}},
};
// The third value of a row is the index used with mostrar and mostrado: 0 the base, 1 the rebate,
// 2 the tax. The rate's row has -1 because the combo stands there.
const DeclaracionMuestra kMuestra{
    .marco = {120, 480, 5955, 1680},
    .filas = {{"Base Imponible, Cód. 113 :", 0, 0, nullptr, "Imp33"},
              {"Tasa de Impuesto :", 1, -1},
              {"Rebaja", 2, 1, "-", "Rebaja"},
              {"Impuesto Determinado :", 3, 2, "=", "ImpDet"}},
    .anchoTexto = 3000,
    .anchoValor = 1700,
    .muestraTotLin = true,
};

// The rates offered with code 68 marked, in list order.
const char* const kTasas68[] = {"49,5", "40", "42"};

}  // namespace worksheets::dbx062detail

namespace worksheets {

using namespace platform::forms;

Dbx062::Dbx062(QWidget* owner) : HojaMuestra(dbx062detail::kHoja, dbx062detail::kMuestra, sinCajas(), owner) {
    colocarCajas(dbx062detail::kMarcoFilas, Frame3D1);
    Tasa = declarado<ComboBox>("Tasa");
    Saldo = etiqueta("Saldo");
    Saldo->setVisible(false);
}

void Dbx062::cargar() {
    DetTasa();
    TVDbx062();
}

// A stored rate only selects an entry; it is not added to the list. With ITEM_68 at "1", a stored
// "42" selects index 2, while an unreadable text counts as 0, matches nothing and leaves index 0,
// "49,5".
void Dbx062::DetTasa() {
    const double r = leerTasa(TraerDetalle(QStringLiteral("Tasa45"), dbx062detail::kGrupo)).value_or(0);
    Tasa->Clear();
    if (TraerDetalle(QStringLiteral("ITEM_68"), dbx062detail::kGrupo).trimmed() == QLatin1String("1")) {
        int elegido = 0;
        for (int i = 0; i < 3; ++i) {
            Tasa->AddItem(QString::fromLatin1(dbx062detail::kTasas68[i]));
            if (leerTasa(QString::fromLatin1(dbx062detail::kTasas68[i])) == r) elegido = i;
        }
        Tasa->setListIndex(elegido);
    } else {
        Tasa->AddItem(QStringLiteral("40"));
        Tasa->setListIndex(0);
    }
}

double Dbx062::tasaElegida() const {
    if (Tasa->ListIndex() < 0) return 0;
    return leerTasa(Tasa->List(Tasa->ListIndex())).value_or(0);
}

// Only the product is rounded, before the rebate is taken off: a base of 1.000.001 at 49,5 gives
// 495.000,495, rounded to 495.000, and a rebate of 100.000 leaves 395.000.
void Dbx062::TVDbx062() {
    const double tasa = tasaElegida();
    mostrar(0, codigoOCero(113));
    mostrar(1, CalcCod1007());
    const double impuesto = Redondear(mostrado(0) * tasa / 100, 0) - mostrado(1);
    mostrar(2, impuesto);
    mostrarMonto(*Saldo, impuesto, Blanco::Ninguno);
    // Takes the formatted caption, so Saldo has to be written first.
    gMontoLineaActual = Saldo->Caption();
    if (TotLin) TotLin->setCaption(gMontoLineaActual);
    if (impuesto < 0) {
        aviso(QStringLiteral("EL Saldo no puede ser negativo."));
        mostrarMonto(*Saldo, 0);
    }
}

// The rate is kept with its decimals ("49,5"), so that the list selects it again and the engine
// computes code 114 with it.
bool Dbx062::GrDbx062() {
    if (!GuardarDetalle(QStringLiteral("Impues45"), dbx062detail::kGrupo,
                        QString::number(mostrado(0), 'f', 0), 1) ||
        !GuardarDetalle(QStringLiteral("Tasa45"), dbx062detail::kGrupo, escribirTasa(tasaElegida()), 1))
        return false;
    // Takes no arguments and so cannot see the combo; it runs only once both details are stored,
    // and a failed store returns before it.
    CalcCod114();
    return true;
}

}  // namespace worksheets
