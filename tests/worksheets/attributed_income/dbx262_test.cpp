// The savings incentive: the deduction computed from codes 2221 and 2222, stored as code 2223 at load,
// and the two detail values stored by its accept button.
#include "worksheets/attributed_income/DBX262.h"

#include <gtest/gtest.h>

#include "HojasFixture.h"

namespace dbx262_test {

using attributed_test::clic;
using testsupport::execSql;
using worksheets::DBX262;

// Ties the window to a known store. Every input it reads at load (codes 2221 and 2222, the two
// details of group 45 and the December UF) is written before Show, so a test changes the store
// first and then opens a new window.
class DBX262Test : public attributed_test::HojasTest {
protected:
    // Code 2223 and its two detail names in group 45, as the line details set them up.
    void SetUp() override {
        HojasTest::SetUp();
        // Code 2223 is saved first because the UPDATE after it finds the row by Cod. With no such
        // row it would change nothing and report no error.
        ASSERT_TRUE(GuardarCodigo(2223, 1, 0));
        execSql(db(), QStringLiteral("UPDATE TablaCodigo SET IDDetalle = 45 WHERE Cod = '2223'"));
        execSql(db(), QStringLiteral("INSERT INTO DetalleCod (IDDetalle, NOMBRE, VALOR, TIPO) VALUES "
                                     "(45, 'UTILIZAFRANQUICIA', '0', 1), (45, 'TOTRETDIVACT', '0', 1)"));
        // Index 12 is December. At 30.000 the cap is 4.000 x 30.000 = 120.000.000, far above the
        // deductions of the ordinary cases, so the cap plays no part in them unless a case lowers
        // the UF.
        store::ufMensual(12) = 30000;
    }
    // A failed ASSERT returns from this helper alone. The test is marked as failed but its body
    // goes on, so later mismatches may follow from the value that was not stored here.
    static void detalle(const char* nombre, const char* valor) {
        ASSERT_TRUE(GuardarDetalle(QString::fromLatin1(nombre), 45, QString::fromLatin1(valor), 1));
    }
};

TEST_F(DBX262Test, DeductionIsHalfTheIncomeKeptCappedAt4000UF) {
    struct Case {
        const char* name;
        double c2221, c2222;
        const char* retiros;
        double uf;
        const char *rli, *invertida, *a, *b, *rebaja;
    };
    // The cases of 3 and 1 pin the rounding: 1,5 gives 2 and 0,5 gives 1, so halves go up.
    // Rounding halves to the even number would give 0 for the second. With a UF of 2,5 the cap is
    // 10.000, exactly half of 20.000.
    const Case cases[] = {
        {"half of what stays invested", 900000, 100000, "400000", 30000, "1.000.000", "600.000", "300.000",
         "120.000.000", "300.000"},
        {"income not positive: zeros", -5, 0, "0", 30000, "0", "0", "0", "120.000.000", "0"},
        {"withdrawals above the income", 500000, 0, "600000", 30000, "500.000", "0", "0", "120.000.000", "0"},
        {"3 halves to 2", 3, 0, "0", 30000, "3", "3", "2", "120.000.000", "2"},
        {"1 halves to 1", 1, 0, "0", 30000, "1", "1", "1", "120.000.000", "1"},
        {"above the cap: 4.000 UF", 1000000, 0, "0", 10, "1.000.000", "1.000.000", "500.000", "40.000",
         "40.000"},
        {"equal to the cap", 20000, 0, "0", 2.5, "20.000", "20.000", "10.000", "10.000", "10.000"},
    };
    // Each pass rewrites all four inputs, because the store keeps the values of the case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(GuardarCodigo(2221, 1, c.c2221));
        ASSERT_TRUE(GuardarCodigo(2222, 1, c.c2222));
        detalle("TOTRETDIVACT", c.retiros);
        store::ufMensual(12) = c.uf;
        DBX262 h;
        h.Show();
        const char* const esperados[] = {c.rli, c.retiros, c.invertida, c.a, c.b, c.rebaja};
        for (int i = 0; i < 6; ++i) {
            // Box 1 holds the withdrawals. Its entry stays in the array so that index and box
            // number agree, but it is the raw stored text without thousands points, so it is not
            // compared.
            if (i == 1) continue;
            EXPECT_EQ(h.caja(i)->Text(), esperados[i]) << i;
        }
        // Read before any button is pressed, so the value can come from the load alone.
        EXPECT_EQ(codigo(2223), ValorMonto(QString::fromLatin1(c.rebaja))) << "stored at load";
        h.Unload();
    }
}

