// The same work of one desk on the two stores, side by side in one run: an installation kept as files
// and the same installation on a PostgreSQL server reached over a local socket (one the run starts of
// its own, as the tests do: initdb in a temporary folder, a Unix socket). Each benchmark does its work on both installations in turn, in wall time (a statement to the
// server is a round trip: the waits count), and reports the medians (sqlite_ms, servidor_ms) and their
// ratio (razon; goal at most 2): the pass after a typed box, opening a taxpayer's return, F9, the PDF of
// the whole return, the filing file, and every worksheet's window opened, at 200 and at 10.000 rows in
// each worksheet table the pass reads most; ServidorCadaVentana prints every window's own figures side by
// side. Run: build/qnf22_bench --benchmark_filter=Servidor
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "BenchRoot.h"
#include "OficinaEnServidor.h"
#include "VentanasRegistradas.h"
#include "admin/AdminDatabase.h"
#include "admin/CargaDatosContribuyente.h"
#include "common/RegistroHojas.h"
#include "engine/RecalculoF22.h"
#include "filing/GeneracionUpload.h"
#include "pages/SeccionesPaginas.h"
#include "parameters/ActParamInicio.h"
#include "parameters/ParametrosAnuales.h"
#include "platform/db/Almacen.h"
#include "platform/db/Db.h"
#include "platform/db/Transaccion.h"
#include "platform/files/Files.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "print/CarpetaExport.h"
#include "print/FrmImpresion2021.h"
#include "support/DeclaracionCompleta.h"
#include "support/ServidorPostgres.h"
#include "worksheets/registry/Familias.h"

