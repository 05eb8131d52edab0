// The accounting product's export of 500 records (the listed codes over and over, so most stores
// replace a value, with some codes the return does not take among them) into the open taxpayer's
// return: the whole transfer, forced pass included, within 1 s; beside it, what SQLite itself costs to
// open and read the same export.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFileInfo>

#include "BenchRoot.h"
#include "platform/db/Db.h"
#include "platform/files/Files.h"
#include "store/DetailValues.h"
#include "store/GlobalF22.h"
#include "transfer/accounting/modTraConta.h"

namespace transfer_accounting_bench {

constexpr int kRegistros = 500;

// The export of the open taxpayer, in the root the benchmark works on.
QString rutaExportacion() {
    return platform::files::installRoot() + QStringLiteral("/RUTS/12345678/ImpConta/F22_21.mdb");
}

bool escribirExportacion() {
    static const int codigos[] = {101, 102, 122, 123,  129,  636,  628,  642,  643,  645,  783, 784, 874,
                                  976, 978, 999, 1003, 1004, 1005, 1019, 1020, 1021, 1023, 741, 759};
    QStringList sql{QStringLiteral("CREATE TABLE expf22_21 (codigo INTEGER, valor DOUBLE)")};
    for (int i = 0; i < kRegistros; ++i)
        sql << QStringLiteral("INSERT INTO expf22_21 VALUES (%1, %2)")
                   .arg(codigos[i % std::size(codigos)])
                   .arg(1000.5 * (i + 1), 0, 'f', 1);
    const QString ruta = rutaExportacion();
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    QFile::remove(ruta);
    QString error;
    if (!platform::db::createDatabase(ruta, sql, &error)) qWarning("%s", qPrintable(error));
    return QFile::exists(ruta);
}

void TraspasoContabilidad500(benchmark::State& state) {
    benchsupport::BaseF22Hojas base({});
    if (!base.ok() || !SembrarDetalleCod() || !escribirExportacion())
        return state.SkipWithError("no fixture");
    for (auto _ : state) transfer::TraspasaContabilidadF22();
    if (!transfer::ExisteExportacion || TraerCodigo(976) == QStringLiteral("0"))
        state.SkipWithError("nothing transferred");
    state.counters["records"] = kRegistros;
}
BENCHMARK(TraspasoContabilidad500)->Unit(benchmark::kMillisecond);

// SQLite's share: opening the export read-only and reading every record.
void LecturaExportacion500(benchmark::State& state) {
    benchsupport::BaseF22Hojas base({});
    if (!base.ok() || !escribirExportacion()) return state.SkipWithError("no fixture");
    const QString cadena = transfer::CadenaConexionContabilidad().toString();
    double suma = 0;
    for (auto _ : state) {
        platform::db::Connection cn;
        if (!cn.open(cadena, platform::db::Connection::OpenMode::ReadOnly))
            return state.SkipWithError("no export");
        for (platform::db::Recordset rs = cn.query(QStringLiteral("SELECT codigo,valor from expf22_21 "));
             !rs.eof(); rs.moveNext())
            suma += rs.fieldNumber(1).value_or(0);
    }
    benchmark::DoNotOptimize(suma);
    state.counters["records"] = kRegistros;
}
BENCHMARK(LecturaExportacion500)->Unit(benchmark::kMillisecond);

}  // namespace transfer_accounting_bench
