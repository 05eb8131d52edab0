// The F22 database layout and its upgrade.
#include <gtest/gtest.h>

#include <QFile>
#include <QMap>
#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/db/Db.h"
#include "platform/forms/Services.h"
#include "store/DetailValues.h"
#include "store/F22Schema.h"
#include "store/Global.h"
#include "store/GlobalF22.h"
#include "support/F22Fixture.h"
#include "support/ServidorPostgres.h"
#include "support/TestEnv.h"

using testsupport::F22Fixture;

namespace {

const QStringList kTablasF22 = {"Tablacodigo",
                                "Detalle_57Bis",
                                "DetalleCod",
                                "EDAXX",
                                "EDAXX2018",
                                "EDA07",
                                "ENAJENACIONES",
                                "EDA04",
                                "EDA21",
                                "EDA00",
                                "EDA05",
                                "EDA11",
                                "EDA06",
                                "EDA31",
                                "EDA99",
                                "EDA02",
                                "EDAFONDO",
                                "EDA63",
                                "EDA26",
                                "EDA42",
                                "EDA15",
                                "EDA37",
                                "EDA22",
                                "EDAGASEDU",
                                "EDA19",
                                "EDANEW2021",
                                "SellosTablas",
                                "TablasRevisadas",
                                "RespuestasGuardadas",
                                "FilasEscritas"};

// The worksheet tables: each has a stamp that every write of any program moves.
const QStringList kHojas = [] {
    QStringList h = kTablasF22;
    for (const char* t :
         {"Tablacodigo", "DetalleCod", "SellosTablas", "TablasRevisadas", "RespuestasGuardadas", "FilasEscritas"})
        h.removeOne(QString::fromLatin1(t));
    return h;
}();

// Every table's columns and rows, as text: what a second upgrade must leave untouched.
QString volcadoF22() {
    QString out;
    QStringList tablas = gConexionF22.tables();
    tablas.sort();
    for (const QString& t : tablas) {
        out += t + ": " + gConexionF22.columns(t).join(',') + "\n";
        for (platform::db::Recordset rs = gConexionF22.query("select * from " + t + " order by rowid");
             !rs.eof(); rs.moveNext()) {
            for (int i = 0; i < rs.fieldCount(); ++i) out += rs.field(i).toString() + "|";
            out += "\n";
        }
    }
    return out;
}

int cuentaSchema(const QString& sql) {
    platform::db::Recordset rs = gConexionF22.query(sql);
    return rs.eof() ? -1 : rs.field(0).toInt();
}

}  // namespace

TEST(F22Schema, BlankDatabaseHoldsOnlyTheCodeTable) {
    F22Fixture f(F22Fixture::Database::Blank);
    ASSERT_TRUE(AbrirBaseF22());
    EXPECT_EQ(gConexionF22.tables(), QStringList{"Tablacodigo"});
    const QStringList cols = gConexionF22.columns("Tablacodigo");
    ASSERT_EQ(cols.size(), 7);
    EXPECT_EQ(cols[2], "valor");
    EXPECT_EQ(cols[3], "tipo");
    EXPECT_EQ(cols[6], "indice");
    EXPECT_FALSE(cols.contains("IDDetalle", Qt::CaseInsensitive));
}

TEST(F22Schema, InstalledSqlMatchesTheBlankDatabase) {
    testsupport::TestEnv env;
    const QString a = env.tempPath("a.mdb"), b = env.tempPath("b.mdb");
    QString error;
    ASSERT_TRUE(store::createBlankF22Database(a, &error)) << error.toStdString();
    ASSERT_TRUE(store::createBlankF22Database(b, &error,
                                              QStringLiteral(QNF22_SOURCE_DIR "/install/NEW/FORM2222.sql")))
        << error.toStdString();
    platform::db::Connection ca, cb;
    ASSERT_TRUE(ca.open(a));
    ASSERT_TRUE(cb.open(b));
    EXPECT_EQ(ca.tables(), cb.tables());
    EXPECT_EQ(ca.columns("Tablacodigo"), cb.columns("Tablacodigo"));
    EXPECT_FALSE(store::createBlankF22Database(a, &error));  // never over an existing file
}

