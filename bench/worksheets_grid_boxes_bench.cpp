// A grid worksheet that also holds 20 boxes bound to detail values, over 200 stored rows: opened
// (boxes loaded, rows read, grid filled, editor placed) within 150 ms, saved (every row checked,
// boxes and rows written in one transaction) within 100 ms.
#include <benchmark/benchmark.h>

#include "BenchRoot.h"
#include "store/GlobalF22.h"
#include "worksheets/framework/Cajas.h"
#include "worksheets/framework/HojaGrilla.h"

namespace worksheets_grid_boxes_bench {

using namespace worksheets;

class BaseF22 : public benchsupport::BaseF22Hojas {
public:
    BaseF22()
        : BaseF22Hojas([] {
              // Item numbers run from 1 to 200 without gaps, which is why the save benchmark
              // expects the entry row to be 201. The IDU is the same '66' that valoresClave()
              // returns; if the two differ, the sheet finds none of these rows.
              for (int i = 1; i <= 200; ++i)
                  gConexionF22.execute(
                      QStringLiteral("INSERT INTO EDAXX (IDU, NUMITEM, NOMBRELA, RUT, MONCREDI) "
                                     "VALUES ('66', ?, ?, '123456785', ?)"),
                      {ConjuntoFilas::textoNumItem(i), QStringLiteral("Empresa %1").arg(i), i * 1000});
          }) {}
};

const ConjuntoFilas kFilas{"EDAXX", {"IDU"}, "NUMITEM", Numeracion::PorFila};
const DeclaracionHoja kHoja{
    .nombre = "Dbx287",
    .caption = "Ingreso diferido por empresa",
    .lugar = {0, 0, 11400, 7800},
    .botones = {{"Ok", "Aceptar", {8400, 6900, 1215, 375}, RolBoton::AceptarGuarda},
                {"Cancel", "Cancelar", {9720, 6900, 1215, 375}, RolBoton::Cancelar}},
};
const DeclaracionGrilla kGrilla = [] {
    DeclaracionGrilla g;
    g.columnas = {
        {"", "", 0, TipoColumna::NumItemOculto},
        {"Nombre de Empresa", "", 2500, TipoColumna::Texto, "NOMBRELA", 100},
        {"RUT", "", 1235, TipoColumna::Rut, "RUT"},
        {"Monto", "", 1455, TipoColumna::Monto, "MONCREDI", 0, true},
    };
    // Keeps a pointer, not a copy, so kFilas has to outlive every sheet built from this
    // declaration; both have static lifetime.
    g.filas = &kFilas;
    g.grilla = {120, 480, 6000, 3300};
    g.editor = {120, 4150, 3000, 285};
    return g;
}();
// Two columns of ten amount boxes beside the grid, each bound to a detail value of group 1.
const DeclaracionCajas kCajas = [] {
    DeclaracionCajas c;
    // The quotient picks the column and the remainder the row: box 13 lies at left 6600 + 1 * 2200
    // = 8800 and top 480 + 3 * 360 = 1560.
    for (int i = 0; i < 20; ++i)
        c.cajas.push_back({"Text1", i, {6600 + (i / 10) * 2200, 480 + (i % 10) * 360, 2000, 285}, TipoCaja::Monto,
                           Destino::Detalle, 0, "BX_%1", 1, i});
    return c;
}();

class Hoja287 : public HojaGrilla {
public:
    Hoja287() : HojaGrilla(kHoja, kGrilla, kCajas) {}
    // One value for each key column of kFilas, in the same order.
    QVariantList valoresClave() const override { return {QStringLiteral("66")}; }
};

void BM_AbrirHojaGrillaConCajas(benchmark::State& state) {
    BaseF22 base;
    if (!base.ok()) return state.SkipWithError("no F22 database");
    // The database is filled before the loop and stays out of the timing. Building, showing and
    // unloading the sheet are all timed, with a new sheet object on each pass.
    for (auto _ : state) {
        Hoja287 h;
        h.Show();
        benchmark::DoNotOptimize(h.Total[0]->Caption());
        h.Unload();
    }
}
BENCHMARK(BM_AbrirHojaGrillaConCajas)->Unit(benchmark::kMillisecond);

void BM_GuardarHojaGrillaConCajas(benchmark::State& state) {
    BaseF22 base;
    if (!base.ok()) return state.SkipWithError("no F22 database");
    Hoja287 h;
    h.Show();
    // Two hundred stored rows put the entry row at 201; with another value the save would be timed
    // on the wrong amount of data.
    if (h.filaEntrada() != 201) return state.SkipWithError("rows not loaded");
    for (auto _ : state) {
        if (!h.guardar()) return state.SkipWithError("save failed");
    }
    h.Unload();
}
BENCHMARK(BM_GuardarHojaGrillaConCajas)->Unit(benchmark::kMillisecond);

}  // namespace worksheets_grid_boxes_bench
