// The certificates product as a destination: the open of the taxpayer's own database (copy of the
// blank one, settings, the RUT rule), the schema brought up to date, and the numbering, client and
// settings writers.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "platform/connections/GestorConexiones.h"
#include "store/Global.h"
#include "support/CertificadosFixture.h"
#include "support/DamagedDb.h"
#include "support/DbAccess.h"
#include "support/F22Fixture.h"
#include "transfer/certificates/ApiCERDbc.h"
#include "transfer/certificates/ApiCEREsquema.h"
#include "transfer/certificates/ApiCERNumeracion.h"
#include "transfer/certificates/OrigenCertificados.h"
#include "transfer/wizard/modPlantilla.h"

namespace {

// Two sets of connections are in play: the product's global one, opened by AbrirBaseCertificados
// on destino(), and those of gestor, which the tests open on copies of their own. Members are
// destroyed in reverse order, so gestor goes before the fixture that holds the folders.
class Destino : public ::testing::Test {
protected:
    testsupport::F22Fixture fx;
    platform::connections::GestorConexiones gestor;

    void TearDown() override { transfer::CerrarBaseCertificados(); }

    // Where the open puts the taxpayer's file; the folder is the RUT without its check digit.
    // Tests read and change this file by path, beside whatever connection the product holds.
    QString destino() const { return fx.env.root() + QStringLiteral("/RUTS/12345678/CerA2022.mdb"); }
    // A copy of the blank database as a file of its own, open under a name of the test's manager.
    platform::connections::ConexionDatos& copia(const QString& nombre, const QStringList& extra = {}) {
        const QString ruta = fx.env.tempPath(nombre + QStringLiteral(".mdb"));
        // QFile::copy does not overwrite, so a copy left under the same name has to go first; the
        // payees test reuses its two names in each case.
        QFile::remove(ruta);
        EXPECT_TRUE(QFile::copy(fx.env.root() + QStringLiteral("/New/CerA2022.mdb"), ruta));
        // The extra statements run on the file before the manager opens it, so the routine under
        // test meets them as data that was already there.
        for (const QString& s : extra) testsupport::execSql(ruta, s);
        double err = 0;
        QString texto;
        gestor.AbrirConexion(ruta, nombre, err, texto);
        EXPECT_EQ(err, 0) << texto.toStdString();
        return *gestor.ObtenerConexion(nombre);
    }
    // A snapshot to compare before and after: the SQL of each schema object and each parameter as
    // name=value, both in name order so that equal databases give equal lists. Rows of other
    // tables are not in it, so a change there goes unseen.
    static QStringList esquema(platform::connections::ConexionDatos& cn) {
        QStringList out;
        for (auto rs = cn.conexion().query(QStringLiteral("SELECT sql FROM sqlite_master ORDER BY name")); !rs.eof();
             rs.moveNext())
            out << rs.field(0).toString();
        for (auto rs = cn.conexion().query(QStringLiteral("SELECT Nombre, Valor FROM parametros ORDER BY Nombre"));
             !rs.eof(); rs.moveNext())
            out << rs.field(0).toString() + '=' + rs.field(1).toString();
        return out;
    }
    static QString valor(platform::connections::ConexionDatos& cn, const QString& sql) {
        auto rs = cn.conexion().query(sql);
        return rs.isOpen() && !rs.eof() ? rs.field(0).toString() : QStringLiteral("<none>");
    }
};

// The stages build on one another through the file at destino(): no blank to copy, a first open
// that makes the file, a second that finds it, and a third on the same file damaged. Moving a
// stage changes what the next one meets.
TEST_F(Destino, TheOpenCopiesTheBlankDatabaseAndLoadsItsSettings) {
    // No blank copy: the two-paragraph message, no open.
    fx.services.expectMessage(platform::vbOK, QStringLiteral("No fué posible copiar la base de datos de Certificados "
                                                             "al RUT actual.\n\nReinstale nuevamente certificados"));
    // The refused open must leave nothing behind: no path in gRutaBaseCert and no half-made file.
    // An existing file is not seeded again, so a leftover would miss its settings at the next
    // open.
    EXPECT_FALSE(transfer::AbrirBaseCertificados());
    EXPECT_TRUE(transfer::gRutaBaseCert.isEmpty());
    EXPECT_FALSE(QFile::exists(destino()));

    // The blank set carries ORDEN 2 and MES 7. ORDEN comes out as 2, so settings are read from the
    // copied file; MES comes out as 0, so the stored 7 is not taken.
    testsupport::copiaEnBlancoCertificados(fx.env, {QStringLiteral("INSERT INTO parametros VALUES ('ORDEN', '2', '')"),
                                                    QStringLiteral("INSERT INTO parametros VALUES ('MES', '7', '')")});
    ASSERT_TRUE(transfer::AbrirBaseCertificados());
    EXPECT_TRUE(QFile::exists(destino()));
    ASSERT_NE(transfer::gConexionCert, nullptr);
    EXPECT_EQ(transfer::gParametrosCert.RENTA, "No") << "a fresh copy is seeded";
    EXPECT_EQ(transfer::gParametrosCert.DATOS, 1) << "absent: 1";
    EXPECT_EQ(transfer::gParametrosCert.CERTIFICADO, 0);
    EXPECT_EQ(transfer::gParametrosCert.ORDEN, 2);
    EXPECT_EQ(transfer::gParametrosCert.MES, 0) << "always 0 after the open";
    EXPECT_EQ(valor(*transfer::gConexionCert, "SELECT Valor FROM parametros WHERE Nombre = 'db_version'"), "3");
    EXPECT_EQ(valor(*transfer::gConexionCert, "SELECT Descripcion FROM parametros WHERE Nombre = 'RENTA'"),
              "Indica que NO ha declarado Rentas Accesorias");
    EXPECT_TRUE(transfer::ExisteTablaCert(*transfer::gConexionCert, QStringLiteral("F1897")));
    transfer::CerrarBaseCertificados();
    EXPECT_TRUE(transfer::gRutaBaseCert.isEmpty());

    // A stored RUT the product refuses is told and cleared; the open goes on.
    testsupport::execSql(destino(), "INSERT INTO parametros VALUES ('RUT', '00.000.000-0', '')");
    testsupport::execSql(destino(), "UPDATE parametros SET Valor = 'Si' WHERE Nombre = 'RENTA'");
    fx.services.expectMessage(platform::vbOK, QStringLiteral("Este rut no está permitido"));
    ASSERT_TRUE(transfer::AbrirBaseCertificados());
    EXPECT_TRUE(transfer::gParametrosCert.RUT.isEmpty());
    EXPECT_EQ(transfer::gParametrosCert.RENTA, "Si") << "an existing file is not seeded again";
    transfer::CerrarBaseCertificados();

    // A damaged page: the repair question with OK and Cancel, and no open whatever the answer.
    testsupport::damageTablePage(destino(), QStringLiteral("parametros"));
    fx.services.expectMessage(platform::vbOK, QStringLiteral("¿Desea reparar la base de datos inmediatamente?"));
    // The prepared answer is OK, the one that accepts the repair, and still the open returns false
    // with gRutaBaseCert empty; a caller cannot count on an open base after this question.
    EXPECT_FALSE(transfer::AbrirBaseCertificados());
    EXPECT_EQ(fx.services.messages().back().buttons(), platform::vbOKCancel);
    EXPECT_TRUE(transfer::gRutaBaseCert.isEmpty());
}

TEST_F(Destino, TheUpgradeStepsFromTheMarkerAndRunsTwiceAsOnce) {
    // The row with COTIZ 70 is what the upgrade copies into ndCotizTot; without a row there would
    // be nothing to tell a step that ran from a skipped one.
    testsupport::copiaEnBlancoCertificados(fx.env, {QStringLiteral("INSERT INTO SUELDO (Rut, COTIZ) VALUES ('1', 70)")});
    // Marker 1 runs both marked steps: F1817 gains cTIPOFONDO and ndCotizTot takes the 70. Marker
    // 2 runs just the second, 3 neither. Empty and x count as 1, while 0 is taken as nothing to
    // do. Whatever the start, the marker ends at 3.
    struct Case {
        QString marcador;
        bool fondo;       // F1817 gains cTIPOFONDO
        QString cotizTot; // SUELDO.ndCotizTot after the run
    } cases[] = {
        {"1", true, "70"}, {"2", false, "70"}, {"3", false, ""}, {"", true, "70"}, {"x", true, "70"}, {"0", false, ""},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.marcador.toStdString());
        auto& cn = copia(QStringLiteral("m%1").arg(n++),
                         {QStringLiteral("UPDATE parametros SET Valor = '%1' WHERE Nombre = 'db_version'").arg(c.marcador)});
        transfer::ActualizarBaseCertificados(cn);
        EXPECT_EQ(cn.conexion().hasColumn("F1817", "cTIPOFONDO"), c.fondo);
        EXPECT_EQ(valor(cn, "SELECT IFNULL(ndCotizTot, '') FROM SUELDO"), c.cotizTot);
        EXPECT_EQ(valor(cn, "SELECT Valor FROM parametros WHERE Nombre = 'db_version'"), "3");
        // NOMBREY and DIARET are there for markers 3 and 0 as well, so adding them does not depend
        // on the marker.
        EXPECT_TRUE(cn.conexion().hasColumn("F1822", "NOMBREY"));
        EXPECT_TRUE(cn.conexion().hasColumn("RETIROS", "DIARET"));
        const QStringList antes = esquema(cn);
        transfer::ActualizarBaseCertificados(cn);
        EXPECT_EQ(esquema(cn), antes) << "a second run changes nothing";
    }
    // With F1822_CERT already there, F1822 is left as it is.
    auto& cn = copia(QStringLiteral("f1822"), {QStringLiteral("CREATE TABLE F1822_CERT (RUT TEXT(27), NUMERO INTEGER, "
                                                              "HISTORIA INTEGER)")});
    transfer::ActualizarBaseCertificados(cn);
    EXPECT_FALSE(cn.conexion().hasColumn("F1822", "NOMBREY"));
}

