// Attributed income per company: the own income derived from the taxable income, the 25 % rule of
// the companies' credits, and the save of rows, details and codes 1028 and 1029.
#include "worksheets/attributed_income/Dbx263new.h"

#include <gtest/gtest.h>

#include "HojasFixture.h"
#include "common/Grid.h"

namespace dbx263new_test {

using attributed_test::clic;
using testsupport::execSql;
using worksheets::Dbx263new;

// Sorted by NUMITEM so that the rows can be compared with a fixed list. The key RA is the one
// abrir() hands to the window.
const char* const kSelectRA =
    "SELECT NUMITEM, NOMBRELA, RUT, RENTAC, MONCREDI, MONCREDISD, MONIPE FROM EDAXX WHERE IDU = 'RA' "
    "ORDER BY NUMITEM";

// Starts from the one pairing of type and regime, 7 and 1, for which the cases below expect an own
// income. The tests vary the globals and the stored details before abrir(), because the window
// computes from them when it is shown.
class Dbx263newTest : public attributed_test::HojasTest {
protected:
    void SetUp() override {
        HojasTest::SetUp();
        gTipoContribuyente = 7;
        gTipoRegimen = 1;
        gValorUta = 600000;
    }
    // These globals outlive the test object, so type and regime are put back for whatever runs
    // next in the same process.
    void TearDown() override {
        gTipoContribuyente = 1;
        gTipoRegimen = 0;
        HojasTest::TearDown();
    }
    std::unique_ptr<Dbx263new> abrir() {
        auto h = std::make_unique<Dbx263new>();
        // The key has to be set before Show, which loads the rows stored under it. The save writes
        // under the same key.
        h->setPropiedades({{QStringLiteral("IDU05"), QStringLiteral("RA")}});
        h->Show();
        return h;
    }
    static void detalle(const char* nombre, double grupo, const char* valor) {
        ASSERT_TRUE(GuardarDetalle(QString::fromLatin1(nombre), grupo, QString::fromLatin1(valor), 1));
    }
};

TEST_F(Dbx263newTest, OwnIncomeFromTheTaxableIncome) {
    struct Case {
        const char* name;
        int tipo, regimen;
        const char* rlifch;
        const char* credito7;
        double uta;
        const char *rli, *ccd, *csd, *cipe;
        bool cipeEditable;
    };
    // The tax is 27 % of 1.000.000 = 270.000. With 300.000 of credits used, the credit with refund
    // becomes 270.000 - 300.000 = -30.000, shown in parentheses, and the 300.000 go to the credit
    // without refund. Raising the UTA to 2.000.000 zeroes both credits but leaves the income.
    const Case cases[] = {
        {"27 % of 1.000.000 with no credits used", 7, 1, "1000000", "0", 600000, "1.000.000", "270.000", "0",
         "55", true},
        {"credits used above the tax: not limited at zero", 7, 1, "1000000", "300000", 600000, "1.000.000",
         "(30.000)", "300.000", "55", true},
        {"below the limit: no credits", 7, 1, "1000000", "300000", 2000000, "1.000.000", "0", "0", "55",
         true},
        {"another type: zeros, IPE locked", 1, 1, "1000000", "0", 600000, "0", "0", "0", "0", false},
        {"regime 2: zeros", 7, 2, "1000000", "0", 600000, "0", "0", "0", "0", false},
        {"taxable income zero: IPE locked at 0", 7, 1, "0", "0", 600000, "0", "0", "0", "0", false},
    };
    // Stored once for all the cases, so a 0 in box 3 comes from the rule that locks it and not
    // from a missing value.
    detalle("RLICIPE", 9, "55");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gTipoContribuyente = c.tipo;
        gTipoRegimen = c.regimen;
        gValorUta = c.uta;
        detalle("RLIFCH", 8, c.rlifch);
        detalle("CIDPCCredUtl7", 8, c.credito7);
        // Opened after the globals and details of the case are in place. A window already open
        // would still show the amounts of the case before.
        auto h = abrir();
        EXPECT_EQ(h->Text1[0]->Text(), c.rli);
        EXPECT_EQ(h->Text1[1]->Text(), c.ccd);
        EXPECT_EQ(h->Text1[2]->Text(), c.csd);
        EXPECT_EQ(h->Text1[3]->Text(), c.cipe);
        EXPECT_EQ(h->Text1[3]->isReadOnly(), !c.cipeEditable);
        EXPECT_EQ(h->Label3[0]->Caption(), c.rli);
        h->Unload();
    }
}

