// The Meridal origin: the F29 transfer (twelve monthly tables and F29_child_1, 26 rows: the checks of
// details 36 to 38 and both loads into the PPM worksheets) and the books transfer of payroll and fee rows
// into the certificates database, at 200 and at 10,000 rows of each kind. Beside each, SQLite's own cost
// of the same reads (the same files and queries through the bare sqlite3 interface, FIRST read as MIN,
// which SQLite lacks), measured in the same run: the books transfer is held to twice that read.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

#include <QDir>

#include "BenchRoot.h"
#include "parameters/ParametrosAnuales.h"
#include "platform/db/Transaccion.h"
#include "store/GlobalF22.h"
#include "support/MeridalFixture.h"
#include "transfer/books_f29/ModTraTlv.h"
#include "transfer/certificates/ApiCERDbc.h"
#include "transfer/certificates/OrigenCertificados.h"
#include "transfer/wizard/modPlantilla.h"

namespace transfer_books_f29_bench {

// The books' sizes measured: rows of each kind.
constexpr int kFilasChico = 200;
constexpr int kFilasGrande = 10000;

QString carpeta() { return platform::files::installRoot() + QStringLiteral("/RUTS/12345678"); }

void destino() {
    transfer::ProdDestino& d = transfer::gProdDestino();
    d = transfer::ProdDestino();
    d.ID = 1;
    d.Rut = QStringLiteral("12.345.678-5");
}

// Twelve months with a return each and codes 156 and 157 in seven months: 26 rows.
bool sembrarF29() {
    testsupport::BaseF29 b;
    for (int m = 1; m <= 12; ++m) b.meses[m] = {testsupport::MesF29{{1000 * m, 200, 30, 40, 50, m % 2 ? 7 : 0}}};
    for (int m = 1; m <= 7; ++m) {
        b.hijas << testsupport::FilaF29Hija{m, QStringLiteral("156"), 100 * m};
        b.hijas << testsupport::FilaF29Hija{m, QStringLiteral("157"), 10 * m};
    }
    return testsupport::escribirF29(carpeta(), b);
}

// n / 10 employees with ten months of payroll and n / 10 payees with ten fee rows each: n rows of each.
bool sembrarLibros(int n) {
    testsupport::BaseTlv b;
    const int personas = n / 10;
    for (int p = 0; p < 2 * personas; ++p)
        b.personas << std::pair<QString, QString>{QString::number(10000000 + p) + QLatin1Char('1'),
                                                  QStringLiteral("Persona %1").arg(p)};
    for (int i = 0; i < n; ++i) {
        const QString empleado = QString::number(10000000 + i % personas) + QLatin1Char('1');
        const QString pagado = QString::number(10000000 + personas + i % personas) + QLatin1Char('1');
        const int mes = i / personas + 1;
        b.remuneraciones << testsupport::RemuneracionTlv{
            empleado, mes, {{"ndTotalHaberTrib", 900000}, {"ndImponiblePrev", 800000}, {"ndCotizSalud", 56000},
                            {"ndCotizPension", 80000}, {"ndImptoUnico", 12000}}, QStringLiteral("U")};
        b.retenciones << testsupport::RetencionTlv{pagado, mes, i % 5 ? 1 : 2, 100000 + i, 10000 + i / 10, {}};
    }
    return testsupport::escribirTlv(carpeta(), b);
}

// The destination's certificates database with the tables the books transfer writes, open as gConexionCert.
bool abrirCertificados() {
    const QString ruta = carpeta() + QStringLiteral("/CerA2022.mdb");
    QFile::remove(ruta);
    const QString numeracion = QStringLiteral(" (Rut TEXT(12), Numero INTEGER, Historia INTEGER)");
    QString error;
    if (!platform::db::createDatabase(
            ruta,
            {QStringLiteral("CREATE TABLE parametros (Nombre TEXT(50), Valor TEXT(255), Descripcion TEXT(50))"),
             QStringLiteral("CREATE TABLE Cliente (Rut TEXT(12), Nombre TEXT(60), Contribuyente TEXT(60))"),
             QStringLiteral("CREATE TABLE Honorario (Rut TEXT(12), Mes INTEGER, Tipo INTEGER, Bruto DOUBLE, "
                            "IMPTO DOUBLE, DATO_USUARIO TEXT(6), ndRetencion3 DOUBLE)"),
             QStringLiteral("CREATE TABLE Sueldo (Rut TEXT(12), Mes INTEGER, Bruto DOUBLE, Imponible DOUBLE, "
                            "ndCotizPrev DOUBLE, ndExNoGrav DOUBLE, IMPTOSUG DOUBLE, ndRetencion3 DOUBLE, "
                            "ndCotizSalud DOUBLE, Cotiz DOUBLE, Impto DOUBLE, ImpAdic DOUBLE, Renta_Acc DOUBLE, "
                            "Zona DOUBLE, DATO_USUARIO TEXT(6), cRutSalud TEXT(12), cRutPrev TEXT(12))"),
             QStringLiteral("CREATE TABLE HonoPart_cert") + numeracion, QStringLiteral("CREATE TABLE Sueldo_cert") + numeracion},
            &error)) {
        qWarning("%s", qPrintable(error));
        return false;
    }
    double numero = 0;
    transfer::gGestorCert().AbrirConexion(ruta, transfer::nombreConexionCert(), numero, error);
    transfer::gConexionCert = transfer::gGestorCert().ObtenerConexion(transfer::nombreConexionCert());
    return numero == 0 && transfer::gConexionCert;
}

// Every row of each query, through sqlite3 alone, once: false (with the reason) when it cannot.
bool leerUnaVez(const QByteArray& ruta, const QStringList& consultas, QString& error) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(ruta.constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        error = QStringLiteral("no database");
        return false;
    }
    double suma = 0;
    for (const QString& sql : consultas) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
            sqlite3_close(db);
            error = sql;
            return false;
        }
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(st); ++c) suma += sqlite3_column_double(st, c);
        sqlite3_finalize(st);
    }
    benchmark::DoNotOptimize(suma);
    sqlite3_close(db);
    return true;
}