TEST(F22Schema, UpgradeOfABlankDatabase) {
    F22Fixture f;
    const QStringList tablas = gConexionF22.tables();
    for (const QString& t : kTablasF22) EXPECT_TRUE(tablas.contains(t)) << t.toStdString();
    EXPECT_EQ(tablas.size(), kTablasF22.size()) << tablas.join(',').toStdString();
    EXPECT_TRUE(EXISTECAMPO("Tablacodigo", "IDDetalle"));

    const std::pair<const char*, int> grupos[] = {
        {"958", 11}, {"959", 11}, {"912", 2},  {"110", 3},  {"113", 5},   {"1040", 6},
        {"1045", 7}, {"18", 8},   {"1028", 9}, {"963", 10}, {"2223", 45},
    };
    for (const auto& [cod, grupo] : grupos) {
        EXPECT_EQ(TraerIdDetalleCodigo(cod), grupo) << cod;
        EXPECT_EQ(TraerCodigo(QString(cod).toDouble()), "0");
        EXPECT_EQ(cuentaSchema(QStringLiteral("select tipo from Tablacodigo where Cod = '%1'").arg(cod)), 1)
            << cod;
    }
    EXPECT_EQ(cuentaSchema("select count(*) from Tablacodigo"), 11);
    EXPECT_EQ(cuentaSchema("select count(*) from DetalleCod"), 652);

    // Column layouts that readers address by name and position.
    const std::pair<const char*, int> columnas[] = {
        {"EDAXX", 29}, {"EDAXX2018", 39}, {"ENAJENACIONES", 27}, {"EDA00", 82},        {"EDA11", 30},
        {"EDA15", 53}, {"EDA31", 52},     {"EDA37", 20},         {"Detalle_57Bis", 6}, {"DetalleCod", 4},
    };
    for (const auto& [t, n] : columnas) EXPECT_EQ(gConexionF22.columns(t).size(), n) << t;
    EXPECT_FALSE(gConexionF22.hasColumn("EDAXX2018", "C25"));
    EXPECT_EQ(gConexionF22.columns("EDA00").mid(3, 2), QStringList({"MES00", "MES01"}));
    EXPECT_EQ(gConexionF22.columns("EDAXX").last(), "NMES");
    EXPECT_EQ(gConexionF22.columns("ENAJENACIONES").mid(15, 3), QStringList({"ID", "LINEA", "TAB"}));
}

TEST(F22Schema, TextColumnsCompareWithoutCaseAndIdsAreNumbered) {
    F22Fixture f;
    ASSERT_EQ(gConexionF22.execute("insert into EDA04 (IDU, COMUNA) values ('04', 'ÑUÑOA')"), 1);
    EXPECT_EQ(cuentaSchema("select count(*) from EDA04 where COMUNA = 'ñuñoa'"), 1);
    ASSERT_EQ(gConexionF22.execute("insert into ENAJENACIONES (LINEA) values (9)"), 1);
    ASSERT_EQ(gConexionF22.execute("insert into ENAJENACIONES (LINEA) values (9)"), 1);
    EXPECT_EQ(cuentaSchema("select max(ID) from ENAJENACIONES"), 2);
}

TEST(F22Schema, SecondUpgradeChangesNothing) {
    F22Fixture f;
    ASSERT_TRUE(GuardarDetalle("DETLINEA6", 3, QStringLiteral("250"), 1));
    const QString antes = volcadoF22();
    // Nor does it write or change the schema to find so: a statement that changes the schema, even one that
    // finds the index made, sets every statement to be prepared anew.
    QStringList escrituras;
    gConexionF22.setStatementObserver([&](const platform::db::StatementRun& r) {
        const QString t = r.text.trimmed().toUpper();
        if (!r.writes.isEmpty() || t.startsWith(u"CREATE") || t.startsWith(u"DROP") || t.startsWith(u"ALTER"))
            escrituras << r.text;
    });
    ASSERT_TRUE(ActualizarEstructuraF22());
    gConexionF22.setStatementObserver({});
    EXPECT_EQ(escrituras, QStringList()) << escrituras.join(u'\n').toStdString();
    EXPECT_EQ(volcadoF22(), antes);
    EXPECT_EQ(TraerDetalle("DETLINEA6", 3), "250");
}

TEST(F22Schema, CodeStoredAfterTheUpgradeGetsItsGroupAtTheNext) {
    F22Fixture f;
    ASSERT_TRUE(GuardarCodigo(1041, 1, 5));
    EXPECT_EQ(TraerIdDetalleCodigo("1041"), 0);
    ASSERT_TRUE(ActualizarEstructuraF22());
    EXPECT_EQ(TraerIdDetalleCodigo("1041"), 6);
    EXPECT_EQ(TraerCodigo(1041), "5");
}

TEST(F22Schema, OldTablesGetTheirAddedColumns) {
    F22Fixture f(F22Fixture::Database::Blank);
    ASSERT_TRUE(AbrirBaseF22());
    ASSERT_GE(gConexionF22.execute("create table ENAJENACIONES (TENAJ INTEGER, NACC INTEGER, RELA TEXT(2), "
                                   "ID INTEGER PRIMARY KEY AUTOINCREMENT)"),
              0);
    ASSERT_EQ(gConexionF22.execute("insert into ENAJENACIONES (TENAJ) values (3)"), 1);
    ASSERT_GE(gConexionF22.execute("create table EDAXX (IDU TEXT(2), OTRO1 DOUBLE)"), 0);
    ASSERT_TRUE(GuardarCodigo(1041, 1, 5));  // stored before the upgrade: gets its group
    ASSERT_TRUE(ActualizarEstructuraF22());
    EXPECT_EQ(gConexionF22.columns("ENAJENACIONES"),
              QStringList({"TENAJ", "NACC", "RELA", "ID", "LINEA", "TAB", "MEJOR", "MEJOR1", "PORSMVCOM",
                           "MVMVAL", "MVACOM", "MONPER", "PORMPMP", "MVCOMP", "MVCOMDAS"}));
    platform::db::Recordset rs = gConexionF22.query("select TENAJ, LINEA, TAB, MVCOMDAS from ENAJENACIONES");
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.field(0).toInt(), 3);
    EXPECT_TRUE(rs.field(1).isNull() && rs.field(2).isNull() && rs.field(3).isNull());
    EXPECT_EQ(gConexionF22.columns("EDAXX").size(), 2 + 13);
    EXPECT_EQ(TraerIdDetalleCodigo("1041"), 6);
}

