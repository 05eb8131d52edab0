// The database layer on either store, side by side in one run: the same statements on a SQLite file
// (WAL) and on a schema of a PostgreSQL server of the benchmark's own over its local socket.
// Goal: each within 2x the file's figure on the server (a keyed read, an update, a pass of reads and
// writes in one transaction, a sorted list).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <memory>

#include "platform/db/Db.h"

namespace dbservidorbench {

// A throw-away server: initdb into a temporary folder (as the "postgres" user under root), a Unix socket
// in that folder only, stopped at the end of the run.
class Servidor {
public:
    static Servidor& uno() {
        static Servidor s;
        return s;
    }
    QString conninfo() const { return conninfo_; }
    ~Servidor() {
        if (!datos_.isEmpty()) correr(QStringLiteral("pg_ctl"), {"-D", datos_, "-m", "immediate", "-w", "stop"});
    }

private:
    QString bin_, datos_, conninfo_;
    std::unique_ptr<QTemporaryDir> dir_;
    bool correr(const QString& programa, QStringList args) const {
        QString ejecutable = bin_ + u'/' + programa;
        if (::geteuid() == 0) {
            args = QStringList{"-u", "postgres", "--", ejecutable} + args;
            ejecutable = QStringLiteral("runuser");
        }
        QProcess p;
        p.start(ejecutable, args);
        return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }
    Servidor() {
        for (const QString& d : QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            if (QFileInfo::exists(QStringLiteral("/usr/lib/postgresql/%1/bin/initdb").arg(d)))
                bin_ = QStringLiteral("/usr/lib/postgresql/%1/bin").arg(d);
        if (bin_.isEmpty()) return;
        dir_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/qnf22-bench-pg-XXXXXX"));
        const QString base = dir_->path();
        if (::geteuid() == 0) QProcess::execute(QStringLiteral("chown"), {QStringLiteral("postgres"), base});
        const QString datos = base + QStringLiteral("/datos");
        if (!correr(QStringLiteral("initdb"), {"-D", datos, "-U", "postgres", "-E", "UTF8", "--locale=C.UTF-8", "-A", "trust"}))
            return;
        const int puerto = 20000 + int(QRandomGenerator::global()->bounded(30000));
        if (!correr(QStringLiteral("pg_ctl"),
                    {"-D", datos, "-o", QStringLiteral("-c listen_addresses='' -k %1 -p %2").arg(base).arg(puerto), "-l",
                     base + "/registro", "-w", "start"}))
            return;
        datos_ = datos;
        conninfo_ = QStringLiteral("host=%1 port=%2 user=postgres dbname=postgres").arg(base).arg(puerto);
        if (!platform::db::prepararServidor(conninfo_)) conninfo_.clear();
    }
};

const QStringList& esquema() {
    static const QStringList s = [] {
        QStringList script = {
            "CREATE TABLE TablaCodigo (Cod TEXT(10) COLLATE NOCASE, Obs TEXT(10) COLLATE NOCASE, "
            "valor TEXT(255) COLLATE NOCASE, tipo INTEGER, linea TEXT(10) COLLATE NOCASE, "
            "formulario TEXT(30) COLLATE NOCASE, indice TEXT(10) COLLATE NOCASE, IDDetalle DOUBLE)",
            "CREATE UNIQUE INDEX TablaCodigo_Cod ON TablaCodigo (Cod)",
            "CREATE TABLE c (id INTEGER PRIMARY KEY, nombre TEXT(100) COLLATE NOCASE)"};
        for (int code = 1; code <= 2000; ++code)
            script << QStringLiteral("INSERT INTO TablaCodigo (Cod, valor, tipo, linea, formulario, indice) VALUES "
                                     "('%1', '%2', 1, '12', 'Form22_3', '4')")
                          .arg(code)
                          .arg(code * 1000);
        const QStringList apellidos = {"Núñez", "Muñoz", "Álvarez", "González", "Pérez", "Ñancupil", "Zúñiga", "Ortega"};
        for (int i = 1; i <= 5000; ++i)
            script << QStringLiteral("INSERT INTO c (id, nombre) VALUES (%1, '%2 %3')")
                          .arg(i)
                          .arg(apellidos[i % 8], apellidos[(i / 8) % 8] + QString::number(i % 97));
        return script;
    }();
    return s;
}

// The same database on each store: arg 0 a file, 1 the server.
struct Bases {
    QTemporaryDir dir;
    QString archivo;
    bool servidor = false;
    Bases() {
        archivo = dir.filePath(QStringLiteral("FORM2222.mdb"));
        platform::db::createDatabase(archivo, esquema());
        platform::db::Connection c;
        c.open(archivo);
        const QString ci = Servidor::uno().conninfo();
        servidor = !ci.isEmpty() && platform::db::createSchema(ci, QStringLiteral("q_bench"), esquema());
    }
    static Bases& una() {
        static Bases b;
        return b;
    }
};

bool abrir(benchmark::State& state, platform::db::Connection& c) {
    Bases& b = Bases::una();
    const bool enServidor = state.range(0) == 1;
    state.SetLabel(enServidor ? "servidor" : "archivo");
    if (enServidor && !b.servidor) {
        state.SkipWithError("PostgreSQL server unavailable");
        return false;
    }
    const bool ok = enServidor ? c.openServer(Servidor::uno().conninfo(), QStringLiteral("q_bench")) : c.open(b.archivo);
    if (!ok) state.SkipWithError("open failed");
    return ok;
}

const QString kLeer = QStringLiteral("select  *  from TablaCodigo where  Cod = ?");
const QString kGuardar = QStringLiteral("UPDATE Tablacodigo SET Valor = ?, Tipo = ? WHERE Cod = ?");

void BM_AlmacenLecturaPorClave(benchmark::State& state) {
    platform::db::Connection c;
    if (!abrir(state, c)) return;
    int code = 1;
    for (auto _ : state) {
        platform::db::Recordset rs = c.query(kLeer, {QString::number(code)});
        if (rs.eof()) state.SkipWithError("read failed");
        code = code % 2000 + 1;
    }
}
BENCHMARK(BM_AlmacenLecturaPorClave)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_AlmacenActualizacion(benchmark::State& state) {
    platform::db::Connection c;
    if (!abrir(state, c)) return;
    int code = 1;
    long long valor = 0;
    for (auto _ : state) {
        if (c.execute(kGuardar, {QString::number(++valor), 1, QString::number(code)}) != 1)
            state.SkipWithError("update failed");
        code = code % 2000 + 1;
    }
}
BENCHMARK(BM_AlmacenActualizacion)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A pass after a typed box: in one transaction, 200 codes read and 40 written.
void BM_AlmacenPasada(benchmark::State& state) {
    platform::db::Connection c;
    if (!abrir(state, c)) return;
    long long valor = 0;
    for (auto _ : state) {
        if (!c.beginTrans()) state.SkipWithError("begin failed");
        for (int i = 1; i <= 200; ++i) {
            platform::db::Recordset rs = c.query(kLeer, {QString::number(i * 7 % 2000 + 1)});
            benchmark::DoNotOptimize(rs.field(2));
            if (i % 5 == 0) c.execute(kGuardar, {QString::number(++valor), 1, QString::number(i)});
        }
        if (!c.commitTrans()) state.SkipWithError("commit failed");
    }
}
BENCHMARK(BM_AlmacenPasada)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The writes of an opening's pass: in one transaction, 460 codes written whose rows the caller knows (sent
// ahead), then the commit. Arg 1: 1, the program's update, whose runs go to a server as one statement; 0,
// the same update with a condition that keeps each run a statement of its own (the server's work before).
void BM_AlmacenEscriturasSabidas(benchmark::State& state) {
    platform::db::Connection c;
    if (!abrir(state, c)) return;
    const QString sql = state.range(1) == 1 ? kGuardar : kGuardar + QStringLiteral(" AND 1 = 1");
    long long valor = 0;
    const quint64 sentencias = platform::db::sentenciasServidor();
    for (auto _ : state) {
        if (!c.beginTrans()) state.SkipWithError("begin failed");
        for (int i = 1; i <= 460; ++i)
            if (c.executeAhead(sql, {QString::number(++valor), 1, QString::number(i * 4 % 2000 + 1)}, 1) != 1)
                state.SkipWithError("update failed");
        if (!c.commitTrans()) state.SkipWithError("commit failed");
    }
    state.counters["sentencias_servidor"] =
        benchmark::Counter(double(platform::db::sentenciasServidor() - sentencias), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_AlmacenEscriturasSabidas)
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({1, 0})
    ->Unit(benchmark::kMillisecond);

void BM_AlmacenListaOrdenada(benchmark::State& state) {
    platform::db::Connection c;
    if (!abrir(state, c)) return;
    for (auto _ : state) {
        platform::db::Recordset rs = c.query(QStringLiteral("SELECT nombre FROM c ORDER BY nombre"));
        if (rs.rows() != 5000) state.SkipWithError("sort failed");
    }
}
BENCHMARK(BM_AlmacenListaOrdenada)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace dbservidorbench
