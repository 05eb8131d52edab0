// The recalculation on a fully populated return: one full pass; the pass beside SQLite alone running
// the statements the pass cannot do without, on 200 and on 10.000 rows per worksheet table, as it
// stands, right after one box of page 1 changed, right after one worksheet table was saved and right
// after another connection committed to the file (the cold pass); the
// opening of a taxpayer (the structure upgrade and five passes); one grid sum over 500 rows; the result
// lines over 200 rows.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <time.h>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <string>
#include <set>
#include <unordered_map>
#include <vector>

#include "BenchRoot.h"
#include "engine/RecalculoF22.h"
#include "engine/ResultadoDeclaracion.h"
#include "engine/SumasHojas.h"
#include "engine/VistaPreviaPasada.h"
#include "pages/DeclaracionesPaginas.h"
#include "parameters/ParametrosAnuales.h"
#include "platform/basic/Basic.h"
#include "platform/db/SqlFunctions.h"
#include "platform/db/Transaccion.h"
#include "platform/files/Files.h"
#include "platform/forms/Services.h"
#include "store/DetailValues.h"
#include "store/F22Schema.h"
#include "store/Global.h"
#include "store/GlobalF22.h"
#include "support/DeclaracionCompleta.h"

namespace engine_bench {

struct Declaracion {
    QTemporaryDir dir;
    benchsupport::QuietServices silencio;
    bool ok = false;
    Declaracion() {
        platform::basic::setRegionalSettings(platform::basic::regionalSettingsFor(QStringLiteral("es_CL")));
        platform::setServices(&silencio);
        gAnioTributarioTxt = QStringLiteral("2022");
        gRutCarpeta = QStringLiteral("12345678");
        gTributaComoPersona = 1;
        gTipoContribuyente = 7;
        gUtmMensual.fill(54171);
        gValorUta = 650052;
        // December's UF: without it the rules that need it end the pass, which then keeps nothing.
        parametros_anuales::aplicarUf({{2021, 12, 30991.74}});
        ok = benchsupport::nuevaBaseF22(dir.path(), QStringLiteral("12345678"));
    }
    ~Declaracion() {
        CerrarBaseF22();
        gCarpetaContribuyente.clear();
        benchsupport::restaurarSilencio();
    }
    bool ejecutar(const QString& sql, const QVariantList& p = {}) {
        return gConexionF22.execute(sql, p) >= 0;
    }
    // Every code of the form and every detail value present, `filas` rows in each worksheet table.
    bool llenar(int filas = 200) { return ok && testsupport::llenarDeclaracionCompleta(filas); }
    // Filled, and one pass run to its last step (a failing statement or the line-4 stop would end the
    // passes early); false, the benchmark skipped, otherwise.
    bool llenoYRecalculado(benchmark::State& state, int filas = 200) {
        if (!llenar(filas)) {
            state.SkipWithError("no database");
            return false;
        }
        QString ultimo;
        engine::setObservadorPasos([&ultimo](const QString& paso) { ultimo = paso; });
        RecalculoF22(true, true);
        engine::setObservadorPasos({});
        if (ultimo == engine::pasosRecalculo().last()) return true;
        state.SkipWithError("the pass ended before its last step");
        return false;
    }
};

// One full pass on a return with every code, every detail value and 200 rows in each worksheet table.
// Goal: 50 ms (the pass runs after every change the user makes).
void RecalculoCompleto(benchmark::State& state) {
    Declaracion d;
    if (!d.llenoYRecalculado(state)) return;
    for (auto _ : state) benchmark::DoNotOptimize(RecalculoF22(true, true));
}
BENCHMARK(RecalculoCompleto)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// What one key typed into a box shows of the totals that follow it, over the same return: the steps of the
// pass that follow the box's code, run over the layer in memory and undone (engine::vistaPreviaPasada),
// beside the full pass above. A credit of page 3 (609, line 40: 304 and the result follow) and the foreign
// wages of page 1 (1030: line 12 and the income after it). Goal: 10 ms, well under a full pass.
void VistaPreviaTecla(benchmark::State& state, double codigo, pages::DeclaracionPagina pagina) {
    Declaracion d;
    if (!d.llenoYRecalculado(state)) return;
    std::set<double> buscados;
    for (const pages::Casilla& c : pagina.casillas) buscados.insert(c.codigo);
    double v = 1000;
    for (auto _ : state) {
        v += 1;
        const auto r = engine::vistaPreviaPasada([&] { GuardarCodigo(codigo, 1, v); }, {}, buscados);
        if (!r || r->empty()) {
            state.SkipWithError("nothing previewed");
            return;
        }
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK_CAPTURE(VistaPreviaTecla, Pagina3Cod609, 609, pages::declaracionForm22_3_2018())
    ->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(VistaPreviaTecla, Pagina1Cod1030, 1030, pages::declaracionForm22_1_2021())
    ->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The same pass when the user has just changed a debit of the global tax (code 1017) before each one:
// the balance the result lines read moves, so every pass runs them a second time. Goal: 50 ms.
void RecalculoCompletoConSaldoMovido(benchmark::State& state) {
    Declaracion d;
    if (!d.llenar()) {
        state.SkipWithError("no database");
        return;
    }
    int repeticiones = 0;
    engine::setObservadorPasos([&repeticiones](const QString& paso) {
        if (paso == QLatin1String("CalcCod31")) ++repeticiones;
    });
    double debito = 0;
    for (auto _ : state) {
        debito = debito == 0 ? 5000000 : 0;
        GuardarCodigo(1017, 1, debito);
        benchmark::DoNotOptimize(RecalculoF22(true, true));
    }
    engine::setObservadorPasos({});
    // Code 31 is computed twice in each pass that ran the result lines again.
    state.counters["repeticiones"] =
        benchmark::Counter(double(repeticiones) / double(state.iterations()), benchmark::Counter::kDefaults);
}
BENCHMARK(RecalculoCompletoConSaldoMovido)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// ---------------------------------------------------------------------------------------------
// The pass beside its floor

// The CPU time of this thread in milliseconds: the machine is shared while the figures are taken.
double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double mediana(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// A value ready for SQLite's bind calls, converted before the clock runs.
struct Valor {
    enum Tipo { Nulo, Entero, Real, Texto, Bytes } tipo = Nulo;
    sqlite3_int64 entero = 0;
    double real = 0;
    std::string bytes;
};

struct Sentencia {
    int texto = 0;  // its text among Grabacion::textos
    std::vector<Valor> valores;
};

// One pass's statements as the database ran them. A read that repeats an earlier one (the same text
// and values) while nothing has written the tables it reads since is work the pass could have kept;
// every other statement is work it cannot avoid.
struct Grabacion {
    std::vector<QByteArray> textos;
    std::vector<Sentencia> necesarias;
    int sentencias = 0, repetidas = 0;

    void grabar(const platform::db::StatementRun& run) {
        ++sentencias;
        const int texto = indiceTexto(run.text);
        if (run.writes.isEmpty()) {
            QString clave = run.text;
            for (const QVariant& v : run.values)
                clave += QChar(0x1f) + QString::number(v.typeId()) + QChar(0x1e) + v.toString();
            const auto anterior = lecturas_.constFind(clave);
            bool repetida = anterior != lecturas_.cend();
            for (const QString& t : run.reads)
                if (repetida && escrituras_.value(t, -1) > *anterior) repetida = false;
            lecturas_.insert(clave, sentencias);
            if (repetida) {
                ++repetidas;
                return;
            }
        }
        for (const QString& t : run.writes) escrituras_.insert(t, sentencias);
        Sentencia s;
        s.texto = texto;
        for (const QVariant& v : run.values) s.valores.push_back(valor(v));
        necesarias.push_back(std::move(s));
    }

private:
    int indiceTexto(const QString& texto) {
        const auto found = indices_.constFind(texto);
        if (found != indices_.cend()) return *found;
        textos.push_back(texto.toUtf8());
        indices_.insert(texto, int(textos.size() - 1));
        return int(textos.size() - 1);
    }
    static Valor valor(const QVariant& v) {
        Valor r;
        if (v.isNull()) return r;
        switch (v.typeId()) {
            case QMetaType::LongLong:
                r.tipo = Valor::Entero;
                r.entero = v.toLongLong();
                break;
            case QMetaType::Double:
                r.tipo = Valor::Real;
                r.real = v.toDouble();
                break;
            case QMetaType::QByteArray:
                r.tipo = Valor::Bytes;
                r.bytes = v.toByteArray().toStdString();
                break;
            default:
                r.tipo = Valor::Texto;
                r.bytes = v.toString().toStdString();
                break;
        }
        return r;
    }
    QHash<QString, int> indices_;
    QHash<QString, int> lecturas_;    // a read's text and values: the statement number it last ran at
    QHash<QString, int> escrituras_;  // a table: the statement number that last wrote it
};

// SQLite alone on a copy of the same file (its writes, committed on the program's own file, would be
// another process's and rightly drop what the program keeps of the tables): a handle of its own with
// the program's pragmas and collation, each text prepared once, the recorded statements run in one
// transaction with their values bound and every column of every row read.
class Piso {
public:
    Piso(const QString& original, Grabacion& g) : g_(g) {
        // Copied through SQLite, as the program copies a database it holds open: what the connection
        // wrote (its log included) is in the copy, and no descriptor of ours drops the process's locks.
        const QString archivo = original + QStringLiteral(".piso");
        QFile::remove(archivo);
        ok_ = platform::files::copyFile(original, archivo, true) &&
              sqlite3_open_v2(QFile::encodeName(archivo).constData(), &h_, SQLITE_OPEN_READWRITE, nullptr) ==
                  SQLITE_OK &&
              sqlite3_busy_timeout(h_, 5000) == SQLITE_OK &&
              platform::db::registerSqlFunctions(h_) == SQLITE_OK &&
              sqlite3_exec(h_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL", nullptr, nullptr,
                           nullptr) == SQLITE_OK;
        // The copies the program keeps in its connection's temporary schema (the capital-income tables as a
        // pass saw them), made alike here: the pass's statements read and write them. Where the pass made
        // one anew, its statements empty the copy and fill it again here.
        for (platform::db::Recordset rs = gConexionF22.query(
                 QStringLiteral("SELECT name, sql FROM temp.sqlite_master WHERE type = 'table'"));
             ok_ && !rs.eof(); rs.moveNext()) {
            const QString nombre = rs.field(0).toString();
            const QString tabla = nombre.mid(nombre.indexOf(u'_') + 1);
            const QByteArray crear = rs.field(1).toString().replace(QStringLiteral("CREATE TABLE"),
                                                                    QStringLiteral("CREATE TEMP TABLE")).toUtf8();
            bool rehecha = false;
            for (QByteArray& t : g_.textos) {
                if (t == crear) {
                    t = "SELECT 1";
                    rehecha = true;
                } else if (t == "DROP TABLE IF EXISTS temp." + nombre.toUtf8()) {
                    t = "DELETE FROM temp." + nombre.toUtf8();
                }
            }
            const QByteArray llenar =
                QStringLiteral("INSERT INTO temp.%1 SELECT * FROM main.%2").arg(nombre, tabla).toUtf8();
            ok_ = sqlite3_exec(h_, crear.constData(), nullptr, nullptr, nullptr) == SQLITE_OK &&
                  (rehecha || sqlite3_exec(h_, llenar.constData(), nullptr, nullptr, nullptr) == SQLITE_OK);
        }
        for (size_t i = 0; ok_ && i < g_.textos.size(); ++i) {
            sqlite3_stmt* st = nullptr;
            ok_ = sqlite3_prepare_v3(h_, g_.textos[i].constData(), int(g_.textos[i].size()),
                                     SQLITE_PREPARE_PERSISTENT, &st, nullptr) == SQLITE_OK;
            preparadas_.push_back(st);
        }
    }
    ~Piso() {
        for (sqlite3_stmt* st : preparadas_) sqlite3_finalize(st);
        sqlite3_close_v2(h_);
    }
    bool ok() const { return ok_; }
    // Runs the recorded statements once; false when SQLite refused one of them.
    bool correr() {
        bool bien = sqlite3_exec(h_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
        long long leidos = 0;
        for (const Sentencia& s : g_.necesarias) {
            sqlite3_stmt* st = preparadas_[size_t(s.texto)];
            sqlite3_reset(st);
            sqlite3_clear_bindings(st);
            int i = 0;
            for (const Valor& v : s.valores) {
                ++i;
                switch (v.tipo) {
                    case Valor::Nulo:
                        sqlite3_bind_null(st, i);
                        break;
                    case Valor::Entero:
                        sqlite3_bind_int64(st, i, v.entero);
                        break;
                    case Valor::Real:
                        sqlite3_bind_double(st, i, v.real);
                        break;
                    case Valor::Texto:
                        sqlite3_bind_text(st, i, v.bytes.data(), int(v.bytes.size()), SQLITE_STATIC);
                        break;
                    case Valor::Bytes:
                        sqlite3_bind_blob(st, i, v.bytes.data(), int(v.bytes.size()), SQLITE_STATIC);
                        break;
                }
            }
            int rc;
            while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
                const int n = sqlite3_column_count(st);
                for (int c = 0; c < n; ++c) {
                    switch (sqlite3_column_type(st, c)) {
                        case SQLITE_TEXT:
                            leidos += sqlite3_column_bytes(st, c);
                            break;
                        case SQLITE_INTEGER:
                            leidos += sqlite3_column_int64(st, c) != 0;
                            break;
                        case SQLITE_FLOAT:
                            leidos += sqlite3_column_double(st, c) != 0;
                            break;
                        default:
                            break;
                    }
                }
            }
            bien = bien && rc == SQLITE_DONE;
            sqlite3_reset(st);
        }
        benchmark::DoNotOptimize(leidos);
        return sqlite3_exec(h_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK && bien;
    }

private:
    Grabacion& g_;
    sqlite3* h_ = nullptr;
    std::vector<sqlite3_stmt*> preparadas_;
    bool ok_ = false;
};

// The pass on the fully populated return (state.range(0) rows in each worksheet table) and, in the same
// run on the same file, SQLite alone running the statements of one pass that are not repeated reads
// (the floor: the reads and writes the pass cannot avoid). cambio runs before each pass, untimed: what
// the user did since the last one. Each iteration times both, in turn, in CPU time of this thread; the
// counters are the medians (pasada_ms, piso_ms), their ratio (razon) and the statements of one pass
// (sentencias, of which repetidas repeat an earlier read, in distintas texts).
// despues, when given, runs at the end on the file while it still stands.
template <class Cambio>
void pasadaFrenteAPiso(benchmark::State& state, Cambio cambio,
                       const std::function<void(const QString& archivo)>& despues = {}) {
    Declaracion d;
    if (!d.llenoYRecalculado(state, int(state.range(0)))) return;
    // The pass recorded is one like those timed: the pass right after the first reads back cold what the
    // first wrote (the summary rows of the worksheets, the columns it added), which no later pass does.
    cambio();
    RecalculoF22(true, true);
    Grabacion g;
    cambio();
    gConexionF22.setStatementObserver([&g](const platform::db::StatementRun& run) { g.grabar(run); });
    RecalculoF22(true, true);
    gConexionF22.setStatementObserver({});
    Piso piso(gConexionF22.path(), g);
    if (!piso.ok() || !piso.correr()) {
        state.SkipWithError("SQLite alone could not run the pass's statements");
        return;
    }
    std::vector<double> pasadas, pisos;
    for (auto _ : state) {
        cambio();
        double t = cpuMs();
        benchmark::DoNotOptimize(RecalculoF22(true, true));
        pasadas.push_back(cpuMs() - t);
        t = cpuMs();
        benchmark::DoNotOptimize(piso.correr());
        pisos.push_back(cpuMs() - t);
        state.SetIterationTime(pasadas.back() / 1e3);
    }
    const double pasada = mediana(pasadas), suelo = mediana(pisos);
    state.counters["pasada_ms"] = pasada;
    state.counters["piso_ms"] = suelo;
    state.counters["razon"] = suelo > 0 ? pasada / suelo : 0;
    state.counters["sentencias"] = g.sentencias;
    state.counters["repetidas"] = g.repetidas;
    state.counters["distintas"] = double(g.textos.size());
    if (despues) despues(gConexionF22.path());
}

// The pass with nothing changed since the last one. Goal: razon at most 1.5 on 200 rows and
// pasada_ms at most 15 ms on a quiet machine; on 10.000 rows within 2× of the 200 rows.
void PasadaFrenteAPiso(benchmark::State& state) {
    pasadaFrenteAPiso(state, [] {});
}

// The pass right after the user changed one box of page 1 (line 36, code 1030), no worksheet saved.
// Goal: on 10.000 rows within 2× of the same pass on 200 rows.
void PasadaTrasCajaPagina1(benchmark::State& state) {
    double v = 0;
    pasadaFrenteAPiso(state, [&v] { GuardarCodigo(1030, 1, v = v == 0 ? 123456 : 0); });
}

// The pass right after one worksheet table was saved: one wage certificate of EDA15 changed in a
// transaction of its own, as the wages worksheet stores it. Goal: its cost that table's rows, not the
// return's.
void PasadaTrasGuardarHoja(benchmark::State& state) {
    double v = 1000;
    pasadaFrenteAPiso(state, [&v] {
        platform::db::Transaccion t(gConexionF22);
        gConexionF22.execute(QStringLiteral("update EDA15 set RENIMPO03 = ? where NUMITEM = '001'"),
                             {v = v == 1000 ? 2000 : 1000});
        t.commit();
    });
}

// A second connection on the taxpayer's file, as a transfer, a restore or another instance of the
// program writes it: each change is one committed update of one row, by default a wage certificate
// (cambio: the update up to the new value, then its row).
class OtraConexion {
public:
    OtraConexion(std::string cambio = "update EDA15 set RENIMPO03 = ", std::string fila = " where NUMITEM = '001'")
        : cambio_(std::move(cambio)), fila_(std::move(fila)) {}
    ~OtraConexion() { sqlite3_close_v2(h_); }
    void cambiar() {
        if (!h_) {
            sqlite3_open_v2(QFile::encodeName(gConexionF22.path()).constData(), &h_, SQLITE_OPEN_READWRITE,
                            nullptr);
            sqlite3_busy_timeout(h_, 5000);
            platform::db::registerSqlFunctions(h_);
        }
        const std::string sql = cambio_ + std::to_string(v_ = v_ == 1000 ? 2000 : 1000) + fila_;
        if (sqlite3_exec(h_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK || sqlite3_changes(h_) != 1)
            fallo_ = true;
    }
    // Whether a change was not committed: the passes timed were then not all cold.
    bool fallo() const { return fallo_; }

private:
    std::string cambio_, fila_;
    sqlite3* h_ = nullptr;
    int v_ = 1000;
    bool fallo_ = false;
};

// The cold pass: the pass right after another connection committed a change to the file (a transfer,
// another instance of the program). The worksheet tables' stamps tell which tables it wrote: those (here
// the wage certificates) and the code and detail tables, which have no stamp, are read again; what the
// program kept of every other table holds. Goal: under 100 ms on 10.000 rows, within 3× of the same pass
// on 200 rows.
void pasadaFria(benchmark::State& state, OtraConexion otra) {
    pasadaFrenteAPiso(state, [&otra] { otra.cambiar(); });
    if (otra.fallo()) state.SkipWithError("the second connection could not commit its change");
}
void PasadaFria(benchmark::State& state) { pasadaFria(state, OtraConexion()); }
// The same after a fee row was changed: the fee totals of its variant and the loans of box 24 read again.
void PasadaFriaHonorarios(benchmark::State& state) {
    pasadaFria(state, OtraConexion("update EDA11 set Renta03 = ", " where NUMITEM = '001'"));
}

// The same after one row of the capital-income worksheets was changed (EDAXX, EDAXX2018). Goal: at
// 10.000 rows within 1,5× of the same pass at 200 rows. The pass recorded for SQLite's floor is one like
// those timed: before it, two changes and passes make the copies the program keeps of those tables (the
// first commit of another connection after the opening moves everything kept; the pass after the next
// wants the copies and makes them at its end, once).
void pasadaFriaCapitales(benchmark::State& state, OtraConexion otra) {
    bool primera = true;
    pasadaFrenteAPiso(state, [&] {
        for (int i = 0; primera && i < 2; ++i) {
            otra.cambiar();
            RecalculoF22(true, true);
        }
        primera = false;
        otra.cambiar();
    });
    if (otra.fallo()) state.SkipWithError("the second connection could not commit its change");
}
void PasadaFriaEdaxx(benchmark::State& state) {
    pasadaFriaCapitales(state,
                        OtraConexion("update EDAXX set RENTAC = ", " where rowid = (select min(rowid) from EDAXX)"));
}
void PasadaFriaEdaxx2018(benchmark::State& state) {
    pasadaFriaCapitales(
        state, OtraConexion("update EDAXX2018 set C1 = ", " where rowid = (select min(rowid) from EDAXX2018)"));
}

// SQLite alone reading every row of every table of the file once (each column of each row handed over),
// in CPU time: what a pass that trusted nothing kept would at least cost.
double leerTodoMs(const QString& archivo) {
    sqlite3* h = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(archivo).constData(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(h);
        return 0;
    }
    platform::db::registerSqlFunctions(h);
    std::vector<std::string> tablas;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) tablas.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    const double t = cpuMs();
    sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
    long long leidos = 0;
    for (const std::string& tabla : tablas) {
        const std::string sql = "SELECT * FROM \"" + tabla + "\"";
        if (sqlite3_prepare_v2(h, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) continue;
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(st); ++c) leidos += sqlite3_column_type(st, c);
        sqlite3_finalize(st);
    }
    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    const double ms = cpuMs() - t;
    benchmark::DoNotOptimize(leidos);
    sqlite3_close_v2(h);
    return ms;
}

// The truly cold pass: right after another connection changed the file's schema (a table of its own made
// or dropped, as an upgrade or another program does), which moves everything the program keeps in
// memory, and what the file keeps too: it holds only at the schema version it was kept at, since nothing
// tells another table's change from a worksheet table or its triggers dropped and made again from their
// own text, so every worksheet is read again. Measured beside SQLite reading every row once (leer_todo_ms,
// medians of the same run; razon_todo their ratio); the goal of at most half of it went with the kept
// answers that outlived a schema change.
void PasadaFriaEsquema(benchmark::State& state) {
    sqlite3* h = nullptr;
    bool hecha = false, fallo = false;
    std::vector<double> todo;
    const auto leerTodo = [&todo](const QString& archivo) {
        for (int i = 0; i < 5; ++i) todo.push_back(leerTodoMs(archivo));
    };
    pasadaFrenteAPiso(state, [&] {
        if (!h) {
            sqlite3_open_v2(QFile::encodeName(gConexionF22.path()).constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
            sqlite3_busy_timeout(h, 5000);
        }
        hecha = !hecha;
        if (sqlite3_exec(h, hecha ? "CREATE TABLE OtroPrograma (X TEXT)" : "DROP TABLE OtroPrograma", nullptr,
                         nullptr, nullptr) != SQLITE_OK)
            fallo = true;
    }, leerTodo);
    sqlite3_close_v2(h);
    if (fallo) {
        state.SkipWithError("the second connection could not change the schema");
        return;
    }
    const double t = mediana(todo);
    state.counters["leer_todo_ms"] = t;
    state.counters["razon_todo"] = t > 0 ? state.counters["pasada_ms"] / t : 0;
}

// The pass right after the taxpayer's database was closed and opened again, as at the opening of the
// program: nothing kept holds, every worksheet table is read whole whatever its stamp says.
void PasadaTrasAbrir(benchmark::State& state) {
    pasadaFrenteAPiso(state, [] { CerrarBaseF22(); });
}

// The six side by side, each on 200 and on 10.000 rows per worksheet table.
void dosTamanos(benchmark::internal::Benchmark* b) {
    b->Arg(200)->Arg(10000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20)->Repetitions(3);
    b->ReportAggregatesOnly(true);
}
BENCHMARK(PasadaFrenteAPiso)->Apply(dosTamanos);
BENCHMARK(PasadaTrasCajaPagina1)->Apply(dosTamanos);
BENCHMARK(PasadaTrasGuardarHoja)->Apply(dosTamanos);
BENCHMARK(PasadaFria)->Apply(dosTamanos);
BENCHMARK(PasadaFriaHonorarios)->Apply(dosTamanos);
BENCHMARK(PasadaTrasAbrir)->Apply(dosTamanos);
BENCHMARK(PasadaFriaEsquema)->Apply(dosTamanos);
BENCHMARK(PasadaFriaEdaxx)->Apply(dosTamanos);
BENCHMARK(PasadaFriaEdaxx2018)->Apply(dosTamanos);

// Opening a taxpayer with the fully populated return, as far as its F22 database goes: the connection
// of the previous opening closed, the structure upgrade (which seeds the detail values) and the five
// passes the opening runs. Goal: 100 ms.
void AperturaCincoPasadas(benchmark::State& state) {
    Declaracion d;
    if (!d.llenar()) {
        state.SkipWithError("no database");
        return;
    }
    for (auto _ : state) {
        CerrarBaseF22();
        bool bien = ActualizarEstructuraF22();
        for (int i = 0; i < 5; ++i) bien = RecalculoF22(true, false) && bien;
        benchmark::DoNotOptimize(bien);
    }
}
BENCHMARK(AperturaCincoPasadas)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// One sum of the capital-income grid over 500 rows of an IDU, as a pass computes it the first time
// (outside a transaction nothing is kept: every call sums). Goal: 1 ms.
void SumaGrilla500Filas(benchmark::State& state) {
    Declaracion d;
    bool bien = d.ok && gConexionF22.beginTrans();
    for (int i = 0; bien && i < 500; ++i)
        bien =
            d.ejecutar(QStringLiteral("insert into EDAXX2018 (IDU, TIPO1, C7, C8, C11, C12, C16, C17) values "
                                      "('02', ?, 7, 8, 11, 12, 16, 17)"),
                       {i % 2 ? QStringLiteral("DIV") : QStringLiteral("FM")});
    if (!bien || !gConexionF22.commitTrans()) {
        state.SkipWithError("no database");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(TotalEDAXX2018Caso(QStringLiteral("02"), QString(), 1));
}
BENCHMARK(SumaGrilla500Filas)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The result lines on a full return with 200 companies that made credits available (EDA19), inside
// one transaction as in the pass. Goal: 2 ms.
void CalcCod58y305Con200Filas(benchmark::State& state) {
    Declaracion d;
    bool bien = d.llenar() && gConexionF22.beginTrans();
    for (int i = 0; bien && i < 200; ++i)
        bien = d.ejecutar(
            QStringLiteral("insert into EDA19 (CORRELAT, RUTEMSOC, NOMEMPRE, MONTO) values (?, ?, ?, ?)"),
            {QString::number(i).rightJustified(3, QLatin1Char('0')), QStringLiteral("76000000"),
             QStringLiteral("Sociedad"), 1000 + i});
    if (!bien) {
        state.SkipWithError("no database");
        return;
    }
    for (auto _ : state) CalcCod58y305();
    gConexionF22.rollbackTrans();
}
BENCHMARK(CalcCod58y305Con200Filas)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace engine_bench
