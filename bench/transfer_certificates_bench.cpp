// The certificates product as an origin of a transfer into the F22: ten issuing companies holding 500
// certificate rows for the taxpayer in all (fees, wages, form 1948 withdrawals); the issuer search of
// the three details and their loaders within 1 s.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>

#include "BenchRoot.h"
#include "admin/AdminDatabase.h"
#include "parameters/FactoresMensuales.h"
#include "platform/db/Transaccion.h"
#include "store/GlobalF22.h"
#include "transfer/certificates/OrigenCertificados.h"
#include "transfer/wizard/modPlantilla.h"

namespace transfer_certificates_bench {

// Times the certificate search and load together. sembrarEmpresas writes an administration
// database that registers the issuers and one certificate database per issuer; the benchmark then
// points the shared transfer destination at the taxpayer and, in each iteration, runs the issuer
// search for details 1, 7 and 8 before their loaders. Both halves meet in globals: the destination
// record, the issuer count and the F22 connection. The search has to come first, and its count is
// checked before anything is loaded.
constexpr int kEmpresas = 10;
constexpr int kFilasPorEmpresa = 50;  // 20 fee, 15 wage and 15 form 1948 rows

// Registers each issuer in the administration database, then builds its own certificate file under
// RUTS. ok stops the loop at the first failure, and the caller skips the benchmark on false.
bool sembrarEmpresas(const QString& raiz) {
    QDir().mkpath(raiz + "/PAR");
    QString error;
    if (!admin::createAdminDatabase(raiz + "/PAR/BD_QN_ADMIN.mdb", "admin", "admin", &error)) return false;
    platform::db::Connection admin;
    if (!admin.open(raiz + "/PAR/BD_QN_ADMIN.mdb")) return false;
    // Product id 90 and year 2022 tie the rows together: the per-company inserts below repeat
    // both, and the file name CerA2022.mdb carries the same year.
    bool ok = admin.execute("INSERT INTO ADM_PRODUCTO (ID_PROD, PROD_CODIGO, PROD_DESCRIPCION, PROD_ESTADO, PROD_ANIO) "
                            "VALUES (90, 4, 'QN-Certificados', 1, 2022)") >= 0;
    // Has to equal d.Rut in the benchmark, since every certificate row is written under it and the
    // search is given that value.
    const QString rut = QStringLiteral("12.345.678-5");
    for (int e = 0; e < kEmpresas && ok; ++e) {
        // Gives distinct numbers, from 76000000 for e = 0 to 76009999 for e = 9. The same number
        // names the company's folder and, with "-0" added, is its NC_RUT.
        const QString numero = QString::number(76000000 + e * 1111);
        const int id = 100 + e;
        ok = admin.execute("INSERT INTO ADM_NCONTRIB (ID_CONTRIB, ID_TIPOCONTRIB, ID_ACTIV, ID_COMUNA, ID_REGION, "
                           "NC_ESTADO, NC_RUT, NC_NOMCORTO, ID_REGION_POSTAL, ID_COMUNA_POSTAL) VALUES "
                           "(?, 1, 0, 0, 0, 1, ?, ?, 0, 0)",
                           {id, numero + "-0", QStringLiteral("Empresa %1").arg(e)}) >= 0 &&
             admin.execute("INSERT INTO ADM_PROD_POR_NCONTRIB (ID_CONTRIB, ID_PROD, PPNC_ANIO) VALUES (?, 90, 2022)",
                           {id}) >= 0 &&
             admin.execute("INSERT INTO ADM_TIPOCONTRIB_NCONTRIB (ID_TIPOCONTRIB, ID_CONTRIB, RN_ANIO) VALUES (1, ?, 2022)",
                           {id}) >= 0;
        // The inserts are appended to this list after the CREATE statements, so each table comes
        // before its rows.
        QStringList sql = {
            "CREATE TABLE Honorario (Rut TEXT(12), Mes INTEGER, Tipo INTEGER, Bruto DOUBLE, IMPTO DOUBLE, ndRetencion3 DOUBLE)",
            "CREATE TABLE HonoPart_cert (Rut TEXT(12), Numero INTEGER, Historia INTEGER)",
            "CREATE TABLE Sueldo (Rut TEXT(12), Mes INTEGER, Bruto DOUBLE, Cotiz DOUBLE, Zona DOUBLE, ImpAdic DOUBLE, "
            "Impto DOUBLE, ndRetencion3 DOUBLE)",
            "CREATE TABLE Sueldo_cert (Rut TEXT(12), Numero INTEGER, Historia INTEGER)",
            "CREATE TABLE F1948 (cRut TEXT(12), ndMes INTEGER, ndIDPCGen DOUBLE, ndIDPCAco DOUBLE, ndIDPCVol DOUBLE, "
            "ndSnDerCred DOUBLE, ndRentasExentasIGC DOUBLE, ndRentasExentasIGCIA DOUBLE, ndAcum31NSARSDAD DOUBLE, "
            "ndAcum31NSARCDAD DOUBLE, ndAcum01NSARSDAD DOUBLE, ndAcum01NSARCDAD DOUBLE, ndAcum01SARSDAD DOUBLE, "
            "ndAcum01SARCDAD DOUBLE, ndAcum01012017SRSDD DOUBLE, ndAcum01012017SRCDD DOUBLE, ndCREDIPE DOUBLE, "
            "ndAcum31122016SDD DOUBLE, ndAcum31122016CDD DOUBLE, ndExenAcum31122016SDD DOUBLE, "
            "ndExenAcum31122016CDD DOUBLE, ndAcum31122016CIPE DOUBLE, ndCREDIPEPIMPTASAADIC DOUBLE)",
        };
        // %2 appears twice and one arg fills both, so Numero and Historia are equal: 1 for the
        // first company, 10 for the last.
        sql << QStringLiteral("INSERT INTO HonoPart_cert VALUES ('%1', %2, %2)").arg(rut).arg(e + 1)
            << QStringLiteral("INSERT INTO Sueldo_cert VALUES ('%1', %2, %2)").arg(rut).arg(e + 1);
        // Months wrap after December: i = 12 to 19 fall in months 1 to 8 again. Tipo is 2 when i
        // is a multiple of 3, which gives 7 rows of type 2 and 13 of type 1.
        for (int i = 0; i < 20; ++i)
            sql << QStringLiteral("INSERT INTO Honorario VALUES ('%1', %2, %3, %4, %5, 0)")
                       .arg(rut).arg(i % 12 + 1).arg(i % 3 ? 1 : 2).arg(1000 * (i + 1)).arg(100 * (i + 1));
        for (int i = 0; i < 15; ++i)
            sql << QStringLiteral("INSERT INTO Sueldo VALUES ('%1', %2, 900000, 100000, 0, 0, 10000, 0)").arg(rut).arg(i % 12 + 1);
        for (int i = 0; i < 15; ++i) {
            QStringList montos;
            // 21 amounts, 100 to 2100, fill the columns after cRut and ndMes; the INSERT names no
            // columns, so this count must follow the CREATE TABLE.
            for (int c = 0; c < 21; ++c) montos << QString::number(100 * (c + 1));
            sql << QStringLiteral("INSERT INTO F1948 VALUES ('%1', %2, %3)").arg(rut).arg(i % 13 + 1).arg(montos.join(", "));
        }
        const QString carpeta = raiz + "/RUTS/" + numero;
        QDir().mkpath(carpeta);
        ok = ok && platform::db::createDatabase(carpeta + "/CerA2022.mdb", sql, &error);
    }
    if (!ok) qWarning("%s", qPrintable(error));
    return ok;
}

void BusquedaYCargaCertificados(benchmark::State& state) {
    benchsupport::BaseF22Hojas base({});
    if (!base.ok() || !sembrarEmpresas(platform::files::installRoot()))
        return state.SkipWithError("no fixture");
    gFactorActualizaTraspaso.fill(1.0);
    transfer::ProdDestino& d = transfer::gProdDestino();
    // d refers to the shared record, so this assignment clears whatever an earlier user left in
    // it.
    d = transfer::ProdDestino();
    d.ID = 1;
    d.Rut = QStringLiteral("12.345.678-5");
    for (auto _ : state) {
        // The three searches add to one count, so without this reset the second iteration would
        // miss the expected 3 × 10 = 30.
        transfer::gNumEmpresasCert = 0;
        platform::db::Transaccion t(gConexionF22);
        bool hay = true;
        // The call stands before "&& hay" so that a detail that finds nothing does not keep the
        // later ones from being searched.
        for (int detalle : {1, 7, 8}) hay = transfer::CargaEmpresasCert(1, detalle, d.Rut) && hay;
        if (!hay || transfer::gNumEmpresasCert != 3 * kEmpresas) return state.SkipWithError("search found too little");
        for (int detalle : {1, 7, 8}) transfer::cargarCertificados(detalle);
        transfer::CerrarBaseCertificados();
        // Each run starts from the same F22: nothing of it is kept.
    }
    // Worked out from the constants, not counted: changing a row loop above means changing
    // kFilasPorEmpresa too.
    state.counters["rows"] = kEmpresas * kFilasPorEmpresa;
    parameters::reiniciarFactoresMensuales();
}
BENCHMARK(BusquedaYCargaCertificados)->Unit(benchmark::kMillisecond);

}  // namespace transfer_certificates_bench