void leerConSqlite(benchmark::State& state, const QString& archivo, const QStringList& consultas) {
    const QByteArray ruta = QDir::toNativeSeparators(archivo).toUtf8();
    QString error;
    for (auto _ : state)
        if (!leerUnaVez(ruta, consultas, error)) return state.SkipWithError(qPrintable(error));
}

void F29APagosProvisionales(benchmark::State& state) {
    benchsupport::BaseF22Hojas base({});
    if (!base.ok() || !sembrarF29()) return state.SkipWithError("no fixture");
    destino();
    gTipoRegimen = 1;
    for (auto _ : state) {
        // Each run loads the same worksheets afresh and keeps none of it.
        platform::db::Transaccion t(gConexionF22);
        QString mensaje, carpetaOrigen;
        bool hay = transfer::DisponibleOrigenF29(1, transfer::gProdDestino().Rut, mensaje, carpetaOrigen);
        for (int detalle : {36, 37, 38}) hay = transfer::ExistenDatosF29Detalle(1, detalle, QString()) && hay;
        if (!hay) return state.SkipWithError("no F29 data found");
        transfer::TraspasaF29DetalleF22(36);
        transfer::TraspasaF29DetalleF22(37);
        t.rollback();
    }
    state.counters["rows"] = 26;
}
BENCHMARK(F29APagosProvisionales)->Unit(benchmark::kMillisecond);

void F29LecturasSqlite(benchmark::State& state) {
    benchsupport::BaseF22Hojas base({});
    if (!base.ok() || !sembrarF29()) return state.SkipWithError("no fixture");
    QStringList consultas;
    for (int m = 1; m <= 12; ++m) {
        const QString tabla = transfer::tablaMesF29(m);
        consultas << QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(tabla)
                  << QStringLiteral("select ndc62+ndc152+ndc66+ndc70+ndc123+ndc703 as suma from %1").arg(tabla)
                  << QStringLiteral("select ndc62,ndc152,ndc66,ndc70,ndc123,ndc703 from %1").arg(tabla);
    }
    consultas << QStringLiteral("SELECT count(*) FROM F29_child_1 WHERE f29codigo = '156' and F29Valor > 0")
              << QStringLiteral("SELECT count(*) FROM F29_child_1 WHERE f29codigo = '157' and F29Valor > 0")
              << QStringLiteral("SELECT f29Mes,f29Codigo,f29Valor FROM F29_child_1 WHERE f29codigo in ('156','157') "
                                "order by f29Codigo,f29Mes");
    leerConSqlite(state, carpeta() + QStringLiteral("/MRDF2921.mdb"), consultas);
}
BENCHMARK(F29LecturasSqlite)->Unit(benchmark::kMillisecond);

// The books of n rows of each kind written, the destination's certificates open, and the year's UF: a
// wage certificate caps each month's health contribution at 4,2 UF and refuses to guess a month whose
// UF is missing.
bool prepararTraspaso(int filas) {
    if (!sembrarLibros(filas) || !abrirCertificados()) return false;
    destino();
    transfer::gContribEsSociedad = true;
    QList<parametros_anuales::Fila> uf;
    for (int m = 1; m <= 12; ++m) uf.append({2021, m, 29000.0 + 170.0 * m});
    parametros_anuales::aplicarUf(uf);
    return true;
}

