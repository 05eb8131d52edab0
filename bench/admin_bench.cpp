// Administration database: one data-class operation with its own connection (goal: at most 2 ms) and
// the start-up upgrade on an up-to-date database (goal: at most 100 ms).
#include <benchmark/benchmark.h>

#include "BenchRoot.h"
#include "admin/AdminDatabase.h"
#include "admin/Qn.h"
#include "parameters/Constante.h"
#include "parameters/Parametro.h"
#include "platform/ini/Ini.h"
#include "store/Global.h"

namespace adminbench {

// The root of these benchmarks, made on first use.
class Root {
public:
    // The static root is built once, and its filling function can already read QNF22_ROOT because
    // AdminRoot activates itself before running it. A failed step leaves ok false, which
    // activate() then returns on every call.
    static bool ready() {
        static benchsupport::AdminRoot root([] {
            // A year of parameters, as the start-up seeding leaves them.
            bool ok = platform::ini::WritePrivateProfileString(
                "QNACT", "QN22R001", "SI", qEnvironmentVariable("QNF22_ROOT") + "/CONFIG/Config.ini");
            Parametro p;
            // Four types by twelve months give 48 values for 2021; March holds 1003 in each type.
            for (int tipo = 1; tipo <= 4 && ok; ++tipo)
                for (int mes = 1; mes <= 12; ++mes)
                    ok = ok && p.GuardarParametroTipoMesAnio(2021, tipo, mes, 1000 + mes);
            return ok;
        });
        // Activation is repeated on every call, since another benchmark of the same program may
        // have pointed QNF22_ROOT at its own root in between.
        return root.activate();
    }
};

void BM_ConstanteTraer(benchmark::State& state) {
    if (!Root::ready()) return state.SkipWithError("no administration database");
    for (auto _ : state) {
        Constante k;
        k.ID_CONST = 3;
        benchmark::DoNotOptimize(k.Traer());
    }
}
BENCHMARK(BM_ConstanteTraer)->Unit(benchmark::kMillisecond);

void BM_ListParametroAnioTipo(benchmark::State& state) {
    if (!Root::ready()) return state.SkipWithError("no administration database");
    for (auto _ : state) {
        ListParametro l;
        l.ParXAnioTipoy2Ant(2021, 3);
        benchmark::DoNotOptimize(l.Count());
    }
}
BENCHMARK(BM_ListParametroAnioTipo)->Unit(benchmark::kMillisecond);

void BM_ParametroActualizar(benchmark::State& state) {
    if (!Root::ready()) return state.SkipWithError("no administration database");
    int i = 0;
    for (auto _ : state) {
        Parametro p;
        p.ID_TPA = 1;
        p.PAR_ANIO = 2021;
        // The post-increment makes the month use the old i and the amount below the new one: the
        // first pass stores 30001 in month 1, the thirteenth comes back to month 1 with 30013. A
        // month is therefore never given the same amount twice within a run.
        p.PAR_MES = 1 + (i++ % 12);
        p.PAR_Valor = 30000 + i;
        p.PAR_REAL = 1;
        benchmark::DoNotOptimize(p.Actualizar());
    }
}
BENCHMARK(BM_ParametroActualizar)->Unit(benchmark::kMillisecond);

void BM_ActualizaBDAdmin(benchmark::State& state) {
    if (!Root::ready()) return state.SkipWithError("no administration database");
    gAnioTributario = 2022;
    for (auto _ : state) {
        // Cleared before each pass, so the check after the loop reads what the last upgrade left
        // and not a value from earlier work.
        gRequiereAdministrador = 0;
        ActualizaBDAdmin();
    }
    if (gRequiereAdministrador != 0) state.SkipWithError("the upgrade stopped the start");
}
BENCHMARK(BM_ActualizaBDAdmin)->Unit(benchmark::kMillisecond);

}  // namespace adminbench