namespace servidorbench {

// The run's own server, started at first use.
testsupport::ServidorPostgres& servidor() {
    static testsupport::ServidorPostgres propio;
    return propio;
}

// The fully populated return of testsupport::llenarDeclaracionCompleta, the same rows, written with
// statements of many rows each (one statement a row would take minutes at 10.000 rows on a server).
bool llenarDeclaracion(int filas) {
    platform::db::Transaccion t(gConexionF22);
    if (!gConexionF22.isOpen() || !t.abierta()) return false;
    bool bien = true;
    for (int c = 1; c <= 2300; ++c) bien = bien && GuardarCodigo(c, 1, (c % 97) * 1000 + 1);
    bien = bien && gConexionF22.execute(QStringLiteral("update DetalleCod set VALOR = '1000'")) >= 0;
    // Each table's rows, `de` a statement: the row's values from its number (numbers and fixed texts only).
    const auto insertar = [&](const char* cabeza, int porFila, const std::function<QString(int, int)>& fila) {
        constexpr int de = 400;
        for (int desde = 0; bien && desde < filas * porFila; desde += de) {
            QStringList valores;
            for (int k = desde; k < std::min(desde + de, filas * porFila); ++k) valores << fila(k / porFila, k % porFila);
            bien = gConexionF22.execute(QLatin1String(cabeza) + valores.join(u", ")) >= 0;
        }
    };
    const auto n = [](int i) { return QString::number(i).rightJustified(3, QLatin1Char('0')); };
    const char* const idus[] = {"RA", "EX", "RD", "49", "03"};
    insertar("insert into EDAXX (IDU, NUMITEM, RENTAC, RENTAP, PORCREDI, MONCREDI, MONCREDISD, MONIPE, OTRO1, "
             "OTRO2, OTRO3, OTRO4, OTRO5) values ",
             5, [&](int i, int j) {
                 return QStringLiteral("('%1', '%2', 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11)").arg(QLatin1String(idus[j]), n(i));
             });
    const char* const idus2018[] = {"01", "02", "24"};
    insertar("insert into EDAXX2018 (IDU, NUMITEM, TIPO1, CODIGOF22, C1, C3, C5, C7, C9, C11, C13, C15, C17, C19, "
             "C21) values ",
             3, [&](int i, int j) {
                 return QStringLiteral("('%1', '%2', 'DIV', '1791', 1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21)")
                     .arg(QLatin1String(idus2018[j]), n(i));
             });
    insertar("insert into EDA11 (TIPOITEM, NUMITEM, VARIANTE, DETALLE) values ", 1,
             [&](int i, int) { return QStringLiteral("('EMP5', '%1', '1', 0)").arg(n(i)); });
    insertar("insert into EDA15 (TIPOITEM, NUMITEM, NUMCERTI, RENIMPO03) values ", 1,
             [&](int i, int) { return QStringLiteral("('EMP7', '%1', 'C', 1000)").arg(n(i + 1)); });
    insertar("insert into EDA21 (IDU, TIPOPROP, AVALUO) values ", 1,
             [](int, int) { return QStringLiteral("('04', 'PROP', 5)"); });
    insertar("insert into EDA31 (TIPO, LINEA) values ", 1,
             [](int i, int) { return QStringLiteral("('99', %1)").arg(i); });
    return t.commit() && bien;
}

// One installation: its administration database with the year's parameters and one taxpayer, the
// print layouts, and the taxpayer's fully populated return with `filas` rows in each worksheet table,
// passed once; on files or on the server.
class Oficina {
public:
    Oficina(bool enServidor, int filas) : enServidor_(enServidor) {
        raiz_ = dir_.path() + QStringLiteral("/root");
        QDir().mkpath(raiz_ + QStringLiteral("/PAR"));
        QDir().mkpath(raiz_ + QStringLiteral("/CONFIG"));
        // A database of its own on the server: the schemas are named from the paths below the root, the
        // same in every installation.
        if (enServidor_ && ((conninfo_ = servidor().baseNueva()).isEmpty() || !platform::db::prepararServidor(conninfo_)))
            return;
        usar(false);
        QString error;
        ok_ = admin::createAdminDatabase(raiz_ + QStringLiteral("/PAR/BD_QN_ADMIN.mdb"), QStringLiteral("admin"),
                                         QStringLiteral("admin"), &error) &&
              ActualizaParametrosInicio() && CargarParametrosAnuales() &&
              benchsupport::copiaParametros(QDir(QNF22_SOURCE_DIR "/install/PAR").entryList({"*.rpt"}, QDir::Files));
        if (!error.isEmpty()) qWarning("%s", qPrintable(error));
        platform::db::Connection cn;
        ok_ = ok_ && cn.open(raiz_ + QStringLiteral("/PAR/BD_QN_ADMIN.mdb")) &&
              cn.execute(QStringLiteral(
                  "INSERT INTO ADM_NCONTRIB (ID_TIPOCONTRIB, ID_ACTIV, ID_COMUNA, ID_REGION, NC_ESTADO, NC_RUT, "
                  "NC_NOMCORTO, NC_PATERNO, NC_MATERNO, NC_NOMBRE, NC_CALLE, NC_NRO, NC_CIUDAD, NC_GIRO, NC_RUTCONT) "
                  "VALUES (0, 0, 0, 0, 1, '12345678-5', 'MUÑOZ', 'MUÑOZ', 'ALVAREZ', 'MARIA', 'LOS AROMOS', '1234', "
                  "'SANTIAGO', 'ASESORIAS CONTABLES', '7654321-K')")) == 1;
        id_ = ok_ ? cn.lastInsertId() : 0;
        // Its activity of the year, which the filing file's identification carries.
        ok_ = ok_ &&
              cn.execute(QStringLiteral("INSERT INTO ADM_ACTIVIDAD (ACT_CODIGO, ACT_ANIO, ACT_DESCRIPCION, ACT_ESTADO) "
                                        "VALUES ('692000', 2022, 'ASESORIAS', 1)")) == 1;
        ok_ = ok_ && cn.execute(QStringLiteral("INSERT INTO ADM_ACTIVIDAD_CONTRIB (ID_CONTRIB, ID_ACTIV, ANIO) "
                                               "VALUES (?, ?, 2022)"),
                                {id_, cn.lastInsertId()}) == 1;
        cn.close();
        ok_ = ok_ && benchsupport::nuevaBaseF22(raiz_, QStringLiteral("12345678")) &&
              llenarDeclaracion(filas) && testsupport::filasParaAbrirHojas();
        if (ok_) RecalculoF22(true, false);
        CerrarBaseF22();
    }