// One run of the transfer: it replaces both kinds (the database holds the same rows after every run) as
// the wizard's run does (TraspasaDestinoCertificados), as one transaction with one commit.
void correrTraspaso() {
    transfer::TransaccionCert t(*transfer::gConexionCert);
    transfer::TraspasaTlvACertificados(4);
    transfer::TraspasaTlvACertificados(5);
    t.commit();
}

void LibrosACertificados(benchmark::State& state) {
    const int filas = int(state.range(0));
    benchsupport::BaseF22Hojas base({});
    if (!base.ok() || !prepararTraspaso(filas)) return state.SkipWithError("no fixture");
    for (auto _ : state) correrTraspaso();
    platform::db::Connection& cn = transfer::gConexionCert->conexion();
    const platform::db::Recordset rs =
        cn.query(QStringLiteral("SELECT (SELECT COUNT(*) FROM Sueldo) + (SELECT COUNT(*) FROM Honorario)"));
    const bool completo = !rs.eof() && rs.field(0).toInt() == 2 * filas;
    transfer::CerrarBaseCertificados();
    transfer::gContribEsSociedad = false;
    if (!completo) return state.SkipWithError("the certificates were not all written");
    state.counters["rows"] = 2 * filas;
}
BENCHMARK(LibrosACertificados)->Arg(kFilasChico)->Arg(kFilasGrande)->Unit(benchmark::kMillisecond);

// The statements the books transfer runs, FIRST read as MIN, with its company's fee kinds (1, 2 and 4):
// the fees' payees, the fee rows, and the payroll's rows with their employee's name. Each of these rows
// read once, every column of it: the reference the transfer is held to.
QStringList consultasTraspaso() {
    return {
        QStringLiteral("SELECT MIN(R.sRut) AS cRut, MIN(P.sNombre) AS cNombre FROM Retenciones AS R, mPersonas AS P "
                       " WHERE P.sRut = R.sRUT AND R.sRUT <> 'TTTTTTTTT' AND (R.nbTipo = 1 OR R.nbTipo =2 OR "
                       "R.nbTipo = 4) GROUP BY R.sRut ORDER BY R.sRut"),
        QStringLiteral("SELECT R.nMeswrk as nMes, R.sRut AS cRut, R.nbTipo as nTipo, R.ndBruto, R.ndImpto,  "
                       "R.sCodDatoUsuario as DatoUsuario FROM Retenciones AS R WHERE R.sRUT <> 'TTTTTTTTT' AND "
                       "(R.nbTipo = 1 OR R.nbTipo =2 OR R.nbTipo = 4) ORDER BY R.sRut, R.nMesWrk, R.nbTipo"),
        QStringLiteral(
            "SELECT R.nMeswrk as nMes, R.sRut AS cRut, R.ndTotalHaberTrib, R.ndTotalHaberNoTrib, "
            "R.ndImponiblePrev, R.ndCotizSalud, R.ndCotizPension, R.ndDepositoAPV, R.ndCotizacVol, "
            "R.ndSeguroDesPer, R.ndImptoUnico, R.ndMayRetSolicitada, R.ndGratificacionZF, R.ndPrestamo, "
            "R.sCodDatoUsuario as DatoUsuario, P.sNombre AS cNombre FROM Remuneraciones AS R, mPersonas AS P "
            " WHERE P.sRut = R.sRUT AND R.sRUT <> 'TTTTTTTTT' ORDER BY R.sRut, R.nMeswrk"),
    };
}

// The five statements the transfer ran in an earlier build (its two payee lists, its two row lists and
// the zone allowance's sum), kept as a second figure beside which the earlier builds were measured.
QStringList consultasLibrosCinco() {
    const QString personas = QStringLiteral(" AS R, mPersonas AS P WHERE P.sRut = R.sRUT AND R.sRUT <> 'TTTTTTTTT' ");
    return {
        QStringLiteral("SELECT MIN(R.sRut), MIN(P.sNombre) FROM Retenciones") + personas +
            QStringLiteral(
                "AND (R.nbTipo = 1 OR R.nbTipo = 2 OR R.nbTipo = 4) GROUP BY R.sRut ORDER BY R.sRut"),
        QStringLiteral(
            "SELECT R.nMeswrk, R.sRut, R.nbTipo, R.ndBruto, R.ndImpto, R.sCodDatoUsuario FROM Retenciones AS R "
            "WHERE R.sRUT <> 'TTTTTTTTT' AND (R.nbTipo = 1 OR R.nbTipo = 2 OR R.nbTipo = 4) "
            "ORDER BY R.sRut, R.nMesWrk, R.nbTipo"),
        QStringLiteral("SELECT MIN(R.sRut), MIN(P.sNombre) FROM Remuneraciones") + personas +
            QStringLiteral("GROUP BY R.sRut ORDER BY R.sRut"),
        QStringLiteral(
            "SELECT R.nMeswrk, R.sRut, R.ndTotalHaberTrib, R.ndTotalHaberNoTrib, R.ndImponiblePrev, "
            "R.ndCotizSalud, R.ndCotizPension, R.ndDepositoAPV, R.ndCotizacVol, R.ndSeguroDesPer, "
            "R.ndImptoUnico, R.ndMayRetSolicitada, R.ndGratificacionZF, R.ndPrestamo, R.sCodDatoUsuario "
            "FROM Remuneraciones") +
            personas + QStringLiteral("ORDER BY R.sRut, R.nMeswrk"),
        QStringLiteral("SELECT SUM(R.ndGratificacionZF) FROM Remuneraciones") + personas,
    };
}