TEST(F22Schema, SchemaHelpers) {
    F22Fixture f;
    EXPECT_TRUE(ExisteTabla("EDAXX"));
    EXPECT_FALSE(ExisteTabla("edaxx"));
    EXPECT_TRUE(EXISTECAMPO("EDA11", "RENTA01"));
    EXPECT_FALSE(EXISTECAMPO("EDA11", "renta01"));
    EXPECT_FALSE(EXISTECAMPO("NOEXISTE", "X"));
    EXPECT_TRUE(f.services.messages().empty());

    EXPECT_TRUE(AgregarColumnaSiFalta("EDA11", "PRESTA01", "DOUBLE"));
    EXPECT_TRUE(AgregarColumnaSiFalta("EDA11", "presta01", "DOUBLE"));  // present: nothing added
    EXPECT_EQ(gConexionF22.columns("EDA11").last(), "PRESTA01");
    EXPECT_FALSE(AgregarColumnaSiFalta("EDA11", "X; drop table EDA11", "DOUBLE"));
    EXPECT_FALSE(AgregarColumnaSiFalta("EDA11", "X", "DOUBLE; drop table EDA11"));
    EXPECT_TRUE(ExisteTabla("EDA11"));
    CerrarBaseF22();
    EXPECT_TRUE(ExisteTabla("EDA11"));  // reopened, not "missing"
    CerrarBaseF22();
    EXPECT_TRUE(EXISTECAMPO("EDA11", "RENTA01"));

    // On a closed connection with no taxpayer open the column test reports and answers false.
    CerrarBaseF22();
    gCarpetaContribuyente.clear();
    f.services.expectMessage(platform::vbOK, "en procedimiento EXISTECAMPO");
    EXPECT_FALSE(EXISTECAMPO("EDA11", "RENTA01"));
}

TEST(F22Schema, UnopenableDatabaseRefusesTheOpening) {
    struct Case {
        const char* nombre;
        QByteArray contenido;  // empty: no file
    };
    const Case cases[] = {{"missing", {}}, {"damaged", QByteArray(4096, 'x')}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        F22Fixture f(F22Fixture::Database::None);
        if (!c.contenido.isEmpty()) {
            ASSERT_TRUE(testsupport::writeFile(f.f22Path(), c.contenido));
        }
        f.services.expectMessage(platform::vbOK, "FORM2222.mdb");
        EXPECT_FALSE(ActualizarEstructuraF22());
        EXPECT_EQ(f.services.messages().size(), 1u);
    }
}

// The upgrade gives each worksheet table a stamp and the triggers that move it at every write, and the
// connection follows them: another connection's commit to one worksheet table moves the mark of that
// table only (and, on a file, of the code and detail tables, which have no stamp). A file whose trigger was lost
// gets it again at the next opening; a second upgrade moves no stamp.
TEST(F22Schema, TheWorksheetTablesAreStampedAtEveryWrite) {
    F22Fixture f;
    const auto sellos = [] {
        QMap<QString, QString> s;
        for (platform::db::Recordset rs = gConexionF22.query("select Tabla, Sello from SellosTablas");
             !rs.eof(); rs.moveNext())
            s[rs.field(0).toString()] = rs.field(1).toString();
        return s;
    };
    EXPECT_EQ(QStringList(sellos().keys()), [] {
        QStringList h = kHojas;
        h.sort();
        return h;
    }());
    for (const QString& t : kHojas)
        EXPECT_EQ(cuentaSchema("select count(*) from sqlite_master where type = 'trigger' and tbl_name = '" +
                               t + "' and name like 'Sello%'"),
                  3)
            << t.toStdString();
    EXPECT_EQ(cuentaSchema("select count(*) from sqlite_master where type = 'trigger' and tbl_name in "
                           "('Tablacodigo', 'DetalleCod')"),
              0);

    const auto marcas = [] {
        std::map<std::string, quint64> m;
        for (const char* t : {"EDA15", "EDAXX", "EDA11", "Tablacodigo", "DetalleCod"})
            m[t] = gConexionF22.tableMark(platform::db::tableKey(QString::fromLatin1(t)));
        return m;
    };
    struct Case {
        const char* nombre;
        const char* sentencia;
        std::vector<std::string> mueve;
    };
    const Case cases[] = {
        {"a certificate added",
         "insert into EDA15 (TIPOITEM, NUMITEM) values ('EMP7', '001')",
         {"EDA15", "Tablacodigo", "DetalleCod"}},
        {"a certificate changed", "update EDA15 set RENIMPO03 = 5", {"EDA15", "Tablacodigo", "DetalleCod"}},
        {"a certificate deleted", "delete from EDA15", {"EDA15", "Tablacodigo", "DetalleCod"}},
        {"a fee row added",
         "insert into EDA11 (TIPOITEM) values ('HON')",
         {"EDA11", "Tablacodigo", "DetalleCod"}},
        {"a code stored",
         "update Tablacodigo set valor = '7' where Cod = '110'",
         {"Tablacodigo", "DetalleCod"}},
    };
    platform::db::Connection otra;
    ASSERT_TRUE(otra.open(gConexionF22.path()));
    // The upgrade changed the schema: the first commit of another connection since moves every mark, and
    // the stamps are followed from then on.
    marcas();
    ASSERT_GT(otra.execute("update Tablacodigo set valor = '6' where Cod = '110'"), 0);
    marcas();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        const QMap<QString, QString> antesSellos = sellos();
        const auto antes = marcas();
        ASSERT_GT(otra.execute(QString::fromLatin1(c.sentencia)), 0) << otra.errorDescription().toStdString();
        const auto despues = marcas();
        std::vector<std::string> movidas;
        for (const auto& [t, m] : despues)
            if (antes.at(t) != m) movidas.push_back(t);
        // On a server every table carries a mark of its own, which only its writes move: the code and
        // detail tables stay there.
        auto esperadas = testsupport::TestEnv::enServidor() ? std::vector<std::string>{c.mueve.front()} : c.mueve;
        std::sort(esperadas.begin(), esperadas.end());
        EXPECT_EQ(movidas, esperadas);
        QStringList cambiados;
        const QMap<QString, QString> ahora = sellos();
        for (auto it = ahora.cbegin(); it != ahora.cend(); ++it)
            if (antesSellos.value(it.key()) != it.value()) cambiados << it.key();
        EXPECT_EQ(int(cambiados.size()), int(c.mueve.size()) - 2) << cambiados.join(',').toStdString();
    }
    otra.close();

    // A trigger lost (a tool made the table anew) comes back at the next opening, and that table's stamp
    // alone moves: its writes meanwhile moved none, so nothing known under the old stamp may hold.
    ASSERT_GE(gConexionF22.execute("drop trigger SelloBaja_EDA15"), 0);
    QMap<QString, QString> antes = sellos();
    ASSERT_TRUE(ActualizarEstructuraF22());
    EXPECT_EQ(cuentaSchema("select count(*) from sqlite_master where type = 'trigger' and tbl_name = 'EDA15' "
                           "and name like 'Sello%'"),
              3);
    QMap<QString, QString> ahora = sellos();
    EXPECT_NE(ahora.take(QStringLiteral("EDA15")), antes.take(QStringLiteral("EDA15")));
    EXPECT_EQ(ahora, antes);
}

