// The administration at an office's size, at 200 and 10.000 taxpayers in one run, each figure beside
// SQLite's own read of the rows it shows (`sqlite_ms`, through sqlite3 alone on the same connection,
// and `razon`, the figure over that read):
// - the console window (VentanaConsola): opened on the taxpayers' tab and drawn; a taxpayer added and
//   one edited through its fields and "Guardar", one deleted through "Eliminar", the list drawn again.
//   Goal: 100 ms at 10.000.
// - the taxpayer dialog (FrmContrib): one key of the quick search, the list drawn (goal: a frame,
//   16 ms, at 10.000); "Ver Todos", the list drawn (goal: 100 ms at 10.000).
// - opening a taxpayer whose folder and F22 database are up to date (goal at most 300 ms).
// Each iteration is timed by the clock of the process (manual time): the figures include the events
// the window's drawing runs, as a user waits for them.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <map>
#include <memory>

#include "BenchRoot.h"
#include "admin/console/VentanaConsola.h"
#include "admin/forms/FrmContrib.h"
#include "common/GLQN32.h"
#include "platform/db/Db.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Services.h"
#include "shell/InstallRoot.h"
#include "store/Global.h"
#include "store/modTraBd.h"

namespace taxpayersbench {

// The RUT body of the i-th taxpayer of a root, and the stored RUT with its check digit.
int cuerpoRut(int i) { return 10000000 + i * 7; }
QString rutAlmacenado(int cuerpo) {
    const QString numero = QString::number(cuerpo);
    return numero + u'-' + DigitoVerificadorRut(numero);
}

// An installation root with n taxpayers of the product, a status constant for every tenth.
class Root {
public:
    // The console's benchmarks add taxpayers: they have roots of their own (escribe).
    static Root& get(int n, bool escribe = false) {
        static std::map<std::pair<int, bool>, std::unique_ptr<Root>> raices;
        auto& r = raices[{n, escribe}];
        if (!r) r.reset(new Root(n));
        return *r;
    }
    // Points the program at this root (other benchmarks point it elsewhere).
    void use() {
        qputenv("QNF22_ROOT", root_.toLocal8Bit());
        qputenv("QNF22_WINDIR", (dir_.path() + "/win").toLocal8Bit());
        platform::setServices(&services_);
        benchsupport::productoF22SinUsuario();
    }
    QString adminDb() const { return root_ + "/PAR/BD_QN_ADMIN.mdb"; }
    bool ok = false;
    const int n;

private:
    explicit Root(int cuantos) : n(cuantos) {
        root_ = dir_.path() + "/root";
        qputenv("QNF22_WINDIR", (dir_.path() + "/win").toLocal8Bit());
        QString error;
        ok = shell::install::setupRoot(
            QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/../install"), root_,
            shell::install::SetupOptions{}, &error);
        if (!ok) return;
        platform::db::Connection cn;
        ok = cn.open(adminDb()) && cn.beginTrans();
        // Each in Santiago, a natural person of the tax year: what the console asks of a save.
        qint64 comuna = 0, region = 0;
        if (ok) {
            auto rs = cn.query(QStringLiteral(
                "SELECT ID_COMUNA, ID_REGION FROM ADM_COMUNA WHERE COM_NOMBRE = 'SANTIAGO' LIMIT 1"));
            ok = !rs.eof();
            if (ok) {
                comuna = rs.field(0).toLongLong();
                region = rs.field(1).toLongLong();
            }
        }
        for (int i = 1; i <= n && ok; ++i) {
            ok = cn.execute(QStringLiteral(
                                "INSERT INTO ADM_NCONTRIB (ID_TIPOCONTRIB, ID_ACTIV, ID_COMUNA, ID_REGION, "
                                "NC_ESTADO, NC_RUT, NC_NOMCORTO, NC_NOMBRE, NC_PATERNO, NC_MATERNO, "
                                "ID_REGION_POSTAL, ID_COMUNA_POSTAL) "
                                "VALUES (7, 0, ?, ?, 1, ?, ?, ?, 'Pérez', 'Soto', 0, 0)"),
                            {comuna, region, rutAlmacenado(cuerpoRut(i)), QStringLiteral("CONTRIBUYENTE %1").arg(i),
                             QStringLiteral("Nombre %1").arg(i % 997)}) >= 0;
            const qint64 id = cn.lastInsertId();
            ok = ok &&
                 cn.execute(QStringLiteral("INSERT INTO ADM_TIPOCONTRIB_NCONTRIB (ID_TIPOCONTRIB, ID_CONTRIB, "
                                           "RN_ANIO) VALUES (7, ?, 2022)"),
                            {id}) >= 0;
            // An office's taxpayers are assigned to its users.
            ok = ok && cn.execute(QStringLiteral("INSERT INTO ADM_USUARIO_NCONTRIB (ID_USUARIO, ID_CONTRIB, "
                                                 "ADM_ID_USUARIO) VALUES (1, ?, 1)"),
                                  {id}) >= 0;
            ok = ok && cn.execute(QStringLiteral(
                                      "INSERT INTO ADM_PROD_POR_NCONTRIB (ID_CONTRIB, ID_PROD, PPNC_ANIO) "
                                      "VALUES (?, 71, 2022)"),
                                  {id}) >= 0;
            if (i % 10 == 0)
                ok = ok &&
                     cn.execute(QStringLiteral("INSERT INTO ADM_CONSTANTE_CONTRIB_PROD (ID_CONTRIB, ID_PROD, "
                                               "CONST_CP_NOMBRE, CONST_CP_VALOR, CONST_CP_TIPO) VALUES "
                                               "(?, 71, 'ESTADO', 'TERMINADO', 'STRING')"),
                                {id}) >= 0;
        }
        ok = ok && cn.commitTrans();
    }
    QTemporaryDir dir_;
    QString root_;
    benchsupport::QuietServices services_{platform::vbYes};
};

// SQLite's own read of the rows of a statement (every column of every row as text), through sqlite3
// alone on a connection of the program's (its collation and functions registered); milliseconds.
double leerConSqlite(const QString& archivo, const QString& sql) {
    platform::db::Connection cn;
    if (!cn.open(archivo)) return -1;
    sqlite3* db = cn.handle();
    QElapsedTimer reloj;
    reloj.start();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) return -1;
    size_t bytes = 0;
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            bytes += size_t(sqlite3_column_bytes16(st, c)) + (sqlite3_column_text16(st, c) ? 1 : 0);
    sqlite3_finalize(st);
    benchmark::DoNotOptimize(bytes);
    return double(reloj.nsecsElapsed()) / 1e6;
}

