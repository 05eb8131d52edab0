// Administration catalogues: listing 5,000 taxpayers with their type and regime of the tax year
// (goal: at most 200 ms).
#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include "admin/AdminDatabase.h"
#include "admin/ListContribuyente.h"
#include "platform/db/Db.h"
#include "store/Global.h"

namespace admin2bench {

// An installation root of its own, holding 5,000 taxpayers with a type and a regime of 2022.
class Taxpayers {
public:
    // The function-local static fills the database on the first call. Google Benchmark calls a
    // benchmark function several times while it settles the iteration count, and the later calls
    // reuse the same 5,000 taxpayers.
    static Taxpayers& get() {
        static Taxpayers t;
        return t;
    }
    bool ok = false;
    QString root;

private:
    Taxpayers() {
        root = dir_.path() + "/root";
        QDir().mkpath(root + "/PAR");
        QString error;
        const QString db = root + "/PAR/BD_QN_ADMIN.mdb";
        ok = admin::createAdminDatabase(db, "admin", "admin", &error);
        platform::db::Connection cn;
        ok = ok && cn.open(db) && cn.beginTrans();
        // Testing ok in the loop condition ends the filling at the first insert that does not
        // report exactly one row.
        for (int i = 1; ok && i <= 5000; ++i) {
            // Keys and classes derive from i: taxpayer 7 gets ID 10007, type 1 + 7 % 10 = 8 and
            // regime 1 + 7 % 4 = 4, so the types run from 1 to 10 and the regimes from 1 to 4.
            ok = cn.execute(
                     "INSERT INTO ADM_NCONTRIB (ID_CONTRIB, ID_TIPOCONTRIB, ID_ACTIV, ID_COMUNA, ID_REGION, "
                     "NC_ESTADO, NC_RUT, NC_NOMCORTO, NC_NOMBRE, NC_PATERNO, NC_MATERNO, ID_REGION_POSTAL, "
                     "ID_COMUNA_POSTAL) VALUES (?, 1, 0, 0, 0, 1, ?, ?, ?, 'Pérez', 'Soto', 0, 0)",
                     {10000 + i, QString::number(10000000 + i) + "-1", "CONTRIBUYENTE " + QString::number(i),
                      "Nombre " + QString::number(i % 997)}) == 1 &&
                 cn.execute(
                     "INSERT INTO ADM_TIPOCONTRIB_NCONTRIB (ID_TIPOCONTRIB, ID_CONTRIB, RN_ANIO) VALUES (?, "
                     "?, 2022)",
                     {1 + i % 10, 10000 + i}) == 1 &&
                 cn.execute(
                     "INSERT INTO ADM_REG_NCONTRIB (ID_TIPOREGIM, ID_CONTRIB, RN_ANIO) VALUES (?, ?, 2022)",
                     {1 + i % 4, 10000 + i}) == 1;
        }
        // Reached with ok false after a failed insert, this skips the commit, and the connection
        // closes with the transaction uncommitted.
        ok = ok && cn.commitTrans();
        cn.close();
    }
    QTemporaryDir dir_;
};

void BM_ListContribuyente5000(benchmark::State& state) {
    Taxpayers& t = Taxpayers::get();
    if (!t.ok) return state.SkipWithError("no administration database");
    // A null array means the variable was not set, which differs from set but empty; the restore
    // at the end depends on that difference.
    const QByteArray before = qgetenv("QNF22_ROOT");
    qputenv("QNF22_ROOT", t.root.toLocal8Bit());
    gAnioTributario = 2022;
    for (auto _ : state) {
        // A new list in each iteration makes every pass load from the database into an empty
        // object.
        ListContribuyente l;
        l.Contribuyentes();
        if (l.Count() != 5000) state.SkipWithError("wrong count");
        benchmark::DoNotOptimize(l.Item(1)->ID_TIPOREGIM);
    }
    if (before.isNull())
        qunsetenv("QNF22_ROOT");
    else
        qputenv("QNF22_ROOT", before);
}
BENCHMARK(BM_ListContribuyente5000)->Unit(benchmark::kMillisecond);

}  // namespace admin2bench
