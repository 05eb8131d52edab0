// The page forms on a taxpayer's database: opening page 1 with all its codes stored (its redraw and
// painting included), and a typed box stored on leaving it followed by the page's recalculation call.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include "pages/Form22_1_2021.h"
#include "pages/Form22_3_2018.h"
#include "pages/Recalculo.h"
#include "platform/basic/Basic.h"
#include "store/Global.h"
#include "store/DetailValues.h"
#include "store/F22Schema.h"
#include "store/GlobalF22.h"

namespace pages_bench {

// An opened taxpayer taxed as a person, with every code of page 1 stored.
struct Contribuyente {
    QTemporaryDir dir;
    bool ok = false;
    Contribuyente() {
        platform::basic::setRegionalSettings(platform::basic::regionalSettingsFor(QStringLiteral("es_CL")));
        gAnioTributarioTxt = QStringLiteral("2022");
        gCarpetaContribuyente = dir.path() + QStringLiteral("/RUTS/12345678/");
        gRutCarpeta = QStringLiteral("12345678");
        gTributaComoPersona = 1;
        gImpuestoAdicional = false;
        QDir().mkpath(gCarpetaContribuyente + QStringLiteral("FORM2222"));
        ok = store::createBlankF22Database(store::rutaBaseF22(), nullptr) && ActualizarEstructuraF22() &&
             SembrarDetalleCod();
        gPaginaF22Actual = QStringLiteral("Form22_1");
    }
    ~Contribuyente() {
        CerrarBaseF22();
        gCarpetaContribuyente.clear();
        gPaginaF22Actual.clear();
    }
};

// Opening page 1 with its codes stored, drawn once. Goal: 50 ms.
void AbrirPagina1(benchmark::State& state) {
    Contribuyente c;
    if (!c.ok) {
        state.SkipWithError("no database");
        return;
    }
    {
        Form22_1_2021 p;  // files the page's codes under it
        p.Load();
        for (const pages::Casilla& k : p.casillas()) GuardarCodigo(k.codigo, 1, 1000000 + k.indice);
        p.Unload();
    }
    for (auto _ : state) {
        Form22_1_2021 p;
        p.Show();
        p.repaint();
        benchmark::DoNotOptimize(p.linea(41).Text());
        p.Unload();
    }
}
BENCHMARK(AbrirPagina1)->Unit(benchmark::kMillisecond);

// A typed box of page 1 stored on leaving it, then the recalculation the page asks for. Goal: 20 ms.
void GuardarCajaYRecalcular(benchmark::State& state) {
    Contribuyente c;
    if (!c.ok) {
        state.SkipWithError("no database");
        return;
    }
    Form22_1_2021 p;
    p.Load();
    int v = 0;
    for (auto _ : state) {
        p.linea(36).setText(QString::number(++v));
        p.linea_LostFocus(36);
        benchmark::DoNotOptimize(pages::recalcular(true, true));
    }
}
BENCHMARK(GuardarCajaYRecalcular)->Unit(benchmark::kMicrosecond);

// Page 3 stores a typed box, recomputes its total and redraws all 28 boxes on every leave. Goal: 5 ms.
void SalirCajaPagina3(benchmark::State& state) {
    Contribuyente c;
    if (!c.ok) {
        state.SkipWithError("no database");
        return;
    }
    gPaginaF22Actual = QStringLiteral("Form22_3");
    Form22_3_2018 p;
    p.Load();
    int v = 0;
    for (auto _ : state) {
        p.linea(7).setText(QString::number(++v));
        p.linea_LostFocus(7);
    }
}
BENCHMARK(SalirCajaPagina3)->Unit(benchmark::kMicrosecond);

}  // namespace pages_bench
