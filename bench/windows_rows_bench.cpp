// Every registered window, section and box form opened on a return of 200 and of 10.000 rows in each
// worksheet table it reads, in one run: a window reads what it shows, so its opening stays within
// 100 ms at 10.000 rows, and none grows more than 3× from 200 rows past a frame (16 ms).
//
// The rows a window reads are found by opening it once on the fully populated return: every statement
// that reads one table is taken with the equalities of its WHERE (the row kinds it asks for: TIPOITEM,
// IDU, TRATMPRE ...; the row keys NUMITEM, NUMCERTI and the like left out), and each such set of rows
// (but the rows the pass keeps one to a key) is then topped up to 200 and to 10.000 rows, copies of a
// row it holds with a key of their own (or, when it holds none, a row of that kind whose amounts count
// 1 to 9). Both returns then pass once.
//
// Each window is opened in turn on each return (the order of the two alternating from round to round),
// once to warm the file and then timed, three rounds; the figures are the fastest of the three (wall
// time: the machine is shared). An opening over a second is timed in one round only. The table at the
// end lists each window's two figures, their ratio and the statements of one opening, beside them the
// fastest opening that warmed the file (the first after the taxpayer was opened, as after a write) at
// either size and its ratio; a mark on the windows over the goals, either way; and beside each window over
// them, SQLite alone on the rows that window read (its statement by itself, the same rows only summed,
// and their identities alone in the statement's order). `QNF22_VENTANAS_SQLITE` runs SQLite alone beside
// every window timed, over the goals or not.
// `QNF22_VENTANAS=Dbx031,Dbx086` picks the windows timed by name (sections by "Seccion N"; the rows are
// still those every window reads); `QNF22_VENTANAS_FILAS` shows the rows topped up;
// `QNF22_VENTANAS_RONDAS=30` times more rounds (for a profiler).
// Run: build/qnf22_bench --benchmark_filter=AperturaVentanasPorFilas
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#define CALLGRIND_DUMP_STATS_AT(nombre)
#endif

#include "BenchRoot.h"
#include "VentanasRegistradas.h"
#include "common/GlobalF22Mensual.h"
#include "common/RegistroHojas.h"
#include "common/RegistroSecciones.h"
#include "engine/RecalculoF22.h"
#include "pages/SeccionesPaginas.h"
#include "parameters/ParametrosAnuales.h"
#include "platform/db/Db.h"
#include "platform/forms/Form.h"
#include "platform/ini/Ini.h"
#include "shell/SeccionesF22.h"
#include "store/DetailValues.h"
#include "store/Global.h"
#include "store/GlobalF22.h"
#include "support/DeclaracionCompleta.h"
#include "support/FilasLeidas.h"
#include "worksheets/registry/Familias.h"