TEST_F(Destino, TheSwornStatementTablesAnIssuerLacks) {
    testsupport::copiaEnBlancoCertificados(fx.env);
    auto& sin = copia(QStringLiteral("sin"));
    transfer::CrearTablasCertificados(sin);
    for (const char* t : {"F1909", "F1909_CERT", "F1924", "F1924_TOTAL", "F1923B", "F1923C", "F1948", "F1943", "F1837"})
        EXPECT_TRUE(transfer::ExisteTablaCert(sin, QString::fromLatin1(t))) << t;
    // SQLite itself ignores case in table names, so a query on f1909 would work where this look-up
    // says no; callers have to pass the name as the table was created.
    EXPECT_FALSE(transfer::ExisteTablaCert(sin, QStringLiteral("f1909"))) << "names compared exactly";
    EXPECT_TRUE(sin.conexion().hasColumn("F1943", "ndSDDCert59"));
    EXPECT_TRUE(sin.conexion().hasColumn("F1909", "PRESFDOINV"));
    const QStringList antes = esquema(sin);
    transfer::CrearTablasCertificados(sin);
    EXPECT_EQ(esquema(sin), antes);

    // An older F1943 and F1909 gain their late columns.
    auto& viejas = copia(QStringLiteral("viejas"), {QStringLiteral("CREATE TABLE F1943 (cRut TEXT(12), ndMonRta DOUBLE)"),
                                                     QStringLiteral("CREATE TABLE F1909 (RUT TEXT(12), TIPO TEXT(2))")});
    transfer::CrearTablasCertificados(viejas);
    EXPECT_TRUE(viejas.conexion().hasColumn("F1943", "ndCDDCert59"));
    EXPECT_TRUE(viejas.conexion().hasColumn("F1909", "MES"));
    EXPECT_TRUE(viejas.conexion().hasColumn("F1909", "PRESFDOINV"));
    EXPECT_FALSE(transfer::ExisteTablaCert(viejas, QStringLiteral("F1909_CERT"))) << "made with F1909 only";

    // A description of 51 characters is stored cut to 50, the caller's text too.
    QString descripcion = QString(51, QLatin1Char('d'));
    // The description goes in by reference and comes back cut, so a caller that uses the text
    // afterwards has the 50 characters, not its own 51.
    transfer::GrabarParametro(sin, QStringLiteral("OTRAS_EMPRESAS"), QStringLiteral("1"), descripcion);
    EXPECT_EQ(descripcion.size(), 50);
    EXPECT_EQ(valor(sin, "SELECT length(Descripcion) FROM parametros WHERE Nombre = 'OTRAS_EMPRESAS'"), "50");
}

