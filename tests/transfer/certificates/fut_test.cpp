// The FUT register's DBF tables into a certificates database: partners' withdrawals and expenses,
// dividends and shareholdings, reinvestment certificates.
#include <gtest/gtest.h>

#include <QFile>
#include <functional>

#include "parameters/FactoresMensuales.h"
#include "platform/basic/Basic.h"
#include "platform/connections/GestorConexiones.h"
#include "store/GlobalF22.h"
#include "store/modTraBd.h"
#include "support/CertificadosFixture.h"
#include "support/DbAccess.h"
#include "support/F22Fixture.h"
#include "support/FutFixture.h"
#include "support/Printers.h"
#include "support/ValoresNoValidos.h"
#include "transfer/certificates/ApiCERDbc.h"
#include "transfer/certificates/OrigenCertificados.h"
#include "transfer/certificates/modTraFut.h"
#include "transfer/wizard/modPlantilla.h"

namespace {

// Base row of partner 1, extended through con(). Its Rut has neither dots nor dash, 123456785,
// while the certificates are expected to hold 12.345.678-5. It carries no total of withdrawals or
// expenses, so a test has to add one, such as MRetEfeMes or MonGReTot, before the loader takes
// this partner.
const QVariantMap kSocio = {{"NumeSocio", "1"}, {"NombSocio", "Socio Uno"}, {"TipoSocio", "PN"}, {"Rut", "123456785"}};

// Lays mas over base; where both have a key, mas wins. base is taken by value, so shared rows such
// as kSocio and mes3 stay as they are. Nested calls apply from the inside out: in con(con(kSocio,
// total), c.socio) the case can override the total as well as the partner's own fields.
QVariantMap con(QVariantMap base, const QVariantMap& mas) {
    for (auto it = mas.begin(); it != mas.end(); ++it) base[it.key()] = it.value();
    return base;
}

// The loaders take their input and output from globals rather than arguments: gCarpetaFut is the
// folder they read, gConexionCert the database they write. The fixture points both at fresh
// places, a test writes DBF rows with registros(), runs a loader, and compares what filas() reads
// back from the destination.
class Fut : public ::testing::Test {
protected:
    testsupport::F22Fixture fx;
    // Owner of the connections nuevoCaso() opens. gConexionCert is obtained from it, so TearDown
    // resets that pointer while this member still exists.
    platform::connections::GestorConexiones gestor;
    QString carpeta;
    // Goes into the folder, the file and the connection name, so the cases of one test share none
    // of them: case 2 uses FUT/C2/, cer2.mdb and CerA2022_2.
    int caso = 0;

