// Login: one check of a login and password with its product session (goal: at most 20 ms), and the
// start-up's whole login step with one account (count, id, load, login).
// Goal of the start-up's login step: at most 50 ms; a rejected login 20 ms.
#include <benchmark/benchmark.h>

#include "BenchRoot.h"
#include "admin/AdminDatabase.h"
#include "admin/Usuario.h"
#include "store/Global.h"

namespace usersbench {

// One installation root with the first user (and a few hundred more, so the account look-up is not
// over an empty table), made on first use.
class Root {
public:
    static bool ready() {
        static benchsupport::AdminRoot root([] {
            bool ok = true;
            for (int i = 0; i < 300 && ok; ++i) {
                Usuario u;
                u.ID_TIPOUSR = 1;
                u.USR_LOGIN = QStringLiteral("usuario%1").arg(i);
                u.USR_CLAVE = QStringLiteral("clave%1").arg(i);
                u.USR_ESTADO = 1;
                ok = u.Guardar() && u.ADDProd(u.Id_Usuario, 71);
            }
            return ok;
        });
        return root.activate();
    }
};

void BM_Login(benchmark::State& state) {
    if (!Root::ready()) return state.SkipWithError("no administration database");
    for (auto _ : state) {
        Usuario u;
        benchmark::DoNotOptimize(u.Login(QStringLiteral(" Usuario150 "), QStringLiteral("clave150"), 71));
    }
}
BENCHMARK(BM_Login)->Unit(benchmark::kMillisecond);

void BM_LoginRejected(benchmark::State& state) {
    if (!Root::ready()) return state.SkipWithError("no administration database");
    for (auto _ : state) {
        Usuario u;
        benchmark::DoNotOptimize(u.Login(QStringLiteral("' OR ''='"), QStringLiteral("' OR ''='"), 71));
    }
}
BENCHMARK(BM_LoginRejected)->Unit(benchmark::kMillisecond);

// The start-up's login step as it runs with one account: TotalUsr, IdUnicoUsuario, Traer, Login.
void BM_StartupLoginSteps(benchmark::State& state) {
    if (!Root::ready()) return state.SkipWithError("no administration database");
    for (auto _ : state) {
        Usuario u;
        benchmark::DoNotOptimize(u.TotalUsr());
        u.Id_Usuario = u.IdUnicoUsuario();
        u.Traer();
        benchmark::DoNotOptimize(u.Login(u.USR_LOGIN, u.USR_CLAVE, 71));
    }
}
BENCHMARK(BM_StartupLoginSteps)->Unit(benchmark::kMillisecond);

}  // namespace usersbench
