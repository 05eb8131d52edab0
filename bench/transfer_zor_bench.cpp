// The ZOR export into the F22: every detail a regime-1 legal entity is offered (11 to 20 and 28 to 34),
// reset and transferred from an export of 500 records, within 1 s; beside it, the bare read of the same
// export, the floor any transfer of it stands on.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <vector>

#include "BenchRoot.h"
#include "platform/db/Db.h"
#include "platform/db/Transaccion.h"
#include "store/DetailValues.h"
#include "store/Global.h"
#include "store/GlobalF22.h"
#include "store/TasaIdpc.h"
#include "transfer/certificates/modTraF22.h"
#include "transfer/zor/DetallesZor.h"
#include "transfer/zor/OrigenZor.h"

namespace transfer_zor_bench {

constexpr int kRegistros = 500;

// The line the transfer of each regime-1 detail reads (0: any line).
int lineaDe(int detalle) {
    static const int lineas[] = {6, 7, 8, 9, 10, 12, 13, 14, 15, 16};
    if (detalle >= 11 && detalle <= 20) return lineas[detalle - 11];
    if (detalle == 29) return 44;
    if (detalle == 31 || detalle == 32) return 76;
    return 3;
}

const std::vector<int>& detallesRegimen1() {
    static const std::vector<int> d = [] {
        std::vector<int> r;
        for (const transfer::zor::DetalleZor& x : transfer::zor::detallesZor())
            if (x.ofrecido(1)) r.push_back(x.id);
        return r;
    }();
    return d;
}

// 500 records spread over the accepted codes of those details, in turn.
bool escribirExport(const QString& carpeta) {
    struct Par {
        int linea, codigo;
    };
    std::vector<Par> pares;
    for (int d : detallesRegimen1())
        for (const transfer::zor::EntradaZor& e : transfer::zor::detalleZor(d)->entradas)
            pares.push_back({lineaDe(d), e.codigo});
    const QString ruta = carpeta + "/TRASPASOF22.mdb";
    if (!platform::db::createDatabase(
            ruta, {"CREATE TABLE F22 (ilinea INTEGER, iCodigo INTEGER, dblMonto DOUBLE)"}))
        return false;
    platform::db::Connection cn;
    if (!cn.open(ruta, platform::db::Connection::OpenMode::KeepJournal) || !cn.beginTrans()) return false;
    for (int i = 0; i < kRegistros; ++i) {
        const Par& p = pares[size_t(i) % pares.size()];
        if (cn.execute("INSERT INTO F22 (ilinea, iCodigo, dblMonto) VALUES (?, ?, ?)",
                       {p.linea, p.codigo, 1000.5 + i}) != 1)
            return false;
    }
    return cn.commitTrans();
}

void TraspasoZorRegimen1(benchmark::State& state) {
    benchsupport::BaseF22Hojas base([] { SembrarDetalleCod(); });
    QTemporaryDir dir;
    if (!base.ok() || !escribirExport(dir.path())) return state.SkipWithError("no fixture");
    benchsupport::QuietServices quiet;
    platform::setServices(&quiet);
    gRutCarpeta = QStringLiteral("76543210");
    gTipoContribuyente = 1;
    gTipoRegimen = 1;
    TipoRegimenTasa();
    const auto traspasar = [&dir] {
        for (int d : detallesRegimen1()) {
            transfer::BorraDetalleZorF22(d);
            transfer::TraspasaZorF22(d, dir.path());
        }
    };
    {
        // The measured work stores what the export holds: a line-7 code and the withdrawal's base.
        platform::db::Transaccion t(gConexionF22);
        traspasar();
        if (TraerCodigo(1008) == QLatin1String("0") || TraerCodigo(1040) == QLatin1String("0"))
            return state.SkipWithError("nothing transferred");
    }
    for (auto _ : state) {
        // As the driver runs it: one transaction, reset then transfer per detail; rolled back, so each
        // run starts from the same F22.
        platform::db::Transaccion t(gConexionF22);
        traspasar();
    }
    state.counters["records"] = kRegistros;
    state.counters["details"] = double(detallesRegimen1().size());
    platform::setServices(nullptr);
}
BENCHMARK(TraspasoZorRegimen1)->Unit(benchmark::kMillisecond);

// The same export read whole once per detail, with nothing stored.
void LecturaExportZor(benchmark::State& state) {
    QTemporaryDir dir;
    if (!escribirExport(dir.path())) return state.SkipWithError("no fixture");
    for (auto _ : state) {
        double suma = 0;
        for (size_t i = 0; i < detallesRegimen1().size(); ++i) {
            platform::db::Connection cn;
            if (!cn.open(dir.path() + "/TRASPASOF22.mdb", platform::db::Connection::OpenMode::ReadOnly))
                return state.SkipWithError("export not opened");
            for (platform::db::Recordset rs = cn.query("select iCodigo, dblMonto from F22"); !rs.eof();
                 rs.moveNext())
                suma += rs.fieldNumber(1).value_or(0);
        }
        benchmark::DoNotOptimize(suma);
    }
    state.counters["records"] = kRegistros;
}
BENCHMARK(LecturaExportZor)->Unit(benchmark::kMillisecond);

}  // namespace transfer_zor_bench
