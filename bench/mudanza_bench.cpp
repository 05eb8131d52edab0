// Moving an office's installation to a server and back at an office's size: the administration database
// and QNF22_BENCH_CONTRIBUYENTES taxpayers (1.000 unless told), each with the fully populated return of
// the tests at a few hundred worksheet rows, on the run's own server (as the tests start theirs). Reports
// the seconds of the move there (ida_s), back (vuelta_s), there again (otra_ida_s), and the digests a
// move there again reads of every schema before it drops anything (huellas_servidor_s, as the move reads
// them: one connection, a round trip a schema) beside SQLite's own read of the same rows into the same
// digests (lectura_sqlite_s), with their ratio (razon_huellas) and the rows read; huellas_conexiones_s:
// the same digests read through a connection of each schema and a statement a table; ida_cpu_s and
// otra_ida_cpu_s: the program's own processor time in the moves there (the rest is the server's and waits).
// Run: build/qnf22_bench --benchmark_filter=Mudanza
#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <ctime>

#include "BenchRoot.h"
#include "platform/db/Almacen.h"
#include "platform/db/Db.h"
#include "shell/InstallRoot.h"
#include "shell/MudanzaInstalacion.h"
#include "support/DeclaracionCompleta.h"
#include "support/ServidorPostgres.h"

namespace mudanzabench {

namespace mz = shell::mudanza;
using platform::db::Connection;

// The run's own server, started at first use.
testsupport::ServidorPostgres& servidor() {
    static testsupport::ServidorPostgres propio;
    return propio;
}

double segundos(const QElapsedTimer& r) { return double(r.nsecsElapsed()) / 1e9; }

// The process's own processor time (the program's side of a move: reading the files, translating, comparing),
// which a loaded machine moves less than the wall clock.
double cpuProceso() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Every database's digest, read through the store each one is on (the files, or the server's schemas),
// a connection and a statement a table each.
bool leerHuellas(const QString& raiz, const QStringList& rutas, const QString& conninfo, qint64* filas) {
    for (const QString& ruta : rutas) {
        Connection cn;
        const bool abierta = conninfo.isEmpty()
                                 ? cn.open(raiz + u'/' + ruta, Connection::OpenMode::ReadOnly)
                                 : cn.openServer(conninfo, platform::db::nombreEsquema(ruta), Connection::OpenMode::ReadOnly);
        QString huella, error;
        if (!abierta || !mz::huellaBase(cn, &huella, &error, filas)) return false;
    }
    return true;
}