// The console's taxpayers and the dialog's rows, as their statements ask for them.
const QString kFilasConsola = QStringLiteral(
    "SELECT ID_CONTRIB, NC_RUT, NC_NOMCORTO FROM ADM_NCONTRIB WHERE NC_ESTADO < 2 AND ID_CONTRIB <> 2589 "
    "ORDER BY NC_RUT, ID_CONTRIB");
QString filasDialogo(const QString& buscar, int limite) {
    QString sql = QStringLiteral("SELECT C.NC_RUT, C.ID_CONTRIB, C.NC_NOMCORTO FROM ADM_NCONTRIB AS C ") +
                  (limite >= 0 ? QStringLiteral("CROSS") : QStringLiteral("INNER")) +
                  QStringLiteral(" JOIN ADM_PROD_POR_NCONTRIB AS P ON C.ID_CONTRIB = P.ID_CONTRIB WHERE "
                                 "P.ID_PROD = 71 AND C.ID_CONTRIB <> 2589 AND C.NC_ESTADO = 1 AND "
                                 "P.PPNC_ANIO = 2022 ");
    if (!buscar.isEmpty())
        sql += QStringLiteral("AND (C.NC_RUT LIKE '%1%' OR C.NC_NOMCORTO LIKE '%%1%') ").arg(buscar);
    sql += QStringLiteral(
        "ORDER BY C.NC_RUT, (C.NC_NOMBRE || C.NC_PATERNO || C.NC_MATERNO || C.NC_NOMFANTA) COLLATE NOCASE, "
        "C.ID_CONTRIB");
    if (limite >= 0) sql += QStringLiteral(" LIMIT %1").arg(limite + 1);
    return sql;
}

// Runs the events the last step posted (the list's layout, the drawing).
void dibujar() { QApplication::processEvents(); }

// Times each iteration's step, and SQLite's read beside it; the counters in milliseconds.
template <class Paso, class Piso>
void medir(benchmark::State& state, Paso&& paso, Piso&& piso) {
    double total = 0, suelo = 0;
    for (auto _ : state) {
        QElapsedTimer reloj;
        reloj.start();
        paso();
        const double ms = double(reloj.nsecsElapsed()) / 1e6;
        state.SetIterationTime(ms / 1e3);
        total += ms;
        suelo += piso();
    }
    const double n = double(state.iterations());
    if (n > 0 && suelo > 0) {
        state.counters["sqlite_ms"] = suelo / n;
        state.counters["razon"] = total / suelo;
    }
}