// The payees of a books transfer written at once leave the very rows one look-up per payee leaves: a
// client there before is updated (the first of two alike, by the column's own comparison, a NOCASE one
// too), a new one added once even when two payees are alike, every number in the payees' order.
TEST_F(Destino, PayeesWrittenAtOnceAsOneByOne) {
    testsupport::copiaEnBlancoCertificados(fx.env);
    // The list holds the awkward cases. 11.111.111-1 comes twice, so the second must find the
    // client the first added within the same write. The two 22.222.222 differ in the case of K
    // alone: two clients under a binary column, one under NOCASE. The name for 44.444.444-4 is
    // longer than the 60 of the Nombre column.
    const std::vector<transfer::PagadorCert> pagadores = {
        {"11.111.111-1", "Uno"},
        {"22.222.222-K", "Dos nuevo"},
        {"33.333.333-3", "Tres"},
        {"22.222.222-k", "Dos bis"},
        {"44.444.444-4", "Un nombre más largo que los sesenta caracteres que caben en la columna"},
        {"11.111.111-1", "Uno otra vez"},
    };
    // 33.333.333-3 is stored twice, so that just its first row may change, and it already has
    // number 9, which has to be replaced and not joined by a second row. 22.222.222-k has a client
    // row but no numbering.
    const QStringList previas = {
        "INSERT INTO Cliente VALUES ('33.333.333-3', 'Tres viejo', 'Persona')",
        "INSERT INTO Cliente VALUES ('33.333.333-3', 'Tres copia', 'Otra')",
        "INSERT INTO Cliente VALUES ('22.222.222-k', 'Dos viejo', 'Persona')",
        "INSERT INTO HonoPart_cert VALUES ('33.333.333-3', 9, 9)",
    };
    const struct Caso {
        const char* nombre;
        QStringList extra;
    } casos[] = {
        {"binary RUTs", previas},
        {"NOCASE RUTs", QStringList{"DROP TABLE Cliente",
                                    "CREATE TABLE Cliente (Rut TEXT(12) COLLATE NOCASE, Nombre TEXT(60), "
                                    "Contribuyente TEXT(60))"} +
                            previas},
    };
    // The rowid is part of the comparison, so rows must be equal in content and also inserted in
    // the same order.
    const auto tablas = [this](platform::connections::ConexionDatos& cn) {
        QStringList t;
        for (const char* sql : {"SELECT rowid, Rut, Nombre, Contribuyente FROM Cliente ORDER BY rowid",
                                "SELECT rowid, Rut, Numero, Historia FROM HonoPart_cert ORDER BY rowid"})
            t << testsupport::rowsSql(cn.conexion().path(), QString::fromLatin1(sql));
        return t;
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        auto& uno = copia(QStringLiteral("uno"), c.extra);
        // The increment runs before each call: the payees get 1 to 6 by position, repeats
        // included, so 11.111.111-1 comes first with 1 and then with 6.
        long n = 0;
        for (const transfer::PagadorCert& p : pagadores) {
            transfer::GrabarClienteCert(uno, 1, p.rut, p.nombre, QStringLiteral(" "));
            transfer::GrabarNumeroCertificado(uno, p.rut, ++n, 1);
        }
        auto& juntos = copia(QStringLiteral("juntos"), c.extra);
        transfer::GrabarPagadoresCert(juntos, pagadores, 1);
        EXPECT_EQ(tablas(juntos), tablas(uno));
        // Both names are freed before the next case, whose copies take the same names and files.
        gestor.CerrarConexion(QStringLiteral("uno"));
        gestor.CerrarConexion(QStringLiteral("juntos"));
    }
}

