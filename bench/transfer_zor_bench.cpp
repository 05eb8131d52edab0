// The ZOR export into the F22: every detail a regime-1 legal entity is offered (11 to 20 and 28 to 34),
// reset and transferred from an export of 200 and of 10,000 records; beside it, in the same run, SQLite's
// own read of the same records (each detail's statements through the bare sqlite3 interface), the floor
// any transfer of it stands on: the transfer stays within twice that read.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <ctime>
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

constexpr int kChico = 200;
constexpr int kGrande = 10000;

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

// n records spread over the accepted codes of those details.
bool escribirExport(const QString& carpeta, int registros) {
    struct Par {
        int linea, codigo;
    };
    // Detail after detail, one entry of each in turn: a small export reaches every detail too.
    std::vector<Par> pares;
    for (size_t k = 0;; ++k) {
        const size_t antes = pares.size();
        for (int d : detallesRegimen1()) {
            const std::vector<transfer::zor::EntradaZor>& e = transfer::zor::detalleZor(d)->entradas;
            if (k < e.size()) pares.push_back({lineaDe(d), e[k].codigo});
        }
        if (pares.size() == antes) break;
    }
    const QString ruta = carpeta + "/TRASPASOF22.mdb";
    if (!platform::db::createDatabase(
            ruta, {"CREATE TABLE F22 (ilinea INTEGER, iCodigo INTEGER, dblMonto DOUBLE)"}))
        return false;
    platform::db::Connection cn;
    if (!cn.open(ruta, platform::db::Connection::OpenMode::KeepJournal) || !cn.beginTrans()) return false;
    for (int i = 0; i < registros; ++i) {
        const Par& p = pares[size_t(i) % pares.size()];
        if (cn.execute("INSERT INTO F22 (ilinea, iCodigo, dblMonto) VALUES (?, ?, ?)",
                       {p.linea, p.codigo, 1000.5 + i}) != 1)
            return false;
    }
    return cn.commitTrans();
}

// An F22 of its own and an export of n records beside it, for a company of the first regime, the
// taxpayer the export's records go to, its messages kept quiet while it stands.
class TraspasoZor {
public:
    explicit TraspasoZor(int registros) : base_([] { SembrarDetalleCod(); }) {
        ok_ = base_.ok() && escribirExport(dir_.path(), registros);
        platform::setServices(&quiet_);
        gRutCarpeta = QStringLiteral("76543210");
        gTipoContribuyente = 1;
        gTipoRegimen = 1;
        TipoRegimenTasa();
    }
    ~TraspasoZor() { platform::setServices(nullptr); }
    TraspasoZor(const TraspasoZor&) = delete;
    TraspasoZor& operator=(const TraspasoZor&) = delete;
    bool ok() const { return ok_; }
    QString carpeta() const { return dir_.path(); }
    // As the driver runs it: one transaction, reset then transfer per detail; rolled back, so each run
    // starts from the same F22.
    void traspasar() const {
        platform::db::Transaccion t(gConexionF22);
        traspasarSinDeshacer();
    }
    void traspasarSinDeshacer() const {
        for (int d : detallesRegimen1()) {
            transfer::BorraDetalleZorF22(d);
            transfer::TraspasaZorF22(d, dir_.path());
        }
    }

private:
    benchsupport::BaseF22Hojas base_;
    QTemporaryDir dir_;
    benchsupport::QuietServices quiet_;
    bool ok_ = false;
};

void TraspasoZorRegimen1(benchmark::State& state) {
    const int registros = int(state.range(0));
    const TraspasoZor zor(registros);
    if (!zor.ok()) return state.SkipWithError("no fixture");
    {
        // The measured work stores what the export holds: a line-7 code and the withdrawal's base.
        platform::db::Transaccion t(gConexionF22);
        zor.traspasarSinDeshacer();
        if (TraerCodigo(1008) == QLatin1String("0") || TraerCodigo(1040) == QLatin1String("0"))
            return state.SkipWithError("nothing transferred");
    }
    for (auto _ : state) zor.traspasar();
    state.counters["records"] = registros;
    state.counters["details"] = double(detallesRegimen1().size());
}
BENCHMARK(TraspasoZorRegimen1)->Arg(kChico)->Arg(kGrande)->Unit(benchmark::kMillisecond);