// The root of a benchmark's taxpayers (state.range(0) of them), the program pointed at it; nullptr,
// the benchmark skipped, when it could not be made.
Root* raiz(benchmark::State& state, bool escribe = false) {
    Root& r = Root::get(int(state.range(0)), escribe);
    if (!r.ok) {
        state.SkipWithError("no installation root");
        return nullptr;
    }
    r.use();
    return &r;
}

// The console on its taxpayers' tab, drawn.
void enContribuyentes(admin::console::VentanaConsola& w) {
    w.tabs->setCurrentIndex(1);
    w.show();
    dibujar();
}

// The place and type a save asks for, chosen in the console's lists.
void enSantiago(admin::console::VentanaConsola& w) {
    w.region->setCurrentIndex(w.region->findText(QStringLiteral("13 Metropolitana")));
    w.comuna->setCurrentIndex(w.comuna->findText(QStringLiteral("SANTIAGO")));
    w.tipo->setCurrentIndex(w.tipo->findText(QStringLiteral("Persona Natural")));
}

// The taxpayer in the middle of the console's list of n; 0 when none is there.
qint64 idDelMedio(const admin::console::VentanaConsola& w, int n) {
    const QListWidgetItem* fila = w.listaContribuyentes->item(n / 2);
    return fila ? fila->data(Qt::UserRole).toLongLong() : 0;
}

// Editing and deleting start alike: over a root of their own, the console on its taxpayers' tab with
// the taxpayer in the middle of its list, which `medirCon(root, console, id)` measures; skipped when
// the list holds none.
template <class F>
void conContribuyenteDelMedio(benchmark::State& state, F medirCon) {
    Root* raizDe = raiz(state, true);
    if (!raizDe) return;
    admin::console::VentanaConsola w(1, 0);
    enContribuyentes(w);
    const qint64 id = idDelMedio(w, raizDe->n);
    if (id < 1) return state.SkipWithError("no taxpayer listed");
    medirCon(*raizDe, w, id);
    benchsupport::restaurarSilencio();
}

void ConsolaAbrir(benchmark::State& state) {
    Root* raizDe = raiz(state);
    if (!raizDe) return;
    Root& r = *raizDe;
    medir(
        state,
        [&] {
            admin::console::VentanaConsola w(1, 0);
            enContribuyentes(w);
            if (w.listaContribuyentes->count() < r.n) state.SkipWithError("not every taxpayer listed");
        },
        [&] { return leerConSqlite(r.adminDb(), kFilasConsola); });
    benchsupport::restaurarSilencio();
}
BENCHMARK(ConsolaAbrir)->Arg(200)->Arg(10000)->Unit(benchmark::kMillisecond)->UseManualTime();

// A new taxpayer typed in and saved (RUTs above those of the root, one per iteration).
void ConsolaAgregar(benchmark::State& state) {
    Root* raizDe = raiz(state, true);
    if (!raizDe) return;
    Root& r = *raizDe;
    admin::console::VentanaConsola w(1, 0);
    enContribuyentes(w);
    static int siguiente = 30000000;
    medir(
        state,
        [&] {
            w.nuevoContribuyente->click();
            w.rut->setText(rutAlmacenado(++siguiente));
            w.nombres->setText(QStringLiteral("Ana"));
            w.paterno->setText(QStringLiteral("Rojas"));
            enSantiago(w);
            if (!w.guardarContribuyente()) state.SkipWithError("not saved");
            dibujar();
        },
        [&] { return leerConSqlite(r.adminDb(), kFilasConsola); });
    benchsupport::restaurarSilencio();
}
BENCHMARK(ConsolaAgregar)->Arg(200)->Arg(10000)->Unit(benchmark::kMillisecond)->UseManualTime();

// A taxpayer in the middle of the list chosen, its given names changed and saved.
void ConsolaEditar(benchmark::State& state) {
    conContribuyenteDelMedio(state, [&](Root& r, admin::console::VentanaConsola& w, qint64 id) {
        int vez = 0;
        medir(
            state,
            [&] {
                w.mostrarContribuyente(id);
                w.nombres->setText(QStringLiteral("Nombre %1").arg(++vez % 2));
                enSantiago(w);
                if (!w.guardarContribuyente()) state.SkipWithError("not saved");
                dibujar();
            },
            [&] { return leerConSqlite(r.adminDb(), kFilasConsola); });
    });
}
BENCHMARK(ConsolaEditar)->Arg(200)->Arg(10000)->Unit(benchmark::kMillisecond)->UseManualTime();