void LibrosLecturasSqlite(benchmark::State& state) {
    benchsupport::BaseF22Hojas base({});
    if (!base.ok() || !sembrarLibros(int(state.range(0)))) return state.SkipWithError("no fixture");
    leerConSqlite(state, carpeta() + QStringLiteral("/TLV2021.mdb"), consultasTraspaso());
    state.counters["rows"] = 2 * double(state.range(0));
}
BENCHMARK(LibrosLecturasSqlite)->Arg(kFilasChico)->Arg(kFilasGrande)->Unit(benchmark::kMillisecond);

// The transfer and SQLite alone's read of the same books in turn, each iteration both, so that the
// machine's load weighs on both alike: the medians in wall time (traspaso_ms, lectura_ms) and in the
// process's processor time (traspaso_cpu_ms, lectura_cpu_ms), and their ratios (razon, razon_cpu). The
// read runs the three statements the transfer runs (consultasTraspaso); the five of an earlier build
// are read too, for its figures (lectura5_ms, razon5, razon5_cpu).
using benchsupport::cpuMs;
using benchsupport::medianaDe;
using benchsupport::relojMs;

// A run's wall and processor milliseconds, kept for their medians.
struct Tiempos {
    std::vector<double> reloj, cpu;
    template <typename Trabajo>
    bool medir(Trabajo trabajo) {
        const double t = relojMs(), c = cpuMs();
        if (!trabajo()) return false;
        reloj.push_back(relojMs() - t);
        cpu.push_back(cpuMs() - c);
        return true;
    }
};

void LibrosJuntoALectura(benchmark::State& state) {
    const int filas = int(state.range(0));
    benchsupport::BaseF22Hojas base({});
    if (!base.ok() || !prepararTraspaso(filas)) return state.SkipWithError("no fixture");
    const QByteArray libros = QDir::toNativeSeparators(carpeta() + QStringLiteral("/TLV2021.mdb")).toUtf8();
    const QStringList tres = consultasTraspaso(), cinco = consultasLibrosCinco();
    Tiempos traspaso, lectura, lectura5;
    QString error;
    for (auto _ : state) {
        traspaso.medir([] {
            correrTraspaso();
            return true;
        });
        if (!lectura.medir([&] { return leerUnaVez(libros, tres, error); }) ||
            !lectura5.medir([&] { return leerUnaVez(libros, cinco, error); })) {
            transfer::CerrarBaseCertificados();
            return state.SkipWithError(qPrintable(error));
        }
        state.SetIterationTime(traspaso.reloj.back() / 1e3);
    }
    transfer::CerrarBaseCertificados();
    transfer::gContribEsSociedad = false;
    const double a = medianaDe(traspaso.reloj), b = medianaDe(lectura.reloj), b5 = medianaDe(lectura5.reloj),
                 ac = medianaDe(traspaso.cpu), bc = medianaDe(lectura.cpu), bc5 = medianaDe(lectura5.cpu);
    const auto razon = [](double x, double y) { return y > 0 ? x / y : 0; };
    state.counters["traspaso_ms"] = a;
    state.counters["lectura_ms"] = b;
    state.counters["razon"] = razon(a, b);
    state.counters["traspaso_cpu_ms"] = ac;
    state.counters["lectura_cpu_ms"] = bc;
    state.counters["razon_cpu"] = razon(ac, bc);
    state.counters["lectura5_ms"] = b5;
    state.counters["razon5"] = razon(a, b5);
    state.counters["razon5_cpu"] = razon(ac, bc5);
}
BENCHMARK(LibrosJuntoALectura)
    ->Arg(kFilasChico)
    ->Arg(kFilasGrande)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(15);

}  // namespace transfer_books_f29_bench