// The statements the transfer runs on the export for each detail: the check of its lines and codes, then
// the detail's own.
QList<QByteArray> consultasExport() {
    QList<QByteArray> consultas;
    for (int d : detallesRegimen1()) consultas << transfer::zor::detalleZor(d)->consultaTraspaso().toUtf8();
    return consultas;
}

// The export read by SQLite alone as the transfer reads it: per detail, the file opened, the check of its
// lines and codes and the detail's own statement, every column of every row read, nothing stored. False
// (with what failed) when it cannot.
bool leerExport(const QByteArray& ruta, const QList<QByteArray>& consultas, const char*& error) {
    static const QByteArray revision(
        "select ilinea, iCodigo FROM F22 where typeof(ilinea) in ('text', 'blob') or "
        "typeof(iCodigo) in ('text', 'blob')");
    double suma = 0;
    for (const QByteArray& consulta : consultas) {
        // Each detail opens the file, checks its lines and codes and reads its own records.
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(ruta.constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            sqlite3_close(db);
            error = "export not opened";
            return false;
        }
        for (const QByteArray* sql : {&revision, &consulta}) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, sql->constData(), -1, &st, nullptr) != SQLITE_OK) {
                sqlite3_close(db);
                error = sql->constData();
                return false;
            }
            while (sqlite3_step(st) == SQLITE_ROW)
                for (int c = 0; c < sqlite3_column_count(st); ++c) suma += sqlite3_column_double(st, c);
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
    }
    benchmark::DoNotOptimize(suma);
    return true;
}

void LecturaExportZor(benchmark::State& state) {
    const int registros = int(state.range(0));
    QTemporaryDir dir;
    if (!escribirExport(dir.path(), registros)) return state.SkipWithError("no fixture");
    const QList<QByteArray> consultas = consultasExport();
    const QByteArray ruta = (dir.path() + "/TRASPASOF22.mdb").toUtf8();
    const char* error = nullptr;
    for (auto _ : state)
        if (!leerExport(ruta, consultas, error)) return state.SkipWithError(error);
    state.counters["records"] = registros;
}
BENCHMARK(LecturaExportZor)->Arg(kChico)->Arg(kGrande)->Unit(benchmark::kMillisecond);

// The transfer and SQLite alone's read of the same export in turn, each iteration both, so that the
// machine's load weighs on both alike: their medians on the clock (traspaso_ms, lectura_ms) and in the
// process's processor time (traspaso_cpu_ms, lectura_cpu_ms), and their ratios (razon, razon_cpu).
using benchsupport::cpuMs;
using benchsupport::medianaDe;
using benchsupport::relojMs;

void ZorJuntoALectura(benchmark::State& state) {
    const int registros = int(state.range(0));
    const TraspasoZor zor(registros);
    if (!zor.ok()) return state.SkipWithError("no fixture");
    const QList<QByteArray> consultas = consultasExport();
    const QByteArray ruta = (zor.carpeta() + "/TRASPASOF22.mdb").toUtf8();
    std::vector<double> traspaso, traspasoCpu, lectura, lecturaCpu;
    const char* error = nullptr;
    for (auto _ : state) {
        double t = relojMs(), c = cpuMs();
        zor.traspasar();
        traspaso.push_back(relojMs() - t);
        traspasoCpu.push_back(cpuMs() - c);
        t = relojMs();
        c = cpuMs();
        if (!leerExport(ruta, consultas, error)) return state.SkipWithError(error);
        lectura.push_back(relojMs() - t);
        lecturaCpu.push_back(cpuMs() - c);
        state.SetIterationTime(traspaso.back() / 1e3);
    }
    const double a = medianaDe(traspaso), b = medianaDe(lectura), ac = medianaDe(traspasoCpu),
                 bc = medianaDe(lecturaCpu);
    state.counters["traspaso_ms"] = a;
    state.counters["lectura_ms"] = b;
    state.counters["razon"] = b > 0 ? a / b : 0;
    state.counters["traspaso_cpu_ms"] = ac;
    state.counters["lectura_cpu_ms"] = bc;
    state.counters["razon_cpu"] = bc > 0 ? ac / bc : 0;
    state.counters["records"] = registros;
}
BENCHMARK(ZorJuntoALectura)->Arg(kChico)->Arg(kGrande)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

}  // namespace transfer_zor_bench
