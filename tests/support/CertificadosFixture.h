/*
 * Builds on disk what a test of certificate transfers starts from, and supplies INSERT statements
 * for filling it. A test registers the product once, then each issuing company; both write to an
 * administration database found under the TestEnv root, tied together by the product id and the
 * year 2022. Company databases are created separately under a folder name the caller works out, so
 * registering a company creates no file for it. The row builders only return SQL text, which takes
 * effect when passed as the rows of a new database. The helpers that write check with ASSERT,
 * which leaves only the helper itself: the calling test goes on unless it checks for the failure.
 */
#pragma once
// The certificates product's files as a transfer reads them: the administration database's issuing
// companies (product code 4 of the year, state 1, with their constants) and each company's
// certificates database RUTS\<first eight of its RUT>\CerA2022.mdb holding the tables and columns the
// loaders read. Recipient RUTs are stored in display form (12.345.678-5).
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include "platform/db/Db.h"
#include "support/TestEnv.h"

namespace testsupport {

// The ID_PROD key, not the product code 4. The product row, the company links and the constants
// all carry it, so they must keep using this one value.
constexpr int kIdProductoCertificados = 90;

// The certificates database's tables, as the product's own file has them (the columns read here).
inline QStringList esquemaCertificados() {
    // The order of these columns is the order of the amounts in filaF1948, whose INSERT names no
    // columns. Adding, removing or moving one here means changing the count of 21 there and the
    // lists tests pass.
    QStringList f1948 = {QStringLiteral("cRut TEXT(12)"), QStringLiteral("ndMes INTEGER")};
    for (const char* c : {"ndIDPCGen", "ndIDPCAco", "ndIDPCVol", "ndSnDerCred", "ndRentasExentasIGC",
                          "ndRentasExentasIGCIA", "ndAcum31NSARSDAD", "ndAcum31NSARCDAD", "ndAcum01NSARSDAD",
                          "ndAcum01NSARCDAD", "ndAcum01SARSDAD", "ndAcum01SARCDAD", "ndAcum01012017SRSDD",
                          "ndAcum01012017SRCDD", "ndCREDIPE", "ndAcum31122016SDD", "ndAcum31122016CDD",
                          "ndExenAcum31122016SDD", "ndExenAcum31122016CDD", "ndAcum31122016CIPE",
                          "ndCREDIPEPIMPTASAADIC"})
        f1948 << QString::fromLatin1(c) + QStringLiteral(" DOUBLE");
    // The row builders insert by position, so the column order of Honorario, Sueldo, F1948 and the
    // two numbering tables must match the order in which the builders write their values.
    return {
        QStringLiteral("CREATE TABLE Honorario (Rut TEXT(12), Mes INTEGER, Tipo INTEGER, Bruto DOUBLE, "
                       "IMPTO DOUBLE, ndRetencion3 DOUBLE)"),
        QStringLiteral("CREATE TABLE HonoPart_cert (Rut TEXT(12), Numero INTEGER, Historia INTEGER)"),
        QStringLiteral("CREATE TABLE Sueldo (Rut TEXT(12), Mes INTEGER, Bruto DOUBLE, Cotiz DOUBLE, Zona DOUBLE, "
                       "ImpAdic DOUBLE, Impto DOUBLE, ndRetencion3 DOUBLE)"),
        QStringLiteral("CREATE TABLE Sueldo_cert (Rut TEXT(12), Numero INTEGER, Historia INTEGER)"),
        QStringLiteral("CREATE TABLE F1948 (%1)").arg(f1948.join(QStringLiteral(", "))),
        QStringLiteral("CREATE TABLE F1909 (Rut TEXT(12), TIPO TEXT(2), MES INTEGER, PARTIDAS DOUBLE, "
                       "AUTOMOVILES DOUBLE, Bienes DOUBLE, otros DOUBLE, GARANTIAS DOUBLE, PRESFDOINV DOUBLE)"),
        QStringLiteral("CREATE TABLE F1943 (cRut TEXT(12), ndMonRta DOUBLE, ndMonRenta DOUBLE, ndCDDCert57 DOUBLE, "
                       "ndSDDCert57 DOUBLE, ndCDDCert58 DOUBLE, ndSDDCert58 DOUBLE, ndCDDCert59 DOUBLE, "
                       "ndSDDCert59 DOUBLE, ndMonTotal DOUBLE)"),
        QStringLiteral("CREATE TABLE F1947 (Rut TEXT(12), BaseImpoTribuFin DOUBLE, MontoIngreDif DOUBLE, "
                       "RetiroRemDis DOUBLE, NosujSinDereDev DOUBLE, NosujConDereDev DOUBLE, SujSinDereDev DOUBLE, "
                       "SujConDereDev DOUBLE, MontoTotalIPE DOUBLE, CredIngrDifNoSujRest DOUBLE, "
                       "CredIngrDifSujRestCast65 DOUBLE, CredArti33Lir DOUBLE, PPM DOUBLE)"),
        QStringLiteral("CREATE TABLE Parametros (Nombre TEXT(50), Valor TEXT(255), Descripcion TEXT(50))"),
        QStringLiteral("CREATE TABLE Cliente (Rut TEXT(12), Nombre TEXT(60), Contribuyente TEXT(60))"),
    };
}

// The blank database the product installs in NEW: the tables of the product's own that the transfers
// into it write, in the shape of an older release (version marker "1", no F1943).
inline void copiaEnBlancoCertificados(const TestEnv& env, const QStringList& extra = {}) {
    QDir().mkpath(env.root() + QStringLiteral("/New"));
    // Shared by the five numbering tables that have just these three columns; GasRet_cert has a
    // fourth, Numerar, and is spelled out.
    const QString numeracion = QStringLiteral(" (Rut TEXT(12), Numero INTEGER, Historia INTEGER)");
    // SUELDO has 12 columns here and Honorario 7, against the 8 and 6 values that filaSueldo and
    // filaHonorario write, so those builders do not fit this database; rows for it need their own
    // INSERT in `extra`.
    QStringList sql = {
        QStringLiteral("CREATE TABLE parametros (Nombre TEXT(50), Valor TEXT(255), Descripcion TEXT(50))"),
        QStringLiteral("INSERT INTO parametros VALUES ('db_version', '1', '')"),
        QStringLiteral("CREATE TABLE Cliente (Rut TEXT(12), Nombre TEXT(60), Contribuyente TEXT(60))"),
        QStringLiteral("CREATE TABLE SUELDO (Rut TEXT(12), Mes INTEGER, Bruto DOUBLE, Imponible DOUBLE, COTIZ DOUBLE, "
                       "Zona DOUBLE, ImpAdic DOUBLE, Impto DOUBLE, IMPTOSUG DOUBLE, Renta_Acc DOUBLE, "
                       "DATO_USUARIO TEXT(6), ndRetencion3 DOUBLE)"),
        QStringLiteral("CREATE TABLE Honorario (Rut TEXT(12), Mes INTEGER, Tipo INTEGER, Bruto DOUBLE, IMPTO DOUBLE, "
                       "DATO_USUARIO TEXT(6), ndRetencion3 DOUBLE)"),
        QStringLiteral("CREATE TABLE Participacion (Rut TEXT(12), Mes INTEGER, Monto DOUBLE)"),
        QStringLiteral("CREATE TABLE Gastos (Rut TEXT(12), Mes INTEGER, Monto DOUBLE)"),
        QStringLiteral("CREATE TABLE RETIROS (Rut TEXT(12), Mes INTEGER, Monto DOUBLE, reinversion DOUBLE)"),
        QStringLiteral("CREATE TABLE REINVERSION (Rut TEXT(12), Mes INTEGER, Monto DOUBLE)"),
        QStringLiteral("CREATE TABLE f1824 (Rut TEXT(12), Monto DOUBLE)"),
        QStringLiteral("CREATE TABLE F1817 (Rut TEXT(12))"),
        QStringLiteral("CREATE TABLE F1821 (Rut TEXT(12))"),
        QStringLiteral("CREATE TABLE F1822 (Rut TEXT(12))"),
        QStringLiteral("CREATE TABLE F1886 (Rut TEXT(12))"),
        QStringLiteral("CREATE TABLE DIV_GLOBAL (Rut TEXT(12), Monto DOUBLE)"),
        QStringLiteral("CREATE TABLE Div_detalle (Rut TEXT(12), Monto DOUBLE)"),
        QStringLiteral("CREATE TABLE HonoPart_cert") + numeracion,
        QStringLiteral("CREATE TABLE Sueldo_cert") + numeracion,
        QStringLiteral("CREATE TABLE Divide_Cert") + numeracion,
        QStringLiteral("CREATE TABLE f1824_Cert") + numeracion,
        QStringLiteral("CREATE TABLE Reinversion_Cert") + numeracion,
        QStringLiteral("CREATE TABLE GasRet_cert (Rut TEXT(12), Numero INTEGER, Historia INTEGER, Numerar BIT)"),
    };
    QString error;
    // The caller's statements come after the schema, so they can fill or alter the tables created
    // above.
    ASSERT_TRUE(platform::db::createDatabase(env.root() + QStringLiteral("/New/CerA2022.mdb"), sql + extra, &error))
        << error.toStdString();
}

// The path of the certificates database of a folder name (first eight characters of the compact RUT).
inline QString rutaCertificados(const TestEnv& env, const QString& carpeta) {
    // For the RUT 76543210-3 the folder is 76543210, giving RUTS/76543210/CerA2022.mdb under the
    // test root.
    return env.root() + QStringLiteral("/RUTS/") + carpeta + QStringLiteral("/CerA2022.mdb");
}

// Creates a company's certificates database with the schema and the rows given (statements).
inline void baseCertificados(const TestEnv& env, const QString& carpeta, const QStringList& filas = {}) {
    QDir().mkpath(env.root() + QStringLiteral("/RUTS/") + carpeta);
    QString error;
    // The rows follow the CREATE statements in one list, since an INSERT needs its table to exist.
    ASSERT_TRUE(platform::db::createDatabase(rutaCertificados(env, carpeta), esquemaCertificados() + filas, &error))
        << error.toStdString();
}

// The certificates product (code 4) of the year in the administration database.
inline void productoCertificados(const TestEnv& env) {
    platform::db::Connection admin;
    ASSERT_TRUE(admin.open(env.root() + QStringLiteral("/PAR/BD_QN_ADMIN.mdb")));
    // A result below 0 counts as a failed statement, here and in the inserts for a company.
    ASSERT_GE(admin.execute(QStringLiteral("INSERT INTO ADM_PRODUCTO (ID_PROD, PROD_CODIGO, PROD_DESCRIPCION, "
                                           "PROD_ESTADO, PROD_ANIO) VALUES (?, 4, 'QN-Certificados', 1, 2022)"),
                            {kIdProductoCertificados}),
              0);
}

// The id, RUT and name must be given; the remaining fields have defaults. The id links the
// company's rows across the administration tables, so each company in a test needs its own.
struct EmisorCert {
    int id;           // ID_CONTRIB
    QString rut;      // NC_RUT: "76543210-3"
    QString nombre;   // NC_NOMCORTO
    // Written both on the company's own row and on its row for the year, so the two agree.
    int tipo = 1;     // ID_TIPOCONTRIB
    int estado = 1;   // NC_ESTADO
    // The value travels as text; INTEGER is the type name stored beside it.
    QList<std::pair<QString, QString>> constantes = {};  // name, INTEGER value
};

// An issuing company of the certificates product in the year.
inline void emisorCertificados(const TestEnv& env, const EmisorCert& e) {
    platform::db::Connection admin;
    ASSERT_TRUE(admin.open(env.root() + QStringLiteral("/PAR/BD_QN_ADMIN.mdb")));
    // The bound values follow the column list, with type and state ahead of RUT and name, not the
    // field order of EmisorCert. The zeros fill activity, commune and region columns.
    ASSERT_GE(admin.execute(QStringLiteral("INSERT INTO ADM_NCONTRIB (ID_CONTRIB, ID_TIPOCONTRIB, ID_ACTIV, ID_COMUNA, "
                                           "ID_REGION, NC_ESTADO, NC_RUT, NC_NOMCORTO, ID_REGION_POSTAL, "
                                           "ID_COMUNA_POSTAL) VALUES (?, ?, 0, 0, 0, ?, ?, ?, 0, 0)"),
                            {e.id, e.tipo, e.estado, e.rut, e.nombre}),
              0)
        << admin.errorDescription().toStdString();
    // Ties the company to the product for 2022, the same year as the product row.
    ASSERT_GE(admin.execute(QStringLiteral("INSERT INTO ADM_PROD_POR_NCONTRIB (ID_CONTRIB, ID_PROD, PPNC_ANIO) "
                                           "VALUES (?, ?, 2022)"),
                            {e.id, kIdProductoCertificados}),
              0);
    // The type of the year is the one the lists read.
    ASSERT_GE(admin.execute(QStringLiteral("INSERT INTO ADM_TIPOCONTRIB_NCONTRIB (ID_TIPOCONTRIB, ID_CONTRIB, RN_ANIO) "
                                           "VALUES (?, ?, 2022)"),
                            {e.tipo, e.id}),
              0);
    // Constants are stored by company and product with no year. An empty list adds none.
    for (const auto& [nombre, valor] : e.constantes)
        ASSERT_GE(admin.execute(QStringLiteral("INSERT INTO ADM_CONSTANTE_CONTRIB_PROD (ID_CONTRIB, ID_PROD, "
                                               "CONST_CP_NOMBRE, CONST_CP_VALOR, CONST_CP_TIPO) VALUES (?, ?, ?, ?, "
                                               "'INTEGER')"),
                                {e.id, kIdProductoCertificados, nombre, valor}),
                  0);
}

// Row builders for the certificates tables (recipient RUT in display form).
inline QString filaHonorario(const QString& rut, int mes, int tipo, double bruto, double impto, double ret3 = 0) {
    // Fixed notation with two decimals keeps large amounts out of exponent form: 1234567.5 is
    // written 1234567.50.
    return QStringLiteral("INSERT INTO Honorario VALUES ('%1', %2, %3, %4, %5, %6)")
        .arg(rut).arg(mes).arg(tipo).arg(bruto, 0, 'f', 2).arg(impto, 0, 'f', 2).arg(ret3, 0, 'f', 2);
}
inline QString filaNumeracion(const char* tabla, const QString& rut, int numero) {
    // The marker %3 appears twice, so Numero and Historia get the same number: 7 for 12.345.678-5
    // ends as ('12.345.678-5', 7, 7).
    return QStringLiteral("INSERT INTO %1 VALUES ('%2', %3, %3)").arg(QLatin1String(tabla), rut).arg(numero);
}
// All amounts are plain doubles, so swapping two arguments compiles and fills the wrong columns;
// the order is that of the Sueldo table in esquemaCertificados.
inline QString filaSueldo(const QString& rut, int mes, double bruto, double cotiz, double zona, double impAdic,
                          double impto, double ret3 = 0) {
    return QStringLiteral("INSERT INTO Sueldo VALUES ('%1', %2, %3, %4, %5, %6, %7, %8)")
        .arg(rut).arg(mes).arg(bruto, 0, 'f', 2).arg(cotiz, 0, 'f', 2).arg(zona, 0, 'f', 2)
        .arg(impAdic, 0, 'f', 2).arg(impto, 0, 'f', 2).arg(ret3, 0, 'f', 2);
}
// A form 1948 line: month and the 21 amounts (missing ones 0).
inline QString filaF1948(const QString& rut, int mes, QList<double> montos) {
    while (montos.size() < 21) montos << 0;
    // The list was taken by value, so the padding stays local. {100, 50} gives 100.00 for
    // ndIDPCGen, 50.00 for ndIDPCAco and nineteen 0.00. A list longer than 21 is not cut and would
    // no longer match the table.
    QStringList v;
    for (double m : montos) v << QString::number(m, 'f', 2);
    return QStringLiteral("INSERT INTO F1948 VALUES ('%1', %2, %3)").arg(rut).arg(mes).arg(v.join(QStringLiteral(", ")));
}

}  // namespace testsupport
