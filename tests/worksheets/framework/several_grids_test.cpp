/*
 * Checks a worksheet window that shows several row lists through one grid control, and a summary
 * window whose contents depend on a global variant. The fixture seeds one table where each list
 * owns the rows of one key, so list 0 is '66', list 1 is '67', list 2 is '68' and list 3, which is
 * hidden, is '69'. The tests switch lists, type into cells and press Ok, then compare the table
 * with what it held before. Rows are read lazily, so several tests depend on which lists were
 * touched before the save.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ShapeWindows.h"
#include "common/Grid.h"
#include "platform/db/Db.h"
#include "store/GlobalF22.h"
#include "support/DbAccess.h"
#include "support/F22Fixture.h"
#include "support/FormDriver.h"

namespace several_grids_test {

using namespace wf_shapes;
using testsupport::execSql;
using testsupport::rowsSql;

// A snapshot of all four lists in a fixed order, so one comparison shows both what a save wrote
// and what it left alone. RUT is not selected, so these comparisons say nothing about it.
const char* const kSelect =
    "SELECT IDU, NUMITEM, NOMBRELA, MONCREDI FROM EDAXX WHERE IDU IN ('66', '67', '68', '69') ORDER BY IDU, "
    "NUMITEM";

using wf_test::escribir;

class SeveralGrids : public ::testing::Test {
protected:
    void SetUp() override {
        // Key '68' gets no rows on purpose: its list starts empty and is the one the tests type
        // new rows into.
        execSql(f.f22Path(),
                QStringLiteral("INSERT INTO EDAXX (IDU, NUMITEM, NOMBRELA, RUT, MONCREDI) VALUES "
                               "('66', '001', 'Alfa', '123456785', 1000), "
                               "('66', '002', 'Beta', '111111111', 2000), "
                               "('67', '001', 'Gama', '222222222', 300), "
                               "('69', '001', 'Otra', '333333333', 9)"));
    }
    testsupport::F22Fixture f;
};

TEST_F(SeveralGrids, EachGridKeepsItsRowsTotalsAndEditColumn) {
    Dbx082 h;
    h.Show();
    testsupport::FormDriver d(h);
    auto& g = *h.GrPartic;
    struct Case {
        const char* name;
        int grilla;
        int filas;
        const char* primerNombre;
        const char* total;
    };
    // Loaded: each grid its own key.
    const Case cargadas[] = {
        {"Sociedades", 0, 2, "Alfa", "3.000 "},
        {"Comunidades", 1, 1, "Gama", "300 "},
        {"Otras", 2, 0, "", "0 "},
    };
    for (const Case& c : cargadas) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(h.mostrarGrilla(c.grilla));
        EXPECT_EQ(h.ListaGrillas->ListIndex(), c.grilla);
        // The heading, the stored rows and one blank row for typing: 1 + 2 + 1 = 4 for the first
        // list. An empty list still has 2, which is why cell (1, 1) can be read there and gives an
        // empty text.
        EXPECT_EQ(g.Rows(), 1 + c.filas + 1);
        EXPECT_EQ(g.TextMatrix(1, 1), c.primerNombre);
        EXPECT_EQ(h.Total[0]->Caption(), c.total);
    }
    // Typing in one grid, then switching back and forth, keeps it; the edit column is per grid.
    ASSERT_TRUE(h.mostrarGrilla(2));
    escribir(d, h, 1, 1, QStringLiteral("Nueva"));
    escribir(d, h, 1, 2, QStringLiteral("44444444-4"));
    escribir(d, h, 1, 3, QStringLiteral("500"));
    EXPECT_EQ(h.Total[0]->Caption(), "500 ");
    d.select(*h.ListaGrillas, 0);  // the user's pick in the list
    EXPECT_EQ(h.grillaActual(), 0);
    EXPECT_EQ(g.TextMatrix(1, 1), "Alfa");
    EXPECT_EQ(h.Total[0]->Caption(), "3.000 ");
    // Moves list 0 to column 1, so that the 3 expected after switching back can only come from
    // what was remembered for list 2.
    IrACeldaGrilla(g, 1, 1);
    d.select(*h.ListaGrillas, 2);
    EXPECT_EQ(g.TextMatrix(1, 1), "Nueva");
    EXPECT_EQ(g.TextMatrix(1, 3), "500");
    EXPECT_EQ(h.estado.Columna, 3) << "the column last edited in this grid";
    EXPECT_EQ(h.Total[0]->Caption(), "500 ");
    // These calls count a list's filled rows from 0, without the heading, so row 1 of list 0 is
    // Beta. The monto call below takes the grid's own row number, where 1 is the first row under
    // the heading.
    EXPECT_EQ(h.filasDe(0), 2);
    EXPECT_EQ(h.celdaDe(0, 1, 1), "Beta");
    // The amounts go and come back with their grid as numbers.
    EXPECT_EQ(h.monto(1, 3), 500);
    EXPECT_EQ(h.montoCeldaDe(0, 1, 3), 2000);
    EXPECT_EQ(h.montoCeldaDe(2, 0, 3), 500) << "the grid shown";
    EXPECT_EQ(h.montoCeldaDe(0, 5, 3), 0) << "past its rows";
    // The list left at each real change: 0 to 1, 1 to 2, 2 to 0, then 0 to 2. Asking for the list
    // already shown, as happens twice above, adds no entry.
    EXPECT_EQ(h.anteriores, (std::vector<int>{0, 1, 2, 0}));
    // The hidden list is not offered, but holds its rows.
    EXPECT_EQ(h.ListaGrillas->ListCount(), 3);
    EXPECT_EQ(h.grillasVisibles(), 3);
    EXPECT_FALSE(h.mostrarGrilla(3));
    EXPECT_EQ(h.filasDe(3), 1);
    EXPECT_EQ(h.celdaDe(3, 0, 1), "Otra");
    EXPECT_TRUE(testsupport::grabToPng(h, wf_test::pngPath(QStringLiteral("Dbx082"))));
    // The hidden list's rows are written back by the save as they were loaded.
    execSql(f.f22Path(), QStringLiteral("DELETE FROM EDAXX WHERE IDU = '69'"));
    wf_test::clic(h.boton(QStringLiteral("Ok")));
    EXPECT_EQ(rowsSql(f.f22Path(),
                      QStringLiteral("SELECT NUMITEM, NOMBRELA, MONCREDI FROM EDAXX WHERE IDU = '69'")),
              QStringList{QStringLiteral("001|Otra|9")});
}

TEST_F(SeveralGrids, ASaveWritesAllGridsInOneTransactionAndAFailureKeepsThemAll) {
    const QStringList antes = rowsSql(f.f22Path(), QString::fromLatin1(kSelect));
    struct Case {
        const char* name;
        bool grabarResponde;
        QStringList esperado;
    };
    // The failing case goes first because it must leave the table as seeded; after the saved case
    // the '68' row would exist and the expected rows would no longer match.
    const Case cases[] = {
        {"the worksheet's own step fails", false, antes},
        {"saved",
         true,
         {"66|001|Alfa|1000", "66|002|Beta|2000", "67|001|Gama|300", "68|001|Nueva|500", "69|001|Otra|9"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dbx082 h;
        h.Show();
        testsupport::FormDriver d(h);
        ASSERT_TRUE(h.mostrarGrilla(2));
        escribir(d, h, 1, 1, QStringLiteral("Nueva"));
        escribir(d, h, 1, 2, QStringLiteral("44444444-4"));
        escribir(d, h, 1, 3, QStringLiteral("500"));
        // Leaves the edited list before saving, so the new row has to be written from a list that
        // is not on screen.
        ASSERT_TRUE(h.mostrarGrilla(1));
        h.grabarResponde = c.grabarResponde;
        wf_test::clic(h.boton(QStringLiteral("Ok")));
        EXPECT_EQ(rowsSql(f.f22Path(), QString::fromLatin1(kSelect)), c.esperado);
        EXPECT_EQ(h.Visible(), !c.grabarResponde) << "a failure keeps the window open";
        if (!c.grabarResponde) {
            EXPECT_EQ(h.grillaActual(), 1) << "the grid shown stays";
            EXPECT_EQ(h.celdaDe(2, 0, 1), "Nueva") << "the typed rows stay";
        }
    }
}

TEST_F(SeveralGrids, ARefusedRowOfAHiddenGridStopsTheSaveAndIsShown) {
    Dbx082 h;
    h.Show();
    testsupport::FormDriver d(h);
    ASSERT_TRUE(h.mostrarGrilla(2));
    escribir(d, h, 1, 1, QStringLiteral("Nueva"));
    // Sets the cell directly instead of typing, which puts a 101-character name in the row for the
    // save to refuse.
    h.GrPartic->setTextMatrix(1, 1, QString(101, u'x'));  // as a row read from elsewhere may hold
    ASSERT_TRUE(h.mostrarGrilla(0));
    // Answers the messages the refusal may bring up, so the click on Ok can return.
    f.services.answerAllMessages(platform::vbOK);
    const QStringList antes = rowsSql(f.f22Path(), QString::fromLatin1(kSelect));
    wf_test::clic(h.boton(QStringLiteral("Ok")));
    EXPECT_EQ(rowsSql(f.f22Path(), QString::fromLatin1(kSelect)), antes);
    EXPECT_EQ(h.grillaActual(), 2) << "the grid of the refused row is shown";
    EXPECT_TRUE(h.Visible());
}

// Opening reads the rows of the grid shown only; another grid's rows are read when it is shown, when
// its cells are asked for or at the save, which checks and writes every grid, those never shown too.
TEST_F(SeveralGrids, AGridNotShownIsReadWhenFirstNeededAndSavedWhole) {
    // A second row with a negative amount makes the total of list 1 differ from its first row: 300
    // - 70 = 230.
    execSql(f.f22Path(), QStringLiteral("INSERT INTO EDAXX (IDU, NUMITEM, NOMBRELA, RUT, MONCREDI) VALUES "
                                        "('67', '002', 'Delta', '444444444', -70)"));
    const QStringList guardadas = rowsSql(f.f22Path(), QString::fromLatin1(kSelect));
    ASSERT_EQ(guardadas, QStringList({"66|001|Alfa|1000", "66|002|Beta|2000", "67|001|Gama|300",
                                      "67|002|Delta|-70", "69|001|Otra|9"}));
    QStringList leidas;  // the keys of the grids read
    // Notes the first bound value of each SELECT on the table, which is the list's key, once and
    // in order of first read. Repeated reads of one key therefore do not show.
    gConexionF22.setStatementObserver([&](const platform::db::StatementRun& r) {
        const QString clave = r.values.value(0).toString();
        if (r.reads.contains(QStringLiteral("edaxx")) && r.text.startsWith(u"SELECT") && !leidas.contains(clave))
            leidas << clave;
    });
    struct Case {
        const char* name;
        std::function<void(Dbx082&)> antes;  // what the user or the window does before Aceptar
        QStringList leidasAntes;
        QString gamma;  // the name of 67|001 once saved
    };
    const Case cases[] = {
        {"saved at once", [](Dbx082&) {}, {"66"}, "Gama"},
        {"cells of grids not shown asked for",
         [](Dbx082& h) {
             // Asking for list 3 before list 1 is what gives the expected order 66, 69, 67.
             EXPECT_EQ(h.celdaDe(3, 0, 1), "Otra");
             EXPECT_EQ(h.filasDe(1), 2);
             EXPECT_EQ(h.montoCeldaDe(1, 1, 3), -70);
             EXPECT_EQ(h.grillaActual(), 0);
             EXPECT_EQ(h.GrPartic->Rows(), 4) << "the grid shown keeps its rows";
             EXPECT_EQ(h.GrPartic->TextMatrix(2, 1), "Beta");
             EXPECT_EQ(h.GrPartic->Row(), 2) << "and its cell";
             EXPECT_EQ(h.GrPartic->Col(), 3);
             EXPECT_EQ(h.Total[0]->Caption(), "3.000 ");
         },
         {"66", "69", "67"},
         "Gama"},
        {"another grid shown and edited",
         [this](Dbx082& h) {
             ASSERT_TRUE(h.mostrarGrilla(1));
             EXPECT_EQ(h.GrPartic->TextMatrix(2, 1), "Delta");
             EXPECT_EQ(h.Total[0]->Caption(), "230 ");
             testsupport::FormDriver d(h);
             escribir(d, h, 1, 1, QStringLiteral("Gamma"));
         },
         {"66", "67"},
         "Gamma"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the rename made by the last case, so each case starts from the same rows in
        // whatever order they stand.
        execSql(f.f22Path(), QStringLiteral("UPDATE EDAXX SET NOMBRELA = 'Gama' WHERE NOMBRELA = 'Gamma'"));
        leidas.clear();
        Dbx082 h;
        h.Show();
        // Places the cell away from the start, so the second case can tell that reading other
        // lists did not move it.
        IrACeldaGrilla(*h.GrPartic, 2, 3);
        c.antes(h);
        // Compared before Ok is pressed, because the save itself reads the lists not yet loaded.
        EXPECT_EQ(leidas, c.leidasAntes);
        wf_test::clic(h.boton(QStringLiteral("Ok")));
        EXPECT_FALSE(h.Visible());
        QStringList esperado = guardadas;
        // Index 2 is 67|001 in the snapshot's order, the one row a case may rename.
        esperado[2] = QStringLiteral("67|001|") + c.gamma + QStringLiteral("|300");
        EXPECT_EQ(rowsSql(f.f22Path(), QString::fromLatin1(kSelect)), esperado) << "every grid written";
    }
    // The observer refers to the local list of keys, so it is removed before that list goes out of
    // scope.
    gConexionF22.setStatementObserver({});
}

// A stored row the save refuses, in a grid never shown, stops the save and its grid is shown.
TEST_F(SeveralGrids, ARefusedStoredRowOfAGridNeverShownStopsTheSave) {
    // The long name is stored before the window opens, and list 1 is never shown, so only the
    // check made by the save can come upon it.
    execSql(f.f22Path(), QStringLiteral("UPDATE EDAXX SET NOMBRELA = '%1' WHERE IDU = '67'").arg(QString(101, u'x')));
    const QStringList antes = rowsSql(f.f22Path(), QString::fromLatin1(kSelect));
    Dbx082 h;
    h.Show();
    f.services.answerAllMessages(platform::vbOK);
    wf_test::clic(h.boton(QStringLiteral("Ok")));
    EXPECT_EQ(rowsSql(f.f22Path(), QString::fromLatin1(kSelect)), antes);
    EXPECT_EQ(h.grillaActual(), 1);
    EXPECT_TRUE(h.Visible());
}

}  // namespace several_grids_test

namespace several_grids_test {

TEST_F(SeveralGrids, ListViewFollowsTheOpenersVariant) {
    struct Case {
        const char* variante;
        const char* caption;
        const char* titulo;
        int filas;
        const char* total;
    };
    // The first two variants give the rows and totals seeded for '66' (1000 + 2000) and '67'
    // (300). An unknown variant still opens, with a plain caption, no rows and a zero total.
    const Case cases[] = {
        {"110", "Ahorro Previsional Voluntario [APV]", "Resumen Anual por Institución :", 2, "3.000 "},
        {"SLSC", "Depósito de Ahorro Previsional y Cotizaciones Voluntarias", "Resumen anual por :", 1,
         "300 "},
        {"otra", "Resumen", "", 0, "0 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variante);
        // Set before the window is built, since the window takes its captions and rows from this
        // global.
        gVarianteHoja = QString::fromLatin1(c.variante);
        wf_shapes::Dbx128 h;
        h.Show();
        EXPECT_EQ(h.Caption(), QString::fromUtf8(c.caption));
        EXPECT_EQ(h.Titulo->Caption(), QString::fromUtf8(c.titulo));
        // Only the heading is added here: this list has no blank row for typing, unlike the grids
        // above.
        EXPECT_EQ(h.GrPartic->Rows(), 1 + c.filas);
        EXPECT_EQ(h.Total[0]->Caption(), c.total);
        if (QString::fromLatin1(c.variante) == "110") {
            EXPECT_TRUE(testsupport::grabToPng(h, wf_test::pngPath(QStringLiteral("Dbx128_110"))));
        }
    }
    // The variant is global and would otherwise carry over into later tests.
    gVarianteHoja.clear();
}

}  // namespace several_grids_test