// A taxpayer in the middle of the list chosen, "Eliminar" answered yes, the list drawn again. Untimed,
// after SQLite's read, the taxpayer is made live again and its row put back, so that each iteration
// deletes from a list of the root's size.
void ConsolaEliminar(benchmark::State& state) {
    conContribuyenteDelMedio(state, [&](Root& r, admin::console::VentanaConsola& w, qint64 id) {
        medir(
            state,
            [&] {
                w.mostrarContribuyente(id);
                if (!w.eliminarContribuyente()) state.SkipWithError("not deleted");
                dibujar();
            },
            [&] {
                const double ms = leerConSqlite(r.adminDb(), kFilasConsola);
                platform::db::Connection cn;
                if (!cn.open(r.adminDb()) ||
                    cn.execute(QStringLiteral("UPDATE ADM_NCONTRIB SET NC_ESTADO = 1 WHERE ID_CONTRIB = ?"),
                               {id}) != 1)
                    state.SkipWithError("not made live again");
                w.actualizarContribuyente(id);
                return ms;
            });
    });
}
BENCHMARK(ConsolaEliminar)->Arg(200)->Arg(10000)->Unit(benchmark::kMillisecond)->UseManualTime();

// The quick search typed key by key: a RUT's digits, then a name that few taxpayers hold.
void DialogoTecla(benchmark::State& state) {
    Root* raizDe = raiz(state);
    if (!raizDe) return;
    Root& r = *raizDe;
    FrmContrib f;
    f.Show();
    dibujar();
    QStringList textos;
    for (const QString& palabra : {QString::number(cuerpoRut(r.n / 3)), QStringLiteral("CONTRIBUYENTE 17")})
        for (int k = 1; k <= palabra.size(); ++k) textos << palabra.left(k);
    size_t k = 0;
    QString texto;
    medir(
        state,
        [&] {
            texto = textos[int(k++ % size_t(textos.size()))];
            f.txtRut->setText(texto);
            dibujar();
            benchmark::DoNotOptimize(f.List1->ListCount());
        },
        [&] { return leerConSqlite(r.adminDb(), filasDialogo(texto, 50)); });
    f.Unload();
    benchsupport::restaurarSilencio();
}
BENCHMARK(DialogoTecla)->Arg(200)->Arg(10000)->Unit(benchmark::kMillisecond)->UseManualTime();

void DialogoVerTodos(benchmark::State& state) {
    Root* raizDe = raiz(state);
    if (!raizDe) return;
    Root& r = *raizDe;
    FrmContrib f;
    f.Show();
    dibujar();
    medir(
        state,
        [&] {
            f.Command1_Click();
            dibujar();
            if (f.List1->ListCount() != r.n) state.SkipWithError("not every taxpayer listed");
        },
        [&] { return leerConSqlite(r.adminDb(), filasDialogo(QString(), -1)); });
    f.Unload();
    benchsupport::restaurarSilencio();
}
BENCHMARK(DialogoVerTodos)->Arg(200)->Arg(10000)->Unit(benchmark::kMillisecond)->UseManualTime();

// Choosing an up-to-date taxpayer (its folder, lock table and F22 database made by a first opening)
// in the dialog and opening it; the release of the previous opening is part of each one.
void BM_OpenUpToDateTaxpayer(benchmark::State& state) {
    Root& r = Root::get(10000);
    if (!r.ok) return state.SkipWithError("no installation root");
    r.use();
    auto openFirst = [] {
        FrmContrib f;
        f.txtRut->setText(QString::number(cuerpoRut(1)));
        f.List1->setListIndex(0);
        f.OK_Click();
        return !f.Loaded();
    };
    if (!openFirst()) return state.SkipWithError("the taxpayer did not open");
    for (auto _ : state) {
        if (!openFirst()) state.SkipWithError("the taxpayer did not open");
    }
    admin::CerrarContribuyenteActual();
    benchsupport::restaurarSilencio();
}
BENCHMARK(BM_OpenUpToDateTaxpayer)->Unit(benchmark::kMillisecond);

}  // namespace taxpayersbench