TEST_F(Destino, NumberingClientsAndClearingByKind) {
    testsupport::copiaEnBlancoCertificados(fx.env);
    auto& cn = copia(QStringLiteral("n"));
    // Clearing kind 15 works on the investments of this RUT, so it has to match one of the two
    // rows put in Inv2022.mdb below and differ from the other.
    transfer::gProdDestino().Rut = QStringLiteral("12.345.678-5");
    const QString inv = fx.env.root() + QStringLiteral("/PAR/Inv2022.mdb");
    QDir().mkpath(fx.env.root() + QStringLiteral("/PAR"));
    QString error;
    ASSERT_TRUE(platform::db::createDatabase(inv, {"CREATE TABLE datos (rut TEXT(12), monto DOUBLE)",
                                                   "INSERT INTO datos VALUES ('12.345.678-5', 1)",
                                                   "INSERT INTO datos VALUES ('9.999.999-9', 2)"},
                                             &error))
        << error.toStdString();

    // Numbers: 0 is a number, a negative one is refused; a new kind-4 row asks for numbering.
    struct Num {
        long numero;
        int tipo;
        bool esperado;
        QString fila;
    } numeros[] = {
        {0, 1, true, "A|0|0|NULL"}, {-1, 1, false, "A|0|0|NULL"}, {9, 1, true, "A|9|9|NULL"}, {4, 4, true, "A|4|4|-1"},
    };
    // The cases run on the same RUT, so each starts from what the last left: -1 is refused and 0
    // stays, 9 then replaces it in Numero and Historia. Kind 4 is kept in GasRet_cert and starts a
    // row of its own.
    for (const Num& c : numeros) {
        long n = c.numero;
        EXPECT_EQ(transfer::GrabarNumeroCertificado(cn, QStringLiteral("A"), n, c.tipo), c.esperado) << c.numero;
        const char* tabla = c.tipo == 4 ? "GasRet_cert" : "HonoPart_cert";
        auto rs = cn.conexion().query(QStringLiteral("SELECT Rut, Numero, Historia, %1 FROM %2")
                                          .arg(c.tipo == 4 ? "Numerar" : "NULL", QLatin1String(tabla)));
        ASSERT_FALSE(rs.eof());
        QStringList f;
        for (int i = 0; i < 4; ++i) f << (rs.field(i).isNull() ? QStringLiteral("NULL") : rs.field(i).toString());
        EXPECT_EQ(f.join('|'), c.fila);
    }
    // The flag is -1 after the insert; put at 0, it shows whether writing number 7 on the existing
    // row touches it.
    testsupport::execSql(cn.conexion().path(), "UPDATE GasRet_cert SET Numerar = 0");
    long siete = 7;
    transfer::GrabarNumeroCertificado(cn, QStringLiteral("A"), siete, 4);
    EXPECT_EQ(valor(cn, "SELECT Numerar FROM GasRet_cert"), "0") << "an existing row keeps its flag";

    // Clients: a blank taxpayer text keeps what was stored.
    transfer::GrabarClienteCert(cn, 1, QStringLiteral("A"), QStringLiteral("Uno"), QStringLiteral("Persona"));
    transfer::GrabarClienteCert(cn, 1, QStringLiteral("A"), QStringLiteral("Uno bis"), QStringLiteral("  "));
    EXPECT_EQ(valor(cn, "SELECT Nombre || '|' || Contribuyente FROM Cliente"), "Uno bis|Persona");

    // Clearing: kind 2 empties the numbering it shares with kind 1; kind 10 keeps its numbering; kind
    // 15 zeroes the reinvestments and deletes the destination's investment rows only.
    testsupport::execSql(cn.conexion().path(), "INSERT INTO f1824 VALUES ('A', 1)");
    testsupport::execSql(cn.conexion().path(), "INSERT INTO f1824_Cert VALUES ('A', 1, 1)");
    testsupport::execSql(cn.conexion().path(), "INSERT INTO RETIROS VALUES ('A', 1, 5, 9)");
    transfer::BorrarCertificadosTipo(cn, 2);
    EXPECT_EQ(valor(cn, "SELECT COUNT(*) FROM HonoPart_cert"), "0");
    transfer::BorrarCertificadosTipo(cn, 10);
    EXPECT_EQ(valor(cn, "SELECT COUNT(*) FROM f1824"), "0");
    EXPECT_EQ(valor(cn, "SELECT COUNT(*) FROM f1824_Cert"), "1");
    // The RETIROS row stays, with 0 in reinversion, while in Inv2022.mdb the row itself is
    // deleted; the one for 9.999.999-9 shows the filter by RUT.
    transfer::BorrarCertificadosTipo(cn, 15);
    EXPECT_EQ(valor(cn, "SELECT reinversion FROM RETIROS"), "0");
    EXPECT_EQ(testsupport::rowsSql(inv, "SELECT rut FROM datos"), QStringList{"9.999.999-9"});
    transfer::BorrarCertificadosTipo(cn, 12);  // no table: nothing
}

}  // namespace