// A fee certificate looked up by its number (a box form's row) is the same row on either store; on a
// server, where every text compares through ICU, the look-up reads it through the server's own index
// in place of comparing every row's number, and that index has no text of the program's: the schema
// copied by a move to files leaves it behind.
TEST(F22Schema, AFeeCertificateLookedUpByItsNumberIsFoundThroughTheServersOwnIndex) {
    F22Fixture f;
    QStringList filas;
    for (int i = 0; i < 2000; ++i)
        filas << QStringLiteral("('%1', '%2', '1', %3)").arg(i % 7 ? "EMP5" : "emp5").arg(i, 3, 10, QLatin1Char('0')).arg(i);
    ASSERT_EQ(gConexionF22.execute("insert into EDA11 (TIPOITEM, NUMITEM, VARIANTE, RENTA01) values " + filas.join(u", ")),
              2000);
    const QString busca = QStringLiteral(
        "SELECT RENTA01 FROM EDA11 WHERE TIPOITEM = ? AND NUMITEM = ? AND VARIANTE = ? LIMIT 1");
    const std::tuple<const char*, const char*, const char*> casos[] = {
        {"EMP5", "1995", "1995"}, {"EMP5", "1996", "1996"}, {"Emp5", "1001", "1001"}, {"EMP5", "0007", ""}};
    for (const auto& [tipo, numero, renta] : casos) {
        platform::db::Recordset rs = gConexionF22.query(busca, {QString::fromLatin1(tipo), QString::fromLatin1(numero), "1"});
        EXPECT_EQ(rs.eof() ? QString() : rs.field(0).toString(), QString::fromLatin1(renta)) << numero;
    }
    EXPECT_EQ(cuentaSchema("select count(*) from sqlite_master where lower(name) like 'qnf22%' and sql is not null"), 0);
    if (!testsupport::TestEnv::enServidor()) {
        EXPECT_EQ(cuentaSchema("select count(*) from sqlite_master where lower(name) like 'qnf22%'"), 0);
        return;
    }
    platform::db::Recordset donde = gConexionF22.query("SELECT current_database(), current_schema()");
    ASSERT_FALSE(donde.eof()) << gConexionF22.errorDescription().toStdString();
    const std::optional<QString> plan = testsupport::servidorCompartido().psql(
        QStringLiteral("SET search_path TO \"%1\"; ANALYZE eda11; EXPLAIN (COSTS OFF) SELECT renta01 FROM eda11 "
                       "WHERE tipoitem = 'EMP5' AND numitem = '1996' AND variante = '1' ORDER BY rowid LIMIT 1")
            .arg(donde.field(1).toString()),
        donde.field(0).toString());
    ASSERT_TRUE(plan.has_value());
    EXPECT_TRUE(plan->contains(QLatin1String("qnf22_ix_eda11_tipoitem_variante_numitem"))) << plan->toStdString();
}

