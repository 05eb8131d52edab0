// The database layer on a file database in WAL mode: a connection opened for one keyed read (as the
// administration classes do for every operation), keyed reads and autocommit updates on an open
// connection (as the code store does for every box).
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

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

}  // namespace dbbench