// ---- Rows of the books transfer and the check before a FUT transfer ------------------------------

#include "parameters/FactoresMensuales.h"
#include "platform/basic/Basic.h"
#include "store/GlobalF22.h"
#include "support/TraspasoFixture.h"
#include "transfer/BusquedasTraspaso.h"
#include "transfer/books_f29/ModTraTlv.h"
#include "transfer/certificates/ApiCERFilas.h"

namespace {

TEST_F(Destino, AWageRowsHealthContributionIsCappedAtTheMonthsUf) {
    testsupport::copiaEnBlancoCertificados(fx.env);
    ASSERT_TRUE(transfer::AbrirBaseCertificados());
    const double uf = store::ufMensual(5);
    // 4.2 times 30000.5 is 126002.1, a cap with decimals: that way a contribution kept as typed
    // (126002.1) can be told from one replaced by the rounded cap (126002). The table is global,
    // so the old value is put back at the end.
    store::ufMensual(5) = 30000.5;  // cap 126,002.1
    // The expected text is the health contribution and then COTIZ, which adds CotizPrev, 100:
    // 126002.1 gives 126102.1, while 126003.1 is over the cap, becomes 126002 and gives 126102.
    struct Case {
        const char* nombre;
        int mes;
        double salud;
        QString esperado;  // ndCotizSalud|Cotiz, or the error raised
    } cases[] = {
        {"at the cap: kept as it is", 5, 126002.1, "126002.1|126102.1"},
        {"one peso above: the cap rounded", 5, 126003.1, "126002.0|126102.0"},
        // Without the month's UF there is no cap to apply: the row is not stored uncapped.
        {"a month whose UF is missing", 6, 500000,
         "-1 Falta el valor de la UF de junio de 2021 en los parámetros. Sin ella no se puede topar en 4,2 UF la "
         "cotización de salud del certificado de sueldo de 12.345.678-5, mes 6."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        testsupport::execSql(destino(), "DELETE FROM SUELDO");
        // AgregaFilaSueldo takes no arguments: its input is this global row, reset here so that no
        // field of the last case remains.
        transfer::gFilaSueldo = transfer::FilaSueldoCert();
        transfer::gFilaSueldo.RUT = QStringLiteral("12.345.678-5");
        transfer::gFilaSueldo.MES = c.mes;
        transfer::gFilaSueldo.CotizSalud = c.salud;
        transfer::gFilaSueldo.CotizPrev = 100;
        transfer::gFilaSueldo.Impto = 7;
        // The helper turns a raised error into its number and text, so a refusal can be compared
        // like a value; in that case SUELDO must hold no row.
        const QString error = testsupport::errorTraspaso(transfer::AgregaFilaSueldo);
        const QStringList filas =
            testsupport::rowsSql(destino(), "SELECT ndCotizSalud || '|' || COTIZ FROM SUELDO");
        if (error == "no error") {
            EXPECT_EQ(filas, QStringList{c.esperado});
        } else {
            EXPECT_EQ(error, c.esperado);
            EXPECT_EQ(filas, QStringList{});
        }
    }
    testsupport::execSql(destino(), "DELETE FROM SUELDO");
    // The row is still that of the last case, refused for lack of June's UF. Moved to May it is
    // stored, and cRutSalud and cRutPrev come out filled though the test sets neither.
    transfer::gFilaSueldo.MES = 5;
    transfer::AgregaFilaSueldo();
    EXPECT_EQ(testsupport::rowsSql(destino(), "SELECT Rut, IMPTOSUG, cRutSalud, cRutPrev FROM SUELDO"),
              QStringList{"12.345.678-5|7|61.603.000-0|61.533.000-0"});
    store::ufMensual(5) = uf;

    // A fee row without tax withheld is not stored.
    transfer::gFilaHonorario = transfer::FilaHonorarioCert();
    transfer::gFilaHonorario.RUT = QStringLiteral("12.345.678-5");
    transfer::gFilaHonorario.MES = 3;
    transfer::gFilaHonorario.Bruto = 1000;
    transfer::AgregaFilaHonorario();
    EXPECT_EQ(testsupport::scalarSql(destino(), "SELECT COUNT(*) FROM Honorario").toInt(), 0);
    transfer::gFilaHonorario.Impto = 100;
    transfer::AgregaFilaHonorario();
    EXPECT_EQ(testsupport::rowsSql(destino(), "SELECT Rut, Mes, Bruto, IMPTO, DATO_USUARIO FROM Honorario"),
              QStringList{"12.345.678-5|3|1000|100|      "});
}

TEST_F(Destino, WhoMayReceiveTheFutRegister) {
    testsupport::contribuyenteTraspaso(fx);
    const QString admin = fx.env.root() + QStringLiteral("/PAR/BD_QN_ADMIN.mdb");
    // The heading is in motivo even when the transfer is allowed, as the first case shows, so a
    // caller must go by the returned value and not by an empty text.
    const QString cabecera = QStringLiteral("No es posible hacer Traspaso de información desde QN-FUT, al Contribuyente "
                                            "12.345.678-5 porque en Certificados:\r\n");
    // Each reason adds a line: type 4 fails on accounting and on 14 bis and gets two. Type 9 gets
    // the company-type line alone although its 14bis constant is set. An undefined type gives no
    // line and a message instead. The field sociedad is what gContribEsSociedad must hold
    // afterwards, true for type 4 alone.
    struct Case {
        const char* nombre;
        int tipo;
        QList<std::pair<const char*, const char*>> constantes;
        bool esperado;
        bool sociedad;
        QString lineas;
        QString aviso;
    } cases[] = {
        {"type 1 with full accounting", 1, {{"FORMA_RENTA", "2"}}, true, false, "", ""},
        {"type C, no full accounting, 14 bis", 4, {{"14BIS", "1"}}, false, true,
         "- La Forma de Determinar la Renta No es Contabilidad Completa.\r\n- Tiene seleccionado Franquicia Tributaria "
         "Art.14 bis.", ""},
        {"type E: not a first-category company", 9, {{"FORMA_RENTA", "2"}, {"14bis", "1"}}, false, false,
         "- El Tipo de Contribuyente No corresponde a Otros 1ª Categoría ó Sociedad Anónima\r\n", ""},
        {"no type", 3, {}, false, false, "", "No se ha definido el tipo de Contribuyente"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        testsupport::execSql(admin, "DELETE FROM ADM_TIPOCONTRIB_NCONTRIB");
        testsupport::execSql(admin, "DELETE FROM ADM_CONSTANTE_CONTRIB_PROD");
        testsupport::execSql(admin, "INSERT INTO ADM_TIPOCONTRIB_NCONTRIB (ID_TIPOCONTRIB, ID_CONTRIB, RN_ANIO) "
                                    "VALUES (?, 1, 2022)",
                             {c.tipo});
        for (const auto& [nombre, valor] : c.constantes)
            testsupport::execSql(admin, "INSERT INTO ADM_CONSTANTE_CONTRIB_PROD (ID_CONTRIB, ID_PROD, CONST_CP_NOMBRE, "
                                        "CONST_CP_VALOR, CONST_CP_TIPO) VALUES (1, 0, ?, ?, 'INTEGER')",
                                 {QString::fromLatin1(nombre), QString::fromLatin1(valor)});
        if (!c.aviso.isEmpty()) fx.services.expectMessage(platform::vbOK, c.aviso);
        QString motivo;
        // Starts at true so that a false afterwards is the routine's own doing.
        transfer::gContribEsSociedad = true;
        EXPECT_EQ(transfer::ValidaContribuyenteFut(QStringLiteral("12.345.678-5"), motivo), c.esperado);
        EXPECT_EQ(transfer::gContribEsSociedad, c.sociedad);
        EXPECT_EQ(motivo, cabecera + c.lineas);
    }
}

}  // namespace

// ---- The driver of a transfer into the certificates product --------------------------------------

namespace {

TEST_F(Destino, TheDriversResultTexts) {
    testsupport::copiaEnBlancoCertificados(fx.env);
    const QString fut = fx.env.root() + QStringLiteral("/FUT/EMPRESA");
    QDir().mkpath(fut);
    // The product gets the folder with backslashes and a closing one; fut is the same folder as Qt
    // writes it, used to put files there.
    const QString carpetaFut = fx.env.root() + QStringLiteral("\\FUT\\EMPRESA\\");
    const QString carpetaAbierta = gCarpetaContribuyente;
    const QString exito = QStringLiteral("El traspaso terminó exitosamente.\r\n");
    const QString fallo =
        QStringLiteral("Ha ocurrido algún error y no pudo hacerse el traspaso correctamente. Intentelo nuevamente.");
    // Flags at 0 skip the origin, and a transfer with nothing to do still counts as success. With
    // its flag at -1, origin 5 adds a line for each of details 4 and 5. Origin 3 fails at three
    // depths: no folder; no QNSUMATO.DBF, which has a text of its own without the failure heading;
    // and a register that cannot be read.
    struct Case {
        const char* nombre;
        short origen;
        QList<short> detalles;
        short futDisponible, tlvDisponible;
        QString carpetaFut;
        bool sumato;
        QString informe;
    } cases[] = {
        {"no origin flag set", 3, {3}, 0, 0, {}, false, exito},
        {"the books origin's wages and fees", 5, {4, 5}, 0, -1, {}, false,
         exito + "\r\nSe traspasaron los sueldos ingresados DETALLADAMENTE en QN-Meridal."
                 "\r\nSe traspasaron los Honorarios y/o Participaciones ingresados en QN-Meridal."},
        // A raised error: the failure text, and below it what stopped the transfer.
        {"the FUT folder nothing sets", 3, {3}, -1, 0, {}, false, fallo + "\r\n\r\nCarpeta de QN-FUT no válida"},
        {"no QNSUMATO.DBF", 3, {1}, -1, 0, carpetaFut, false, "No se pudo realizar el Traspaso."},
        {"the FUT register cannot be read", 3, {6}, -1, 0, carpetaFut, true,
         fallo + "\r\n\r\nNo se pudo abrir la tabla de QN-FUT "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        // Without the file each case has to copy it again, which proves that the destination was
        // opened even where the transfer failed.
        QFile::remove(destino());
        transfer::ProdDestino& d = transfer::gProdDestino();
        // A new ProdDestino drops the origins of the last case; the one added next is then number
        // 1, as origins count from 1.
        d = transfer::ProdDestino();
        d.ID = 2;
        d.Rut = QStringLiteral("12.345.678-5");
        d.AgregarProdOrigen(c.origen, "o");
        for (short det : c.detalles) d.ProdOrigenes(1).AgregarDetalle(det, "d", false);
        transfer::gOrigenFutDisponible = c.futDisponible;
        transfer::gOrigenTlvDisponible = c.tlvDisponible;
        gCarpetaFut = c.carpetaFut;
        // The content is no real table: its presence is enough to pass the first check, and the
        // transfer stops later. The file stays afterwards, so the case that needs it absent stands
        // earlier in the table.
        if (c.sumato) {
            ASSERT_TRUE(testsupport::writeFile(fut + "/QNSUMATO.DBF", "x"));
        }
        QString informe = QStringLiteral("previo");
        transfer::TraspasaDestinoCertificados(informe);
        EXPECT_EQ(informe, c.informe);
        EXPECT_TRUE(QFile::exists(destino())) << "the destination database is opened first";
        EXPECT_TRUE(transfer::gRutaBaseCert.isEmpty()) << "and closed";
        EXPECT_EQ(gCarpetaContribuyente, carpetaAbierta) << "the open taxpayer's folder is kept";
    }
    transfer::gOrigenFutDisponible = transfer::gOrigenTlvDisponible = 0;
    gCarpetaFut.clear();
}

}  // namespace