// A file of a build before the indexes of a payer's month row (EDA00 by kind and item) and of the
// partners' credits (EDA19 in their order): the opening makes them, every row stays as it was, and the
// first row of a key found through them is the first written, as a walk of the table finds it.
TEST(F22Schema, AFileMadeBeforeTheOrderedIndexesGetsThemAndKeepsItsRows) {
    F22Fixture f;
    const QStringList nuevos = {"IX_EDA00_TIVALMES_NUMITEM_ORDEN", "IX_EDA19_CORRELAT_ORDEN"};
    const auto presentes = [&] {
        QStringList hay;
        for (const QString& n : nuevos)
            if (cuentaSchema(QStringLiteral("select count(*) from sqlite_master where type = 'index' and lower(name) = '%1'")
                                 .arg(n.toLower())) == 1)
                hay << n;
        return hay;
    };
    ASSERT_EQ(presentes(), nuevos);
    for (const QString& n : nuevos) ASSERT_GE(gConexionF22.execute("drop index " + n), 0) << n.toStdString();
    ASSERT_EQ(presentes(), QStringList());
    ASSERT_EQ(gConexionF22.execute("insert into EDA00 (TIVALMES, NUMITEM, MES01) values ('EM10', '002', 1), "
                                   "('OTRE67', '001', 2), ('EM10', '001', 3), ('em10', '001', 4), ('EM10', NULL, 5)"),
              5);
    ASSERT_EQ(gConexionF22.execute("insert into EDA19 (CORRELAT, NOMEMPRE, MONTO) values ('004', 'B', 40), "
                                   "('002', 'A', 20), ('003', NULL, NULL)"),
              3);
    const QString antes = volcadoF22();
    ASSERT_TRUE(ActualizarEstructuraF22());
    EXPECT_EQ(presentes(), nuevos);
    EXPECT_EQ(volcadoF22(), antes);
    const QString primera = QStringLiteral("select MES01 from EDA00 where TIVALMES = ? and NUMITEM = ? and ") +
                            QLatin1String(store::kFilasEnOrden) + QStringLiteral(" limit 1");
    const std::tuple<const char*, const char*, int> casos[] = {
        {"EM10", "001", 3}, {"Em10", "001", 3}, {"EM10", "002", 1}, {"OTRE67", "001", 2}, {"EM10", "003", -1}};
    for (const auto& [tipo, item, mes] : casos) {
        platform::db::Recordset rs = gConexionF22.query(primera, {QString::fromLatin1(tipo), QString::fromLatin1(item)});
        ASSERT_TRUE(rs.isOpen()) << gConexionF22.errorDescription().toStdString();
        EXPECT_EQ(rs.eof() ? -1 : rs.field(0).toInt(), mes) << tipo << " " << item;
    }
    QStringList creditos;
    for (platform::db::Recordset rs = gConexionF22.query(QStringLiteral("select CORRELAT, MONTO from EDA19 where ") +
                                                         QLatin1String(store::kFilasEnOrden) +
                                                         QStringLiteral(" order by CORRELAT"));
         !rs.eof(); rs.moveNext())
        creditos << rs.field(0).toString() + u'|' + rs.field(1).toString();
    EXPECT_EQ(creditos, QStringList({"002|20", "003|", "004|40"}));
    EXPECT_TRUE(store::indiceEnOrden(QStringLiteral("eda00"), {"NUMITEM", "TIVALMES", "NUMCERTI"}));
    EXPECT_FALSE(store::indiceEnOrden(QStringLiteral("EDA00"), {"TIVALMES"})) << "a kind alone keeps its walk";
    EXPECT_FALSE(store::indiceEnOrden(QStringLiteral("EDA15"), {"TIPOITEM", "NUMITEM"}));
}

