// Login: one check of a login and password with its product session, and the start-up's whole login step
// with one account (count, id, load, login). A password is checked against its hash of 600.000
// iterations, on purpose some 0,3 s of one core: that is the login's time, the rest at most 20 ms. Goals:
// the start-up's login step with one account (which types no password) at most 50 ms; a rejected unknown
// login 20 ms.
#include <benchmark/benchmark.h>

#include "BenchRoot.h"
#include "admin/AdminDatabase.h"
#include "admin/Credenciales.h"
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
            // The accounts the login looks past take few iterations (the count travels with each hash);
            // the one it checks, the program's own.
            for (int i = 0; i < 300 && ok; ++i) {
                admin::credenciales::pruebas::usarIteraciones(i == 150 ? 0 : 1000);
                Usuario u;
                u.ID_TIPOUSR = 1;
                u.USR_LOGIN = QStringLiteral("usuario%1").arg(i);
                u.USR_CLAVE = QStringLiteral("clave%1").arg(i);
                u.USR_ESTADO = 1;
                ok = u.Guardar() && u.ADDProd(u.Id_Usuario, 71);
            }
            admin::credenciales::pruebas::usarIteraciones(0);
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

// The start-up's login step as it runs with one account: TotalUsr, IdUnicoUsuario, Traer, LoginCuentaUnica.
void BM_StartupLoginSteps(benchmark::State& state) {
    if (!Root::ready()) return state.SkipWithError("no administration database");
    for (auto _ : state) {
        Usuario u;
        benchmark::DoNotOptimize(u.TotalUsr());
        u.Id_Usuario = u.IdUnicoUsuario();
        u.Traer();
        benchmark::DoNotOptimize(u.LoginCuentaUnica(u.Id_Usuario, 71));
    }
}
BENCHMARK(BM_StartupLoginSteps)->Unit(benchmark::kMillisecond);

}  // namespace usersbench
