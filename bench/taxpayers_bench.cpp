// The administration at an office's size, at 200 and 10.000 taxpayers in one run, on an installation
// kept as files and on the same installation moved to a PostgreSQL server the run starts of its own
// (bench/OficinaEnServidor.h), side by side:
// - the console window (VentanaConsola): opened on the taxpayers' tab and drawn; a taxpayer added and
//   one edited through its fields and "Guardar", one deleted through "Eliminar", the list drawn again.
//   Goal: 100 ms at 10.000.
// - the taxpayer dialog (FrmContrib): one key of the quick search, the list drawn (goal: a frame,
//   16 ms, at 10.000); "Ver Todos", the list drawn (goal: 100 ms at 10.000).
// - opening a taxpayer whose folder and F22 database are up to date (goal at most 300 ms; files).
// Each step runs once untimed on each store (what it opens, warms), then QNF22_BENCH_VECES times (5)
// timed on each, the stores taking turns; the figures include the events the window's drawing runs, as
// a user waits for them. Counters: archivos_ms and servidor_ms (medians), razon (server over files,
// goal at most 2), sentencias_archivos / sentencias_servidor (the statements of the administration's data
// classes in one step), vueltas_servidor (the round trips to the server of one step), sqlite_ms (SQLite's own
// read of the rows the step shows, through sqlite3 alone on the files' connection) and sobre_sqlite
// (files over that read). QNF22_BENCH_SOLO=1: files alone, no server started.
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
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "BenchRoot.h"
#include "OficinaEnServidor.h"
#include "admin/AdminData.h"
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