    // Makes this installation the program's: its root, its store, its taxpayer (the return closed when
    // cerrar, so that the next call opens it anew).
    void usar(bool cerrar = true) {
        if (cerrar) CerrarBaseF22();
        qputenv("QNF22_ROOT", raiz_.toLocal8Bit());
        if (enServidor_)
            platform::db::usarServidor(raiz_, conninfo_);
        else
            platform::db::usarArchivos();
        gAnioTributario = 2022;
        gAnioTributarioTxt = QStringLiteral("2022");
        gIdProducto = 71;
        gIdContribuyente = id_;
        gRutContribuyente = QStringLiteral("12.345.678-5");
        gRutContribFijo = QStringLiteral("12.345.678-5");
        gRutCarpeta = QStringLiteral("12345678");
        gTributaComoPersona = 1;
        gCarpetaContribuyente = raiz_ + QStringLiteral("/RUTS/12345678/");
    }
    bool ok() const { return ok_; }
    // On the server, what its own housekeeping does a minute or so after a bulk write (the benchmark opens
    // the windows within seconds of its fill): see benchsupport::asentar.
    bool asentar() const { return !enServidor_ || benchsupport::asentar(servidor(), conninfo_); }

private:
    QTemporaryDir dir_;
    QString raiz_, conninfo_;
    bool enServidor_;
    qint64 id_ = 0;
    bool ok_ = false;
};

// The two installations of a size, made at first use (on files, on the server). The one on the server is
// settled as its housekeeping leaves it (asentar), except for the windows' benchmark, which settles it where
// asked: otherwise the server's own vacuum of the fill, a minute into the run, takes the cores of whichever
// benchmark runs then (the run's server shares the benchmark's cores), one run's median swinging by half.
Oficina& oficina(bool enServidor, int filas, bool asentada = true) {
    static std::map<std::pair<bool, int>, std::unique_ptr<Oficina>> hechas;
    auto& o = hechas[{enServidor, filas}];
    if (!o) {
        o = std::make_unique<Oficina>(enServidor, filas);
        if (asentada && o->ok() && !o->asentar()) qWarning("the server's housekeeping failed");
    }
    return *o;
}

double mediana(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double mayor(const std::vector<double>& v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }

// Runs paso on each installation of the size: once untimed (what it opens, warms), then `veces` times
// timed; the medians and their ratio are the benchmark's counters, the server's time its own.
// One step, never inlined: `valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*pasoMedido*'`
// counts the instructions of the steps alone (the installations' making left out), the same from one run
// to the next where wall time under load is not.
template <class Paso>
__attribute__((noinline)) bool pasoMedido(Paso& p) {
    return p();
}
template <class Paso>
void lado_a_lado(benchmark::State& state, int filas, int veces, Paso paso) {
    benchsupport::QuietServices silencio;
    platform::setServices(&silencio);
    Oficina& enArchivos = oficina(false, filas);
    // QNF22_BENCH_SOLO=1: the installation on files alone, no server started (its counters read 0).
    const bool solo = qEnvironmentVariableIntValue("QNF22_BENCH_SOLO") != 0;
    Oficina& enServidor = solo ? enArchivos : oficina(true, filas);
    if (!enArchivos.ok() || !enServidor.ok()) {
        benchsupport::restaurarSilencio();
        return state.SkipWithError(!servidor().disponible() ? "no PostgreSQL server"
                                                                       : "an installation could not be made");
    }
    std::vector<double> t[2];
    long sentencias[2] = {0, 0};
    // The round trips to the server of the counted run (each statement or flight of them waited for).
    quint64 vueltas = 0;
    // QNF22_BENCH_TEXTOS=1: the statements of the counted run, grouped by text, printed after the counts
    // (a text run many times is a loop that one statement for the rows may serve).
    const bool textos = qEnvironmentVariableIntValue("QNF22_BENCH_TEXTOS") != 0;
    std::map<QString, long> porTexto[2];
    // QNF22_BENCH_MARCA=1: the counted run between two lines on the standard error ("@@INICIO servidor",
    // "@@FIN servidor"), so that a trace of the process's system calls (strace -f -e trace=sendto,write)
    // shows each round trip to the server of that run, and the server's answers, between them.
    const bool marcas = qEnvironmentVariableIntValue("QNF22_BENCH_MARCA") != 0;
    bool fallo[2] = {false, false};
    for (auto _ : state) {
        for (int lado = 0; lado < (solo ? 1 : 2); ++lado) {
            Oficina& o = lado ? enServidor : enArchivos;
            o.usar();
            fallo[lado] = !pasoMedido(paso) || fallo[lado];
            for (int i = 0; i < veces; ++i) {
                // The statements of the last run on the return, untimed: both stores must do the same work.
                const bool contar = i == veces - 1 && gConexionF22.isOpen();
                if (contar) {
                    sentencias[lado] = 0;
                    gConexionF22.setStatementObserver([&, lado](const platform::db::StatementRun& s) {
                        ++sentencias[lado];
                        if (textos) ++porTexto[lado][s.text];
                    });
                }
                const quint64 vueltasAntes = platform::db::vueltasServidor();
                QElapsedTimer reloj;
                if (contar && marcas) {
                    fprintf(stderr, "@@INICIO %s\n", lado ? "servidor" : "archivos");
                    fflush(stderr);
                }
                reloj.start();
                fallo[lado] = !pasoMedido(paso) || fallo[lado];
                if (contar && marcas) {
                    fprintf(stderr, "@@FIN %s\n", lado ? "servidor" : "archivos");
                    fflush(stderr);
                }
                t[lado].push_back(double(reloj.nsecsElapsed()) / 1e6);
                if (contar && lado == 1) vueltas = platform::db::vueltasServidor() - vueltasAntes;
                if (contar) gConexionF22.setStatementObserver({});
            }
        }
        state.SetIterationTime(mediana(t[solo ? 0 : 1]) / 1e3);
    }
    CerrarBaseF22();
    platform::db::usarArchivos();
    benchsupport::restaurarSilencio();
    if (fallo[0] || fallo[1])
        state.SkipWithError(fallo[0] && fallo[1] ? "a step failed on both stores"
                            : fallo[0]           ? "a step failed on files"
                                                 : "a step failed on the server");
    const double a = mediana(t[0]), s = mediana(t[1]);
    state.counters["sqlite_ms"] = a;
    state.counters["servidor_ms"] = s;
    state.counters["razon"] = a > 0 ? s / a : 0;
    // The slowest single run of each store: an outlier of one store only is a cause of its own, not the
    // machine's load (which slows both).
    state.counters["sqlite_max_ms"] = mayor(t[0]);
    state.counters["servidor_max_ms"] = mayor(t[1]);
    // QNF22_BENCH_CADA=1: every timed run of both stores, in order, on the standard error.
    if (qEnvironmentVariableIntValue("QNF22_BENCH_CADA") != 0)
        for (int lado = 0; lado < 2; ++lado) {
            fprintf(stderr, "@@CADA %s", lado ? "servidor" : "archivos");
            for (double x : t[lado]) fprintf(stderr, " %.2f", x);
            fprintf(stderr, "\n");
        }
    state.counters["sentencias_sqlite"] = double(sentencias[0]);
    state.counters["sentencias_servidor"] = double(sentencias[1]);
    state.counters["vueltas_servidor"] = double(vueltas);
    for (int lado = 0; textos && lado < 2; ++lado) {
        std::vector<std::pair<long, QString>> orden;
        for (const auto& [texto, n] : porTexto[lado]) orden.emplace_back(n, texto);
        std::sort(orden.begin(), orden.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        fprintf(stderr, "-- %s: %ld statements, %zu texts\n", lado ? "server" : "files", sentencias[lado], orden.size());
        for (const auto& [n, texto] : orden) fprintf(stderr, "%6ld  %s\n", n, qPrintable(texto.left(200)));
    }
}

// A pass whose checks find the full return's faults answers false and is still whole: what fails a
// step is the return not opened or a figure not stored.
bool pasada(bool forzada, bool mensajes) {
    RecalculoF22(forzada, mensajes);
    return gConexionF22.isOpen();
}

// The pass the program runs after a box of page 1 was typed (line 36, code 1030).
void ServidorPasadaTrasCaja(benchmark::State& state) {
    double v = 0;
    lado_a_lado(state, int(state.range(0)), 9, [&v] {
        return AbrirBaseF22() && GuardarCodigo(1030, 1, v = v == 0 ? 123456 : 0) && pasada(true, true);
    });
}

// Opening the taxpayer's return: its database opened and brought to the current structure, and the
// pass the opening runs.
void ServidorAbrirContribuyente(benchmark::State& state) {
    lado_a_lado(state, int(state.range(0)), 5, [] {
        CerrarBaseF22();
        return AbrirBaseF22() && ActualizarEstructuraF22() && pasada(true, true);
    });
}

// The taxpayer's header as sections 4 and 18 read it at each opening (CargaDatosContribuyente): the
// record of the year, the rows it names, its constants and representative, from the administration's
// data (each statement a round trip on the server; vueltas_servidor counts only the return's, 0 here).
void ServidorCabeceraContribuyente(benchmark::State& state) {
    lado_a_lado(state, int(state.range(0)), 25, [] {
        CargaDatosContribuyente();
        return !gRutDatosContrib.isEmpty();
    });
}

// F9: the whole pass of the toolbar's "ReCalc", with its notices.
void ServidorF9(benchmark::State& state) {
    lado_a_lado(state, int(state.range(0)), 9, [] { return AbrirBaseF22() && pasada(true, false); });
}

// The pass after a typed box (it commits what it wrote) on the server with each setting of
// synchronous_commit, side by side in one run: "on_ms" with the
// server's own setting (on: the commit waits for the server's log on disk), "off_ms" with the desk's session
// alone set off (the commit answered before the disk has it). For the run the server flushes to disk as a
// real one does (fsync on; the benchmarks' server is started without it), and is put back after.
void ServidorPasadaDurabilidad(benchmark::State& state) {
    benchsupport::QuietServices silencio;
    platform::setServices(&silencio);
    const int filas = int(state.range(0));
    Oficina& o = oficina(true, filas);
    const auto ajustar = [](const char* sql) {
        return servidor().psql(QString::fromLatin1(sql) + QStringLiteral("; SELECT pg_reload_conf();")).has_value();
    };
    if (benchsupport::soloArchivos() || !o.ok() ||
        !ajustar("ALTER SYSTEM SET fsync = on; ALTER SYSTEM SET synchronous_commit = on")) {
        benchsupport::restaurarSilencio();
        return state.SkipWithError("no PostgreSQL server, or an installation could not be made");
    }
    std::vector<double> t[2];
    bool fallo = false;
    double v = 0;
    for (auto _ : state) {
        o.usar();
        fallo = !(AbrirBaseF22() && pasada(true, false)) || fallo;
        for (int i = 0; i < 9; ++i)
            for (int lado = 0; lado < 2; ++lado) {
                // Off for the desk's own session only, and back to the server's before the next run.
                if (lado == 1 && gConexionF22.execute(QStringLiteral("SET synchronous_commit = off")) < 0) fallo = true;
                QElapsedTimer reloj;
                reloj.start();
                // A typed box and its pass: a commit that writes, which is what the setting makes wait.
                auto paso = [&v] { return AbrirBaseF22() && GuardarCodigo(1030, 1, v = v == 0 ? 123456 : 0) && pasada(true, true); };
                fallo = !pasoMedido(paso) || fallo;
                t[lado].push_back(double(reloj.nsecsElapsed()) / 1e6);
                if (lado == 1 && gConexionF22.execute(QStringLiteral("RESET synchronous_commit")) < 0) fallo = true;
            }
        state.SetIterationTime(mediana(t[0]) / 1e3);
    }
    CerrarBaseF22();
    platform::db::usarArchivos();
    ajustar("ALTER SYSTEM RESET fsync; ALTER SYSTEM RESET synchronous_commit");
    benchsupport::restaurarSilencio();
    if (fallo) state.SkipWithError("a step failed");
    state.counters["on_ms"] = mediana(t[0]);
    state.counters["off_ms"] = mediana(t[1]);
    state.counters["razon"] = mediana(t[1]) > 0 ? mediana(t[0]) / mediana(t[1]) : 0;
}

// The PDF of the whole return ("F22 Completo", every part).
void ServidorPdf(benchmark::State& state) {
    lado_a_lado(state, int(state.range(0)), 3, [] {
        if (!AbrirBaseF22()) return false;
        print::FrmImpresion2021 d;
        d.Show();
        for (int i = 0; i < 23; ++i) d.Check1[i]->setValue(1);
        const QString pdf = platform::files::nativePath(print::carpetaExport() + "F22_2022.pdf");
        QFile::remove(pdf);
        d.CmdImprimir_Click();
        d.Unload();
        return QFile::exists(pdf);
    });
}

// The filing file of the return.
void ServidorArchivoEnvio(benchmark::State& state) {
    lado_a_lado(state, int(state.range(0)), 5, [] {
        CerrarBaseF22();
        filing::gTipoEnvio = filing::kEnvioOriginal;
        return filing::GeneraArchivoUpload() == filing::DesenlaceUpload::NoTimbrado;
    });
}

// Every registered worksheet's window opened (made, loaded, shown, its events run) and closed, one
// after the other; the time is the whole round's.
void ServidorVentanas(benchmark::State& state) {
    worksheets::registrarFamiliasDeHojas();
    lado_a_lado(state, int(state.range(0)), 1, [] {
        if (!AbrirBaseF22()) return false;
        for (const QString& h : pages::hojasRegistradas()) {
            std::unique_ptr<platform::forms::Form> f = pages::crearHoja(h, nullptr);
            if (f) f->Show();
            QCoreApplication::processEvents();
            if (f && f->Loaded()) f->Unload();
            f.reset();
            QCoreApplication::processEvents();
        }
        return true;
    });
}

// Each window on its own (every section, worksheet and box form, as AperturaVentanasPorFilas opens them),
// on both stores at both sizes, in one run: the taxpayer opened as the main window opens it (the return,
// the opening's pass), then each window opened once (its statements counted) and again timed; the
// fastest of three rounds, the stores taking turns first from round to round. Prints each window's
// figures side by side with their ratio, the statements of its first opening on each store and the
// round trips to the server (any connection's) of its first opening and of the one after it, at 200 and
// 10.000 rows, and marks the windows past 2x. QNF22_VENTANAS=Dbx031,Dbx086 picks windows by name; QNF22_BENCH_TEXTOS=1 prints
// the statements of each first opening; QNF22_VENTANAS_ASENTADA=1 has the server vacuum and analyse each return
// before its windows are opened (Oficina::asentar), as its housekeeping leaves it a minute after the fill.
void ServidorCadaVentana(benchmark::State& state) {
    benchsupport::QuietServices silencio;
    platform::setServices(&silencio);
    platform::basic::setRegionalSettings(platform::basic::regionalSettingsFor(QStringLiteral("es_CL")));
    pages::registrarSecciones();
    worksheets::registrarFamiliasDeHojas();
    const std::vector<benchsupport::Ventana> todas = benchsupport::ventanas(true);
    constexpr int kTamanos[] = {200, 10000};
    const int rondas = std::max(3, qEnvironmentVariableIntValue("QNF22_VENTANAS_RONDAS"));
    // QNF22_BENCH_TEXTOS=1: each statement of each window's first opening on either store, on the standard
    // error ("@@<window> <rows> <store>: <text>"), to find where the two stores' counts part.
    const bool textos = qEnvironmentVariableIntValue("QNF22_BENCH_TEXTOS") != 0;
    const bool asentada = qEnvironmentVariableIntValue("QNF22_VENTANAS_ASENTADA") != 0;
    struct Medida {
        double ms[2][2] = {{1e300, 1e300}, {1e300, 1e300}};  // [size][store: files, server]
        long sentencias[2][2] = {};
        // [size][first opening, the one after it]: the server's round trips of the first round's openings
        quint64 vueltas[2][2] = {};
    };
    std::vector<Medida> medidas(todas.size());
    const char* error = nullptr;
    for (auto _ : state) {
        for (int ronda = 0; ronda < rondas && !error; ++ronda)
            for (int z = 0; z < 2 && !error; ++z)
                for (int k = 0; k < 2 && !error; ++k) {
                    const int lado = (k + ronda) % 2;
                    Oficina& o = oficina(lado == 1, kTamanos[z], asentada);
                    if (!o.ok()) {
                        error = !servidor().disponible() ? "no PostgreSQL server" : "an installation could not be made";
                        break;
                    }
                    o.usar();
                    if (!AbrirBaseF22()) {
                        error = "the return did not open";
                        break;
                    }
                    RecalculoF22(true, false);
                    if (asentada && ronda == 0 && !o.asentar()) {
                        error = "the server's housekeeping failed";
                        break;
                    }
                    for (size_t i = 0; i < todas.size(); ++i) {
                        // With the statements printed, the server's own log (QNF22_PG_LOG) shows where each
                        // first opening begins and ends too.
                        const bool primera = ronda == 0;
                        const auto marca = [&](const char* donde) {
                            if (textos && primera && lado == 1)
                                gConexionF22.query(QStringLiteral("SELECT '@@%1 %2 %3'")
                                                       .arg(todas[i].nombre, QString::number(kTamanos[z]),
                                                            QLatin1String(donde)));
                        };
                        marca("inicio");
                        long n = 0;
                        QStringList dichas;
                        gConexionF22.setStatementObserver([&](const platform::db::StatementRun& s) {
                            ++n;
                            if (textos && primera)
                                dichas << (s.ok ? QString() : QStringLiteral("(failed) ")) + s.text.left(240);
                        });
                        quint64 vueltas = platform::db::vueltasServidor();
                        benchsupport::abrirMs(todas[i]);
                        gConexionF22.setStatementObserver({});
                        Medida& m = medidas[i];
                        if (primera) m.sentencias[z][lado] = n;
                        if (primera && lado == 1) m.vueltas[z][0] = platform::db::vueltasServidor() - vueltas;
                        marca("fin");
                        for (const QString& d : dichas)
                            fprintf(stderr, "@@%s %d %s: %s\n", qPrintable(todas[i].nombre), kTamanos[z],
                                    lado ? "servidor" : "archivos", qPrintable(d));
                        marca("otra vez");
                        vueltas = platform::db::vueltasServidor();
                        m.ms[z][lado] = std::min(m.ms[z][lado], benchsupport::abrirMs(todas[i]));
                        if (primera && lado == 1) m.vueltas[z][1] = platform::db::vueltasServidor() - vueltas;
                        marca("fin otra vez");
                    }
                }
        state.SetIterationTime(1);
    }
    CerrarBaseF22();
    platform::db::usarArchivos();
    benchsupport::restaurarSilencio();
    if (error) return state.SkipWithError(error);
    std::printf("\n%-34s %8s %8s %6s %8s %8s %6s %13s %13s %13s\n", "window", "200 sql", "200 srv", "ratio", "10k sql",
                "10k srv", "ratio", "stmts200 s/v", "stmts10k s/v", "trips 200/10k");
    int pasadas = 0;
    double suma[2][2] = {};
    for (size_t i = 0; i < todas.size(); ++i) {
        const Medida& m = medidas[i];
        double razon[2];
        for (int z = 0; z < 2; ++z) {
            razon[z] = m.ms[z][1] / std::max(m.ms[z][0], 0.001);
            for (int lado = 0; lado < 2; ++lado) suma[z][lado] += m.ms[z][lado];
        }
        const bool pasada = razon[0] > 2 || razon[1] > 2;
        pasadas += pasada;
        std::printf("%-34s %8.1f %8.1f %5.2fx %8.1f %8.1f %5.2fx %6ld/%-6ld %6ld/%-6ld %3llu,%-2llu/%3llu,%-2llu%s\n",
                    qPrintable(todas[i].nombre), m.ms[0][0], m.ms[0][1], razon[0], m.ms[1][0], m.ms[1][1], razon[1],
                    m.sentencias[0][0], m.sentencias[0][1], m.sentencias[1][0], m.sentencias[1][1],
                    (unsigned long long)m.vueltas[0][0], (unsigned long long)m.vueltas[0][1],
                    (unsigned long long)m.vueltas[1][0], (unsigned long long)m.vueltas[1][1], pasada ? " >2x" : "");
    }
    std::printf("%zu windows, all together: 200 rows %.0f / %.0f ms (%.2fx), 10000 rows %.0f / %.0f ms (%.2fx); "
                "past 2x at either size: %d\n\n",
                todas.size(), suma[0][0], suma[0][1], suma[0][1] / std::max(suma[0][0], 0.001), suma[1][0],
                suma[1][1], suma[1][1] / std::max(suma[1][0], 0.001), pasadas);
    std::fflush(stdout);
    state.counters["ventanas"] = double(todas.size());
    state.counters["sobre_2x"] = pasadas;
    state.counters["razon_200"] = suma[0][1] / std::max(suma[0][0], 0.001);
    state.counters["razon_10000"] = suma[1][1] / std::max(suma[1][0], 0.001);
}

void dosTamanos(benchmark::internal::Benchmark* b) {
    b->Arg(200)->Arg(10000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
}
BENCHMARK(ServidorPasadaTrasCaja)->Apply(dosTamanos);
BENCHMARK(ServidorAbrirContribuyente)->Apply(dosTamanos);
BENCHMARK(ServidorCabeceraContribuyente)->Arg(200)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(ServidorF9)->Apply(dosTamanos);
BENCHMARK(ServidorPasadaDurabilidad)->Apply(dosTamanos);
BENCHMARK(ServidorVentanas)->Apply(dosTamanos);
BENCHMARK(ServidorPdf)->Apply(dosTamanos);
BENCHMARK(ServidorCadaVentana)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);
BENCHMARK(ServidorArchivoEnvio)->Apply(dosTamanos);

}  // namespace servidorbench
