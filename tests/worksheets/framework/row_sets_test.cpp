#include <gtest/gtest.h>

#include "TestWindows.h"
#include "platform/db/Transaccion.h"
#include "store/GlobalF22.h"
#include "support/DbAccess.h"
#include "support/F22Fixture.h"
#include "support/FormDriver.h"
#include "worksheets/framework/ConjuntoFilas.h"

namespace row_sets_test {

using namespace worksheets;
using testsupport::execSql;
using testsupport::rowsSql;

TEST(RowSetStatements, BuiltFromTheDeclarationOnly) {
    const ConjuntoFilas edaxx{"EDAXX", {"IDU"}, "NUMITEM", Numeracion::PorFila};
    const QStringList campos{QStringLiteral("NOMBRELA"), QStringLiteral("RUT")};
    EXPECT_EQ(edaxx.sqlSelect(campos),
              "SELECT NULL, NUMITEM, NOMBRELA, RUT FROM EDAXX WHERE IDU = ? ORDER BY NUMITEM");
    EXPECT_EQ(edaxx.sqlDelete(), "DELETE FROM EDAXX WHERE IDU = ?");
    EXPECT_EQ(edaxx.sqlInsert(campos), "INSERT INTO EDAXX (IDU, NUMITEM, NOMBRELA, RUT) VALUES (?, ?, ?, ?)");
    const ConjuntoFilas eda00{"EDA00", {"TIVALMES"}, "NUMITEM", Numeracion::PorPosicion, 1, nullptr, "-00"};
    EXPECT_EQ(eda00.sqlDelete(),
              "DELETE FROM EDA00 WHERE TIVALMES = ? AND (NUMITEM IS NULL OR NUMITEM <> ?)");
    const ConjuntoFilas enaj{
        "ENAJENACIONES", {"LINEA", "TAB"}, nullptr, Numeracion::SinNumItem, 1, "ID", nullptr, "ID"};
    EXPECT_EQ(enaj.sqlSelect({QStringLiteral("FEC")}),
              "SELECT ID, NULL, FEC FROM ENAJENACIONES WHERE LINEA = ? AND TAB = ? ORDER BY ID");
    EXPECT_EQ(enaj.sqlUpdatePorId({QStringLiteral("FEC")}), "UPDATE ENAJENACIONES SET FEC = ? WHERE ID = ?");
    const ConjuntoFilas todo{"EDA19", {}, "CORRELAT", Numeracion::Contador};
    EXPECT_EQ(todo.sqlDelete(), "DELETE FROM EDA19");
    // A name that is not a plain identifier never reaches a statement.
    EXPECT_TRUE(edaxx.sqlSelect({QStringLiteral("RUT; DROP TABLE EDAXX")}).isEmpty());
    const ConjuntoFilas malo{"EDAXX WHERE 1=1 --", {"IDU"}};
    EXPECT_TRUE(malo.sqlDelete().isEmpty());
    const ConjuntoFilas ordenMalo{"EDAXX", {"IDU"}, "NUMITEM", Numeracion::PorFila, 1, "NUMITEM; DELETE"};
    EXPECT_TRUE(ordenMalo.sqlSelect({}).isEmpty());
    // A constant column is inserted with its value bound, and never read back.
    ConjuntoFilas constante = edaxx;
    constante.constantes = {{"CODIGOF22", "XXX2"}};
    EXPECT_EQ(constante.sqlInsert(campos),
              "INSERT INTO EDAXX (IDU, NUMITEM, NOMBRELA, RUT, CODIGOF22) VALUES (?, ?, ?, ?, ?)");
    EXPECT_EQ(constante.sqlSelect(campos), edaxx.sqlSelect(campos));
    constante.constantes = {{"CODIGOF22 = 1 --", "XXX2"}};
    EXPECT_TRUE(constante.sqlInsert(campos).isEmpty());
}

TEST(RowSetNumbering, EachScheme) {
    struct Case {
        const char* name;
        Numeracion n;
        int inicio;
        // grid row, position, saved so far, highest loaded, loaded -> number
        int fila, posicion, guardadas, mayor;
        bool cargada;
        int esperado;
    };
    const Case cases[] = {
        {"by grid row", Numeracion::PorFila, 1, 4, 3, 1, 0, false, 4},
        {"by position", Numeracion::PorPosicion, 1, 4, 3, 1, 0, false, 3},
        {"counter from 001", Numeracion::Contador, 1, 4, 3, 1, 0, false, 2},
        {"counter from 002", Numeracion::Contador, 2, 4, 3, 1, 0, false, 3},
        {"constant", Numeracion::Constante, 1, 4, 3, 1, 0, false, 1},
        {"after the highest loaded", Numeracion::DesdeMayorCargado, 1, 4, 3, 1, 7, false, 8},
        {"loaded keeps its own", Numeracion::DesdeMayorCargado, 1, 4, 3, 1, 7, true, -1},
        {"no item number", Numeracion::SinNumItem, 1, 4, 3, 1, 0, false, -1},
        {"institution item as given", Numeracion::PorInstitucion, 1, 4, 3, 1, 7, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConjuntoFilas cf{"T", {}, "NUMITEM", c.n, c.inicio};
        EXPECT_EQ(cf.numeroPara(c.fila, c.posicion, c.guardadas, c.mayor, c.cargada), c.esperado);
    }
    EXPECT_EQ(ConjuntoFilas::textoNumItem(7), "007");
    EXPECT_EQ(ConjuntoFilas::textoNumItem(1000), "1000");
}

// Every key shape against the fixture's own tables: the rows of the key are replaced and read back
// in order, Null read as Null, the rows of other keys stay.
TEST(RowSetKeys, ReplaceReadsBackAndLeavesOtherKeys) {
    testsupport::F22Fixture f;
    struct Case {
        const char* name;
        ConjuntoFilas cf;
        QVariantList clave;
        QStringList campos;
        const char* semilla;  // rows of the key and of another key, and a kept-out row
        const char* cuenta;   // counts every row of the table
        int otras;            // rows that must stay
    };
    const Case cases[] = {
        {"IDU",
         {"EDAXX", {"IDU"}, "NUMITEM", Numeracion::PorFila},
         {"66"},
         {"NOMBRELA", "MONCREDI"},
         "INSERT INTO EDAXX (IDU, NUMITEM, NOMBRELA) VALUES ('66', '001', 'vieja'), ('67', '001', 'otra')",
         "SELECT COUNT(*) FROM EDAXX",
         1},
        {"IDU and TIPO1",
         {"EDAXX2018", {"IDU", "TIPO1"}, "NUMITEM", Numeracion::PorFila},
         {"51", "A"},
         {"NOMBRELA", "C1"},
         "INSERT INTO EDAXX2018 (IDU, TIPO1, NUMITEM) VALUES ('51', 'A', '001'), ('51', 'B', '001')",
         "SELECT COUNT(*) FROM EDAXX2018",
         1},
        {"TIPOITEM and LINEA",
         {"EDA22", {"TIPOITEM", "LINEA"}, "NUMITEM", Numeracion::Contador},
         {"C1", 3},
         {"MES", "DEPOSITO"},
         "INSERT INTO EDA22 (TIPOITEM, LINEA, NUMITEM) VALUES ('C1', 3, '001'), ('C1', 4, '001')",
         "SELECT COUNT(*) FROM EDA22",
         1},
        {"TIVALMES without its -00 row",
         {"EDA00", {"TIVALMES"}, "NUMITEM", Numeracion::PorPosicion, 1, nullptr, "-00"},
         {"SUELDO"},
         {"NUMCERTI", "MES01"},
         "INSERT INTO EDA00 (TIVALMES, NUMITEM, MES01) VALUES ('SUELDO', '-00', 5), ('SUELDO', '001', 1)",
         "SELECT COUNT(*) FROM EDA00",
         1},
        {"LINEA and TAB, ordered by ID",
         {"ENAJENACIONES", {"LINEA", "TAB"}, nullptr, Numeracion::SinNumItem, 1, "ID", nullptr, "ID"},
         {11, 2},
         {"FEC", "DPRECIO"},
         "INSERT INTO ENAJENACIONES (LINEA, TAB, FEC) VALUES (11, 2, 'vieja'), (11, 1, 'otra')",
         "SELECT COUNT(*) FROM ENAJENACIONES",
         1},
        {"whole table",
         {"EDA19", {}, "CORRELAT", Numeracion::Contador},
         {},
         {"NOMEMPRE", "MONTO"},
         "INSERT INTO EDA19 (CORRELAT, NOMEMPRE) VALUES ('001', 'vieja')",
         "SELECT COUNT(*) FROM EDA19",
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        execSql(f.f22Path(), QString::fromLatin1(c.semilla));
        std::vector<FilaGuardada> nuevas(2);
        nuevas[0].numItem = QStringLiteral("001");
        nuevas[0].valores = {QStringLiteral("O'Higgins"), 10};
        nuevas[1].numItem = QStringLiteral("002");
        nuevas[1].valores = {QStringLiteral("Segunda"), QVariant()};
        {
            platform::db::Transaccion t(gConexionF22);
            ASSERT_TRUE(reemplazarFilas(gConexionF22, c.cf, c.clave, c.campos, nuevas))
                << gConexionF22.errorDescription().toStdString();
            ASSERT_TRUE(t.commit());
        }
        std::vector<FilaGuardada> leidas;
        ASSERT_TRUE(leerFilas(gConexionF22, c.cf, c.clave, c.campos, leidas));
        ASSERT_EQ(leidas.size(), 2u);
        EXPECT_EQ(leidas[0].valores[0].toString(), "O'Higgins");
        EXPECT_EQ(leidas[0].valores[1].toDouble(), 10);
        EXPECT_TRUE(leidas[1].valores[1].isNull()) << "Null stays Null; the grid shows it as 0";
        if (c.cf.numItem) {
            EXPECT_EQ(leidas[1].numItem, "002");
        }
        if (c.cf.id) {
            EXPECT_LT(leidas[0].id.toLongLong(), leidas[1].id.toLongLong());
        }
        EXPECT_EQ(testsupport::scalarSql(f.f22Path(), QString::fromLatin1(c.cuenta)).toInt(), 2 + c.otras);
    }
}

// One row per institution item: each row is stored under its institution's item; a row without one
// is left out, and with no item at all the stored rows stay (the -00 row and other keys always do).
TEST(RowSetKeys, OneRowPerInstitutionItem) {
    struct Case {
        const char* name;
        std::vector<const char*> items;  // the item of each new row ("" for none)
        const char* esperado;            // the APVOLU rows stored afterwards, in order
    };
    const Case cases[] = {
        {"one institution", {"007"}, "-00|total|5;007|O'Higgins 007|10"},
        {"two institutions, one row without an item",
         {" 004 ", "", "009"},
         "-00|total|5;004|O'Higgins 004|10;009|O'Higgins 009|10"},
        {"no institution: nothing written", {""}, "-00|total|5;003|vieja|1"},
        {"no rows at all", {}, "-00|total|5;003|vieja|1"},
    };
    const ConjuntoFilas cf{"EDA00", {"TIVALMES"}, "NUMITEM", Numeracion::PorInstitucion, 1, nullptr, "-00"};
    const QStringList campos{"NUMCERTI", "MES01"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::F22Fixture f;
        execSql(f.f22Path(), QStringLiteral("INSERT INTO EDA00 (TIVALMES, NUMITEM, NUMCERTI, MES01) VALUES "
                                            "('APVOLU', '-00', 'total', 5), ('APVOLU', '003', 'vieja', 1), "
                                            "('OTRO', '001', 'otra', 2)"));
        std::vector<FilaGuardada> nuevas;
        for (const char* item : c.items) {
            FilaGuardada n;
            n.numItem = QString::fromLatin1(item);
            n.valores = {QStringLiteral("O'Higgins ") + n.numItem.trimmed(), 10};
            nuevas.push_back(n);
        }
        {
            platform::db::Transaccion t(gConexionF22);
            ASSERT_TRUE(reemplazarFilas(gConexionF22, cf, {"APVOLU"}, campos, nuevas))
                << gConexionF22.errorDescription().toStdString();
            ASSERT_TRUE(t.commit());
        }
        EXPECT_EQ(rowsSql(f.f22Path(), QStringLiteral("SELECT NUMITEM, NUMCERTI, MES01 FROM EDA00 WHERE "
                                                      "TIVALMES = 'APVOLU' ORDER BY NUMITEM"))
                      .join(u';'),
                  QString::fromUtf8(c.esperado));
        EXPECT_EQ(testsupport::scalarSql(f.f22Path(), QStringLiteral("SELECT COUNT(*) FROM EDA00 WHERE "
                                                                     "TIVALMES = 'OTRO'"))
                      .toInt(),
                  1);
    }
}

// A reader of a few rows among many gets the rows whose item number it takes, in the declared order
// (a later row of the same month after the earlier), as reading them all and dropping the others gives;
// so too on a table whose rows have no identity to read by.
TEST(RowSetKeys, ChosenRowsAsAWholeReadGivesThem) {
    testsupport::F22Fixture f;
    execSql(f.f22Path(),
            "INSERT INTO EDAXX2018 (IDU, CODIGOF22, NUMITEM, C1) VALUES ('91', 'X', '13', 13), ('91', 'X', '5', 5), "
            "('91', 'X', 'abc', 1), ('91', 'X', ' 7', 7), ('91', 'Y', '3', 99), ('92', 'X', '3', 98), "
            "('91', 'X', '0', 0), ('91', 'X', '005', 55), ('91', 'X', NULL, 4), ('91', 'X', '12', 12)");
    const ConjuntoFilas meses{"EDAXX2018", {"IDU", "CODIGOF22"}, "NUMITEM"};
    const auto mes = [](const QString& item) {
        bool ok = false;
        const int m = item.trimmed().toInt(&ok);
        return ok && m >= 0 && m <= 12;
    };
    const auto texto = [](const std::vector<FilaGuardada>& filas) {
        QStringList t;
        for (const FilaGuardada& r : filas) t << r.numItem + u'=' + r.valores.value(0).toString();
        return t.join(u' ').toStdString();
    };
    std::vector<FilaGuardada> todas, elegidas;
    ASSERT_TRUE(leerFilas(gConexionF22, meses, {"91", "X"}, {"C1"}, todas));
    std::erase_if(todas, [&](const FilaGuardada& r) { return !mes(r.numItem); });
    EXPECT_EQ(texto(todas), " 7=7 0=0 005=55 12=12 5=5");
    ASSERT_TRUE(leerFilasElegidas(gConexionF22, meses, {"91", "X"}, {"C1"}, mes, elegidas));
    EXPECT_EQ(texto(elegidas), texto(todas));
    ASSERT_TRUE(leerFilasElegidas(gConexionF22, meses, {"93", "X"}, {"C1"}, mes, elegidas));
    EXPECT_TRUE(elegidas.empty());
    // Rows without identities (a server's view of a table, say): read whole, the others dropped.
    execSql(f.f22Path(), "CREATE TABLE SINID (IDU TEXT, NUMITEM TEXT, C1 DOUBLE, PRIMARY KEY (IDU, NUMITEM)) WITHOUT ROWID");
    execSql(f.f22Path(), "INSERT INTO SINID VALUES ('91', '2', 2), ('91', '40', 40), ('91', '11', 11)");
    ASSERT_TRUE(leerFilasElegidas(gConexionF22, {"SINID", {"IDU"}, "NUMITEM"}, {"91"}, {"C1"}, mes, elegidas));
    EXPECT_EQ(texto(elegidas), "11=11 2=2");
}

// A read of many rows through the table's index of the key and the order gives the rows of the plain
// read in the same order (items as text, Null first, other keys left out) without a sort of the rows;
// on a table without that index and without row identities it reads as the plain read does.
TEST(RowSetKeys, RowsReadThroughTheOrderIndexAsThePlainRead) {
    testsupport::F22Fixture f;
    execSql(f.f22Path(),
            "INSERT INTO EDAXX (IDU, NUMITEM, CODIGOF22, RENTAC) VALUES ('49', '010', 'NOAGR', 10), "
            "('49', '002', 'AGRIC', 2), ('63', '001', 'AGRIC', 99), ('49', NULL, 'AGRIC', 0), "
            "('49', '001', NULL, 1), ('49', ' 7', 'NOAGR', 7), ('49', '100', 'AGRIC', 100)");
    execSql(f.f22Path(), "CREATE TABLE SINID (IDU TEXT, NUMITEM TEXT, C1 DOUBLE, PRIMARY KEY (IDU, NUMITEM)) WITHOUT ROWID");
    execSql(f.f22Path(), "INSERT INTO SINID VALUES ('91', '2', 2), ('91', '40', 40), ('91', '11', 11), ('92', '1', 1)");
    // The rows as "item=field,field ...".
    const auto texto = [](platform::db::Recordset rs) {
        QStringList t;
        for (; !rs.eof(); rs.moveNext()) {
            QStringList v;
            for (int i = 2; i < rs.fieldCount(); ++i) v << (rs.fieldIsNull(i) ? QStringLiteral("NULL") : rs.field(i).toString());
            t << rs.field(1).toString() + u'=' + v.join(u',');
        }
        return t.join(u' ').toStdString();
    };
    const struct {
        ConjuntoFilas cf;
        QVariantList clave;
        QStringList campos;
        const char* esperado;
        bool porIndice;  // read through the order index, with no sort
    } casos[] = {
        {{"EDAXX", {"IDU"}, "NUMITEM", Numeracion::Contador},
         {"49"},
         {"CODIGOF22", "RENTAC"},
         "=AGRIC,0  7=NOAGR,7 001=NULL,1 002=AGRIC,2 010=NOAGR,10 100=AGRIC,100",
         true},
        {{"SINID", {"IDU"}, "NUMITEM"}, {"91"}, {"C1"}, "11=11 2=2 40=40", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cf.tabla);
        QStringList sentencias;
        gConexionF22.setStatementObserver([&](const platform::db::StatementRun& r) { sentencias << r.text; });
        const platform::db::Recordset enOrden = consultarFilasEnOrden(gConexionF22, c.cf, c.clave, c.campos);
        gConexionF22.setStatementObserver({});
        ASSERT_TRUE(enOrden.isOpen());
        EXPECT_TRUE(gConexionF22.errorDescription().isEmpty()) << gConexionF22.errorDescription().toStdString();
        EXPECT_EQ(texto(enOrden), c.esperado);
        EXPECT_EQ(texto(enOrden), texto(consultarFilas(gConexionF22, c.cf, c.clave, c.campos)));
        if (!c.porIndice) continue;
        ASSERT_EQ(sentencias.size(), 1);
        QStringList plan;
        for (auto rs = gConexionF22.query(QStringLiteral("EXPLAIN QUERY PLAN ") + sentencias[0], c.clave); !rs.eof();
             rs.moveNext())
            plan << rs.field(3).toString();
        EXPECT_TRUE(plan.join(u' ').contains(QLatin1String("_ORDEN"))) << plan.join(u' ').toStdString();
        EXPECT_FALSE(plan.join(u' ').contains(QLatin1String("TEMP B-TREE"))) << plan.join(u' ').toStdString();
    }
}

TEST(RowSetKeys, UpdateByIdChangesOnlyThatRow) {
    testsupport::F22Fixture f;
    execSql(f.f22Path(),
            QStringLiteral("INSERT INTO ENAJENACIONES (LINEA, TAB, FEC) VALUES (11, 2, 'a'), (11, 2, 'b')"));
    const ConjuntoFilas cf{
        "ENAJENACIONES", {"LINEA", "TAB"}, nullptr, Numeracion::SinNumItem, 1, "ID", nullptr, "ID"};
    std::vector<FilaGuardada> filas;
    ASSERT_TRUE(leerFilas(gConexionF22, cf, {11, 2}, {QStringLiteral("FEC")}, filas));
    ASSERT_EQ(filas.size(), 2u);
    filas.erase(filas.begin());
    filas[0].valores = {QStringLiteral("nueva")};
    ASSERT_TRUE(actualizarFilasPorId(gConexionF22, cf, {QStringLiteral("FEC")}, filas));
    EXPECT_EQ(rowsSql(f.f22Path(), QStringLiteral("SELECT FEC FROM ENAJENACIONES ORDER BY ID")),
              (QStringList{"a", "nueva"}));
}

// Child rows follow their parents' moves, even when two parents trade numbers; rows of items no
// parent keeps go; a name that is not a plain identifier runs nothing.
TEST(RowSetKeys, ChildRowsFollowTheirParents) {
    testsupport::F22Fixture f;
    execSql(f.f22Path(), QStringLiteral("INSERT INTO EDA07 (IDU, TIPOPROP, NUMITEM, MONTO) VALUES "
                                        "('82', '1', '001', 1), ('82', '1', '002', 2), ('82', '1', '003', 3), "
                                        "('82', '1', '004', 4), ('82', '2', '001', 9), ('83', '1', '003', 8)"));
    const FilasHijas cuotas{"EDA07", {"IDU"}, "NUMITEM", {{"TIPOPROP", "1"}}};
    ASSERT_TRUE(seguirItemsPadre(gConexionF22, cuotas, {QStringLiteral("82")},
                                 {{"001", "002"}, {"002", "001"}, {"004", "003"}}));
    EXPECT_EQ(rowsSql(f.f22Path(), QStringLiteral("SELECT IDU, TIPOPROP, NUMITEM, MONTO FROM EDA07 "
                                                  "ORDER BY IDU, TIPOPROP, NUMITEM")),
              (QStringList{"82|1|001|2", "82|1|002|1", "82|1|003|4", "82|2|001|9", "83|1|003|8"}));
    const FilasHijas malo{"EDA07", {"IDU; DELETE FROM EDA07"}, "NUMITEM"};
    EXPECT_FALSE(seguirItemsPadre(gConexionF22, malo, {QStringLiteral("82")}, {}));
    EXPECT_EQ(rowsSql(f.f22Path(), QStringLiteral("SELECT COUNT(*) FROM EDA07")), (QStringList{"5"}));
}

// One month row of a table of several keys, updated by its item as given ("3", not "003"): a missing
// row is first made with its factor and zeros; a failed update leaves nothing of it.
TEST(RowSetKeys, OneRowUpdatedByItem) {
    testsupport::F22Fixture f;
    execSql(f.f22Path(), QStringLiteral("INSERT INTO EDAXX2018 (IDU, CODIGOF22, NUMITEM, C1, C2, C3) VALUES "
                                        "('74', '36', '3', 1.01, 1, 1), ('24', '1791', '3', 1.01, 5, 5)"));
    execSql(f.f22Path(), QStringLiteral("CREATE TRIGGER falla BEFORE UPDATE ON EDAXX2018 WHEN NEW.NUMITEM = '9' "
                                        "BEGIN SELECT RAISE(ABORT, 'falla inyectada'); END"));
    const ConjuntoFilas cf{"EDAXX2018", {"IDU", "CODIGOF22"}, "NUMITEM"};
    const QStringList campos{QStringLiteral("C2"), QStringLiteral("C3")};
    const auto alta = [](double factor) {
        return std::vector<std::pair<QString, QVariant>>{
            {"C1", factor}, {"C2", 0}, {"C3", 0}, {"C4", 0}, {"C5", 0}};
    };
    const auto filas = [&] {
        return rowsSql(f.f22Path(), QStringLiteral("SELECT IDU, CODIGOF22, NUMITEM, C1, C2, C3, C4 FROM EDAXX2018 "
                                                   "ORDER BY IDU, NUMITEM"))
            .join(u';');
    };
    QList<platform::db::StatementRun> corridas;
    gConexionF22.setStatementObserver([&](const platform::db::StatementRun& r) { corridas << r; });
    ASSERT_TRUE(actualizarFilaPorItem(gConexionF22, cf, {"74", "36"}, QStringLiteral("3"), campos, {200, 210},
                                      alta(1.01)));
    gConexionF22.setStatementObserver({});
    EXPECT_EQ(filas(), "24|1791|3|1.01|5|5|NULL;74|36|3|1.01|200|210|NULL")
        << "the row of the other key keeps its amounts; an existing row gets no zeros";
    // The count and the update find the row through the index of the key and the item, not by walking
    // every row of the kind.
    int porIndice = 0;
    for (const platform::db::StatementRun& r : corridas) {
        if (!r.text.contains(QLatin1String("EDAXX2018"))) continue;
        QStringList plan;
        for (auto rs = gConexionF22.query(QStringLiteral("EXPLAIN QUERY PLAN ") + r.text, r.values); !rs.eof(); rs.moveNext())
            plan << rs.field(3).toString();
        EXPECT_TRUE(plan.join(u' ').contains(QLatin1String("IX_EDAXX2018_IDU_CODIGOF22_NUMITEM_ORDEN")))
            << r.text.toStdString() << ": " << plan.join(u' ').toStdString();
        ++porIndice;
    }
    EXPECT_EQ(porIndice, 2);
    ASSERT_TRUE(actualizarFilaPorItem(gConexionF22, cf, {"74", "36"}, QStringLiteral("7"), campos, {300, 315},
                                      alta(1.05)));
    EXPECT_EQ(filas(), "24|1791|3|1.01|5|5|NULL;74|36|3|1.01|200|210|NULL;74|36|7|1.05|300|315|0");
    {
        // Inside a save's transaction: the failure dooms it, and the inserted row goes with it.
        platform::db::Transaccion t(gConexionF22);
        EXPECT_FALSE(actualizarFilaPorItem(gConexionF22, cf, {"74", "36"}, QStringLiteral("9"), campos,
                                           {1, 1}, alta(1.1)));
        EXPECT_FALSE(t.commit());
    }
    EXPECT_FALSE(actualizarFilaPorItem(gConexionF22, cf, {"74", "36"}, QStringLiteral("9"), campos, {1, 1},
                                       alta(1.1)));
    EXPECT_EQ(filas(), "24|1791|3|1.01|5|5|NULL;74|36|3|1.01|200|210|NULL;74|36|7|1.05|300|315|0");
    // A column name that is not a plain identifier never reaches a statement.
    EXPECT_FALSE(actualizarFilaPorItem(gConexionF22, cf, {"74", "36"}, QStringLiteral("3"), campos, {1, 1},
                                       {{"C1 = 0 --", 1}}));
}

// Every registered grid declaration against the F22 database's layout.
TEST(RowSetKeys, RegisteredDeclarationsMatchTheSchema) {
    testsupport::F22Fixture f;
    const auto grillas = grillasRegistradas();
    ASSERT_GE(grillas.size(), 3u);
    for (const auto& [nombre, g] : grillas) {
        SCOPED_TRACE(nombre.toStdString());
        EXPECT_EQ(faltasEnEsquema(gConexionF22, *g), QStringList());
    }
    const ConjuntoFilas mala{"EDAXX", {"IDU", "NOEXISTE"}, "NUMITEM", Numeracion::PorFila};
    DeclaracionGrilla g;
    g.columnas = {{"", "", 0, TipoColumna::NumItemOculto}, {"x", "x", 100, TipoColumna::Texto, "NOMBRE"}};
    g.filas = &mala;
    EXPECT_EQ(faltasEnEsquema(gConexionF22, g), (QStringList{"EDAXX.NOEXISTE", "EDAXX.NOMBRE"}));
}

}  // namespace row_sets_test