void MudanzaOficina(benchmark::State& state) {
    const int contribuyentes = qEnvironmentVariableIsSet("QNF22_BENCH_CONTRIBUYENTES")
                                   ? qEnvironmentVariableIntValue("QNF22_BENCH_CONTRIBUYENTES")
                                   : 1000;
    benchsupport::QuietServices silencio;
    platform::setServices(&silencio);
    const QString conninfo = servidor().baseNueva();
    if (conninfo.isEmpty() || !platform::db::prepararServidor(conninfo)) {
        benchsupport::restaurarSilencio();
        return state.SkipWithError("no PostgreSQL server");
    }
    QTemporaryDir dir;
    const QString raiz = dir.path() + QStringLiteral("/root");
    QString error;
    platform::db::usarArchivos();
    qputenv("QNF22_ROOT", raiz.toLocal8Bit());
    // One return made by the program's own paths, then copied into every taxpayer's folder.
    bool ok = shell::install::setupRoot(QStringLiteral(QNF22_SOURCE_DIR "/install"), raiz,
                                        shell::install::SetupOptions{}, &error) &&
              benchsupport::nuevaBaseF22(raiz, QStringLiteral("10000000")) &&
              testsupport::llenarDeclaracionCompleta(int(state.range(0)));
    CerrarBaseF22();
    const QString modelo = raiz + QStringLiteral("/RUTS/10000000/FORM2222/FORM2222.mdb");
    for (int i = 1; ok && i < contribuyentes; ++i) {
        const QString carpeta = raiz + QStringLiteral("/RUTS/%1/FORM2222").arg(10000000 + i);
        ok = QDir().mkpath(carpeta) && QFile::copy(modelo, carpeta + QStringLiteral("/FORM2222.mdb"));
    }
    if (!ok) {
        benchsupport::restaurarSilencio();
        return state.SkipWithError(qPrintable("the installation could not be made: " + error));
    }
    const QStringList rutas = mz::basesEnArchivos(raiz);
    const auto mover = [&](mz::Destino d) {
        mz::Opciones o;
        o.raiz = raiz;
        o.conninfo = d == mz::Destino::Servidor ? conninfo : QString();
        o.destino = d;
        mz::Resumen r;
        return mz::trasladar(o, &r, &error);
    };
    double ida = 0, vuelta = 0, otraIda = 0, huellasServidor = 0, huellasPorConexion = 0, lecturaSqlite = 0;
    double idaCpu = 0, otraIdaCpu = 0;
    qint64 filasServidor = 0, filasSqlite = 0;
    for (auto _ : state) {
        QElapsedTimer reloj;
        reloj.start();
        double cpu = cpuProceso();
        ok = mover(mz::Destino::Servidor);
        ida = segundos(reloj);
        idaCpu = cpuProceso() - cpu;
        reloj.restart();
        ok = ok && mover(mz::Destino::Archivos);
        vuelta = segundos(reloj);
        reloj.restart();
        // QNF22_BENCH_MARCA=1: the server's digests between two lines on the standard error, for a trace of
        // the process's round trips (strace -f -e trace=sendto,write).
        const bool marcas = qEnvironmentVariableIntValue("QNF22_BENCH_MARCA") != 0;
        if (marcas) fprintf(stderr, "@@INICIO huellas\n");
        QStringList esquemas;
        for (const QString& ruta : rutas) esquemas << platform::db::nombreEsquema(ruta);
        QHash<QString, QString> huellas;
        ok = ok && mz::huellasServidor(conninfo, esquemas, &huellas, &error, &filasServidor);
        if (marcas) fprintf(stderr, "@@FIN huellas\n");
        huellasServidor = segundos(reloj);
        reloj.restart();
        qint64 filasPorConexion = 0;
        ok = ok && leerHuellas(raiz, rutas, conninfo, &filasPorConexion);
        huellasPorConexion = segundos(reloj);
        reloj.restart();
        ok = ok && leerHuellas(raiz, rutas, QString(), &filasSqlite);
        lecturaSqlite = segundos(reloj);
        reloj.restart();
        cpu = cpuProceso();
        ok = ok && mover(mz::Destino::Servidor);
        otraIda = segundos(reloj);
        otraIdaCpu = cpuProceso() - cpu;
        state.SetIterationTime(ida + vuelta + otraIda);
    }
    platform::db::usarArchivos();
    benchsupport::restaurarSilencio();
    if (!ok) return state.SkipWithError(qPrintable("a move failed: " + error));
    state.counters["bases"] = double(rutas.size());
    state.counters["ida_s"] = ida;
    state.counters["vuelta_s"] = vuelta;
    state.counters["otra_ida_s"] = otraIda;
    state.counters["ida_cpu_s"] = idaCpu;
    state.counters["otra_ida_cpu_s"] = otraIdaCpu;
    state.counters["huellas_servidor_s"] = huellasServidor;
    state.counters["lectura_sqlite_s"] = lecturaSqlite;
    state.counters["huellas_conexiones_s"] = huellasPorConexion;
    state.counters["razon_huellas"] = lecturaSqlite > 0 ? huellasServidor / lecturaSqlite : 0;
    state.counters["filas_servidor"] = double(filasServidor);
    state.counters["filas_sqlite"] = double(filasSqlite);
}

// The argument: the rows of each worksheet table of every return.
BENCHMARK(MudanzaOficina)->Arg(30)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);

}  // namespace mudanzabench
