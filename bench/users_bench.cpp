// Login: one check of a login and password with its product session (goal: at most 20 ms), and the
// start-up's whole login step with one account (count, id, load, login).
#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include "admin/AdminDatabase.h"
#include "admin/Usuario.h"
#include "shell/Global.h"

namespace usersbench {

// One installation root with the first user (and a few hundred more, so the account look-up is not
// over an empty table), made on first use.
class Root {
public:
    static Root& get() {
        static Root r;
        return r;
    }
    bool ok = false;

private:
    Root() {
        const QString root = dir_.path() + "/root";
        QDir().mkpath(root + "/PAR");
        QDir().mkpath(root + "/CONFIG");
        qputenv("QNF22_ROOT", root.toLocal8Bit());
        QString error;
        ok = admin::createAdminDatabase(root + "/PAR/BD_QN_ADMIN.mdb", "admin", "admin", &error);
        for (int i = 0; i < 300 && ok; ++i) {
            Usuario u;
            u.ID_TIPOUSR = 1;
            u.USR_LOGIN = QStringLiteral("usuario%1").arg(i);
            u.USR_CLAVE = QStringLiteral("clave%1").arg(i);
            u.USR_ESTADO = 1;
            ok = u.Guardar() && u.ADDProd(u.Id_Usuario, 71);
        }
    }
    QTemporaryDir dir_;
};

void BM_Login(benchmark::State& state) {
    if (!Root::get().ok) return state.SkipWithError("no administration database");
    for (auto _ : state) {
        Usuario u;
        benchmark::DoNotOptimize(u.Login(QStringLiteral(" Usuario150 "), QStringLiteral("clave150"), 71));
    }
}
BENCHMARK(BM_Login)->Unit(benchmark::kMillisecond);

void BM_LoginRejected(benchmark::State& state) {
    if (!Root::get().ok) return state.SkipWithError("no administration database");
    for (auto _ : state) {
        Usuario u;
        benchmark::DoNotOptimize(u.Login(QStringLiteral("' OR ''='"), QStringLiteral("' OR ''='"), 71));
    }
}
BENCHMARK(BM_LoginRejected)->Unit(benchmark::kMillisecond);

// The start-up's login step as it runs with one account: TotalUsr, IdUnicoUsuario, Traer, Login.
void BM_StartupLoginSteps(benchmark::State& state) {
    if (!Root::get().ok) return state.SkipWithError("no administration database");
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