namespace windows_rows_bench {

using testsupport::filas_leidas::Filtro;
using testsupport::filas_leidas::Lecturas;
using testsupport::filas_leidas::rellenar;
using testsupport::filas_leidas::unaPorClave;

constexpr int kPocas = 200, kMuchas = 10000, kRondas = 3;
// More rounds (QNF22_VENTANAS_RONDAS) give a profiler enough openings of a few windows.
int rondas() { return std::max(kRondas, qEnvironmentVariableIntValue("QNF22_VENTANAS_RONDAS")); }

using benchsupport::abrirMs;
using benchsupport::Ventana;
using benchsupport::ventanas;

// The first opening after the taxpayer was opened at 10.000 rows (at 200 rows with QNF22_VENTANAS_POCAS),
// in the first round, so one opening of each window named: the only instructions callgrind counts when
// started with `valgrind --tool=callgrind --instr-atstart=no` (a toggle by the function's name fails:
// callgrind cannot take some box forms' builders). Each window's count is a dump of its own, named by
// the window (callgrind.out.N, "Trigger: Client Request: DBX255"), so one run profiles several windows.
__attribute__((noinline)) double primeraAperturaMedida(const Ventana& v) {
    CALLGRIND_START_INSTRUMENTATION;
    const double ms = abrirMs(v);
    CALLGRIND_STOP_INSTRUMENTATION;
    CALLGRIND_DUMP_STATS_AT(qPrintable(v.nombre));
    return ms;
}

// The statement "SELECT id, a, b ... FROM t WHERE ... [ORDER BY ...]" as SQLite's own sums of the same
// rows: "SELECT count(*), total(a), total(b) ... FROM t WHERE ..."; nothing for any other form, nor for a
// statement that reads a few of its rows (LIMIT), whose sums would be of rows it never read.
std::optional<QString> sumasDe(const QString& sql) {
    if (sql.contains(QLatin1String(" LIMIT "), Qt::CaseInsensitive)) return std::nullopt;
    static const QRegularExpression forma(
        QStringLiteral("^SELECT ([A-Za-z0-9_]+(?:, [A-Za-z0-9_]+)+) FROM ([A-Za-z0-9_]+(?: WHERE .*?)?)(?: ORDER BY [^()]*)?$"),
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = forma.match(sql);
    if (!m.hasMatch()) return std::nullopt;
    QStringList campos = m.captured(1).split(QStringLiteral(", "));
    campos.removeFirst();
    for (QString& c : campos) c = QStringLiteral("total(") + c + u')';
    return QStringLiteral("SELECT count(*), ") + campos.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
           m.captured(2);
}

// The same statement reading only its first field (the rows' identities), in the same order: what a load
// pays to know which rows there are, whatever it reads of them besides.
std::optional<QString> identidadesDe(const QString& sql) {
    if (sql.contains(QLatin1String(" LIMIT "), Qt::CaseInsensitive)) return std::nullopt;
    static const QRegularExpression forma(QStringLiteral("^SELECT ([A-Za-z0-9_]+)(?:, [A-Za-z0-9_]+)+ (FROM .*)$"),
                                          QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = forma.match(sql);
    if (!m.hasMatch()) return std::nullopt;
    return QStringLiteral("SELECT ") + m.captured(1) + u' ' + m.captured(2);
}

// One statement run through the taxpayer's connection, its rows read, in ms; under callgrind a dump of
// its own named by `nombre`.
__attribute__((noinline)) double consultaMs(const QString& sql, const QVariantList& valores, const QString& nombre) {
    CALLGRIND_START_INSTRUMENTATION;
    QElapsedTimer t;
    t.start();
    platform::db::Recordset rs = gConexionF22.query(sql, valores);
    const double ms = double(t.nsecsElapsed()) / 1e6;
    CALLGRIND_STOP_INSTRUMENTATION;
    CALLGRIND_DUMP_STATS_AT(qPrintable(nombre));
    return rs.isOpen() ? ms : 1e300;
}

// A return of the open taxpayer: the fully populated one at `filas` rows, the rows the windows need to
// open (a payer in each certificate list, a mortgage bank's row), then passed once.
bool llenar(int filas) {
    if (!gConexionF22.beginTrans()) return false;
    const bool bien = testsupport::llenarDeclaracionCompleta(filas) && testsupport::filasParaAbrirHojas();
    return gConexionF22.commitTrans() && bien;
}

bool rellenarTodo(const std::set<Filtro>& filtros, int filas) {
    if (!gConexionF22.beginTrans()) return false;
    int clave = 100000;
    bool bien = true;
    for (const Filtro& f : filtros) bien = bien && (unaPorClave(f) || rellenar(f, filas, clave));
    bien = gConexionF22.commitTrans() && bien;
    RecalculoF22(true, false);
    return bien;
}

// The taxpayer as the windows find it after a start: a person in regime 1, December's UTM and UF known,
// the line-20 worksheet's once-per-taxpayer notice answered.
void contribuyente(const QString& raiz) {
    gAnioTributario = 2022;
    gAnioTributarioTxt = QStringLiteral("2022");
    gRutCarpeta = QStringLiteral("12345678");
    gIdContribuyente = 1;
    gTributaComoPersona = 1;
    gTipoContribuyente = 1;
    gTipoRegimen = 1;
    gImpuestoAdicional = false;
    gMarcaCodigo68 = false;
    gUtmMensual.fill(54171);
    store::utmMensual(12) = 58000;
    gValorUta = 650052;
    parametros_anuales::aplicarUf({{2021, 12, 30991.74}});
    QDir().mkpath(raiz + QStringLiteral("/CONFIG"));
    platform::ini::WritePrivateProfileString(QStringLiteral("INFOL16C765") + gRutCarpeta,
                                             QStringLiteral("INFO"), QStringLiteral("NO"),
                                             raiz + QStringLiteral("/CONFIG/CONFIG.INI"));
}

void AperturaVentanasPorFilas(benchmark::State& state) {
    benchsupport::AdminRoot raiz;
    if (!raiz.activate()) return state.SkipWithError("no installation root");
    platform::basic::setRegionalSettings(platform::basic::regionalSettingsFor(QStringLiteral("es_CL")));
    contribuyente(raiz.path());
    pages::registrarSecciones();
    worksheets::registrarFamiliasDeHojas();
    const std::vector<Ventana> todas = ventanas(true);

    QTemporaryDir dirPocas, dirMuchas;
    const auto usar = [](const QTemporaryDir& d) {
        CerrarBaseF22();
        gCarpetaContribuyente = d.path() + QStringLiteral("/RUTS/12345678/");
        return AbrirBaseF22();
    };
    // A taxpayer opened as the main window opens one: the file, then the opening's pass, which reads
    // (and keeps) the sums many windows show.
    // Each opening of the taxpayer is timed too, the file and then the pass (the fastest at either size is
    // printed): what a window takes from the pass must not cost the pass noticeably. Under callgrind with
    // QNF22_VENTANAS_PASO the first at 10.000 rows (at 200 with QNF22_VENTANAS_POCAS) after the rows
    // were written is a dump of its own ("pass"), the file's opening apart.
    double pasoPocas = 1e300, pasoMuchas = 1e300, aperturaPocas = 1e300, aperturaMuchas = 1e300;
    bool pasoContado = !qEnvironmentVariableIsSet("QNF22_VENTANAS_PASO");
    const auto abrirContribuyente = [&](const QTemporaryDir& d) {
        const bool muchas = &d == &dirMuchas;
        QElapsedTimer t;
        t.start();
        if (!usar(d)) return false;
        const double archivo = double(t.nsecsElapsed()) / 1e6;
        const bool contar = !pasoContado && muchas != qEnvironmentVariableIsSet("QNF22_VENTANAS_POCAS");
        if (contar) CALLGRIND_START_INSTRUMENTATION;
        RecalculoF22(true, false);
        if (contar) {
            CALLGRIND_STOP_INSTRUMENTATION;
            CALLGRIND_DUMP_STATS_AT("pass");
            pasoContado = true;
        }
        const double ms = double(t.nsecsElapsed()) / 1e6;
        double& paso = muchas ? pasoMuchas : pasoPocas;
        double& apertura = muchas ? aperturaMuchas : aperturaPocas;
        paso = std::min(paso, ms - archivo);
        apertura = std::min(apertura, ms);
        return true;
    };
    // The rows the windows read, found on the 200-row return.
    if (!benchsupport::nuevaBaseF22(dirPocas.path(), QStringLiteral("12345678")) || !SembrarDetalleCod() ||
        !llenar(kPocas))
        return state.SkipWithError("no 200-row return");
    RecalculoF22(true, false);
    Lecturas lecturas;
    gConexionF22.setStatementObserver([&](const platform::db::StatementRun& r) { lecturas.grabar(r); });
    for (const Ventana& v : ventanas(false)) abrirMs(v);
    gConexionF22.setStatementObserver({});
    if (!rellenarTodo(lecturas.filtros(), kPocas))
        return state.SkipWithError("the 200 rows could not be written");
    if (!benchsupport::nuevaBaseF22(dirMuchas.path(), QStringLiteral("12345678")) || !SembrarDetalleCod() ||
        !llenar(kMuchas) || !rellenarTodo(lecturas.filtros(), kMuchas))
        return state.SkipWithError("no 10.000-row return");
    if (qEnvironmentVariableIsSet("QNF22_VENTANAS_FILAS"))
        for (const Filtro& f : lecturas.filtros()) {
            QStringList w;
            for (const auto& [c, v] : f.iguales) w << c + u'=' + v.toString();
            std::fprintf(stderr, "rows: %s %s\n", qPrintable(f.tabla), qPrintable(w.join(u' ')));
        }

    pasoPocas = pasoMuchas = aperturaPocas = aperturaMuchas = 1e300;
    struct Medida {
        // The statements of the first opening after the taxpayer was opened at 10.000 rows (the first round).
        std::vector<platform::db::StatementRun> leidas;
        double pocas = 1e300, muchas = 1e300;
        // The first opening after the taxpayer was opened, which reads anew what a window keeps from
        // one opening to the next.
        double primeraPocas = 1e300, primeraMuchas = 1e300;
        int sentenciasPocas = 0, sentenciasMuchas = 0;
    };
    // An opening over a second is timed in one round: its figure needs no more.
    constexpr double kUnaVez = 1000;
    std::vector<Medida> medidas(todas.size());
    for (auto _ : state) {
        for (int ronda = 0, n = rondas(); ronda < n; ++ronda)
            for (size_t i = 0; i < todas.size(); ++i)
                for (int lado = 0; lado < 2; ++lado) {
                    const bool muchas = (lado + ronda) % 2 == 1;
                    Medida& m = medidas[i];
                    double& mejor = muchas ? m.muchas : m.pocas;
                    if (mejor > kUnaVez && mejor < 1e300) continue;
                    if (!abrirContribuyente(muchas ? dirMuchas : dirPocas))
                        return state.SkipWithError("the return did not open");
                    int sentencias = 0;
                    const bool grabar = ronda == 0 && muchas;
                    gConexionF22.setStatementObserver([&](const platform::db::StatementRun& r) {
                        ++sentencias;
                        if (grabar) m.leidas.push_back(r);
                    });
                    // Counted in the first round only: under callgrind an opening takes over a second,
                    // so whether later rounds open it again depends on the machine's load, and the
                    // count would be of one opening or of three.
                    const double primera =
                        ronda == 0 && muchas != qEnvironmentVariableIsSet("QNF22_VENTANAS_POCAS")
                            ? primeraAperturaMedida(todas[i])
                            : abrirMs(todas[i]);
                    gConexionF22.setStatementObserver({});
                    const double ms = abrirMs(todas[i]);
                    mejor = std::min(mejor, ms);
                    double& primeraMejor = muchas ? m.primeraMuchas : m.primeraPocas;
                    primeraMejor = std::min(primeraMejor, primera);
                    (muchas ? m.sentenciasMuchas : m.sentenciasPocas) = sentencias;
                    if (ronda == 0)
                        std::fprintf(stderr, "opened %s at %d rows: %.1f ms (first opening after the taxpayer was opened %.1f ms)\n",
                                     qPrintable(todas[i].nombre), muchas ? kMuchas : kPocas, ms, primera);
                }
    }
    // Beside each window over the goals, SQLite alone on the rows its first opening read: each statement
    // of that opening that reads rows run by itself, and the same rows only summed by SQLite (every field
    // but the identity totalled, no order), on a taxpayer just opened as the window found it, at either
    // size, the fastest of the rounds. What a window must show summed over every row costs at least the
    // sums: when they alone take more than twice its 200-row opening, no load of it keeps within 3×.
    struct Propia {
        QString sentencia;
        double pocas = 1e300, muchas = 1e300, sumaPocas = 1e300, sumaMuchas = 1e300;
        double idsPocas = 1e300, idsMuchas = 1e300;
    };
    std::map<size_t, Propia> propias;
    for (size_t i = 0; i < todas.size(); ++i) {
        const Medida& m = medidas[i];
        const bool sobre = (m.muchas > 16 && m.muchas > 3 * m.pocas) ||
                           (m.primeraMuchas > 16 && m.primeraMuchas > 3 * m.primeraPocas);
        if (!sobre && !qEnvironmentVariableIsSet("QNF22_VENTANAS_SQLITE")) continue;
        Propia mejor;
        for (const platform::db::StatementRun& r : m.leidas) {
            if (!r.ok || !r.writes.isEmpty() || r.reads.size() != 1 || !sumasDe(r.text).has_value()) continue;
            Propia p{r.text};
            for (int ronda = 0, n = rondas(); ronda < n; ++ronda)
                for (const bool muchas : {false, true}) {
                    if (!abrirContribuyente(muchas ? dirMuchas : dirPocas))
                        return state.SkipWithError("the return did not open");
                    const QString cual = todas[i].nombre + (muchas ? QStringLiteral(" 10000 ") : QStringLiteral(" 200 "));
                    (muchas ? p.muchas : p.pocas) = std::min(muchas ? p.muchas : p.pocas,
                                                             consultaMs(r.text, r.values, cual + QStringLiteral("statement")));
                    if (!abrirContribuyente(muchas ? dirMuchas : dirPocas))
                        return state.SkipWithError("the return did not open");
                    (muchas ? p.sumaMuchas : p.sumaPocas) =
                        std::min(muchas ? p.sumaMuchas : p.sumaPocas,
                                 consultaMs(*sumasDe(r.text), r.values, cual + QStringLiteral("sums")));
                    if (const std::optional<QString> ids = identidadesDe(r.text)) {
                        if (!abrirContribuyente(muchas ? dirMuchas : dirPocas))
                            return state.SkipWithError("the return did not open");
                        (muchas ? p.idsMuchas : p.idsPocas) =
                            std::min(muchas ? p.idsMuchas : p.idsPocas,
                                     consultaMs(*ids, r.values, cual + QStringLiteral("identities")));
                    }
                }
            if (mejor.sentencia.isEmpty() || p.muchas > mejor.muchas) mejor = p;
        }
        if (!mejor.sentencia.isEmpty()) propias[i] = mejor;
    }
    CerrarBaseF22();
    gCarpetaContribuyente.clear();

    // The same goals for the first opening after the taxpayer was opened, which reads anew what a
    // window keeps from one opening to the next.
    int lentas = 0, crecen = 0, primerasLentas = 0, primerasCrecen = 0;
    std::printf("\n%-34s %9s %9s %7s %9s %9s %9s %9s %7s\n", "window", "200 ms", "10000 ms", "ratio", "stmts200",
                "stmts10k", "1st 200", "1st 10000", "ratio");
    for (size_t i = 0; i < todas.size(); ++i) {
        const Medida& m = medidas[i];
        const double razon = m.muchas / std::max(m.pocas, 0.001);
        const double razonPrimera = m.primeraMuchas / std::max(m.primeraPocas, 0.001);
        const bool lenta = m.muchas > 100, crece = razon > 3 && m.muchas > 16;
        const bool primeraLenta = m.primeraMuchas > 100, primeraCrece = razonPrimera > 3 && m.primeraMuchas > 16;
        lentas += lenta;
        crecen += crece;
        primerasLentas += primeraLenta;
        primerasCrecen += primeraCrece;
        std::printf("%-34s %9.1f %9.1f %6.1fx %9d %9d %9.1f %9.1f %6.1fx %s%s%s%s\n", qPrintable(todas[i].nombre),
                    m.pocas, m.muchas, razon, m.sentenciasPocas, m.sentenciasMuchas, m.primeraPocas,
                    m.primeraMuchas, razonPrimera, lenta ? " >100ms" : "", crece ? " >3x" : "",
                    primeraLenta ? " 1st>100ms" : "", primeraCrece ? " 1st>3x" : "");
    }
    if (!propias.empty())
        std::printf("\nSQLite alone on the rows of each window over the goals or timed with QNF22_VENTANAS_SQLITE (its longest statement; ms, 200 / 10000 "
                    "rows, on a taxpayer just opened):\n");
    for (const auto& [i, p] : propias)
        std::printf("%-34s statement %7.1f %7.1f   its rows summed %7.1f %7.1f   their identities %7.1f %7.1f   "
                    "(1st opening %.1f / %.1f)\n  %s\n",
                    qPrintable(todas[i].nombre), p.pocas, p.muchas, p.sumaPocas, p.sumaMuchas, p.idsPocas,
                    p.idsMuchas, medidas[i].primeraPocas, medidas[i].primeraMuchas, qPrintable(p.sentencia.left(300)));
    std::printf(
        "the taxpayer opened (the file, then the pass; the fastest): %.1f / %.1f ms at 200 / 10000 rows, "
        "the pass %.1f / %.1f ms\n",
        aperturaPocas, aperturaMuchas, pasoPocas, pasoMuchas);
    std::printf("%zu windows; over 100 ms at 10000 rows: %d; more than 3x and over 16 ms: %d; "
                "first opening over 100 ms: %d, more than 3x and over 16 ms: %d\n\n",
                todas.size(), lentas, crecen, primerasLentas, primerasCrecen);
    std::fflush(stdout);
    state.counters["ventanas"] = double(todas.size());
    state.counters["sobre_100ms"] = lentas;
    state.counters["crecen_3x"] = crecen;
    state.counters["primeras_sobre_100ms"] = primerasLentas;
    state.counters["primeras_crecen_3x"] = primerasCrecen;
}
BENCHMARK(AperturaVentanasPorFilas)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace windows_rows_bench
