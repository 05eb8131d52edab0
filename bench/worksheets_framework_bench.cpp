// A grid worksheet of 200 stored rows: opened (rows read, grid filled, editor placed) within 150 ms,
// saved (every row replaced in one transaction) within 100 ms; placing the editor on a cell and
// accepting a typed amount within 1 ms. The same with 20 bound boxes beside the grid: opened within
// 150 ms, saved (boxes and rows) within 100 ms. One month row of a table of several keys updated by its item
// (made first when missing) within 5 ms.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "BenchRoot.h"
#include "common/Grid.h"
#include "platform/basic/Basic.h"
#include "platform/db/Transaccion.h"
#include "platform/files/Files.h"
#include "platform/forms/Services.h"
#include "store/Global.h"
#include "store/F22Schema.h"
#include "store/GlobalF22.h"
#include "worksheets/framework/Cajas.h"
#include "worksheets/framework/Hoja.h"
#include "worksheets/framework/HojaGrilla.h"

namespace worksheets_framework_bench {

using namespace worksheets;

// A taxpayer's F22 database in a temporary root with the rows this benchmark reads.
void filas() {
    for (int i = 1; i <= 200; ++i)
        gConexionF22.execute(QStringLiteral("INSERT INTO EDAXX (IDU, NUMITEM, NOMBRELA, RUT, MONCREDI) "
                                            "VALUES ('66', ?, ?, '123456785', ?)"),
                             {ConjuntoFilas::textoNumItem(i), QStringLiteral("Empresa %1").arg(i), i * 1000});
}
using BaseF22 = benchsupport::BaseConFilas<filas>;

const ConjuntoFilas kFilas{"EDAXX", {"IDU"}, "NUMITEM", Numeracion::PorFila};
const DeclaracionHoja kHoja{
    .nombre = "Dbx287",
    .caption = "Ingreso diferido por empresa",
    .lugar = {0, 0, 7200, 5600},
    .botones = {{"Ok", "Aceptar", {4200, 4700, 1215, 375}, RolBoton::AceptarGuarda},
                {"Cancel", "Cancelar", {5520, 4700, 1215, 375}, RolBoton::Cancelar}},
};
const DeclaracionGrilla kGrilla = [] {
    DeclaracionGrilla g;
    g.columnas = {
        {"", "", 0, TipoColumna::NumItemOculto},
        {"Nombre de Empresa", "", 2500, TipoColumna::Texto, "NOMBRELA", 100},
        {"RUT", "", 1235, TipoColumna::Rut, "RUT"},
        {"Monto", "", 1455, TipoColumna::Monto, "MONCREDI", 0, true},
    };
    g.filas = &kFilas;
    g.grilla = {120, 480, 6000, 3300};
    g.editor = {120, 4150, 3000, 285};
    return g;
}();

class Hoja287 : public HojaGrilla {
public:
    Hoja287() : HojaGrilla(kHoja, kGrilla) {}
    QVariantList valoresClave() const override { return {QStringLiteral("66")}; }
};

void BM_AbrirHojaGrilla200(benchmark::State& state) {
    benchsupport::enBase<BaseF22>(state, [] {
        Hoja287 h;
        h.Show();
        benchmark::DoNotOptimize(h.Total[0]->Caption());
        h.Unload();
    });
}
BENCHMARK(BM_AbrirHojaGrilla200)->Unit(benchmark::kMillisecond);

void BM_GuardarHojaGrilla200(benchmark::State& state) {
    BaseF22 base;
    if (!base.ok()) return state.SkipWithError("no F22 database");
    Hoja287 h;
    h.Show();
    if (h.filaEntrada() != 201) return state.SkipWithError("rows not loaded");
    for (auto _ : state) {
        if (!h.guardar()) return state.SkipWithError("save failed");
    }
    h.Unload();
}
BENCHMARK(BM_GuardarHojaGrilla200)->Unit(benchmark::kMillisecond);

// Twenty amount boxes bound to codes, in two rows under the grid.
const DeclaracionCajas kCajas20 = [] {
    DeclaracionCajas d;
    for (int i = 0; i < 20; ++i)
        d.cajas.push_back({"Text1", i, {120 + (i % 10) * 700, 4500 + (i / 10) * 330, 660, 285}, TipoCaja::Monto,
                           Destino::Codigo, 1600 + i, nullptr, 0, i, true, nullptr, Teclado::Monto});
    return d;
}();

class Hoja287Cajas : public HojaGrilla {
public:
    Hoja287Cajas() : HojaGrilla(kHoja, kGrilla, kCajas20) {}
    QVariantList valoresClave() const override { return {QStringLiteral("66")}; }
};

void BM_AbrirHojaGrilla200Cajas20(benchmark::State& state) {
    benchsupport::enBase<BaseF22>(state, [] {
        Hoja287Cajas h;
        h.Show();
        benchmark::DoNotOptimize(h.cajas()->caja(19)->Text());
        h.Unload();
    });
}
BENCHMARK(BM_AbrirHojaGrilla200Cajas20)->Unit(benchmark::kMillisecond);

void BM_GuardarHojaGrilla200Cajas20(benchmark::State& state) {
    BaseF22 base;
    if (!base.ok()) return state.SkipWithError("no F22 database");
    Hoja287Cajas h;
    h.Show();
    if (h.filaEntrada() != 201) return state.SkipWithError("rows not loaded");
    for (int i = 0; i < 20; ++i) h.cajas()->caja(i)->setText(QString::number(1000 + i));
    for (auto _ : state) {
        if (!h.guardar()) return state.SkipWithError("save failed");
    }
    h.Unload();
}
BENCHMARK(BM_GuardarHojaGrilla200Cajas20)->Unit(benchmark::kMillisecond);

// The editor placed on an amount cell (the previous cell's accept step first), an amount typed and
// accepted: totals and Calc follow.
void BM_UbicarYAceptarCelda(benchmark::State& state) {
    int fila = 1;
    benchsupport::enHojaAbierta<BaseF22, Hoja287>(state, [&fila](Hoja287& h) {
        fila = fila % 200 + 1;
        IrACeldaGrilla(*h.GrPartic, fila, 3);
        h.GEdit->setText(QString::number(fila * 7));
        h.Tick->setEnabled(true);
        h.aceptarCelda();
    });
}
BENCHMARK(BM_UbicarYAceptarCelda)->Unit(benchmark::kMicrosecond);

// The month rows of two keys in EDAXX2018, thirteen each; the benchmark updates them in turn, and
// one item of its own key is missing each time, so half the calls insert first.
void BM_ActualizarFilaPorItem(benchmark::State& state) {
    BaseF22 base;
    if (!base.ok()) return state.SkipWithError("no F22 database");
    for (const char* k : {"36", "1791"})
        for (int i = 0; i < 13; ++i)
            gConexionF22.execute(QStringLiteral("INSERT INTO EDAXX2018 (IDU, CODIGOF22, NUMITEM, C1) VALUES "
                                                "('74', ?, ?, 1.01)"),
                                 {QString::fromLatin1(k), QString::number(i)});
    const ConjuntoFilas cf{"EDAXX2018", {"IDU", "CODIGOF22"}, "NUMITEM"};
    const QStringList campos{QStringLiteral("C2"), QStringLiteral("C3")};
    const std::vector<std::pair<QString, QVariant>> alta{{"C1", 1.05}, {"C2", 0}, {"C3", 0}};
    int n = 0;
    for (auto _ : state) {
        ++n;
        const bool nueva = n % 2 == 0;
        if (nueva)
            gConexionF22.execute(QStringLiteral("DELETE FROM EDAXX2018 WHERE IDU = '74' AND CODIGOF22 = '36' "
                                                "AND NUMITEM = '12'"));
        const QString item = nueva ? QStringLiteral("12") : QString::number(n % 12);
        if (!actualizarFilaPorItem(gConexionF22, cf, {"74", "36"}, item, campos, {n, n * 1.05}, alta))
            return state.SkipWithError("update failed");
    }
}
BENCHMARK(BM_ActualizarFilaPorItem)->Unit(benchmark::kMillisecond);

}  // namespace worksheets_framework_bench