// An installation root with n taxpayers of the product, a status constant for every tenth, on files;
// and the same installation moved to the run's server (unless the files run alone).
class Root {
public:
    // The console's benchmarks add taxpayers: they have roots of their own (escribe).
    static Root& get(int n, bool escribe = false) {
        static std::map<std::pair<int, bool>, std::unique_ptr<Root>> raices;
        auto& r = raices[{n, escribe}];
        if (!r) r.reset(new Root(n));
        return *r;
    }
    // Points the program at this root on one store (other benchmarks point it elsewhere).
    void use(bool enServidor) {
        const QString& raiz = enServidor ? copia_ : root_;
        qputenv("QNF22_ROOT", raiz.toLocal8Bit());
        qputenv("QNF22_WINDIR", (dir_.path() + "/win").toLocal8Bit());
        if (enServidor)
            platform::db::usarServidor(copia_, conninfo_);
        else
            platform::db::usarArchivos();
        platform::setServices(&services_);
        benchsupport::productoF22SinUsuario();
    }
    QString adminDb() const { return root_ + "/PAR/BD_QN_ADMIN.mdb"; }
    bool ok = false;
    // Why the root, or its copy on the server, could not be made.
    QString error;
    const int n;

private:
    explicit Root(int cuantos) : n(cuantos) {
        root_ = dir_.path() + "/root";
        copia_ = dir_.path() + "/servidor";
        platform::db::usarArchivos();
        qputenv("QNF22_WINDIR", (dir_.path() + "/win").toLocal8Bit());
        ok = shell::install::setupRoot(
            QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/../install"), root_,
            shell::install::SetupOptions{}, &error);
        if (!ok) return;
        ok = llenar();
        if (!ok) error = QStringLiteral("the taxpayers could not be written");
        if (ok && !benchsupport::soloArchivos()) ok = benchsupport::copiaEnServidor(root_, copia_, &conninfo_, &error);
    }
    bool llenar() {
        platform::db::Connection cn;
        bool ok = cn.open(adminDb()) && cn.beginTrans();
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
        return ok && cn.commitTrans();
    }
    QTemporaryDir dir_;
    QString root_, copia_, conninfo_;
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

// One store's side of a benchmark: its step (timed), what follows it untimed (what the step changed
// put back), SQLite's own read of the rows it shows (on files; milliseconds) and its end (a window
// closed), each run with the program pointed at that store.
struct Lado {
    std::function<void()> paso;
    std::function<void()> despues;
    std::function<double()> piso;
    std::function<void()> fin;
};

double mediana(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Runs a benchmark on both stores of the root of state.range(0) taxpayers (escribe: the roots of the
// benchmarks that write). preparar(root) makes a store's side with the program pointed at that store
// (its window opened); it skips the benchmark, through state, when it cannot. Each step once untimed
// on each store, then `veces` times timed, the stores taking turns first.
template <class Preparar>
void ambos(benchmark::State& state, bool escribe, Preparar preparar) {
    Root& r = Root::get(int(state.range(0)), escribe);
    if (!r.ok) return state.SkipWithError(qPrintable(QStringLiteral("no installation root: ") + r.error));
    const int lados = benchsupport::soloArchivos() ? 1 : 2;
    const int veces = qEnvironmentVariableIsSet("QNF22_BENCH_VECES")
                          ? std::max(1, qEnvironmentVariableIntValue("QNF22_BENCH_VECES"))
                          : 5;
    std::vector<Lado> lado;
    for (int s = 0; s < lados && !state.error_occurred(); ++s) {
        r.use(s == 1);
        lado.push_back(preparar(r));
    }
    std::vector<double> t[2];
    double suelo = 0;
    int pisos = 0;
    quint64 vueltas = 0;
    // The statements of the administration's data classes in the timed steps of each store.
    long sentencias[2] = {0, 0};
    int lado_ = 0;
    bool contar = false;
    // QNF22_BENCH_TEXTOS=1: those statements grouped by text, printed on the standard error at the end (a
    // text run many times is a loop that one statement may serve).
    const bool textos = qEnvironmentVariableIntValue("QNF22_BENCH_TEXTOS") != 0;
    std::map<QString, long> porTexto[2];
    admin::observarSentencias([&](const platform::db::StatementRun& run) {
        if (!contar) return;
        ++sentencias[lado_];
        if (textos) ++porTexto[lado_][run.text];
    });
    for (auto _ : state) {
        for (int i = 0; i <= veces && !state.error_occurred(); ++i)
            for (int k = 0; k < lados && !state.error_occurred(); ++k) {
                const int s = (k + i) % lados;
                r.use(s == 1);
                const quint64 vueltasAntes = platform::db::vueltasServidor();
                lado_ = s;
                contar = i > 0;
                QElapsedTimer reloj;
                reloj.start();
                lado[size_t(s)].paso();
                const double ms = double(reloj.nsecsElapsed()) / 1e6;
                contar = false;
                if (i > 0) {
                    t[s].push_back(ms);
                    if (s == 1) vueltas += platform::db::vueltasServidor() - vueltasAntes;
                    if (s == 0 && lado[0].piso) {
                        suelo += lado[0].piso();
                        ++pisos;
                    }
                }
                if (lado[size_t(s)].despues) lado[size_t(s)].despues();
            }
        state.SetIterationTime(std::max(mediana(t[lados - 1]), 1e-6) / 1e3);
    }
    for (int s = 0; s < int(lado.size()); ++s) {
        r.use(s == 1);
        if (lado[size_t(s)].fin) lado[size_t(s)].fin();
        lado[size_t(s)] = Lado();
    }
    admin::observarSentencias({});
    platform::db::usarArchivos();
    benchsupport::restaurarSilencio();
    const double a = mediana(t[0]), v = mediana(t[1]);
    state.counters["archivos_ms"] = a;
    if (!t[0].empty()) state.counters["sentencias_archivos"] = double(sentencias[0]) / double(t[0].size());
    if (lados == 2) {
        state.counters["servidor_ms"] = v;
        if (!t[1].empty()) state.counters["sentencias_servidor"] = double(sentencias[1]) / double(t[1].size());
        state.counters["razon"] = a > 0 ? v / a : 0;
        state.counters["vueltas_servidor"] = t[1].empty() ? 0 : double(vueltas) / double(t[1].size());
    }
    for (int s = 0; textos && s < lados; ++s) {
        fprintf(stderr, "-- %s: %ld statements in %zu steps\n", s ? "server" : "files", sentencias[s], t[s].size());
        for (const auto& [texto, n] : porTexto[s]) fprintf(stderr, "%6ld  %s\n", n, qPrintable(texto.left(200)));
    }
    if (pisos > 0 && suelo > 0) {
        state.counters["sqlite_ms"] = suelo / pisos;
        state.counters["sobre_sqlite"] = a / (suelo / pisos);
    }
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

using Consola = std::shared_ptr<admin::console::VentanaConsola>;

// A console on its taxpayers' tab.
Consola consola() {
    auto w = std::make_shared<admin::console::VentanaConsola>(1, 0);
    enContribuyentes(*w);
    return w;
}

// The console's rows as SQLite alone reads them from the root's files.
std::function<double()> lecturaConsola(Root& r) {
    return [&r] { return leerConSqlite(r.adminDb(), kFilasConsola); };
}

void ConsolaAbrir(benchmark::State& state) {
    ambos(state, false, [&](Root& r) {
        return Lado{[&state, &r] {
                        admin::console::VentanaConsola w(1, 0);
                        enContribuyentes(w);
                        if (w.listaContribuyentes->count() < r.n) state.SkipWithError("not every taxpayer listed");
                    },
                    {}, lecturaConsola(r), {}};
    });
}
BENCHMARK(ConsolaAbrir)->Arg(200)->Arg(10000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

// A new taxpayer typed in and saved (RUTs above those of the root, one per step).
void ConsolaAgregar(benchmark::State& state) {
    ambos(state, true, [&](Root& r) {
        Consola w = consola();
        return Lado{[&state, w] {
                        static int siguiente = 30000000;
                        w->nuevoContribuyente->click();
                        w->rut->setText(rutAlmacenado(++siguiente));
                        w->nombres->setText(QStringLiteral("Ana"));
                        w->paterno->setText(QStringLiteral("Rojas"));
                        enSantiago(*w);
                        if (!w->guardarContribuyente()) state.SkipWithError("not saved");
                        dibujar();
                    },
                    {}, lecturaConsola(r), {}};
    });
}
BENCHMARK(ConsolaAgregar)->Arg(200)->Arg(10000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

// A taxpayer in the middle of the list chosen, its given names changed and saved.
void ConsolaEditar(benchmark::State& state) {
    ambos(state, true, [&](Root& r) {
        Consola w = consola();
        const qint64 id = idDelMedio(*w, r.n);
        if (id < 1) state.SkipWithError("no taxpayer listed");
        auto vez = std::make_shared<int>(0);
        return Lado{[&state, w, id, vez] {
                        w->mostrarContribuyente(id);
                        w->nombres->setText(QStringLiteral("Nombre %1").arg(++*vez % 2));
                        enSantiago(*w);
                        if (!w->guardarContribuyente()) state.SkipWithError("not saved");
                        dibujar();
                    },
                    {}, lecturaConsola(r), {}};
    });
}
BENCHMARK(ConsolaEditar)->Arg(200)->Arg(10000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

// A taxpayer in the middle of the list chosen, "Eliminar" answered yes, the list drawn again. Untimed,
// after each step, the taxpayer is made live again and its row put back, so that each step deletes
// from a list of the root's size.
void ConsolaEliminar(benchmark::State& state) {
    ambos(state, true, [&](Root& r) {
        Consola w = consola();
        const qint64 id = idDelMedio(*w, r.n);
        if (id < 1) state.SkipWithError("no taxpayer listed");
        return Lado{[&state, w, id] {
                        w->mostrarContribuyente(id);
                        if (!w->eliminarContribuyente()) state.SkipWithError("not deleted");
                        dibujar();
                    },
                    [&state, w, id] {
                        if (admin::enOperacion([&](admin::Operacion& op) {
                                return op.execute(QStringLiteral(
                                                      "UPDATE ADM_NCONTRIB SET NC_ESTADO = 1 WHERE ID_CONTRIB = ?"),
                                                  {id});
                            }) != 1)
                            state.SkipWithError("not made live again");
                        w->actualizarContribuyente(id);
                    },
                    lecturaConsola(r), {}};
    });
}
BENCHMARK(ConsolaEliminar)->Arg(200)->Arg(10000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

using Dialogo = std::shared_ptr<FrmContrib>;

// The taxpayer dialog shown.
Dialogo dialogo() {
    auto f = std::make_shared<FrmContrib>();
    f->Show();
    dibujar();
    return f;
}

// The quick search typed key by key: a RUT's digits, then a name that few taxpayers hold.
void DialogoTecla(benchmark::State& state) {
    ambos(state, false, [&](Root& r) {
        Dialogo f = dialogo();
        QStringList textos;
        for (const QString& palabra : {QString::number(cuerpoRut(r.n / 3)), QStringLiteral("CONTRIBUYENTE 17")})
            for (int k = 1; k <= palabra.size(); ++k) textos << palabra.left(k);
        auto k = std::make_shared<size_t>(0);
        auto texto = std::make_shared<QString>();
        return Lado{[f, textos, k, texto] {
                        *texto = textos[int((*k)++ % size_t(textos.size()))];
                        f->txtRut->setText(*texto);
                        dibujar();
                        benchmark::DoNotOptimize(f->List1->ListCount());
                    },
                    {}, [&r, texto] { return leerConSqlite(r.adminDb(), filasDialogo(*texto, 50)); },
                    [f] { f->Unload(); }};
    });
}
BENCHMARK(DialogoTecla)->Arg(200)->Arg(10000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

void DialogoVerTodos(benchmark::State& state) {
    ambos(state, false, [&](Root& r) {
        Dialogo f = dialogo();
        return Lado{[&state, &r, f] {
                        f->Command1_Click();
                        dibujar();
                        if (f->List1->ListCount() != r.n) state.SkipWithError("not every taxpayer listed");
                    },
                    {}, [&r] { return leerConSqlite(r.adminDb(), filasDialogo(QString(), -1)); },
                    [f] { f->Unload(); }};
    });
}
BENCHMARK(DialogoVerTodos)->Arg(200)->Arg(10000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

// Choosing an up-to-date taxpayer (its folder, lock table and F22 database made by a first opening)
// in the dialog and opening it; the release of the previous opening is part of each one.
void BM_OpenUpToDateTaxpayer(benchmark::State& state) {
    Root& r = Root::get(10000);
    if (!r.ok) return state.SkipWithError("no installation root");
    r.use(false);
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
