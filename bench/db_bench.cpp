// The database layer on a file database in WAL mode: a connection opened for one keyed read (as the
// administration classes do for every operation), keyed reads and autocommit updates on an open
// connection (as the code store does for every box).
// Goals: an open, keyed read and close 2 ms; a keyed read 50 µs; an autocommit update 5 ms; sorting
// 5,000 names without regard to case 50 ms; an amount text stored 5 ms.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "platform/basic/Basic.h"
#include "platform/db/Db.h"

namespace dbbench {

struct CodeDb {
    QTemporaryDir dir;
    QString path;
    CodeDb() {
        path = dir.filePath(QStringLiteral("FORM2222.mdb"));
        QStringList script = {
            "CREATE TABLE TablaCodigo (Cod TEXT(10) COLLATE NOCASE, Obs TEXT(10) COLLATE NOCASE, "
            "valor TEXT(255) COLLATE NOCASE, tipo INTEGER, linea TEXT(10) COLLATE NOCASE, "
            "formulario TEXT(30) COLLATE NOCASE, indice TEXT(10) COLLATE NOCASE, IDDetalle DOUBLE)",
            "CREATE UNIQUE INDEX TablaCodigo_Cod ON TablaCodigo (Cod)"};
        for (int code = 1; code <= 2000; ++code)
            script << QStringLiteral(
                          "INSERT INTO TablaCodigo (Cod, valor, tipo, linea, formulario, indice) VALUES "
                          "('%1', '%2', 1, '12', 'Form22_3', '4')")
                          .arg(code)
                          .arg(code * 1000);
        platform::db::createDatabase(path, script);
        // The first open turns the file to WAL, as the program's first open does.
        platform::db::Connection c;
        c.open(path);
    }
};

const CodeDb& codeDb() {
    static CodeDb db;
    return db;
}

const QString readSql = QStringLiteral("select  *  from TablaCodigo where  Cod = ?");

void BM_DbOpenKeyedReadClose(benchmark::State& state) {
    const QString text =
        QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + codeDb().path + ";";
    platform::db::Connection c;
    for (auto _ : state) {
        if (!c.open(text)) state.SkipWithError("open failed");
        platform::db::Recordset rs = c.query(readSql, {QStringLiteral("1040")});
        benchmark::DoNotOptimize(rs.field(2));
        c.close();
    }
}
BENCHMARK(BM_DbOpenKeyedReadClose)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

void BM_DbKeyedRead(benchmark::State& state) {
    platform::db::Connection c;
    c.open(codeDb().path);
    int code = 1;
    for (auto _ : state) {
        platform::db::Recordset rs = c.query(readSql, {QString::number(code)});
        benchmark::DoNotOptimize(rs.field(2));
        code = code % 2000 + 1;
    }
}
BENCHMARK(BM_DbKeyedRead)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

void BM_DbAutocommitUpdate(benchmark::State& state) {
    platform::db::Connection c;
    c.open(codeDb().path);
    int code = 1;
    long long value = 0;
    for (auto _ : state) {
        const long long n = c.execute(
            QStringLiteral(
                "UPDATE  Tablacodigo  SET Valor = ?,Tipo = ?,linea = ?, formulario = ? , indice = ?  "
                "WHERE Cod = ?"),
            {QString::number(++value), 1, QStringLiteral("12"), QStringLiteral("Form22_3"),
             QStringLiteral("4"), QString::number(code)});
        if (n != 1) state.SkipWithError("update failed");
        code = code % 2000 + 1;
    }
}
BENCHMARK(BM_DbAutocommitUpdate)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// Five thousand taxpayer names, most with accents or Ñ, sorted by the Spanish NOCASE order (the
// taxpayer list's ORDER BY); the goal is 20 ms.
struct NamesDb {
    QTemporaryDir dir;
    QString path;
    NamesDb() {
        path = dir.filePath(QStringLiteral("ADMIN.mdb"));
        const QStringList apellidos = {"Núñez",     "Muñoz",     "Álvarez", "González",  "Pérez",
                                       "Ñancupil",  "Zúñiga",    "Ortega",  "Bravo",     "Ibáñez",
                                       "Rodríguez", "Peña",      "Díaz",    "Martínez",  "Órdenes",
                                       "Soto",      "Castañeda", "Rojas",   "Fernández", "Araya"};
        const QStringList nombres = {"José", "María", "Ángela", "Iñaki", "Sofía", "Raúl",
                                     "Ana",  "Luis",  "Inés",   "Tomás", "Begoña"};
        QStringList script = {"CREATE TABLE c (id INTEGER PRIMARY KEY, nombre TEXT(100) COLLATE NOCASE)"};
        quint32 seed = 12345;
        const auto next = [&seed](int n) {
            seed = seed * 1103515245u + 12345u;
            return int((seed >> 16) % quint32(n));
        };
        for (int i = 1; i <= 5000; ++i) {
            const QString nombre = apellidos[next(20)] + ' ' + apellidos[next(20)] + ' ' + nombres[next(11)];
            script << QStringLiteral("INSERT INTO c (id, nombre) VALUES (%1, '%2')").arg(i).arg(nombre);
        }
        platform::db::createDatabase(path, script);
    }
};

void BM_DbSortFiveThousandNamesNocase(benchmark::State& state) {
    static NamesDb db;
    platform::db::Connection c;
    c.open(db.path);
    for (auto _ : state) {
        platform::db::Recordset rs = c.query(QStringLiteral("SELECT nombre FROM c ORDER BY nombre"));
        if (rs.rows() != 5000) state.SkipWithError("sort failed");
    }
}
BENCHMARK(BM_DbSortFiveThousandNamesNocase)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// An amount typed by the user stored in a numeric column: the regional reading on every execution.
void BM_DbUpdateAmountText(benchmark::State& state) {
    platform::basic::setRegionalSettings(platform::basic::regionalSettingsFor(QStringLiteral("es_CL")));
    platform::db::Connection c;
    c.open(codeDb().path);
    int code = 1;
    for (auto _ : state) {
        const long long n = c.execute(QStringLiteral("UPDATE TablaCodigo SET IDDetalle = ? WHERE Cod = ?"),
                                      {QStringLiteral("(1.234.567,5)"), QString::number(code)});
        if (n != 1) state.SkipWithError("update failed");
        code = code % 2000 + 1;
    }
}
BENCHMARK(BM_DbUpdateAmountText)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

}  // namespace dbbench