// The provisional payments' months of one key (`IDU`, `CODIGOF22`) among the rows of every key: their
// identities and items read in the items' order (equal items in the order written) are the same rows on
// either store. On a server that read is answered by an index of the key and the item that holds each
// row's number (SQLite's index holds it by itself), made by the upgrade where an older return lacks it,
// and, once the server's housekeeping has vacuumed the table, the read does not visit the table. Like
// every index of the server's own it has no text of the program's.
TEST(F22Schema, APaymentKeysMonthsAreReadInOrderThroughAnIndexHoldingTheirNumbers) {
    F22Fixture f;
    const QString indice = QStringLiteral("qnf22_IX_EDAXX2018_IDU_CODIGOF22_NUMITEM_ORDEN_CON_rowid");
    // Three keys' rows interleaved, each key's items written out of order; then a second row of an item
    // of the key, and a row of the same IDU under another code.
    QStringList filas;
    const char* const idus[] = {"01", "02", "24"};
    for (int k = 0; k < 3000; ++k)
        filas << QStringLiteral("('%1', '1791', '%2', %3)")
                     .arg(QLatin1String(idus[k % 3]))
                     .arg((k / 3) * 37 % 1000, 3, 10, QLatin1Char('0'))
                     .arg(k);
    filas << QStringLiteral("('24', '1791', '005', 3000)") << QStringLiteral("('24', '1792', '004', 3001)");
    ASSERT_EQ(gConexionF22.execute("insert into EDAXX2018 (IDU, CODIGOF22, NUMITEM, C1) values " + filas.join(u", ")),
              3002)
        << gConexionF22.errorDescription().toStdString();
    // The rows of key ('24', '1791') by their item, then as written.
    std::vector<std::pair<QString, int>> esperadas;
    for (int k = 2; k < 3000; k += 3)
        esperadas.emplace_back(QStringLiteral("%1").arg((k / 3) * 37 % 1000, 3, 10, QLatin1Char('0')), k);
    esperadas.emplace_back(QStringLiteral("005"), 3000);
    std::stable_sort(esperadas.begin(), esperadas.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const auto leidas = [] {
        std::map<qint64, int> marca;  // each row's number, the value written in C1
        for (platform::db::Recordset rs = gConexionF22.query("select rowid, C1 from EDAXX2018"); !rs.eof(); rs.moveNext())
            marca[qint64(rs.fieldNumber(0).value_or(-1))] = rs.field(1).toInt();
        std::vector<std::pair<QString, int>> out;
        platform::db::Recordset rs = gConexionF22.query(
            QStringLiteral("SELECT rowid, NUMITEM FROM EDAXX2018 WHERE IDU = ? AND CODIGOF22 = ? AND ") +
                QLatin1String(store::kFilasEnOrden) + QStringLiteral(" ORDER BY NUMITEM"),
            {"24", "1791"});
        EXPECT_TRUE(rs.isOpen()) << gConexionF22.errorDescription().toStdString();
        for (; !rs.eof(); rs.moveNext()) {
            const auto m = marca.find(qint64(rs.fieldNumber(0).value_or(-1)));
            out.emplace_back(rs.field(1).toString(), m == marca.end() ? -1 : m->second);
        }
        return out;
    };
    EXPECT_EQ(leidas(), esperadas);
    const QString hayIndice =
        QStringLiteral("select count(*) from sqlite_master where type = 'index' and lower(name) = '%1'").arg(indice.toLower());
    EXPECT_EQ(cuentaSchema("select count(*) from sqlite_master where lower(name) like 'qnf22%' and sql is not null"), 0);
    if (!testsupport::TestEnv::enServidor()) {
        EXPECT_EQ(cuentaSchema(hayIndice), 0);
        return;
    }
    platform::db::Recordset donde = gConexionF22.query("SELECT current_database(), current_schema()");
    ASSERT_FALSE(donde.eof()) << gConexionF22.errorDescription().toStdString();
    const QString base = donde.field(0).toString(), esquema = donde.field(1).toString();
    const auto comoLee = [&] {
        const std::optional<QString> plan = testsupport::servidorCompartido().psql(
            // The vacuum the server's housekeeping runs after a bulk write; a page is marked all visible only
            // once the commits of its rows are on disk, which the program's sessions do not wait for, so a
            // commit that waits goes first.
            QStringLiteral("SET search_path TO \"%1\"; SET synchronous_commit = on; CREATE TEMP TABLE escrito (); "
                           "VACUUM (ANALYZE) edaxx2018; EXPLAIN (ANALYZE, COSTS OFF, TIMING OFF, SUMMARY OFF) SELECT rowid, "
                           "numitem FROM edaxx2018 WHERE idu = '24' AND codigof22 = '1791' AND qnf22.typeof(rowid) <> '-' "
                           "ORDER BY numitem")
                .arg(esquema),
            base);
        EXPECT_TRUE(plan.has_value());
        EXPECT_TRUE(plan.value_or(QString()).contains(QLatin1String("Index Only Scan using ") + indice.toLower()))
            << plan.value_or(QString()).toStdString();
        EXPECT_TRUE(plan.value_or(QString()).contains(QLatin1String("Heap Fetches: 0"))) << plan.value_or(QString()).toStdString();
    };
    comoLee();
    // A return of a build before the index: the opening makes it and leaves every row as it was.
    ASSERT_EQ(cuentaSchema(hayIndice), 1);
    ASSERT_GE(gConexionF22.execute("drop index " + indice), 0) << gConexionF22.errorDescription().toStdString();
    ASSERT_EQ(cuentaSchema(hayIndice), 0);
    const QString antes = volcadoF22();
    ASSERT_TRUE(ActualizarEstructuraF22());
    EXPECT_EQ(cuentaSchema(hayIndice), 1);
    EXPECT_EQ(volcadoF22(), antes);
    EXPECT_EQ(leidas(), esperadas);
    comoLee();
}

// A file of a build before the index that holds the amounts EDAXX's grids total: the opening makes it (on
// a server, in its schema), every row stays as it was, and a grid's first load reads the rows' identities
// and amounts from it alone, in the item order, without a sort or a look-up in the table. Only a load
// that names its condition reads through it.
TEST(F22Schema, AFileMadeBeforeTheAmountIndexGetsItAndKeepsItsRows) {
    F22Fixture f;
    const QString nuevo = QStringLiteral("IX_EDAXX_IDU_NUMITEM_MONTOS");
    const auto presente = [&] {
        return cuentaSchema(QStringLiteral("select count(*) from sqlite_master where type = 'index' and lower(name) = '%1'")
                                .arg(nuevo.toLower())) == 1;
    };
    ASSERT_TRUE(presente());
    ASSERT_GE(gConexionF22.execute("drop index " + nuevo), 0);
    ASSERT_FALSE(presente());
    ASSERT_EQ(gConexionF22.execute("insert into EDAXX (IDU, NUMITEM, RENTAC, OTRO6) values ('03', '002', 1, 6), "
                                   "('03', '001', -2, NULL), ('RD', '001', 3, NULL)"),
              3);
    const QString antes = volcadoF22();
    ASSERT_TRUE(ActualizarEstructuraF22());
    EXPECT_TRUE(presente());
    EXPECT_EQ(volcadoF22(), antes);

    // Which keys, orders and fields it serves.
    const struct {
        const char* tabla;
        QStringList iguales;
        const char* orden;
        QStringList campos;
        bool sirve;
    } casos[] = {
        {"EDAXX", {"IDU"}, "NUMITEM", {"OTRO1", "OTRO2", "OTRO3", "OTRO4", "OTRO5", "OTRO6"}, true},
        {"edaxx", {"idu"}, "numitem", {"RENTAC", "MONCREDI", "MONCREDISD", "OTRO1", "OTRO2", "OTRO3"}, true},
        {"EDAXX", {"IDU"}, "NUMITEM", {}, true},
        {"EDAXX", {"IDU"}, "NUMITEM", {"OTRO1", "NOMBRELA"}, false},
        {"EDAXX", {"IDU"}, "NUMITEM", {"OTRO7"}, false},
        {"EDAXX", {"IDU", "TIPO"}, "NUMITEM", {"OTRO1"}, false},
        {"EDAXX", {}, "NUMITEM", {"OTRO1"}, false},
        {"EDAXX", {"IDU"}, "RUT", {"OTRO1"}, false},
        {"EDAXX2018", {"IDU"}, "NUMITEM", {"C1"}, false},
        {"EDA15", {"TIPOITEM"}, "NUMITEM", {}, false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(store::indiceConMontos(QLatin1String(c.tabla), c.iguales, QLatin1String(c.orden), c.campos), c.sirve)
            << c.tabla << " " << c.iguales.join(u',').toStdString() << " " << c.campos.join(u',').toStdString();

    // Read through it: the same rows in the item order.
    const QString conMontos = QLatin1String(store::kFilasConMontos);
    const QString lectura = "select rowid, RENTAC, OTRO1, OTRO2, OTRO3, OTRO4, OTRO5, OTRO6, NUMITEM from EDAXX where "
                            "IDU = ? and " + conMontos + " order by NUMITEM";
    QStringList filas;
    for (platform::db::Recordset rs = gConexionF22.query(lectura, {"03"}); !rs.eof(); rs.moveNext())
        filas << rs.field(8).toString() + u'|' + rs.field(1).toString() + u'|' + rs.field(7).toString();
    EXPECT_EQ(filas, QStringList({"001|-2|", "002|1|6"}));
    if (testsupport::TestEnv::enServidor()) return;
    const auto plan = [](const QString& sql) {
        QStringList pasos;
        for (auto rs = gConexionF22.query("EXPLAIN QUERY PLAN " + sql, {"03"}); !rs.eof(); rs.moveNext())
            pasos << rs.field(3).toString();
        return pasos.join(u'\n').toStdString();
    };
    const std::string p = plan(lectura);
    EXPECT_NE(p.find("USING COVERING INDEX " + nuevo.toStdString()), std::string::npos) << p;
    EXPECT_EQ(p.find("TEMP B-TREE"), std::string::npos) << p;
    // No other statement reads through it.
    for (const char* otra : {"select * from EDAXX where IDU = ?", "select OTRO1 from EDAXX where IDU = ? order by NUMITEM",
                             "select NUMITEM, OTRO1 from EDAXX where IDU = ? and typeof(rowid) <> '-' order by NUMITEM"})
        EXPECT_EQ(plan(QLatin1String(otra)).find("_MONTOS"), std::string::npos) << otra;
}

// Something else under the stamps table's name (another program's view or table, a table without the
// key) is made again by the upgrade: the worksheet tables' triggers would otherwise fail every write, or
// the stamps grow at every opening.
TEST(F22Schema, AnythingElseUnderTheStampsNameIsMadeAgain) {
    struct Case {
        const char* nombre;
        const char* antes;
    };
    const Case cases[] = {
        {"a view", "create view SellosTablas as select 1 as Tabla, 2 as Sello"},
        {"a table of other columns", "create table SELLOSTABLAS (Nombre TEXT, Valor INTEGER)"},
        {"a table without the key", "create table SellosTablas (Tabla TEXT, Sello INTEGER)"},
        {"an index", "create index SellosTablas on Tablacodigo (Cod)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        F22Fixture f(F22Fixture::Database::Blank);
        ASSERT_TRUE(AbrirBaseF22());
        ASSERT_GE(gConexionF22.execute(QString::fromLatin1(c.antes)), 0)
            << gConexionF22.errorDescription().toStdString();
        ASSERT_TRUE(ActualizarEstructuraF22());
        ASSERT_TRUE(ActualizarEstructuraF22());
        EXPECT_EQ(gConexionF22.execute("insert into EDA15 (TIPOITEM, NUMITEM) values ('EMP7', '001')"), 1)
            << gConexionF22.errorDescription().toStdString();
        EXPECT_EQ(cuentaSchema("select count(*) from SellosTablas"), kHojas.size());
        EXPECT_EQ(
            cuentaSchema("select count(*) from sqlite_master where name = 'SellosTablas' and type = 'table'"),
            1);
    }
}

// The wage certificates' and the fees' tables record every row written, by any connection, in the order
// written: the row inserted, updated (and where it stood when its rowid moved), deleted; a rolled back
// write leaves no entry, and the other worksheets record none. A trigger of another text under the name of one of the record's, or something else under the
// record's name, is made again at the next opening.
TEST(F22Schema, TheWagesAndFeesRecordEveryRowWritten) {
    F22Fixture f;
    const auto entradas = [] {
        QStringList e;
        for (platform::db::Recordset rs =
                 gConexionF22.query("select Tabla, Fila from FilasEscritas order by Orden");
             !rs.eof(); rs.moveNext())
            e << rs.field(0).toString() + ':' + rs.field(1).toString();
        return e.join(' ');
    };
    platform::db::Connection otra;
    ASSERT_TRUE(otra.open(gConexionF22.path()));
    struct Case {
        const char* nombre;
        std::function<void()> escribir;
        const char* anota;
    };
    const auto ejecutar = [&otra](const char* sql) {
        return [&otra, sql] { ASSERT_GE(otra.execute(QString::fromLatin1(sql)), 0) << sql; };
    };
    const Case cases[] = {
        {"two certificates added",
         ejecutar("insert into EDA15 (rowid, TIPOITEM, NUMITEM) values (1, 'EMP7', '001'), (2, 'EMP7', '002')"),
         "EDA15:1 EDA15:2"},
        {"one changed", ejecutar("update EDA15 set RENIMPO03 = 5 where rowid = 2"), "EDA15:2"},
        {"one moved to another rowid", ejecutar("update EDA15 set rowid = 7 where rowid = 1"), "EDA15:7 EDA15:1"},
        {"one deleted", ejecutar("delete from EDA15 where rowid = 2"), "EDA15:2"},
        {"one replaced", ejecutar("insert or replace into EDA15 (rowid, TIPOITEM) values (7, 'EMP7')"), "EDA15:7"},
        {"a fee row added", ejecutar("insert into EDA11 (rowid, TIPOITEM) values (3, 'EMP5')"), "EDA11:3"},
        {"a row of another worksheet added", ejecutar("insert into EDA19 (CORRELAT) values ('001')"), ""},
        {"a write rolled back",
         [&otra] {
             ASSERT_TRUE(otra.beginTrans());
             otra.execute(QStringLiteral("update EDA15 set RENIMPO01 = 1"));
             ASSERT_TRUE(otra.rollbackTrans());
         },
         ""},
    };
    ASSERT_GE(gConexionF22.execute("delete from FilasEscritas"), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        ASSERT_GE(gConexionF22.execute("delete from FilasEscritas"), 0);
        c.escribir();
        EXPECT_EQ(entradas(), QString::fromLatin1(c.anota));
    }
    otra.close();

    struct Danio {
        const char* nombre;
        std::vector<const char*> sentencias;
    };
    const Danio danios[] = {
        {"a trigger of another text",
         {"drop trigger FilaBaja_EDA15",
          "create trigger FilaBaja_EDA15 after delete on EDA15 begin select 1; end"}},
        {"a view under the record's name",
         {"drop table FilasEscritas", "create view FilasEscritas as select 1 as Orden"}},
        {"a record of other columns",
         {"drop table FilasEscritas", "create table FilasEscritas (Tabla TEXT, Fila INTEGER)"}},
        // Its sequence, which numbers every entry: spent, it would make every write of the wages and the
        // fees fail, by anyone.
        {"an entry numbered as the largest integer",
         {"insert into FilasEscritas (Orden, Tabla, Fila) values (9223372036854775807, 'EDA15', 1)"}},
        {"the sequence at the largest integer",
         {"update sqlite_sequence set seq = 9223372036854775807 where name = 'FilasEscritas'"}},
        {"the sequence near it", {"update sqlite_sequence set seq = 9223372036854775000 where name = 'FilasEscritas'"}},
        {"the sequence a word", {"update sqlite_sequence set seq = 'mil' where name = 'FilasEscritas'"}},
        {"the sequence below an entry",
         {"insert into FilasEscritas (Orden, Tabla, Fila) values (1000, 'EDA15', 1)",
          "update sqlite_sequence set seq = 10 where name = 'FilasEscritas'"}},
        {"the sequence written twice", {"insert into sqlite_sequence (name, seq) values ('FilasEscritas', 5)"}},
    };
    for (const Danio& d : danios) {
        SCOPED_TRACE(d.nombre);
        for (const char* s : d.sentencias)
            ASSERT_GE(gConexionF22.execute(QString::fromLatin1(s)), 0)
                << s << gConexionF22.errorDescription().toStdString();
        ASSERT_TRUE(ActualizarEstructuraF22());
        ASSERT_GE(gConexionF22.execute("delete from FilasEscritas"), 0);
        ASSERT_EQ(gConexionF22.execute("delete from EDA15"), 1) << gConexionF22.errorDescription().toStdString();
        EXPECT_EQ(entradas(), "EDA15:7");
        ASSERT_EQ(gConexionF22.execute("insert into EDA15 (rowid, TIPOITEM) values (7, 'EMP7')"), 1);
        // One sequence, a whole number with room for as many entries again.
        EXPECT_EQ(cuentaSchema("select count(*) from sqlite_sequence where name = 'FilasEscritas' and "
                               "typeof(seq) = 'integer' and seq < 4611686018427387904 and "
                               "seq >= (select max(Orden) from FilasEscritas)"),
                  1);
        EXPECT_EQ(cuentaSchema("select count(*) from sqlite_sequence where name = 'FilasEscritas'"), 1);
    }
}
