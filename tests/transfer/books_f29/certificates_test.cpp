// The books database into the certificates product: payees, numbers and rows of the fee (kind 1) and
// wage (kind 0) certificates, each kind replaced as a whole.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <limits>

#include "MeridalTest.h"
#include "common/Gl32.h"
#include "platform/basic/Basic.h"
#include "support/CertificadosFixture.h"
#include "support/TraspasoFixture.h"
#include "support/ValoresNoValidos.h"
#include "transfer/books_f29/ModTraTlv.h"
#include "transfer/certificates/ApiCERDbc.h"
#include "transfer/certificates/OrigenCertificados.h"

namespace {

using R = testsupport::RetencionTlv;
using W = testsupport::RemuneracionTlv;

const QString kAvisoParticipaciones = QStringLiteral("Verifique en QN-Certificados si el(los) monto(s) por concepto de "
                                                     "'Participaciones'");
const QString kAvisoZona = QStringLiteral("Recuerde que debe habilitar la utilización de la Asignación de Zona");

// An amount column of the books: the detail that transfers it and its table.
struct CampoMonto {
    const char* nombre;
    int detalle;
    const char* tabla;
    const char* columna;
};

// The fee's two amounts and a taxable wage, which every rule on the books' amounts is tried on, then
// `otra`, the column of the rule's own concern.
std::vector<CampoMonto> camposMonto(const CampoMonto& otra) {
    return {{"a fee", 5, "Retenciones", "ndBruto"},
            {"a fee's tax", 5, "Retenciones", "ndImpto"},
            {"a taxable wage", 4, "Remuneraciones", "ndTotalHaberTrib"},
            otra};
}

class LibrosACertificados : public testsupport::MeridalTest {
protected:
    void SetUp() override {
        MeridalTest::SetUp();
        gUfMensual.fill(30000);  // the year's UF, which caps the health contributions
        testsupport::copiaEnBlancoCertificados(fx.env);
        ASSERT_TRUE(transfer::AbrirBaseCertificados());
    }
    void TearDown() override {
        transfer::CerrarBaseCertificados();
        MeridalTest::TearDown();
    }
    QString destino() const { return testsupport::rutaCertificados(fx.env, QStringLiteral("12345678")); }
    QStringList filasCert(const char* sql) const { return testsupport::rowsSql(destino(), QString::fromLatin1(sql)); }
    // A fee and a wage of another payee, there before the transfer: a kind that stops keeps its row.
    void certificadosPrevios() const {
        testsupport::execSql(destino(), "INSERT INTO Honorario (Rut, Mes, Tipo, Bruto, IMPTO) VALUES ('99.999.999-9', 1, 1, 1, 1)");
        testsupport::execSql(destino(), "INSERT INTO SUELDO (Rut, Mes, Bruto) VALUES ('99.999.999-9', 1, 1)");
    }
    // The payees and months of both kinds' rows, each named by its table: kPrevios while neither kind
    // was replaced since certificadosPrevios.
    QStringList filasDeAmbos() const {
        QStringList out;
        for (const char* tabla : {"Honorario", "SUELDO"})
            for (const QString& f : filasCert(qPrintable(QStringLiteral("SELECT Rut, Mes FROM %1").arg(tabla))))
                out << QLatin1String(tabla) + u' ' + f;
        return out;
    }
    static inline const QStringList kPrevios = {"Honorario 99.999.999-9|1", "SUELDO 99.999.999-9|1"};
    // Every row of a table with its place and each value quoted (its type shows), the first column `etiqueta`.
    QStringList filasCompletas(const QString& tabla, const QString& etiqueta) const {
        QStringList valores;
        for (const QString& c : filasCert(qPrintable(QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(tabla))))
            valores << QStringLiteral("quote(\"%1\")").arg(c);
        return filasCert(qPrintable(
            QStringLiteral("SELECT '%1', rowid, %2 FROM %3 ORDER BY rowid").arg(etiqueta, valores.join(u','), tabla)));
    }
    // Every row of the certificates' tables the books transfer writes, as filasCompletas gives them, each
    // table's label prefixed; with the parameters' table too where a case writes there.
    QStringList filasEscritas(bool conParametros = true, const QString& prefijo = {}) const {
        QStringList tablas = {"Cliente", "Honorario", "HonoPart_cert", "Sueldo", "Sueldo_cert"};
        if (conParametros) tablas << QStringLiteral("parametros");
        QStringList filas;
        for (const QString& t : tablas) filas << filasCompletas(t, prefijo + t);
        return filas;
    }
    QStringList avisos() const {
        QStringList out;
        for (const auto& m : fx.services.messages()) out << m.text.left(60);
        return out;
    }
};

TEST_F(LibrosACertificados, ParticipationsTakeTheirKindFromTheTenPerCentRule) {
    struct Case {
        const char* nombre;
        double bruto, impto;
        int tipo;
        bool aviso;
    } cases[] = {
        {"exactly 10 %", 1000000, 100000, 2, false},
        {"one peso above", 1000000, 100001, 3, true},
        {"one peso below", 1000000, 99999, 2, true},
        {"10 % rounded half up", 1234567, 123457, 2, false},
    };
    fx.services.answerAllMessages(platform::vbOK);
    transfer::gContribEsSociedad = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        fx.services.clearRecord();
        ASSERT_TRUE(testsupport::escribirTlv(fx.env, {{{"111111111", "Socio Uno"}}, {R{"111111111", 4, 4, c.bruto, c.impto, {}}}, {}}));
        transfer::TraspasaTlvACertificados(5);
        EXPECT_EQ(filasCert("SELECT Rut, Mes, Tipo, CAST(Bruto AS INTEGER), CAST(IMPTO AS INTEGER) FROM Honorario"),
                  QStringList{QStringLiteral("11.111.111-1|4|%1|%2|%3").arg(c.tipo).arg(c.bruto, 0, 'f', 0).arg(c.impto, 0, 'f', 0)});
        EXPECT_EQ(avisos(), c.aviso ? QStringList{kAvisoParticipaciones.left(60)} : QStringList{});
    }
}