    void SetUp() override {
        InicializarCatalogoDbf();
        // With factors of 1 the expected figures equal the register's own. The single 2 makes a
        // conversion visible: 1000 in month 1 must come out as 500, and a wrong index would show
        // up as an unhalved amount or as a halved one in another month.
        gFactorDeflactaTraspaso.fill(1.0);
        gFactorDeflactaTraspaso[1] = 2.0;  // month 0: a month-1 amount halves
        nuevoCaso();
    }
    // These globals outlive the fixture, so they are put back here; otherwise the next test in the
    // same process would start with this one's folder, items, error text and factors.
    void TearDown() override {
        CerrarTablasXBase();
        transfer::gConexionCert = nullptr;
        gCarpetaFut.clear();
        transfer::gItemsFut.clear();
        transfer::gDescErrorTraspaso.clear();
        parameters::reiniciarFactoresMensuales();
    }
    // A fresh register folder and a fresh certificates database as the destination.
    void nuevoCaso() {
        // Tables left open belong to the previous case's folder, so they are closed before
        // gCarpetaFut moves on to the new one.
        CerrarTablasXBase();
        ++caso;
        carpeta = fx.env.root() + QStringLiteral("/FUT/C%1/").arg(caso);
        testsupport::carpetaFut(carpeta);
        gCarpetaFut = carpeta;
        const QString ruta = fx.env.tempPath(QStringLiteral("cer%1.mdb").arg(caso));
        QString error;
        // ASSERT_ macros return from the function they stand in, which is why this helper has to
        // be void. The error text is streamed so that a failed creation tells its reason.
        ASSERT_TRUE(platform::db::createDatabase(ruta, testsupport::esquemaCertificadosFut(), &error))
            << error.toStdString();
        double err = 0;
        const QString nombre = QStringLiteral("CerA2022_%1").arg(caso);
        gestor.AbrirConexion(ruta, nombre, err, error);
        ASSERT_EQ(err, 0) << error.toStdString();
        transfer::gConexionCert = gestor.ObtenerConexion(nombre);
    }
    void registros(const char* tabla, const QList<QVariantMap>& filas) {
        testsupport::registrosFut(carpeta, tabla, filas);
    }
    // The taxpayer's own certificates database, as the driver opens it, with the withdrawals' table the
    // registers write and `filas` (statements) in it; the registers' folder, with partner 1 a partner of
    // withdrawals, where the driver looks (returned).
    QString certificadosDelDriver(const QStringList& filas = {}) {
        CerrarTablasXBase();
        transfer::gConexionCert = nullptr;
        // The order of the statements matters: the blank copy's RETIROS is dropped, then created
        // again from the test schema, and only after that do the caller's own statements run,
        // since they insert into the new table. The search for the CREATE statement is
        // case-sensitive.
        QStringList retiros = {QStringLiteral("DROP TABLE RETIROS")};
        for (const QString& sql : testsupport::esquemaCertificadosFut())
            if (sql.startsWith(QStringLiteral("CREATE TABLE Retiros"))) retiros << sql;
        testsupport::copiaEnBlancoCertificados(fx.env, retiros + filas);
        const QString fut = fx.env.root() + QStringLiteral("/FUT/EMPRESA/");
        testsupport::carpetaFut(fut);
        testsupport::registrosFut(fut, "FutSocio", {con(kSocio, {{"MRetEfeMes", 1}})});
        // The same folder as fut, but with backslashes as the driver's setting has it. The tests
        // write their DBF files through the returned path with forward slashes.
        gCarpetaFut = fx.env.root() + QStringLiteral("\\FUT\\EMPRESA\\");
        return fut;
    }
    // The partners' withdrawals (detail 4) transferred through the driver: its last page.
    static QString retirosPorElDriver() {
        // The destination is a global, so it is first replaced by a default one; products and
        // details added by an earlier run would otherwise be transferred too. The RUT picks the
        // taxpayer's folder: 12.345.678-5 is read back from RUTS/12345678.
        transfer::ProdDestino& d = transfer::gProdDestino();
        d = transfer::ProdDestino();
        d.ID = 2;
        d.Rut = QStringLiteral("12.345.678-5");
        d.AgregarProdOrigen(3, "QN-FUT");
        d.ProdOrigenes(1).AgregarDetalle(4, "Retiros", false);
        // The source counts as available just for this run; the flag goes back to 0 before the
        // page is returned, so later tests don't inherit it.
        transfer::gOrigenFutDisponible = -1;
        QString informe;
        transfer::TraspasaDestinoCertificados(informe);
        transfer::gOrigenFutDisponible = 0;
        return informe;
    }
    // The rows a query gives, each as its columns joined by "|".
    static QStringList filas(const QString& sql) {
        // Values are compared as text, so formatting counts: a padded field keeps its blanks, as
        // in "R1        ", and a date must match character by character. A query that opens no
        // recordset gives an empty list, like one without rows. Queries that can return several
        // rows mostly carry an ORDER BY to fix the order of the list.
        QStringList out;
        for (auto rs = transfer::gConexionCert->conexion().query(sql); rs.isOpen() && !rs.eof(); rs.moveNext()) {
            QStringList v;
            for (int i = 0; i < rs.fieldCount(); ++i) v << rs.field(i).toString();
            out << v.join('|');
        }
        return out;
    }
    // Static, so that its name can be stored directly as a std::function<void()> in the table of
    // loaders below. The loader fills tipo, which these tests don't look at.
    static void socios() {
        QString tipo;
        transfer::TraspasaSociosFut(tipo);
    }
};

// The parts of a withdrawal must add up to its total. Short by 400 (1000 against 600 exempt), the
// exempt part grows to 1000. Over by 200 (100 excess + 600 affected against 500), the excess falls
// to 0 and the affected part gives up the other 100, ending at 500. A gap of one unit is rounding:
// with 999 affected, the total itself becomes 999.
TEST_F(Fut, EffectiveAndPresumedWithdrawalsOfAPartner) {
    const QString retiros = QStringLiteral(
        "SELECT RUT, MES, DIARET, M_TOTAL, M_AFECTO, M_EXENTO, M_NORENTA, M_EXCESO, CREDITO_1a_A, INCREMENTO_A, "
        "CREDITO_1a, CREDITO_21 FROM Retiros ORDER BY MES");
    const QVariantMap mes3 = {{"NumSocio", "1"}, {"Mes", "03"}, {"Dia", "15"}};
    // Several source fields feed one column: the first-category credit is 100 + 50 = 150, the
    // article 21 credit 40 + 2 = 42, and the increment is 30. With DL600 set to SI the first two
    // sums and the increment become 0, while 42 stays.
    const QVariantMap creditos = {{"MontoHis", 1000}, {"MonAbFutHA", 1000}, {"C1aAbFutHA", 100}, {"C1aAbRLIC", 50},
                                  {"I1aAbFutHA", 30},  {"C2130Absor", 40},   {"C2115AbUti", 2}};
    const QString rut = QStringLiteral("12.345.678-5|");
    // One partner's input and the rows it must produce. socio overrides the partner's fields,
    // efectivos fills RetEfeDD and presuntos fills FutRetPr. In the last case month 13 takes its
    // total of 700 from the partner's MRetPresun, month 14 takes 300 from its own row and loses
    // its credit of 10, and the row of month 12 is not used.
    struct Case {
        const char* nombre;
        QVariantMap socio;
        QList<QVariantMap> efectivos, presuntos;
        QStringList esperado;  // MES|DIARET|TOTAL|AFECTO|EXENTO|NORENTA|EXCESO|C1aA|I1aA|C1a|C21
    } cases[] = {
        {"one unit off: the total follows the affected amount", {}, {con(mes3, {{"MontoHis", 1000}, {"MonAbFutHA", 999}})},
         {}, {"3|15|999|999|0|0|0|0|0|0|0"}},
        {"short of the total: the exempt part takes the difference", {},
         {con(mes3, {{"MontoHis", 1000}, {"MonAbExenA", 600}})}, {}, {"3|15|1000|0|1000|0|0|0|0|0|0"}},
        {"nothing absorbed: all goes to the excess", {}, {con(mes3, {{"MontoHis", 1000}})}, {},
         {"3|15|1000|0|0|0|1000|0|0|0|0"}},
        {"over the total: the excess goes first, then the affected part", {},
         {con(mes3, {{"MontoHis", 500}, {"MontoNoAbs", 100}, {"MonAbFutHA", 600}})}, {}, {"3|15|500|500|0|0|0|0|0|0|0"}},
        {"over by the excess only", {}, {con(mes3, {{"MontoHis", 500}, {"MontoNoAbs", 200}, {"MonAbFutHA", 500}})}, {},
         {"3|15|500|500|0|0|0|0|0|0|0"}},
        {"an excess of one unit is dropped", {}, {con(mes3, {{"MontoHis", 500}, {"MontoNoAbs", 1}, {"MonAbFutHA", 500}})},
         {}, {"3|15|500|500|0|0|0|0|0|0|0"}},
        {"credits kept without DL600", {}, {con(mes3, creditos)}, {}, {"3|15|1000|1000|0|0|0|150|30|150|42"}},
        {"DL600 SI: no first-category credits, art. 21 kept", {{"DL600", "SI"}}, {con(mes3, creditos)}, {},
         {"3|15|1000|1000|0|0|0|0|0|0|42"}},
        {"a total of 0 stores nothing", {}, {con(mes3, {{"MontoHis", 0}})}, {}, {}},
        {"month 1 is brought back with month 0's factor", {},
         {con(mes3, {{"Mes", "01"}, {"MontoHis", 500}, {"MonAbFutHA", 1000}})}, {}, {"1|15|500|500|0|0|0|0|0|0|0"}},
        {"month 0 is day 31", {}, {con(mes3, {{"Mes", "00"}, {"Dia", "05"}, {"MontoHis", 100}, {"MonAbFutHA", 100}})},
         {}, {"0|31|100|100|0|0|0|0|0|0|0"}},
        {"months past 12 of the effective table are skipped", {}, {con(mes3, {{"Mes", "13"}, {"MontoHis", 100}})}, {}, {}},
        {"two partners: only this partner's rows",
         {},
         {con(mes3, {{"MontoHis", 100}}), con(mes3, {{"NumSocio", "10"}, {"MontoHis", 7}})},
         {},
         {"3|15|100|0|0|0|100|0|0|0|0"}},
        {"presumed withdrawals and income, not converted",
         {{"MRetPresun", 700}},
         {},
         {{{"NumeSocio", "1"}, {"Mes", "13"}, {"C1aAbFutHA", 5}, {"C2130Absor", 10}, {"MonAbFutHA", 99}},
          {{"NumeSocio", "1"}, {"Mes", "14"}, {"MonAbFutHA", 300}, {"I1aAbDevo", 3}, {"C2130Absor", 10}},
          {{"NumeSocio", "1"}, {"Mes", "12"}, {"MonAbFutHA", 300}}},
         {"13|31|700|700|0|0|0|5|0|5|10", "14|31|300|300|0|0|0|0|3|0|0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        nuevoCaso();
        // MRetEfeMes is 1 just to make the partner count as having withdrawals. The amount is not
        // expected anywhere: the stored totals come from the detail rows. Partner numbers are
        // compared whole, so the rows of partner 10 must not be taken for partner 1's.
        registros("FutSocio", {con(con(kSocio, {{"MRetEfeMes", 1}}), c.socio)});
        if (!c.efectivos.isEmpty()) registros("RetEfeDD", c.efectivos);
        if (!c.presuntos.isEmpty()) registros("FutRetPr", c.presuntos);
        socios();
        QStringList esperado;
        for (const QString& e : c.esperado) esperado << rut + e;
        EXPECT_EQ(filas(retiros), esperado);
        // The partner's client and certificate rows are expected in each case, including those
        // that store no withdrawal, such as a total of 0 or a month 13 in the effective table.
        EXPECT_EQ(filas("SELECT Rut, Nombre, Contribuyente FROM Cliente"), QStringList{"12.345.678-5|Socio Uno|PN"});
        EXPECT_EQ(filas("SELECT Rut, Numero, Numerar FROM GasRet_cert"), QStringList{"12.345.678-5|0|-1"});
    }
}

// An expense is stored with a type, a concept and its credits. Items 007 and 008 give types 1 and
// 2 with fixed concepts and need no row in gItemsFut; the other items used here give type 3. Both
// tax items are dropped for partners of type SA or AE, while an item 000 of the same partner
// stays.
TEST_F(Fut, RejectedExpensesOfAPartner) {
    const QString gastos = QStringLiteral(
        "SELECT RUT, MES, TIPO, Concepto, MonHistorico, Credito_1a_Con, Credito_1a_Sin, Incremento, Ruty FROM Gastos");
    // The gloss is longer than the stored concept on purpose: the first 25 characters are
    // expected, "Multa por atraso en el pa".
    const QVariantMap propio = {{"NumeSocio", "1"}, {"Item", "000"}, {"Tipo", "PAG"}, {"Mes", "03"},
                                {"Glosa", "Multa por atraso en el pago de impuestos"}, {"MontoBruto", 100}};
    const QString rut = QStringLiteral("12.345.678-5|3|");
    const QString propia = QStringLiteral("|esta empresa");
    // otras is the OTRAS_EMPRESAS parameter after the run. It is 0 when the partner has an expense
    // of type OTR, whose own RUT then takes the place of "esta empresa" in Ruty, and 1 otherwise,
    // even if no expense was stored.
    struct Case {
        const char* nombre;
        QVariantMap socio;
        QList<QVariantMap> gastos;
        QStringList esperado;  // TIPO|Concepto|MonHistorico|Con|Sin|Incremento|Ruty (month 3)
        QString otras;
    } cases[] = {
        {"item 000 takes its concept from the gloss",
         {},
         {con(propio, {{"CredConDev", 20}, {"CredSinDev", 7}, {"Inc_ConDev", 10}})},
         {"3|Multa por atraso en el pa|100|20|7|10" + propia},
         "1"},
        {"an increment above the credit is lowered to it", {},
         {con(propio, {{"CredConDev", 100}, {"Inc_ConDev", 120}})}, {"3|Multa por atraso en el pa|100|100|0|100" + propia},
         "1"},
        {"DL600 SI: no credits", {{"DL600", "SI"}}, {con(propio, {{"CredConDev", 20}, {"Inc_ConDev", 10}})},
         {"3|Multa por atraso en el pa|100|0|0|0" + propia}, "1"},
        {"taxes of a partner of type SA are left out",
         {{"TipoSocio", "SA"}},
         {con(propio, {{"Item", "007"}}), con(propio, {{"Item", "008"}}), propio},
         {"3|Multa por atraso en el pa|100|0|0|0" + propia},
         "1"},
        {"and of type AE", {{"TipoSocio", "AE"}}, {con(propio, {{"Item", "008"}})}, {}, "1"},
        {"taxes of another partner are kept",
         {},
         {con(propio, {{"Item", "007"}, {"Tipo", "APP"}}), con(propio, {{"Item", "008"}})},
         {"1|Impto.de 1era.Cat.|100|0|0|0" + propia, "2|Impto. Territorial|100|0|0|0" + propia},
         "1"},
        {"another company's expense", {}, {con(propio, {{"Tipo", "OTR"}, {"Rut_Emp", "76.543.210-3"}})},
         {"3|Multa por atraso en el pa|100|0|0|0|76.543.210-3"}, "0"},
        {"an item's concept comes from the row its position names", {}, {con(propio, {{"Item", "012"}})},
         {"3|Gastos de representación|100|0|0|0" + propia}, "1"},
        {"an amount of 0 stores nothing", {}, {con(propio, {{"MontoBruto", 0}})}, {}, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        nuevoCaso();
        // The third field of an item is the position of the row that supplies its concept. Item
        // 012 holds 1, so it takes the text of the first row, "Gastos de representación", and not
        // its own "Otro". The list is set before the loader runs, because the lookup happens
        // during the load.
        transfer::gItemsFut = {{"011", "Gastos de representación", "2"}, {"012", "Otro", "1"}};
        registros("FutSocio", {con(con(kSocio, {{"MonGReTot", 1}}), c.socio)});
        registros("FutGasto", c.gastos);
        socios();
        QStringList esperado;
        for (const QString& e : c.esperado) esperado << rut + e;
        EXPECT_EQ(filas(gastos), esperado);
        EXPECT_EQ(filas("SELECT Valor FROM parametros WHERE Nombre = 'OTRAS_EMPRESAS'"), QStringList{c.otras});
        // This partner has an expense total and no withdrawal total, so nothing may reach the
        // withdrawals' table.
        EXPECT_TRUE(filas("SELECT * FROM Retiros").isEmpty());
    }
}

TEST_F(Fut, WhichPartnersAreTakenAndTheLastOneSetsOtherCompanies) {
    // Partners 1 and 5 qualify through different expense totals, MonAppTot and MonParTot. Partner
    // 2 has a RUT and a type but no total; 3 and 4 do have a total and fail on the blank RUT and
    // the blank type, so each reason for leaving a partner out is tested separately.
    registros("FutSocio",
              {con(kSocio, {{"NumeSocio", "1"}, {"MonAppTot", 5}}),
               con(kSocio, {{"NumeSocio", "2"}, {"Rut", "76543210"}, {"NombSocio", "Nada"}}),
               con(kSocio, {{"NumeSocio", "3"}, {"Rut", ""}, {"MRetEfeMes", 9}}),
               con(kSocio, {{"NumeSocio", "4"}, {"TipoSocio", ""}, {"MRetEfeMes", 9}}),
               con(kSocio, {{"NumeSocio", "5"}, {"Rut", "111111111"}, {"NombSocio", "Otro"}, {"MonParTot", 5}})});
    // The two expenses pull OTRAS_EMPRESAS in opposite directions: OTR of partner 1 sets 0, then
    // PAG of partner 5 sets 1. The parameter is a single value for the whole database, so the last
    // partner processed decides it, and 1 is expected.
    registros("FutGasto", {{{"NumeSocio", "1"}, {"Item", "000"}, {"Tipo", "OTR"}, {"Mes", "02"}, {"MontoBruto", 10}},
                           {{"NumeSocio", "5"}, {"Item", "000"}, {"Tipo", "PAG"}, {"Mes", "02"}, {"MontoBruto", 10}}});
    socios();
    // The partner with neither withdrawals nor expenses and those with a blank RUT or type get nothing.
    EXPECT_EQ(filas("SELECT Rut, Nombre FROM Cliente ORDER BY Rut"),
              (QStringList{"11.111.111-1|Otro", "12.345.678-5|Socio Uno"}));
    EXPECT_EQ(filas("SELECT Rut, MES FROM Gastos ORDER BY Rut"), (QStringList{"11.111.111-1|2", "12.345.678-5|2"}));
    EXPECT_EQ(filas("SELECT Valor FROM parametros WHERE Nombre = 'OTRAS_EMPRESAS'"), QStringList{"1"});
    // A second run replaces the first.
    CerrarTablasXBase();
    // Run again over the same register, the loader must still leave two expenses and two
    // certificates, not four: it clears what the previous run stored before writing.
    socios();
    EXPECT_EQ(filas("SELECT COUNT(*) FROM Gastos"), QStringList{"2"});
    EXPECT_EQ(filas("SELECT COUNT(*) FROM GasRet_cert"), QStringList{"2"});
}

// A numeric field of the register that holds no number stops each of its loaders naming the file, the
// record and the field, instead of taking the withdrawal, expense, dividend or reinvestment for 0 or
// for the number it begins with; the certificates keep what they had.
TEST_F(Fut, ANumericFieldThatIsNoNumberStopsEveryLoaderNamingIt) {
    // Each entry names a loader, the DBF field to spoil and the table that must survive. The
    // register has a single valid row in the spoilt table, because the field is rewritten in
    // record 1 and the loader has to reach that record.
    struct Case {
        const char* nombre;
        // Writes through registros() into the folder current at the time of the call, so it must
        // run after nuevoCaso(). The lambdas capture this for that reason; the loaders work on
        // globals and need no capture.
        std::function<void()> preparar;
        const char* tabla;
        const char* campo;
        const char* destino;  // the certificates table the loader replaces
        std::function<void()> cargar;
    } cases[] = {
        {"an effective withdrawal",
         [this] {
             registros("FutSocio", {con(kSocio, {{"MRetEfeMes", 1}})});
             registros("RetEfeDD", {{{"NumSocio", "1"}, {"Mes", "03"}, {"Dia", "15"}, {"MontoHis", 1000}}});
         },
         "RetEfeDD", "MontoHis", "Retiros", socios},
        {"a partner's total",
         [this] {
             registros("FutSocio", {con(kSocio, {{"MRetEfeMes", 1}})});
         },
         "FutSocio", "MRetEfeMes", "Retiros", socios},
        {"an expense",
         [this] {
             registros("FutSocio", {con(kSocio, {{"MonGReTot", 1}})});
             registros(
                 "FutGasto",
                 {{{"NumeSocio", "1"}, {"Item", "000"}, {"Tipo", "PAG"}, {"Mes", "02"}, {"MontoBruto", 10}}});
         },
         "FutGasto", "MontoBruto", "Gastos", socios},
        {"a dividend",
         [this] {
             registros(
                 "FutDivid",
                 {{{"NUMITEM", "1"}, {"NroDivid", "7"}, {"Dia", "15"}, {"Mes", "1"}, {"MonHist", 1000}}});
         },
         "FutDivid", "MonHist", "Div_detalle",
         [] {
             QString tipo;
             transfer::TraspasaDetalleFut(tipo, 6);
         }},
        {"a reinvestment",
         [this] {
             registros("FutReinv", {{{"cTipo", "SI"},
                                     {"cRut_I", "12.345.678-5"},
                                     {"cMes_Ori", "03"},
                                     {"cMes_Abs", "09"},
                                     {"cAnio_Ori", "2020"},
                                     {"cAnio_Abs", "2021"},
                                     {"nMonAfecto", 150}}});
         },
         "FutReinv", "nMonAfecto", "F1822",
         [] {
             QString tipo;
             transfer::TraspasaDetalleFut(tipo, 3);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        nuevoCaso();
        c.preparar();
        // A marker row in the table the loader replaces. If it is still there after the error, the
        // failed load has not cleared the earlier data or left a half-written result.
        transfer::gConexionCert->conexion().execute(
            QStringLiteral("INSERT INTO %1 (RUT) VALUES ('kept')").arg(c.destino));
        for (const char* texto : testsupport::textosDbfNoValidos()) {
            SCOPED_TRACE(texto);
            CerrarTablasXBase();  // the field is rewritten on disk, then read afresh
            testsupport::campoCrudoFut(carpeta, c.tabla, 1, c.campo, texto);
            // The message is compared whole, including the error number in front, so the field,
            // record, file and offending text must all be right. The three placeholders are filled
            // in a single arg() call, which keeps a percent sign in the inserted text from being
            // taken for another placeholder.
            EXPECT_EQ(
                testsupport::errorTraspaso(c.cargar),
                QStringLiteral(
                    "13 El campo %1 del registro 1 de %2.dbf de QN-FUT contiene un valor no numérico: %3")
                    .arg(c.campo, c.tabla, texto));
            EXPECT_EQ(filas(QStringLiteral("SELECT RUT FROM %1").arg(c.destino)), QStringList{"kept"});
        }
        // A number of more than 15 integer digits is no amount, whatever its sign or decimals; the
        // largest amount is one.
        for (const char* texto : {"1234567890123456", "-1234567890123456", "1000000000000000.5"}) {
            SCOPED_TRACE(texto);
            CerrarTablasXBase();
            testsupport::campoCrudoFut(carpeta, c.tabla, 1, c.campo, texto);
            EXPECT_EQ(
                testsupport::errorTraspaso(c.cargar),
                QStringLiteral("13 El campo %1 del registro 1 de %2.dbf de QN-FUT contiene un monto de más "
                               "de 15 dígitos: %3")
                    .arg(c.campo, c.tabla, texto));
            EXPECT_EQ(filas(QStringLiteral("SELECT RUT FROM %1").arg(c.destino)), QStringList{"kept"});
        }
        // The limit counts integer digits: 999999999999999.50 has 15 and passes,
        // 1000000000000000.5 has 16 and is refused. The accepted values come last because a load
        // that succeeds replaces the table, marker row included, after which the checks for "kept"
        // could no longer hold.
        CerrarTablasXBase();
        testsupport::campoCrudoFut(carpeta, c.tabla, 1, c.campo, "999999999999999.50");
        EXPECT_EQ(testsupport::errorTraspaso(c.cargar), "no error");
        // Blanks are dBase's empty number: 0, and the loader runs to its end.
        CerrarTablasXBase();
        testsupport::campoCrudoFut(carpeta, c.tabla, 1, c.campo, "");
        EXPECT_EQ(testsupport::errorTraspaso(c.cargar), "no error");
    }
}

TEST_F(Fut, AnExpenseItemMissingFromTheItemsStopsTheTransfer) {
    // gItemsFut is left empty here, so item 045 cannot be found. Items 000, 007 and 008 would not
    // show this, as they get their concept without the list.
    registros("FutSocio", {con(kSocio, {{"MonGReTot", 1}})});
    registros("FutGasto", {{{"NumeSocio", "1"}, {"Item", "045"}, {"Tipo", "PAG"}, {"Mes", "02"}, {"MontoBruto", 10}}});
    // The message must be announced before the loader runs. The loader then reports it and still
    // throws, so the driver can stop the whole transfer.
    fx.services.expectMessage(platform::vbOK, QStringLiteral("No se encuentra el el IdItem correspondiente"));
    EXPECT_THROW(socios(), platform::basic::RuntimeError);
    EXPECT_TRUE(filas("SELECT * FROM Gastos").isEmpty());
}

TEST_F(Fut, AMissingRegisterTableFailsInsteadOfReadingAnotherOne) {
    // The file has to exist first, hence the assertion on its removal; otherwise the test could
    // pass because of a wrong path.
    ASSERT_TRUE(QFile::remove(carpeta + "FutSocio.dbf"));
    fx.services.expectMessage(platform::vbOK, QStringLiteral("no encontrado"));
    EXPECT_THROW(socios(), platform::basic::RuntimeError);
}

TEST_F(Fut, DividendsAndShareholdings) {
    // Dividend 8 has an amount of 0 and must vanish together with its shareholder, although that
    // shareholder's row has a total of 50. Dividends 7 and 9 fall in months 1 and 12, one
    // converted and the other not.
    registros("FutDivid", {{{"NUMITEM", "1"}, {"NroDivid", "7"}, {"Serie", "A"}, {"Dia", "15"}, {"Mes", "1"}, {"MonHist", 1000}},
                           {{"NUMITEM", "2"}, {"NroDivid", "8"}, {"Serie", "B"}, {"Dia", "20"}, {"Mes", "6"}, {"MonHist", 0}},
                           {{"NUMITEM", "3"}, {"NroDivid", "9"}, {"Serie", "C"}, {"Dia", "1"}, {"Mes", "12"}, {"MonHist", 10}}});
    // For dividend 7 the factor 2 gives: affected (500 + 100 not absorbed) / 2 = 300, exempt 200 /
    // 2 = 100, non-income 40 / 2 = 20, credits 60 / 2 + 30 / 2 = 45, article 21 (2 + 4 + 6) / 2 =
    // 6. The shareholder with a total of 0 is left out despite its affected amount.
    registros("FutDivAc",
              {{{"NumItemDiv", "1"}, {"cRut", "12.345.678-5"}, {"cNombre", "Accionista Uno"}, {"MonTotDiv", 900},
                {"MontoNoAbs", 100}, {"MonBruAfec", 500}, {"MonBruExen", 200}, {"MonBruNoRe", 40}, {"MonI1aAfec", 20},
                {"MonI1aExen", 10}, {"MonC1aAfec", 60}, {"MonC1aExen", 30}, {"MonC21B40", 2}, {"MonC21B30", 4},
                {"MonC21B15", 6}},
               {{"NumItemDiv", "1"}, {"cRut", "11.111.111-1"}, {"cNombre", "Sin monto"}, {"MonTotDiv", 0}, {"MonBruAfec", 5}},
               {{"NumItemDiv", "2"}, {"cRut", "22.222.222-2"}, {"cNombre", "Sin dividendo"}, {"MonTotDiv", 50}},
               {{"NumItemDiv", "3"}, {"cRut", "12.345.678-5"}, {"cNombre", "Accionista Uno"}, {"MonTotDiv", 10},
                {"MonBruAfec", 10}}});
    registros("FutAccio", {{{"NUMITEM", "1"}, {"Rut", "333333333"}, {"NOMBRES", "Tenedor"}},
                           {{"NUMITEM", "2"}, {"Rut", "444444444"}, {"NOMBRES", "Sin acciones"}}});
    // Only R1 has shares. R2 leaves the counts blank and R3 has 0, so neither is stored, and the
    // holder of R3 doesn't become a client either.
    registros("FutAcc57", {{{"NumItemAcc", "1"}, {"NroReg", "R1"}, {"NroAcc3112", 10}, {"NroAcc2907", 5}, {"MontoInv57", 100}},
                           {{"NumItemAcc", "1"}, {"NroReg", "R2"}},
                           {{"NumItemAcc", "2"}, {"NroReg", "R3"}, {"NroAcc3112", 0}}});
    // The second pass runs without closing the tables by hand: the loader closes its own, as the
    // check at the end of the loop demands. The same expected lists serve both passes, so a loader
    // that added to the earlier rows instead of replacing them would fail on the second.
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez == 1 ? "once" : "twice is as once");
        QString tipo;
        transfer::TraspasaDetalleFut(tipo, 6);
        EXPECT_EQ(filas("SELECT NumDiv, SerieDiv, Fecha FROM DIV_GLOBAL ORDER BY NumDiv"),
                  (QStringList{"7|A|15/1/2021", "9|C|1/12/2021"}));
        // Month 1 is brought back with month 0's factor (2); month 12 with month 11's (1). M_Total as is.
        EXPECT_EQ(filas("SELECT NumDiv, RUT, M_Total, M_Afecto, M_Exento, M_NoRenta, Incremento_A, Incremento_E, "
                        "Credito_1a_A, Credito_1a_E, Credito_1a, Credito_21 FROM Div_detalle ORDER BY NumDiv"),
                  (QStringList{"7|12.345.678-5|900|300|100|20|10|5|30|15|45|6", "9|12.345.678-5|10|10|0|0|0|0|0|0|0|0"}));
        EXPECT_EQ(filas("SELECT RUT, RegAcc, CantAcc, MonInver, Accional31 FROM art_57"),
                  QStringList{"33.333.333-3|R1        |5|100|10"});
        EXPECT_EQ(filas("SELECT Rut, Nombre FROM Cliente ORDER BY Rut"),
                  (QStringList{"12.345.678-5|Accionista Uno", "33.333.333-3|Tenedor"}));
        // One certificate row per RUT: 12.345.678-5 has two dividends and appears once.
        EXPECT_EQ(filas("SELECT Rut, Numero FROM DIVIDE_CERT ORDER BY Rut"),
                  (QStringList{"12.345.678-5|0", "33.333.333-3|0"}));
        for (int n : {55, 56, 57, 58}) EXPECT_EQ(CatalogoDbf.AreaTabla[size_t(n)], -1) << n << " closed";
    }
}

TEST_F(Fut, ReinvestmentCertificates) {
    // Rows that agree in investor and in both months and years form one certificate. The cases
    // change cMes_Abs to start a new group and cTipo to take a row out.
    const QVariantMap grupo = {{"cTipo", "SI"},      {"cRut_I", "12.345.678-5"}, {"cMes_Ori", "03"},
                               {"cMes_Abs", "09"},   {"cAnio_Ori", "2020"},      {"cAnio_Abs", "2021"}};
    registros("FutReinv",
              {// Group 1 in two rows: affected 200 (a = 63), I 50 -> all 50 to the affected part; credit b = 60.
               con(grupo, {{"nNroAccion", 3}, {"nMonAfecto", 150}, {"nMonInc1a", 50}, {"nMonCre1a", 100},
                           {"nMonCre21", 4}}),
               con(grupo, {{"nNroAccion", 2}, {"nMonAfecto", 50}, {"nMonExento", 100}, {"nMonExceso", 7}}),
               // Group 2: same investor, another month; the increment goes first to the affected part.
               con(grupo, {{"cMes_Abs", "10"}, {"nMonAfecto", 100}, {"nMonExento", 1000}, {"nMonInc1a", 40},
                           {"nMonCre1a", 10}}),
               // Group 3: nothing paid, no certificate.
               con(grupo, {{"cMes_Abs", "11"}, {"nNroAccion", 9}}),
               // Not a reinvestment.
               con(grupo, {{"cTipo", "NO"}, {"nMonAfecto", 999}})});
    QString tipo;
    transfer::TraspasaDetalleFut(tipo, 3);
    // Group 1 adds its rows: 3 + 2 = 5 shares and a price of 200 + 100 + 7 = 307. Its credit of
    // 100 is cut to 60 + 24 = 84. In group 2 the affected part can take 32 of the increment of 40
    // and the exempt part gets the other 8, while the credit of 10 fits wholly in the affected
    // part. Both dates are set to the first of their month.
    EXPECT_EQ(filas("SELECT RUT, Mes, Fecha, Fecha_A, DESTINO_R, Acciones, Precio, Precio_A, Precio_E, Exceso, "
                    "Incremento_A, Incremento_E, Incremento, Credito_1a_A, Credito_1a_E, Credito_1a, Credito_21 "
                    "FROM F1822 ORDER BY Mes"),
              (QStringList{"12.345.678-5|9|01/09/2021|01/03/2020| |5|307|200|100|7|50|0|50|60|24|84|4",
                           "12.345.678-5|10|01/10/2021|01/03/2020| |0|1100|100|1000|0|32|8|40|10|0|10|0"}));
    // Two certificates are stored for the investor, but the summary has a single row for the RUT.
    EXPECT_EQ(filas("SELECT Rut, Numero FROM F1822_CERT"), QStringList{"12.345.678-5|2"});
    // The name is a fixed text: the reinvestment rows written here hold a RUT and no name.
    EXPECT_EQ(filas("SELECT Rut, Nombre FROM Cliente"), QStringList{"12.345.678-5|Nombre Inversionista"});
    EXPECT_EQ(CatalogoDbf.AreaTabla[52], -1);
}

TEST_F(Fut, ReinvestmentsNeedTheUpdatedDatabase) {
    // The missing F1822_CERT stands for a database that has not been updated. The marker in F1822
    // shows that the check comes before anything is deleted.
    transfer::gConexionCert->conexion().execute(QStringLiteral("DROP TABLE F1822_CERT"));
    transfer::gConexionCert->conexion().execute(QStringLiteral("INSERT INTO F1822 (RUT) VALUES ('kept')"));
    fx.services.expectMessage(platform::vbOK, QStringLiteral("Se debe actualizar datos antes de realizar traspasos"));
    QString tipo;
    // Unlike the errors above, this one is not thrown: the loader returns normally and leaves its
    // reason in gDescErrorTraspaso, which a caller has to look at to know that nothing was
    // transferred.
    transfer::TraspasaDetalleFut(tipo, 3);
    EXPECT_TRUE(transfer::gDescErrorTraspaso.startsWith(QStringLiteral("Se debe actualizar datos")));
    EXPECT_EQ(filas("SELECT RUT FROM F1822"), QStringList{"kept"});
}

// Through the driver: the last page says what stopped the transfer, and the certificates database keeps
// the partners' withdrawals it had.
TEST_F(Fut, ThePartnersDetailThroughTheDriverSaysWhatStoppedIt) {
    const QString fut =
        certificadosDelDriver({QStringLiteral("INSERT INTO Retiros (RUT, MES, M_TOTAL) VALUES ('11.111.111-1', 5, 700)")});
    testsupport::registrosFut(fut, "RetEfeDD",
                              {{{"NumSocio", "1"}, {"Mes", "03"}, {"Dia", "15"}, {"MontoHis", 1000}}});
    // Asterisks are what dBase writes when a number doesn't fit its field. The text reaches the
    // last page unchanged, after the general message and without the error number that the loader
    // tests see in front.
    testsupport::campoCrudoFut(fut, "RetEfeDD", 1, "MontoHis", "***************");
    EXPECT_EQ(retirosPorElDriver(),
              QStringLiteral("Ha ocurrido algún error y no pudo hacerse el traspaso correctamente. Intentelo "
                             "nuevamente.\r\n\r\nEl campo MontoHis del registro 1 de RetEfeDD.dbf de QN-FUT "
                             "contiene un valor no numérico: ***************"));
    // Read from the file itself, because gConexionCert belongs to the driver during a transfer.
    // The earlier row of another partner must still be there, with its 700.
    EXPECT_EQ(testsupport::rowsSql(fx.env.root() + QStringLiteral("/RUTS/12345678/CerA2022.mdb"),
                                   QStringLiteral("SELECT RUT, MES, M_TOTAL FROM Retiros")),
              QStringList{"11.111.111-1|5|700"});
}

TEST_F(Fut, ThePartnersDetailThroughTheDriver) {
    // No earlier withdrawals are inserted, so the row found afterwards can come from this transfer
    // alone.
    const QString fut = certificadosDelDriver();
    testsupport::registrosFut(fut, "RetEfeDD", {{{"NumSocio", "1"}, {"Mes", "03"}, {"Dia", "15"}, {"MontoHis", 1000}}});
    EXPECT_EQ(retirosPorElDriver(), QStringLiteral("El traspaso terminó exitosamente.\r\n\r\nCompare la situación tributaria de los "
                                      "Retiros y Gastos Rechazados en FUT con la impresión de los Certificados de "
                                      "Retiros y Gastos."));
    platform::db::Connection cer;
    ASSERT_TRUE(cer.open(fx.env.root() + QStringLiteral("/RUTS/12345678/CerA2022.mdb")));
    // The register row has a total of 1000 and no absorbed part, so the full 1000 is expected as
    // excess, the same result as when the loader is called directly.
    auto rs = cer.query(QStringLiteral("SELECT RUT, MES, M_TOTAL, M_EXCESO FROM Retiros"));
    ASSERT_TRUE(rs.isOpen() && !rs.eof());
    EXPECT_EQ(rs.field(0).toString() + '|' + rs.field(1).toString() + '|' + rs.field(2).toString() + '|' +
                  rs.field(3).toString(),
              QStringLiteral("12.345.678-5|3|1000|1000"));
    // An area of -1 means the table is closed. The partners' loader is called directly in other
    // tests, which close the tables themselves; here that is left to the driver.
    for (int n : {4, 5, 6, 70}) EXPECT_EQ(CatalogoDbf.AreaTabla[size_t(n)], -1) << n << " closed by the driver";
}

}  // namespace