TEST_F(DBX262Test, FranchiseBoxAndWithdrawalsStoredByTheAcceptButton) {
    struct Case {
        const char* name;
        const char* guardado;
        bool marcada;
    };
    const Case cases[] = {
        {"1 ticks it", "1", true}, {"0 leaves it clear", "0", false}, {"2 too", "2", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        detalle("UTILIZAFRANQUICIA", c.guardado);
        DBX262 h;
        h.Show();
        EXPECT_EQ(h.Check1->Value(), c.marcada ? 1 : 0);
        h.Unload();
    }
    ASSERT_TRUE(GuardarCodigo(2221, 1, 1000000));
    detalle("UTILIZAFRANQUICIA", "1");
    detalle("TOTRETDIVACT", "1234");
    DBX262 h;
    h.Show();
    EXPECT_TRUE(testsupport::grabToPng(h, attributed_test::pngPath(QStringLiteral("DBX262"))));
    testsupport::FormDriver d(h);
    // The stored 1 opened the box ticked, so this click clears it and the accept button has to
    // store 0.
    d.click(*h.Check1);
    h.caja(1)->setText(QString());
    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_FALSE(h.isVisible());
    EXPECT_EQ(TraerDetalle(QStringLiteral("UTILIZAFRANQUICIA"), 45), "0");
    EXPECT_EQ(TraerDetalle(QStringLiteral("TOTRETDIVACT"), 45), "1234")
        << "an emptied box keeps the stored value";
}

TEST_F(DBX262Test, LettersAreDroppedDigitsPass) {
    DBX262 h;
    h.Show();
    testsupport::FormDriver d(h);
    // The point goes as well as the letter, so a typed thousands separator cannot reach the
    // amount.
    d.type(*h.caja(1), QStringLiteral("1a2.3"));
    EXPECT_EQ(h.caja(1)->Text(), "123");
    h.Unload();
}

// On a fresh root the cap is 4,000 December UF: 4,000 x 30,991.74 = 123,966,960. Without that UF the
// window says so once, shows neither the cap nor the deduction, and leaves code 2223 as it was.
TEST_F(DBX262Test, TheCapIsInTheSeededUfAndWithoutItNothingIsStored) {
    f22.loadFreshParameters();
    // Half of 300.000.000 is 150.000.000, above the cap of 123.966.960, so boxes 4 and 5 must show
    // the same figure.
    ASSERT_TRUE(GuardarCodigo(2221, 1, 300000000));
    {
        DBX262 h;
        h.Show();
        EXPECT_EQ(h.caja(4)->Text(), "123.966.960");
        EXPECT_EQ(h.caja(5)->Text(), "123.966.960");
        EXPECT_EQ(codigo(2223), 123966960);
        h.Unload();
    }
    store::ufMensual(12) = 0;  // what the year's load leaves without the row
    // Registered before the window is shown, since the message comes up while it loads.
    svc.expectMessage(platform::vbOK,
                      QStringLiteral("Falta el valor de la UF de diciembre de 2021 en los parámetros."));
    DBX262 h;
    h.Show();
    // A second calculation on the same window. The count of one message below shows that the
    // warning is not repeated.
    h.Calc();
    EXPECT_EQ(h.caja(4)->Text(), "");
    EXPECT_EQ(h.caja(5)->Text(), "");
    EXPECT_EQ(codigo(2223), 123966960);
    EXPECT_EQ(svc.messages().size(), 1u);
    h.Unload();
}

}  // namespace dbx262_test