TEST_F(LibrosACertificados, FeesOfAPersonAndOfACompany) {
    testsupport::BaseTlv b;
    b.personas = {{"111111111", "  Ana Pérez  "}, {"222222222", "Beto Soto"}, {"TTTTTTTTT", "Marca"}};
    b.retenciones = {R{"222222222", 3, 1, 5000, 500, " AB "}, R{"111111111", 2, 1, 1000, 100, {}},
                     R{"111111111", 1, 2, 2000, 200, "P"},   R{"333333333", 5, 1, 700, 70, {}},
                     R{"444444444", 6, 1, 900, 0, {}},       R{"TTTTTTTTT", 1, 1, 10, 1, {}}};
    b.personas << std::pair<QString, QString>{"444444444", "Sin Retención"};
    ASSERT_TRUE(testsupport::escribirTlv(fx.env, b));
    // An older transfer's rows and numbers go; the clients stay.
    testsupport::execSql(destino(), "INSERT INTO Honorario (Rut, Mes, Tipo, Bruto, IMPTO) VALUES ('99.999.999-9', 1, 1, 1, 1)");
    testsupport::execSql(destino(), "INSERT INTO HonoPart_cert (Rut, Numero, Historia) VALUES ('99.999.999-9', 7, 7)");
    testsupport::execSql(destino(), "INSERT INTO Cliente (Rut, Nombre, Contribuyente) VALUES ('22.222.222-2', 'Viejo', 'X')");
    struct Case {
        const char* nombre;
        bool sociedad;
        QStringList honorarios, numeros;
    } cases[] = {
        // The RUT absent from the people gets its rows but no client and no number; a fee without tax
        // gets its client and number but no row.
        {"a person: fees of kind 1 only", false,
         {"11.111.111-1|2|1|1000|100|      ", "22.222.222-2|3|1|5000|500|AB    ", "33.333.333-3|5|1|700|70|      "},
         {"11.111.111-1|1|1", "22.222.222-2|2|2", "44.444.444-4|3|3"}},
        {"a company: participations too", true,
         {"11.111.111-1|1|2|2000|200|P     ", "11.111.111-1|2|1|1000|100|      ", "22.222.222-2|3|1|5000|500|AB    ",
          "33.333.333-3|5|1|700|70|      "},
         {"11.111.111-1|1|1", "22.222.222-2|2|2", "44.444.444-4|3|3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        transfer::gContribEsSociedad = c.sociedad;
        transfer::TraspasaTlvACertificados(5);
        EXPECT_EQ(filasCert("SELECT Rut, Mes, Tipo, Bruto, IMPTO, DATO_USUARIO FROM Honorario ORDER BY Rut, Mes"),
                  c.honorarios);
        EXPECT_EQ(filasCert("SELECT Rut, Numero, Historia FROM HonoPart_cert ORDER BY Rut"), c.numeros);
        EXPECT_EQ(filasCert("SELECT Rut, Nombre, Contribuyente FROM Cliente ORDER BY Rut"),
                  (QStringList{"11.111.111-1|Ana Pérez| ", "22.222.222-2|Beto Soto|X", "44.444.444-4|Sin Retención| "}));
        EXPECT_EQ(transfer::tlv_detail::conexionTlv(), nullptr) << "the books database is closed at the end";
    }
    EXPECT_TRUE(fx.services.messages().empty());
}

// A client there before is written only where the transfer would change it: its name as the books give
// it, cut to the column's 60 characters, of the same kind. What was there and was not written is seen by
// a trigger of the test's own.
TEST_F(LibrosACertificados, AClientThereBeforeIsWrittenOnlyWhereItsNameChanges) {
    const QString largo = QStringLiteral("Nombre de setenta caracteres para un cliente de prueba, ABCDEFGHIJKLMNO");
    ASSERT_EQ(largo.size(), 71);
    testsupport::execSql(destino(), "CREATE TABLE escritos (rut TEXT)");
    testsupport::execSql(destino(), "CREATE TRIGGER escrito AFTER UPDATE ON Cliente BEGIN INSERT INTO escritos VALUES (new.Rut); END");
    struct Case {
        const char* nombre;
        QString antes;  // null: Null there
        QString libros, despues;
        bool escrito;
    } cases[] = {
        {"the same name", "Ana", "Ana", "Ana", false},
        {"another name", "Ana", "Beto", "Beto", true},
        {"the same letters of another case", "ANA", "Ana", "Ana", true},
        {"blanks the books' name loses", "Ana ", "Ana", "Ana", true},
        {"Null there", QString(), "Ana", "Ana", true},
        {"a name beyond the width, there cut", largo.left(60), largo, largo.left(60), false},
        {"a name beyond the width, there whole", largo, largo, largo.left(60), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        testsupport::execSql(destino(), "DELETE FROM Cliente");
        testsupport::execSql(destino(), "DELETE FROM escritos");
        testsupport::execSql(destino(), "INSERT INTO Cliente (Rut, Nombre, Contribuyente) VALUES ('11.111.111-1', ?, 'X')",
                             {c.antes.isNull() ? QVariant() : QVariant(c.antes)});
        ASSERT_TRUE(testsupport::escribirTlv(fx.env, {{{"111111111", c.libros}}, {R{"111111111", 4, 1, 1000, 100, {}}}, {}}));
        transfer::TraspasaTlvACertificados(5);
        EXPECT_EQ(filasCert("SELECT Rut, Nombre, Contribuyente FROM Cliente"),
                  QStringList{QStringLiteral("11.111.111-1|%1|X").arg(c.despues)});
        EXPECT_EQ(filasCert("SELECT rut FROM escritos"), c.escrito ? QStringList{"11.111.111-1"} : QStringList{});
    }
}

TEST_F(LibrosACertificados, WagesAddUpPerEmployeeAndMonth) {
    testsupport::BaseTlv b;
    b.personas = {{"111111111", "Ana"}, {"222222222", "Beto"}};
    const std::map<QString, QVariant> montos = {
        {"ndTotalHaberTrib", 1000}, {"ndTotalHaberNoTrib", 50}, {"ndImponiblePrev", 900}, {"ndCotizSalud", 63},
        {"ndCotizPension", 100},    {"ndDepositoAPV", 10},      {"ndCotizacVol", 20},     {"ndSeguroDesPer", 6},
        {"ndImptoUnico", 30},       {"ndMayRetSolicitada", 4},  {"ndGratificacionZF", 0}, {"ndPrestamo", 8}};
    std::map<QString, QVariant> nulos = montos;
    for (const char* c : {"ndTotalHaberNoTrib", "ndDepositoAPV", "ndCotizacVol", "ndSeguroDesPer", "ndPrestamo"})
        nulos[QString::fromLatin1(c)] = QVariant();
    b.remuneraciones = {W{"111111111", 3, montos, "U1"}, W{"111111111", 3, montos, "U2"}, W{"222222222", 1, nulos, {}},
                        W{"TTTTTTTTT", 1, montos, {}}};
    ASSERT_TRUE(testsupport::escribirTlv(fx.env, b));
    testsupport::execSql(destino(), "INSERT INTO SUELDO (Rut, Mes, Bruto) VALUES ('99.999.999-9', 1, 1)");
    const QByteArray libros = testsupport::readFile(testsupport::rutaTlv(fx.env));
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        transfer::TraspasaTlvACertificados(4);
        // Two rows of one month make one; a null counts 0; the single tax is no accessory income.
        EXPECT_EQ(filasCert("SELECT Rut, Mes, Bruto, ndExNoGrav, Imponible, ndCotizSalud, ndCotizPrev, COTIZ, Impto, "
                            "IMPTOSUG, ImpAdic, Renta_Acc, Zona, ndRetencion3, DATO_USUARIO FROM SUELDO ORDER BY Rut"),
                  (QStringList{"11.111.111-1|3|2000|100|1800|126|272|398|60|60|8|0|0|16|U1    ",
                               "22.222.222-2|1|1000|0|900|63|100|163|30|30|4|0|0|0|      "}));
        EXPECT_EQ(filasCert("SELECT Rut, Numero FROM Sueldo_cert ORDER BY Rut"),
                  (QStringList{"11.111.111-1|1", "22.222.222-2|2"}));
        EXPECT_EQ(filasCert("SELECT Valor FROM parametros WHERE Nombre = 'traspaso'"), QStringList{"1"});
    }
    EXPECT_TRUE(fx.services.messages().empty()) << "no zone allowance: no notice";
    EXPECT_EQ(testsupport::readFile(testsupport::rutaTlv(fx.env)), libros) << "the books are only read";
}

// The employees are those of the payroll's rows: one client and one number for each RUT with rows (in
// the RUTs' order, numbered from 1, named as the people name it, trimmed), none for a person without
// rows nor for rows whose RUT is not among the people (which are not transferred either).
TEST_F(LibrosACertificados, TheEmployeesAreThoseOfThePayrollsRows) {
    testsupport::BaseTlv b;
    b.personas = {{"333333333", "  Carla Díaz  "},
                  {"111111111", "Ana"},
                  {"222222222", "Sin Sueldo"},
                  {"555555555", "Eva"},
                  {"TTTTTTTTT", "Marca"}};
    const std::map<QString, QVariant> montos = {{"ndTotalHaberTrib", 1000}};
    b.remuneraciones = {W{"555555555", 2, montos, {}}, W{"333333333", 7, montos, {}},
                        W{"111111111", 1, montos, {}}, W{"444444444", 1, montos, {}},
                        W{"333333333", 1, montos, {}}, W{"111111111", 1, montos, {}},
                        W{"TTTTTTTTT", 1, montos, {}}};
    ASSERT_TRUE(testsupport::escribirTlv(fx.env, b));
    testsupport::execSql(
        destino(), "INSERT INTO Cliente (Rut, Nombre, Contribuyente) VALUES ('55.555.555-5', 'Viejo', 'X')");
    transfer::TraspasaTlvACertificados(4);
    EXPECT_EQ(filasCert("SELECT Rut, Nombre, Contribuyente FROM Cliente ORDER BY rowid"),
              (QStringList{"55.555.555-5|Eva|X", "11.111.111-1|Ana| ", "33.333.333-3|Carla Díaz| "}));
    EXPECT_EQ(filasCert("SELECT Rut, Numero, Historia FROM Sueldo_cert ORDER BY rowid"),
              (QStringList{"11.111.111-1|1|1", "33.333.333-3|2|2", "55.555.555-5|3|3"}));
    EXPECT_EQ(filasCert("SELECT Rut, Mes, Bruto FROM SUELDO ORDER BY rowid"),
              (QStringList{"11.111.111-1|1|2000", "33.333.333-3|1|1000", "33.333.333-3|7|1000",
                           "55.555.555-5|2|1000"}));
}

TEST_F(LibrosACertificados, AZoneAllowanceIsRemindedOnce) {
    // The reminder follows the allowance of all the payroll's rows together, however each is stored.
    struct Case {
        const char* nombre;
        QVariant enero, febrero;
        const char* cambio;  // a change of the books after they were written
        QStringList zonas;
        bool aviso;
    } cases[] = {
        {"whole amounts", 300, 1, nullptr, {"1|300", "2|1"}, true},
        {"amounts that cancel out", 300, -300, nullptr, {"1|300", "2|-300"}, false},
        {"a fraction", 0.5, QVariant(), nullptr, {"1|0.5", "2|0"}, true},
        {"a fraction and a whole amount cancelling out", 0.5, -0.5, nullptr, {"1|0.5", "2|-0.5"}, false},
        {"no allowance at all", QVariant(), QVariant(), nullptr, {"1|0", "2|0"}, false},
        // A text the books keep as text (a regional decimal comma) counts as the books' own sum takes
        // it (1), not as the row's amount (1,5).
        {"an amount kept as text", 0, QVariant(), "UPDATE Remuneraciones SET ndGratificacionZF = '1,5' WHERE nMesWrk = 1",
         {"1|1.5", "2|0"}, true},
        {"an amount kept as text, the books' sum cancelling it", 0, -1,
         "UPDATE Remuneraciones SET ndGratificacionZF = '1,5' WHERE nMesWrk = 1", {"1|1.5", "2|-1"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        fx.services.clearRecord();
        testsupport::BaseTlv b;
        b.personas = {{"111111111", "Ana"}};
        b.remuneraciones = {W{"111111111", 1, {{"ndGratificacionZF", c.enero}}, {}},
                            W{"111111111", 2, {{"ndGratificacionZF", c.febrero}}, {}}};
        ASSERT_TRUE(testsupport::escribirTlv(fx.env, b));
        if (c.cambio) testsupport::execSql(testsupport::rutaTlv(fx.env), c.cambio);
        if (c.aviso) fx.services.expectMessage(platform::vbOK, kAvisoZona);
        transfer::TraspasaTlvACertificados(4);
        EXPECT_EQ(filasCert("SELECT Mes, Zona FROM SUELDO ORDER BY Mes"), c.zonas);
        ASSERT_EQ(fx.services.messages().size(), c.aviso ? 1u : 0u);
        if (c.aviso) {
            EXPECT_EQ(fx.services.messages()[0].icon(), platform::vbInformation);
        }
    }
}

TEST_F(LibrosACertificados, AFailingQueryLeavesTheKindAsItWas) {
    certificadosPrevios();
    testsupport::BaseTlv b;
    b.personas = {{"111111111", "Ana"}};
    b.retenciones = {R{"111111111", 2, 1, 1000, 100, {}}};
    b.remuneraciones = {W{"111111111", 1, {{"ndTotalHaberTrib", 5}}, {}}};
    ASSERT_TRUE(testsupport::escribirTlv(fx.env, b));
    // The rows cannot be read (the fees' after their payees were written): the error reaches the driver.
    testsupport::execSql(testsupport::rutaTlv(fx.env), "ALTER TABLE Retenciones RENAME COLUMN sCodDatoUsuario TO sCodigo");
    testsupport::execSql(testsupport::rutaTlv(fx.env), "ALTER TABLE Remuneraciones RENAME COLUMN ndPrestamo TO ndCuota");
    for (int detalle : {5, 4}) {
        SCOPED_TRACE(detalle);
        EXPECT_THROW(transfer::TraspasaTlvACertificados(detalle), platform::basic::RuntimeError);
        EXPECT_NE(transfer::gNumErrorTlv, 0);
    }
    EXPECT_EQ(filasDeAmbos(), kPrevios);
    EXPECT_EQ(filasCert("SELECT COUNT(*) FROM Cliente"), QStringList{"0"});
    EXPECT_EQ(filasCert("SELECT COUNT(*) FROM HonoPart_cert"), QStringList{"0"});

    // Without a books database nothing is cleared.
    transfer::CerrarBaseTlv();
    QFile::remove(testsupport::rutaTlv(fx.env));
    transfer::TraspasaTlvACertificados(5);
    EXPECT_EQ(filasDeAmbos(), kPrevios);
}

// The wizard's run of both details is one transfer: when the fees stop it, the wages done before them
// are not kept either, and the run says it failed.
TEST_F(LibrosACertificados, ARunStoppedMidwayLeavesTheCertificatesAsTheyWere) {
    certificadosPrevios();
    const char* tablas[] = {"SELECT Rut, Mes, Bruto FROM SUELDO", "SELECT Rut, Mes, Bruto FROM Honorario",
                            "SELECT Rut FROM Cliente", "SELECT Rut FROM Sueldo_cert", "SELECT Rut FROM HonoPart_cert",
                            "SELECT Nombre, Valor FROM parametros WHERE Nombre = 'traspaso'"};
    QStringList antes;
    for (const char* sql : tablas) antes << filasCert(sql).join(u';');
    ASSERT_TRUE(testsupport::escribirTlv(fx.env, {{{"111111111", "Ana"}},
                                                  {R{"111111111", 13, 1, 1000, 100, {}}},
                                                  {W{"111111111", 4, {{"ndTotalHaberTrib", 500}}, {}}}}));
    transfer::ProdDestino& d = transfer::gProdDestino();
    d = transfer::ProdDestino();
    d.ID = 2;
    d.Rut = QStringLiteral("12.345.678-5");
    d.AgregarProdOrigen(5, "QN-Meridal");
    for (short detalle : {4, 5}) d.ProdOrigenes(1).AgregarDetalle(detalle, "d", false);
    transfer::gOrigenTlvDisponible = -1;
    QString informe;
    transfer::TraspasaDestinoCertificados(informe);
    transfer::gOrigenTlvDisponible = 0;
    EXPECT_TRUE(informe.startsWith(QStringLiteral("Ha ocurrido algún error"))) << informe.toStdString();
    EXPECT_TRUE(informe.contains(QStringLiteral("nMeswrk"))) << "what stopped it is named";
    QStringList despues;
    for (const char* sql : tablas) despues << filasCert(sql).join(u';');
    EXPECT_EQ(despues, antes);
}

// The certificates file as the product keeps it, read without switching its journal mode: the rows of
// a statement, and the file's own mode (the bytes of its header that say rollback journal, 1, or
// write-ahead log, 2).
QStringList filasSinCambiarModo(const QString& ruta, const char* sql) {
    platform::db::Connection cn;
    EXPECT_TRUE(cn.open(ruta, platform::db::Connection::OpenMode::KeepJournal)) << cn.errorDescription().toStdString();
    platform::db::Recordset rs = cn.query(QString::fromLatin1(sql));
    EXPECT_TRUE(rs.isOpen()) << sql << ": " << cn.errorDescription().toStdString();
    QStringList out;
    for (; rs.isOpen() && !rs.eof(); rs.moveNext()) {
        QStringList f;
        for (int i = 0; i < rs.fieldCount(); ++i) f << rs.field(i).toString();
        out << f.join(u'|');
    }
    return out;
}
int modoDelArchivo(const QString& ruta) {
    const QByteArray cabecera = testsupport::readFile(ruta).left(20);
    return cabecera.size() == 20 && cabecera[18] == cabecera[19] ? int(cabecera[18]) : -1;
}

// A transfer writes the certificates file in the mode it is kept in: a file in its rollback journal
// stays in it (and any reader finds the rows committed, no journal left to roll back), one in a
// write-ahead log stays in that.
TEST_F(LibrosACertificados, TheCertificatesFileStaysInItsOwnJournalMode) {
    ASSERT_TRUE(testsupport::escribirTlv(fx.env, {{{"111111111", "Ana"}}, {}, {W{"111111111", 4, {{"ndTotalHaberTrib", 500}}, {}}}}));
    for (const bool wal : {false, true}) {
        SCOPED_TRACE(wal ? "write-ahead log" : "rollback journal");
        if (wal) {
            ASSERT_EQ(filasSinCambiarModo(destino(), "PRAGMA journal_mode=WAL"), QStringList{QStringLiteral("wal")});
        }
        for (int vez = 0; vez < 2; ++vez) {
            transfer::TransaccionCert t(*transfer::gConexionCert);
            transfer::TraspasaTlvACertificados(4);
            t.commit();
        }
        EXPECT_EQ(modoDelArchivo(destino()), wal ? 2 : 1);
        EXPECT_EQ(filasSinCambiarModo(destino(), "PRAGMA journal_mode"), QStringList{wal ? QStringLiteral("wal") : QStringLiteral("delete")});
        EXPECT_EQ(filasSinCambiarModo(destino(), "SELECT Rut, Mes, CAST(Bruto AS INTEGER) FROM Sueldo"),
                  QStringList{QStringLiteral("11.111.111-1|4|500")});
    }
}

// A transfer whose process dies while it writes (here once some of its pages reached the file, a small
// cache making them go there before the commit) leaves the certificates as the transfer before it left
// them: the next reader rolls the file back from the transfer's journal.
TEST_F(LibrosACertificados, AWriterThatDiesMidwayLeavesTheCertificatesAsTheLastTransferLeftThem) {
    testsupport::BaseTlv libros{{{"111111111", "Ana"}}, {R{"111111111", 4, 1, 1000, 100, {}}},
                                {W{"111111111", 4, {{"ndTotalHaberTrib", 500}}, {}}}};
    ASSERT_TRUE(testsupport::escribirTlv(fx.env, libros));
    // A transfer of both kinds as the wizard's run makes it, committed or ended by the process dying.
    const auto transferir = [](bool confirmar) {
        transfer::TransaccionCert t(*transfer::gConexionCert);
        transfer::TraspasaTlvACertificados(4);
        transfer::TraspasaTlvACertificados(5);
        if (!confirmar) ::_exit(0);  // dies before its commit, the journal and part of the file written
        t.commit();
    };
    transferir(true);
    const char* tablas[] = {"SELECT Rut, Mes, CAST(Bruto AS INTEGER) FROM Sueldo",
                            "SELECT Rut, Mes, CAST(Bruto AS INTEGER) FROM Honorario", "SELECT Rut, Nombre FROM Cliente",
                            "SELECT Rut, Numero FROM Sueldo_cert", "SELECT Rut, Numero FROM HonoPart_cert"};
    QStringList antes;
    for (const char* sql : tablas) antes << filasSinCambiarModo(destino(), sql).join(u';');
    ASSERT_EQ(antes[0], QStringLiteral("11.111.111-1|4|500"));
    const QByteArray archivoAntes = testsupport::readFile(destino());
    for (int i = 0; i < 3000; ++i) {
        const QString rut = QString::number(20000000 + i) + QLatin1Char('1');
        libros.personas << std::pair{rut, QStringLiteral("Persona %1").arg(i)};
        libros.retenciones << R{rut, 1 + i % 12, 1, 100000.0 + i, 10000.0 + i, {}};
        libros.remuneraciones << W{rut, 1 + i % 12, {{"ndTotalHaberTrib", 900000 + i}}, {}};
    }
    ASSERT_TRUE(testsupport::escribirTlv(fx.env, libros));
    const pid_t pid = ::fork();
    if (pid == 0) {
        transfer::gConexionCert->conexion().execute(QStringLiteral("PRAGMA cache_size=5"));
        testsupport::errorTraspaso([&] { transferir(false); });
        ::_exit(3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "3: the transfer in the child did not run";
    ASSERT_NE(testsupport::readFile(destino()), archivoAntes) << "no page of the dying transfer reached the file";
    EXPECT_TRUE(testsupport::readFile(destino() + QStringLiteral("-journal")).startsWith(QByteArray::fromHex("d9d505f920a163d7")))
        << "the journal is there to roll back";
    QStringList despues;
    for (const char* sql : tablas) despues << filasSinCambiarModo(destino(), sql).join(u';');
    EXPECT_EQ(despues, antes);
    EXPECT_EQ(filasSinCambiarModo(destino(), "PRAGMA integrity_check"), QStringList{QStringLiteral("ok")});
    EXPECT_EQ(modoDelArchivo(destino()), 1);
}

// Every row of the wage and fee certificates, each value with its kind, in the order of their rowids.
QStringList certificadosConTipos(const QString& ruta) {
    platform::db::Connection cn;
    EXPECT_TRUE(cn.open(ruta, platform::db::Connection::OpenMode::KeepJournal));
    QStringList out;
    for (const char* tabla : {"Sueldo", "Honorario"}) {
        platform::db::Recordset rs = cn.query(QStringLiteral("SELECT rowid, * FROM %1 ORDER BY rowid").arg(QLatin1String(tabla)));
        for (; rs.isOpen() && !rs.eof(); rs.moveNext()) {
            QStringList f{QLatin1String(tabla)};
            for (int i = 0; i < rs.fieldCount(); ++i)
                f << QStringLiteral("%1:%2").arg(QLatin1String(rs.field(i).typeName() ? rs.field(i).typeName() : "null"),
                                                 rs.field(i).toString());
            out << f.join(u'|');
        }
    }
    return out;
}

// The certificates' rows are written alike whether they wait for their statement in memory or go through
// the table's writer (which a table of the file by the name the rows in memory are read under makes the
// transfer take): the same rows, values, kinds and order, texts beyond the basic alphabet, texts cut to a
// column narrower than the certificates' own, thousands of rows; and a text the writer would refuse for
// a numeric column is refused alike.
TEST_F(LibrosACertificados, RowsWaitingInMemoryAreWrittenAsTheTablesWriterWritesThem) {
    testsupport::BaseTlv libros;
    const QVariant datos[] = {QVariant(), QStringLiteral("A1"), QStringLiteral("Ñuñoa"), QStringLiteral("x\U0001D11Ey"),
                              QStringLiteral("demasiado largo")};
    for (int i = 0; i < 4200; ++i) {
        const QString rut = QString::number(20000000 + i / 7) + QLatin1Char('1');
        if (i % 7 == 0) libros.personas << std::pair{rut, QStringLiteral("Persona %1").arg(i)};
        libros.retenciones << R{rut, 1 + i % 7, 1, 100000.5 + i, i % 11 ? QVariant(10000.25 + i) : QVariant(0), datos[i % 5]};
        if (i < 600) libros.remuneraciones << W{rut, 1 + i % 7, {{"ndTotalHaberTrib", 900000.75 + i}, {"ndCotizSalud", 5000 + i}}, datos[(i + 1) % 5]};
    }
    ASSERT_TRUE(testsupport::escribirTlv(fx.env, libros));
    struct Caso {
        const char* nombre;
        QStringList esquema;
        bool rechazado;
    } casos[] = {
        {"the certificates' own columns", {}, false},
        {"a narrower payee column",
         {QStringLiteral("DROP TABLE Honorario"),
          QStringLiteral("CREATE TABLE Honorario (Rut TEXT(10), Mes INTEGER, Tipo INTEGER, Bruto DOUBLE, IMPTO DOUBLE, "
                         "DATO_USUARIO TEXT(4), ndRetencion3 DOUBLE)")},
         false},
        {"a numeric user code column",
         {QStringLiteral("DROP TABLE Honorario"),
          QStringLiteral("CREATE TABLE Honorario (Rut TEXT(12), Mes INTEGER, Tipo INTEGER, Bruto DOUBLE, IMPTO DOUBLE, "
                         "DATO_USUARIO NUMERIC, ndRetencion3 DOUBLE)")},
         true},
    };
    const auto transferir = [&](const QStringList& esquema, bool escritor) {
        transfer::CerrarBaseCertificados();
        QFile::remove(destino());
        QFile::remove(fx.env.root() + QStringLiteral("/New/CerA2022.mdb"));
        testsupport::copiaEnBlancoCertificados(fx.env, escritor ? esquema + QStringList{QStringLiteral("CREATE TABLE qnf22_filas_en_memoria (c0)")} : esquema);
        EXPECT_TRUE(transfer::AbrirBaseCertificados());
        const QString error = testsupport::errorTraspaso([] {
            transfer::TransaccionCert t(*transfer::gConexionCert);
            transfer::TraspasaTlvACertificados(4);
            transfer::TraspasaTlvACertificados(5);
            t.commit();
        });
        return QStringList{error} + certificadosConTipos(destino());
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QStringList enMemoria = transferir(c.esquema, false), escritor = transferir(c.esquema, true);
        EXPECT_EQ(enMemoria.size(), escritor.size()) << enMemoria.last().toStdString();
        EXPECT_EQ(enMemoria, escritor);
        if (c.rechazado) {
            EXPECT_TRUE(enMemoria.first().contains(QStringLiteral("no es un número válido"))) << enMemoria.first().toStdString();
        } else {
            EXPECT_EQ(enMemoria.size(), 1 + 600 + 4200 - 4200 / 11 - 1) << enMemoria.first().toStdString();
        }
    }
}

// An amount of the books that is no amount (infinite, of 30 digits, a word) is not taken: the transfer
// stops naming the row and the column, and the kind keeps the certificates it had. So does a payroll
// row of a month whose UF the parameters lack, since its health contribution cannot be capped.
TEST_F(LibrosACertificados, AnAmountThatCannotBeTakenStopsTheKindNamingItsRow) {
    const double inf = std::numeric_limits<double>::infinity();
    const QString fila =
        QStringLiteral(" de la fila 1 de %1 del RUT 11.111.111-1, mes %2, de la base de libros de QN-Meridal");
    struct Case {
        const char* nombre;
        int detalle;
        QList<R> retenciones;
        QList<W> remuneraciones;
        int mesSinUf;        // 0: every month has its UF
        const char* cambio;  // a statement run on the books once written (nullptr: none)
        QString error;
    } cases[] = {
        {"an infinite fee",
         5,
         {R{"111111111", 4, 1, inf, 100, {}}},
         {},
         0,
         nullptr,
         "13 El campo ndBruto" + fila.arg("Retenciones").arg(4) + " contiene un valor no numérico: inf"},
        {"a tax of 30 digits",
         5,
         {R{"111111111", 4, 1, 1000, 123456789012345678901234567890.0, {}}},
         {},
         0,
         nullptr,
         "13 El campo ndImpto" + fila.arg("Retenciones").arg(4) +
             " contiene un monto de más de 15 dígitos: 1.2345678901234568e+29"},
        {"a word for a fee",
         5,
         {R{"111111111", 4, 1, 1000, 100, {}}},
         {},
         0,
         "UPDATE Retenciones SET ndBruto = 'mucho'",
         "13 El campo ndBruto" + fila.arg("Retenciones").arg(4) + " contiene un valor no numérico: mucho"},
        {"an infinite health contribution",
         4,
         {},
         {W{"111111111", 3, {{"ndCotizSalud", inf}}, {}}},
         0,
         nullptr,
         "13 El campo ndCotizSalud" + fila.arg("Remuneraciones").arg(3) +
             " contiene un valor no numérico: inf"},
        {"a month without its UF",
         4,
         {},
         {W{"111111111", 3, {{"ndCotizSalud", 500000}}, {}}},
         3,
         nullptr,
         "-1 Falta el valor de la UF de marzo de 2021 en los parámetros. Sin ella no se puede topar en 4,2 UF la "
         "cotización de salud del certificado de sueldo de 11.111.111-1, mes 3."},
    };
    certificadosPrevios();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        gUfMensual.fill(30000);
        if (c.mesSinUf) gUfMensual[size_t(c.mesSinUf - 1)] = 0;
        ASSERT_TRUE(
            testsupport::escribirTlv(fx.env, {{{"111111111", "Ana"}}, c.retenciones, c.remuneraciones}));
        if (c.cambio) testsupport::execSql(testsupport::rutaTlv(fx.env), c.cambio);
        EXPECT_EQ(testsupport::errorTraspaso([&] { transfer::TraspasaTlvACertificados(c.detalle); }),
                  c.error);
        EXPECT_EQ(filasDeAmbos(), kPrevios);
        transfer::CerrarBaseTlv();
    }
}

// The fees and the payroll refuse alike every value that is no amount, each naming the books' own
// column, and leave the certificates as they were; a regional decimal text is an amount. The payroll
// is summed per employee and month after the check, not by the database, which takes a word for 0.
TEST_F(LibrosACertificados, FeesAndWagesRefuseTheSameValuesThatAreNoAmounts) {
    const QString fila = QStringLiteral(
        " de la fila 1 de %1 del RUT 11.111.111-1, mes 4, de la base de libros de QN-Meridal contiene ");
    const std::vector<CampoMonto> cases = camposMonto({"a loan withholding", 4, "Remuneraciones", "ndPrestamo"});
    std::vector<testsupport::ValorNoValido> valores = testsupport::montosNoValidos();
    valores.push_back({"'1,5'", nullptr});  // the regional decimal comma: an amount
    for (const CampoMonto& c : cases) {
        SCOPED_TRACE(c.nombre);
        for (const testsupport::ValorNoValido& v : valores) {
            SCOPED_TRACE(v.literal);
            for (const char* sql : {"DELETE FROM Honorario", "DELETE FROM SUELDO"}) testsupport::execSql(destino(), sql);
            certificadosPrevios();
            // Two rows of the month, so that the payroll's would be summed.
            ASSERT_TRUE(testsupport::escribirTlv(fx.env, {{{"111111111", "Ana"}},
                                                          {R{"111111111", 4, 1, 1000, 100, {}}},
                                                          {W{"111111111", 4, {{"ndTotalHaberTrib", 500}}, {}},
                                                           W{"111111111", 4, {{"ndImptoUnico", 9}}, {}}}}));
            testsupport::execSql(
                testsupport::rutaTlv(fx.env),
                QStringLiteral("UPDATE %1 SET %2 = %3 WHERE nId = 1")
                    .arg(QLatin1String(c.tabla), QLatin1String(c.columna), QLatin1String(v.literal)));
            const QString error =
                testsupport::errorTraspaso([&] { transfer::TraspasaTlvACertificados(c.detalle); });
            transfer::CerrarBaseTlv();
            if (!v.motivo) {
                EXPECT_EQ(error, "no error");
                continue;
            }
            EXPECT_EQ(error, QStringLiteral("13 El campo %1").arg(c.columna) + fila.arg(c.tabla) +
                                 QString::fromUtf8(v.motivo));
            EXPECT_EQ(filasDeAmbos(), kPrevios);
        }
    }
}

// An amount the books keep as a regional text among numbers is read by the regional reading wherever its
// row stands: the payees, the certificates (their places, values and types) and the notices are those
// of the same books holding the number.
TEST_F(LibrosACertificados, AnAmountKeptAsTextWritesWhatItsNumberWrites) {
    const std::vector<CampoMonto> cases = camposMonto({"a zone allowance", 4, "Remuneraciones", "ndGratificacionZF"});
    // Three payees with three months each, two payroll rows a month; the value is changed in the middle
    // payee's second month, after rows already read.
    testsupport::BaseTlv b;
    for (const char* rut : {"111111111", "222222222", "333333333"}) {
        b.personas << std::pair{QString::fromLatin1(rut), QStringLiteral("Persona ") + QLatin1String(rut).left(1)};
        for (int m = 3; m <= 5; ++m) {
            b.retenciones << R{QString::fromLatin1(rut), m, m == 4 ? 2 : 1, 10000.0 * m, 1000.0 * m, {}};
            for (int k = 0; k < 2; ++k)
                b.remuneraciones << W{QString::fromLatin1(rut), m, {{"ndTotalHaberTrib", 500000.0 + k}, {"ndImptoUnico", 90.0 * m}}, QStringLiteral("U")};
        }
    }
    fx.services.answerAllMessages(platform::vbOK);
    transfer::gContribEsSociedad = true;
    const auto escritas = [&] { return filasEscritas(false); };
    for (const CampoMonto& c : cases) {
        SCOPED_TRACE(c.nombre);
        std::vector<QStringList> filas, avisos;
        for (const char* valor : {"1000.5", "'1.000,5'"}) {
            ASSERT_TRUE(testsupport::escribirTlv(fx.env, b));
            testsupport::execSql(testsupport::rutaTlv(fx.env),
                                 QStringLiteral("UPDATE %1 SET %2 = %3 WHERE sRut = '222222222' AND nMeswrk = 4")
                                     .arg(QLatin1String(c.tabla), QLatin1String(c.columna), QLatin1String(valor)));
            ASSERT_EQ(testsupport::rowsSql(testsupport::rutaTlv(fx.env),
                                           QStringLiteral("SELECT DISTINCT typeof(%2) FROM %1 WHERE nMeswrk = 4 AND sRut = '222222222'")
                                               .arg(QLatin1String(c.tabla), QLatin1String(c.columna))),
                      QStringList{valor[0] == '\'' ? "text" : "real"});
            const size_t antes = fx.services.messages().size();
            EXPECT_EQ(testsupport::errorTraspaso([&] { transfer::TraspasaTlvACertificados(c.detalle); }), "no error");
            transfer::CerrarBaseTlv();
            filas.push_back(escritas());
            QStringList dichos;
            for (size_t i = antes; i < fx.services.messages().size(); ++i) dichos << fx.services.messages()[i].text;
            avisos.push_back(dichos);
        }
        EXPECT_EQ(filas[1], filas[0]);
        EXPECT_EQ(avisos[1], avisos[0]);
        EXPECT_GT(filas[0].size(), 6);
    }
}

// A row the certificates database refuses (here a second fee of one payee and month against a unique
// index of the product's file) stops the kind with the database's error, even when a later row of the
// books holds a value that is no amount: the rows are refused in the order they are read.
TEST_F(LibrosACertificados, ARowTheDatabaseRefusesStopsTheKindBeforeALaterRowIsRefused) {
    const double inf = std::numeric_limits<double>::infinity();
    testsupport::execSql(destino(), "CREATE UNIQUE INDEX HonorarioMes ON Honorario (Rut, Mes)");
    testsupport::execSql(destino(), "CREATE UNIQUE INDEX SueldoMes ON SUELDO (Rut, Mes)");
    certificadosPrevios();
    // The books spell one RUT two ways, which the certificates write alike: their rows of one month
    // collide there.
    testsupport::BaseTlv b;
    b.personas = {{"111111111", "Ana"}, {"0111111111", "Ana otra vez"}, {"222222222", "Beto"}};
    b.retenciones = {R{"111111111", 4, 1, 1000, 100, {}}, R{"0111111111", 4, 1, 2000, 200, {}},
                     R{"222222222", 5, 1, inf, 100, {}}};
    b.remuneraciones = {W{"111111111", 4, {{"ndTotalHaberTrib", 500}}, {}},
                        W{"0111111111", 4, {{"ndTotalHaberTrib", 600}}, {}},
                        W{"222222222", 5, {{"ndTotalHaberTrib", inf}}, {}}};
    ASSERT_TRUE(testsupport::escribirTlv(fx.env, b));
    for (int detalle : {5, 4}) {
        SCOPED_TRACE(detalle);
        const QString error = testsupport::errorTraspaso([&] { transfer::TraspasaTlvACertificados(detalle); });
        EXPECT_TRUE(error.startsWith(QLatin1String("19 ")) && error.contains(QLatin1String("UNIQUE"))) << error.toStdString();
        transfer::CerrarBaseTlv();
    }
    EXPECT_EQ(filasDeAmbos(), kPrevios);
}

// A books row's month is a whole month 1 to 12, or the kind stops at that row naming it and the value
// as stored; the certificates keep what they had, rather than get a row of month 0, 13 or another.
TEST_F(LibrosACertificados, FeesAndWagesRefuseAMonthThatIsNoMonth) {
    certificadosPrevios();
    std::vector<std::pair<QByteArray, QString>> meses;
    for (const testsupport::ValorNoValido& v : testsupport::mesesNoValidos())
        meses.push_back({v.literal, QString::fromUtf8(v.motivo)});
    for (const char* fuera : {"0", "13", "-1"})
        meses.push_back({fuera, QStringLiteral("un mes inválido: ") + fuera});
    for (const auto& [detalle, tabla] : {std::pair{5, "Retenciones"}, std::pair{4, "Remuneraciones"}}) {
        SCOPED_TRACE(tabla);
        for (const auto& [literal, motivo] : meses) {
            SCOPED_TRACE(literal.constData());
            ASSERT_TRUE(
                testsupport::escribirTlv(fx.env, {{{"111111111", "Ana"}},
                                                  {R{"111111111", 4, 1, 1000, 100, {}}},
                                                  {W{"111111111", 4, {{"ndTotalHaberTrib", 500}}, {}}}}));
            testsupport::execSql(testsupport::rutaTlv(fx.env),
                                 QStringLiteral("UPDATE %1 SET nMeswrk = %2")
                                     .arg(QLatin1String(tabla), QString::fromLatin1(literal)));
            EXPECT_EQ(testsupport::errorTraspaso([&] { transfer::TraspasaTlvACertificados(detalle); }),
                      QStringLiteral(
                          "13 El campo nMeswrk de la fila 1 de %1 del RUT 11.111.111-1 de la base de libros de "
                          "QN-Meridal contiene ")
                              .arg(QLatin1String(tabla)) +
                          motivo);
            transfer::CerrarBaseTlv();
            EXPECT_EQ(filasDeAmbos(), kPrevios);
        }
    }
}

// Books of thousands of rows, a kind stopped late in its rows, when the rows before were already read,
// handed over and written, or by its rows' statement failing: the error names the row (the month, the
// column) that stopped it, and the kind's
// certificates, payees, numbers and the transfer's setting are those of the transfer before. A regional
// text as late in the rows writes what its number writes. The file numbers its certificates itself (an
// autonumber, never given twice), so that rows written and taken back would show in the numbers of the
// rows that follow them.
TEST_F(LibrosACertificados, AKindStoppedLateInThousandsOfRowsKeepsWhatTheTransferBeforeWrote) {
    for (const char* tabla : {"Honorario", "SUELDO"}) {
        const QString crear = testsupport::rowsSql(
            destino(), QStringLiteral("SELECT sql FROM sqlite_master WHERE name = '%1'").arg(QLatin1String(tabla))).value(0);
        ASSERT_TRUE(crear.contains(QLatin1Char('('))) << tabla;
        testsupport::execSql(destino(), QStringLiteral("DROP TABLE %1").arg(QLatin1String(tabla)));
        testsupport::execSql(destino(), QString(crear).replace(crear.indexOf(QLatin1Char('(')), 1,
                                                               QStringLiteral("(Id INTEGER PRIMARY KEY AUTOINCREMENT, ")));
    }
    // Each case starts from the same file.
    const auto reponer = [&](const QByteArray& archivo) {
        transfer::CerrarBaseCertificados();
        testsupport::writeFile(destino(), archivo);
        ASSERT_TRUE(transfer::AbrirBaseCertificados());
    };
    const auto rut = [](int p) { return QString::number(20000000 + p) + QLatin1Char('1'); };
    // kPagados payees with ten months each: the row of payee p and month m is the (10 p + m)-th of each
    // kind as the transfer reads them.
    constexpr int kPagados = 400;
    const auto libros = [&](int pagados, double mas) {
        testsupport::BaseTlv b;
        for (int p = 0; p < pagados; ++p) {
            b.personas << std::pair{rut(p), QStringLiteral("Persona %1").arg(p)};
            for (int m = 1; m <= 10; ++m) {
                b.retenciones << R{rut(p), m, 1, 100000.0 + p + mas, 10000.0 + m, QStringLiteral("D")};
                b.remuneraciones << W{rut(p), m, {{"ndTotalHaberTrib", 900000.0 + p + mas}, {"ndCotizSalud", 50000.0 + m}}, QStringLiteral("U")};
            }
        }
        return b;
    };
    const auto escritas = [&] { return filasEscritas(); };
    const auto transferir = [&](int detalle, const char* cambio) {
        if (cambio) testsupport::execSql(testsupport::rutaTlv(fx.env), QString::fromLatin1(cambio));
        const QString error = testsupport::errorTraspaso([&] { transfer::TraspasaTlvACertificados(detalle); });
        transfer::CerrarBaseTlv();
        return error;
    };
    // The transfer before: other books (fewer payees, other amounts), both kinds.
    certificadosPrevios();
    ASSERT_TRUE(testsupport::escribirTlv(fx.env, libros(120, 7)));
    ASSERT_EQ(transferir(4, nullptr), "no error");
    ASSERT_EQ(transferir(5, nullptr), "no error");
    const QStringList antes = escritas();
    ASSERT_GT(antes.size(), 2400);
    transfer::CerrarBaseCertificados();
    const QByteArray archivo = testsupport::readFile(destino());
    ASSERT_TRUE(transfer::AbrirBaseCertificados());

    const QString fila = QStringLiteral("de la fila %1 de %2 del RUT 20.000.350-1");
    struct Case {
        const char* nombre;
        int detalle;
        const char* cambio;
        int mesSinUf;  // 0: every month has its UF
        QString error;
    } cases[] = {
        {"a fee that is no amount", 5,
         "UPDATE Retenciones SET ndBruto = 'mucho' WHERE sRut = '200003501' AND nMeswrk = 4", 0,
         "13 El campo ndBruto " + fila.arg(3504).arg("Retenciones") +
             ", mes 4, de la base de libros de QN-Meridal contiene un valor no numérico: mucho"},
        {"a wage's month that is no month", 4,
         "UPDATE Remuneraciones SET nMeswrk = 13 WHERE sRut = '200003501' AND nMeswrk = 10", 0,
         "13 El campo nMeswrk " + fila.arg(3510).arg("Remuneraciones") +
             " de la base de libros de QN-Meridal contiene un mes inválido: 13"},
        {"a wage's month without its UF", 4,
         "UPDATE Remuneraciones SET nMeswrk = 11 WHERE sRut = '200003501' AND nMeswrk = 10", 11,
         "-1 Falta el valor de la UF de noviembre de 2021 en los parámetros. Sin ella no se puede topar en 4,2 UF "
         "la cotización de salud del certificado de sueldo de 20.000.350-1, mes 11."},
        {"fee rows that cannot be read", 5, "ALTER TABLE Retenciones RENAME COLUMN sCodDatoUsuario TO sCodigo", 0,
         "1 no such column: R.sCodDatoUsuario"},
        {"payroll rows that cannot be read", 4, "ALTER TABLE Remuneraciones RENAME COLUMN ndPrestamo TO ndCuota", 0,
         "1 no such column: R.ndPrestamo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        gUfMensual.fill(30000);
        if (c.mesSinUf) gUfMensual[size_t(c.mesSinUf - 1)] = 0;
        reponer(archivo);
        ASSERT_TRUE(testsupport::escribirTlv(fx.env, libros(kPagados, 0)));
        EXPECT_EQ(transferir(c.detalle, c.cambio), c.error);
        EXPECT_EQ(escritas(), antes);
    }
    gUfMensual.fill(30000);

    const std::pair<int, const char*> textos[] = {
        {5, "UPDATE Retenciones SET ndBruto = %1 WHERE sRut = '200003501' AND nMeswrk = 4"},
        {4, "UPDATE Remuneraciones SET ndTotalHaberTrib = %1 WHERE sRut = '200003501' AND nMeswrk = 4"}};
    for (const auto& [detalle, cambio] : textos) {
        SCOPED_TRACE(cambio);
        std::vector<QStringList> filas;
        for (const char* valor : {"1000350.5", "'1.000.350,5'"}) {
            reponer(archivo);
            ASSERT_TRUE(testsupport::escribirTlv(fx.env, libros(kPagados, 0)));
            EXPECT_EQ(transferir(detalle, qPrintable(QString::fromLatin1(cambio).arg(QLatin1String(valor)))), "no error");
            filas.push_back(escritas());
        }
        EXPECT_EQ(filas[1], filas[0]);
        EXPECT_NE(filas[0], antes);
    }
}

// A certificates file that can grow no further (a full disk, here a cap on its pages) while a kind of
// thousands of rows is written: the kind stops with the database's error, and the certificates are
// those of the transfer before, the rows written up to the failure not kept.
TEST_F(LibrosACertificados, AFileThatFillsUpMidwayKeepsWhatTheTransferBeforeWrote) {
    const auto rut = [](int p) { return QString::number(30000000 + p) + QLatin1Char('1'); };
    const auto libros = [&](int pagados) {
        testsupport::BaseTlv b;
        for (int p = 0; p < pagados; ++p) {
            b.personas << std::pair{rut(p), QStringLiteral("Persona %1").arg(p)};
            for (int m = 1; m <= 10; ++m) {
                b.retenciones << R{rut(p), m, 1, 100000.0 + p, 10000.0 + m, QStringLiteral("D")};
                b.remuneraciones << W{rut(p), m, {{"ndTotalHaberTrib", 900000.0 + p}}, QStringLiteral("U")};
            }
        }
        return b;
    };
    const auto escritas = [&] { return filasEscritas(); };
    certificadosPrevios();
    ASSERT_TRUE(testsupport::escribirTlv(fx.env, libros(30)));
    for (int detalle : {4, 5}) {
        ASSERT_EQ(testsupport::errorTraspaso([&] { transfer::TraspasaTlvACertificados(detalle); }), "no error");
        transfer::CerrarBaseTlv();
    }
    const QStringList antes = escritas();
    ASSERT_TRUE(testsupport::escribirTlv(fx.env, libros(600)));
    platform::db::Connection& cn = transfer::gConexionCert->conexion();
    for (int detalle : {4, 5}) {
        SCOPED_TRACE(detalle);
        // Room for some dozens of pages more: a few thousand of the rows.
        const platform::db::Recordset paginas = cn.query(QStringLiteral("PRAGMA page_count"));
        ASSERT_FALSE(paginas.eof());
        ASSERT_GE(cn.execute(QStringLiteral("PRAGMA max_page_count = %1").arg(paginas.field(0).toInt() + 40)), 0);
        const QString error = testsupport::errorTraspaso([&] { transfer::TraspasaTlvACertificados(detalle); });
        transfer::CerrarBaseTlv();
        EXPECT_TRUE(error.startsWith(QLatin1String("13 "))) << error.toStdString();
        ASSERT_GE(cn.execute(QStringLiteral("PRAGMA max_page_count = 1073741823")), 0);
        EXPECT_FALSE(cn.inTransaction());
        EXPECT_EQ(escritas(), antes);
    }
}

// An office's books of many payees, each kind transferred twice (the second time the clients are
// there already): every row of every table the transfer writes, with its place and its values' types,
// is what the reference holds. Among the rows: several rows of one month, Null amounts, health
// contributions above the cap, kinds 1, 2 and 4 at, above and below 10 %, fees without tax, payees
// absent from the people, names longer than their column, accents, user codes longer than six, one
// RUT spelt with k and K, clients and numbers of an earlier transfer (one client twice).
TEST_F(LibrosACertificados, AnOfficesBooksWriteTheReferenceRows) {
    testsupport::BaseTlv b;
    const auto rut = [](int n) { return QString::number(10000000 + 7919 * n) + QString::number(n % 10); };
    const QStringList columnas = testsupport::columnasRemuneraciones();
    for (int p = 0; p < 90; ++p) {
        QString nombre = QStringLiteral("Persona %1").arg(p);
        if (p % 7 == 0) nombre = QStringLiteral("Ñuñoa Muñoz Pérez de la Fuente y Cía. Limitada, sucursal número %1").arg(p);
        if (p % 11 == 0) nombre = QStringLiteral("  ") + nombre + QStringLiteral("  ");
        if (p % 13 != 5) b.personas << std::pair{rut(p), nombre};
        for (int m = 1 + p % 3; m <= 12; m += 1 + p % 4) {
            for (int k = 0; k <= (p + m) % 3; ++k) {
                std::map<QString, QVariant> montos;
                for (int c = 0; c < columnas.size(); ++c)
                    montos[columnas[c]] = (p + m + c) % 9 == 0 ? QVariant() : QVariant(1000.0 * (c + 1) + 37 * p + m + 0.25 * k);
                montos[QStringLiteral("ndCotizSalud")] = p % 5 == 0 ? 150000.0 + p : 56000.0 + k;
                montos[QStringLiteral("ndGratificacionZF")] = p % 17 == 0 ? 1500.0 : 0.0;
                b.remuneraciones << W{rut(p), m, montos, QStringLiteral("ABCDEFGH").left((p + k) % 9)};
            }
            const int tipo = (p + m) % 3 == 0 ? 1 : (p + m) % 3 == 1 ? 2 : 4;
            const double bruto = 100000.0 + 1013 * p + 11 * m + (m % 2 ? 0.5 : 0);
            const double impto = (p + m) % 5 == 0 ? 0 : Redondear(bruto * 0.1, 0) + (m % 4) - 1;
            b.retenciones << R{rut(p), m, tipo, bruto, impto, QStringLiteral("CODIGO9").left(p % 8)};
        }
    }
    b.personas << std::pair{QStringLiteral("12345678k"), QStringLiteral("Minúscula")}
               << std::pair{QStringLiteral("12345678K"), QStringLiteral("Mayúscula")};
    for (const char* r : {"12345678k", "12345678K"}) {
        b.retenciones << R{QString::fromLatin1(r), 3, 1, 5000, 500, {}};
        b.remuneraciones << W{QString::fromLatin1(r), 3, {{"ndTotalHaberTrib", 1000}}, {}};
    }
    ASSERT_TRUE(testsupport::escribirTlv(fx.env, b));
    for (const char* sql :
         {"INSERT INTO Cliente (Rut, Nombre, Contribuyente) VALUES ('10.007.919-1', 'Viejo', 'X')",
          "INSERT INTO Cliente (Rut, Nombre, Contribuyente) VALUES ('10.007.919-1', 'Repetido', 'Y')",
          "INSERT INTO Cliente (Rut, Nombre, Contribuyente) VALUES ('12.345.678-K', 'Antes', '')",
          "INSERT INTO Honorario (Rut, Mes, Tipo, Bruto, IMPTO) VALUES ('99.999.999-9', 1, 1, 1, 1)",
          "INSERT INTO HonoPart_cert (Rut, Numero, Historia) VALUES ('10.015.838-2', 7, 7)",
          "INSERT INTO SUELDO (Rut, Mes, Bruto) VALUES ('99.999.999-9', 1, 1)",
          "INSERT INTO Sueldo_cert (Rut, Numero, Historia) VALUES ('10.015.838-2', 7, 7)"})
        testsupport::execSql(destino(), sql);
    fx.services.answerAllMessages(platform::vbOK);
    transfer::gContribEsSociedad = true;
    QStringList filas;
    for (int vez = 1; vez <= 2; ++vez) {
        transfer::TraspasaTlvACertificados(5);
        transfer::TraspasaTlvACertificados(4);
        filas << filasEscritas(true, QStringLiteral("%1 ").arg(vez));
    }
    EXPECT_EQ(fx.services.messages().size(), 4u) << "the participations' and the zone's notices, twice";
    const QByteArray hecho = filas.join(u'\n').toUtf8() + '\n';
    const QString salida = QStringLiteral(QNF22_BINARY_DIR "/test-output/transfer_books/libros_a_certificados.txt");
    testsupport::writeFile(salida, hecho);
    const QByteArray referencia = testsupport::readFile(
        QStringLiteral(QNF22_SOURCE_DIR "/tests/transfer/books_f29/libros_a_certificados.txt"));
    ASSERT_GT(filas.size(), 1500);
    EXPECT_TRUE(hecho == referencia) << "the rows written differ from the reference; they are in " << salida.toStdString();
}

// A refused row stops the transfer, and the books database is closed on that way out as on the
// ordinary one. A program that ran such a transfer ends cleanly: what the transfers' managers still hold
// (here the certificates database) closes with the application object, before the exit handlers run
// without Qt's SQL layer.
TEST_F(LibrosACertificados, ARefusedTransferClosesTheBooksAndTheProgramThenEndsCleanly) {
    for (const auto& [detalle, tabla] : {std::pair{5, "Retenciones"}, std::pair{4, "Remuneraciones"}}) {
        SCOPED_TRACE(tabla);
        ASSERT_TRUE(testsupport::escribirTlv(fx.env, {{{"111111111", "Ana"}},
                                                      {R{"111111111", 4, 1, 1000, 100, {}}},
                                                      {W{"111111111", 4, {{"ndTotalHaberTrib", 500}}, {}}}}));
        testsupport::execSql(testsupport::rutaTlv(fx.env),
                             QStringLiteral("UPDATE %1 SET nMeswrk = 13").arg(QLatin1String(tabla)));
        const pid_t pid = ::fork();
        if (pid == 0) {
            const QString error =
                testsupport::errorTraspaso([&] { transfer::TraspasaTlvACertificados(detalle); });
            const bool cerrada = transfer::tlv_detail::conexionTlv() == nullptr;
            // The program's end: the main window closes the taxpayer's database, the application object
            // goes, then the exit handlers run.
            CerrarBaseF22();
            QCoreApplication::instance()->~QCoreApplication();
            std::exit(!error.startsWith(QLatin1String("13 ")) ? 3 : !cerrada ? 4 : 0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0)
            << "3: not refused; 4: the books left open";
    }
}

}  // namespace
