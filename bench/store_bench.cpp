// The F22 code store on a file database: reads and stores of one code, creating and upgrading a
// taxpayer's database, upgrading an up-to-date one.
// Goals: a read of one code 50 µs, a store 1 ms, a database created and upgraded 500 ms, an
// up-to-date one upgraded 50 ms.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include "platform/basic/Basic.h"
#include "store/Global.h"
#include "store/F22Schema.h"
#include "store/GlobalF22.h"

namespace store_bench {

// A taxpayer folder in a temporary directory; n names the taxpayer so that each gets its own database.
struct Contribuyente {
    QTemporaryDir dir;
    explicit Contribuyente() {
        platform::basic::setRegionalSettings(platform::basic::regionalSettingsFor(QStringLiteral("es_CL")));
        gAnioTributarioTxt = QStringLiteral("2022");
    }
    ~Contribuyente() {
        CerrarBaseF22();
        gCarpetaContribuyente.clear();
    }
    bool abrir(int n, bool actualizar) {
        CerrarBaseF22();
        gCarpetaContribuyente = dir.path() + QStringLiteral("/RUTS/%1/").arg(n, 8, 10, QLatin1Char('0'));
        QDir().mkpath(gCarpetaContribuyente + QStringLiteral("FORM2222"));
        if (!store::createBlankF22Database(store::rutaBaseF22(), nullptr)) return false;
        return !actualizar || ActualizarEstructuraF22();
    }
};

void TraerCodigo(benchmark::State& state) {
    Contribuyente c;
    if (!c.abrir(1, true) || !GuardarCodigo(104, 1, 1234567)) {
        state.SkipWithError("no database");
        return;
    }
    for (int i = 0; i < 500; ++i) GuardarCodigo(2000 + i, 1, i);
    for (auto _ : state) benchmark::DoNotOptimize(::TraerCodigo(104));
}
BENCHMARK(TraerCodigo)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

void GuardarCodigo(benchmark::State& state) {
    Contribuyente c;
    if (!c.abrir(1, true)) {
        state.SkipWithError("no database");
        return;
    }
    for (int i = 0; i < 500; ++i) ::GuardarCodigo(2000 + i, 1, i);
    gPaginaF22Actual = QStringLiteral("Form22_1");
    double v = 0;
    for (auto _ : state) benchmark::DoNotOptimize(::GuardarCodigo(104, 1, ++v));
}
BENCHMARK(GuardarCodigo)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

void CrearYActualizarBaseF22(benchmark::State& state) {
    Contribuyente c;
    int n = 0;
    for (auto _ : state)
        if (!c.abrir(++n, true)) state.SkipWithError("upgrade failed");
}
BENCHMARK(CrearYActualizarBaseF22)->Unit(benchmark::kMillisecond);

void ActualizarBaseAlDia(benchmark::State& state) {
    Contribuyente c;
    if (!c.abrir(1, true)) {
        state.SkipWithError("no database");
        return;
    }
    for (auto _ : state)
        if (!ActualizarEstructuraF22()) state.SkipWithError("upgrade failed");
}
BENCHMARK(ActualizarBaseAlDia)->Unit(benchmark::kMillisecond);

}  // namespace store_bench