TEST_F(Dbx263newTest, TypedIncomeGivesItsCreditAndTheQuarterRuleRefusesTheSave) {
    auto h = abrir();
    testsupport::FormDriver d(*h);
    auto& g = *h->GrPartic;
    // Grid row 2 is the first company, which the messages call row 1. Column 3 is the income, 4
    // and 5 the credits with and without refund, and 6 the IPE credit.
    IrACeldaGrilla(g, 2, 3);
    d.focus(g);
    d.typeText(QStringLiteral("1000000"));
    // The tick commits the typed text to the cell, and the income then fills its own credit: 25 %
    // of 1.000.000 = 250.000 with refund and 0 without.
    clic(h->Tick);
    EXPECT_EQ(g.TextMatrix(2, 4), "250.000");
    EXPECT_EQ(g.TextMatrix(2, 5), "0");
    IrACeldaGrilla(g, 2, 4);
    d.focus(g);
    // One peso above the quarter: 250.001 + 0 against 250.000, the smallest whole amount that must
    // be refused.
    d.typeText(QStringLiteral("250001"));
    clic(h->Tick);
    svc.expectMessage(
        platform::vbOK,
        QStringLiteral("la suma de los montos con y sin devolucion de la fila 1 es mayor al 25 % "
                       "del monto renta atribuida"));
    clic(h->boton(QStringLiteral("Ok")));
    EXPECT_TRUE(h->isVisible()) << "nothing saved, the window open";
    EXPECT_TRUE(filas(QString::fromLatin1(kSelectRA)).isEmpty());
    // The same row marked is not saved, so it no longer blocks the save.
    testsupport::doubleClickCell(d, g, 2, h->columnaMarca());
    clic(h->boton(QStringLiteral("Ok")));
    EXPECT_FALSE(h->isVisible());
}

TEST_F(Dbx263newTest, SaveStoresRowsDetailsAndCodes) {
    // The signs of Alfa test the absolute values at load, the empty RUT of Gama must survive the
    // save, and the row under key 05 must stay untouched when the rows of RA are replaced.
    execSql(db(),
            QStringLiteral("INSERT INTO EDAXX (IDU, NUMITEM, NOMBRELA, RUT, RENTAC, MONCREDI, MONCREDISD, "
                           "MONIPE) VALUES "
                           "('RA', '001', 'Alfa', '123456785', -500, -100, 0, -10), "
                           "('RA', '002', 'Beta', '111111111', 4000, 1000, 0, 7), "
                           "('RA', '003', 'Gama', '', 800, 100, 100, 0), "
                           "('05', '001', 'Clave 05', '', 9, 9, 9, 9)"));
    detalle("RLIFCH", 8, "1000000");
    detalle("TRATMONTO", 9, "2000");
    detalle("TRATCCD", 9, "300");
    auto h = abrir();
    EXPECT_EQ(h->GrPartic->TextMatrix(2, 3), "500") << "negative amounts load as absolute values";
    EXPECT_EQ(h->GrPartic->TextMatrix(2, 6), "10");
    EXPECT_TRUE(testsupport::grabToPng(*h, attributed_test::pngPath(QStringLiteral("Dbx263new"))));
    testsupport::FormDriver d(*h);
    // Row 3 is Beta. Marking it leaves it out of the saved rows and out of both totals.
    testsupport::doubleClickCell(d, *h->GrPartic, 3, h->columnaMarca());
    h->Text1[7]->setText(QStringLiteral("44"));
    clic(h->boton(QStringLiteral("Ok")));
    ASSERT_FALSE(h->isVisible());
    // NUMITEM is written anew from the grid row: Alfa in row 2 becomes 002 and Gama in row 4
    // becomes 004. The marked row 3 leaves a gap, as the numbers are not closed up.
    EXPECT_EQ(filas(QString::fromLatin1(kSelectRA)),
              (QStringList{"002|Alfa|123456785|500|100|0|10", "004|Gama||800|100|100|0"}));
    EXPECT_EQ(filas(QStringLiteral("SELECT NOMBRELA FROM EDAXX WHERE IDU = '05'")), QStringList{"Clave 05"});
    EXPECT_EQ(TraerDetalle(QStringLiteral("TRATCIPE"), 9), "44");
    EXPECT_EQ(TraerDetalle(QStringLiteral("TRATMONTO"), 9), "2000");
    // 1028: 270.000 + 300 + 0 own, 100 + 100 + 100 of the rows; 1029: 1.002.000 own + 1.300 of the rows.
    EXPECT_EQ(codigo(1028), 270600);
    // The 1.300 is 500 of Alfa and 800 of Gama. Beta's 4.000 stays out, just as its credit of
    // 1.000 stays out of code 1028.
    EXPECT_EQ(codigo(1029), 1003300);
}

}  // namespace dbx263new_test
