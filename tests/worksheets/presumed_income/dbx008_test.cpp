// The mining sales: four kinds on their rates, the entry mode, the rows of each opener's prefix and
// the presumed income handed back.
#include "worksheets/presumed_income/Dbx008.h"

#include <gtest/gtest.h>

#include "ListasFixture.h"
#include "support/RecorridoTab.h"
#include "support/TeclaATecla.h"

namespace dbx008_test {

using namespace presumed_income_test;
using worksheets::Dbx008;

// Works on EDA00, where a row's key joins the opener's prefix to the kind, as in 04MEAU, and the
// months are columns. The helpers type months as a user would and read back what was stored or
// returned.
class Mineria : public Listas {
protected:
    // The base set-up runs first, so the values given here are the ones in force. Every factor is
    // 2, so a readjusted amount is exactly double the one typed, whichever month it belongs to.
    void SetUp() override {
        Listas::SetUp();
        gLineaActual = 4;
        gCodigoActual = 108;
        for (int m = -1; m <= 12; ++m) store::factorActualizacion(m) = 2.0;
    }
    // The prefix decides which rows the form loads and writes, so it must be set before Show.
    static void abrir(Dbx008& h, const char* prefijo = "04", int origen = 1) {
        h.setPropiedades({{QStringLiteral("gPrefijoMineria"), QString::fromLatin1(prefijo)},
                          {QStringLiteral("gOrigenMineria"), origen}});
        h.Show();
    }
    // A month typed and left, as the user does.
    static void mes(testsupport::FormDriver& d, Dbx008& h, int m, const char* texto) {
        // Months count from 0, January, to 11, December. Selecting and erasing first means that an
        // empty text clears the box, and moving the focus to the list is what makes the form take
        // the month.
        auto& caja = *h.Hist[size_t(m)];
        d.focus(caja);
        caja.selectAll();
        d.pressBackspace();
        d.typeText(QString::fromLatin1(texto));
        d.focus(*h.Metal);
    }
    static double devuelto(const Dbx008& h, const char* nombre) {
        return ValorMonto(h.valoresDevueltos().at(QString::fromLatin1(nombre)));
    }
    // Whether the readjusted amount of month m shows.
    static bool actVisible(const Dbx008& h, int m) {
        // The labels share one object name and differ by index, so the search compares indexes. A
        // month with no such label also counts as not visible.
        for (const auto* l : h.findChildren<platform::forms::Label*>(QStringLiteral("ActLbl")))
            if (l->Index() == m) return l->isVisible();
        return false;
    }
    // Reading MES12 next to MES01 tells who wrote a row: the inserts in these tests leave it NULL,
    // while a save by the form puts a number there.
    QString guardadas() const { return tabla("SELECT TIVALMES, TVALOR, MES01, MES12 FROM EDA00 ORDER BY TIVALMES"); }
};

// With nothing stored the form opens in totalised mode: only December's box shows, as the place
// for the whole year's sales, and no month has a readjusted label.
TEST_F(Mineria, AFirstOpeningIsTotalisedWithEveryKindEmpty) {
    Dbx008 h;
    abrir(h);
    EXPECT_EQ(h.cmdDetalle->Caption(), "Detalle <<<");
    EXPECT_FALSE(h.Hist[0]->isVisible());
    EXPECT_TRUE(h.Hist[11]->isVisible());
    for (int m = 0; m < 12; ++m) EXPECT_FALSE(actVisible(h, m)) << m;
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(h.Metal->List(i).startsWith(QStringLiteral("   ")));
    EXPECT_EQ(caption(h.Tasa()), "20 ");
    EXPECT_TRUE(h.Cred15()->isVisible());
    testsupport::FormDriver d(h);
    mes(d, h, 11, "1000");
    EXPECT_EQ(caption(h.TotAct()), "2.000 ") << "the year's sales readjusted with December's factor";
    // The list marks a kind that has sales with "+" and one without with blanks, so the mark must
    // appear as soon as the month is left.
    EXPECT_EQ(h.Metal->List(0), "+ Oro");
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx008_totalizado"))));
}

// The readjusted year and the kind's figures follow each key; the kind takes the month when it is left.
TEST_F(Mineria, TheReadjustedAmountFollowsEachKey) {
    Dbx008 h;
    abrir(h);
    testsupport::FormDriver d(h);
    d.focus(*h.Hist[11]);
    // The readjusted total (factor 2) and the taxable base after each key.
    const char* const totales[] = {"2 ", "20 ", "200 "};
    testsupport::teclaATecla(d, QStringLiteral("100"), [&](int k) {
        EXPECT_EQ(caption(h.TotAct()), totales[k]);
        EXPECT_EQ(caption(h.MBase()), totales[k]);
    });
    d.focus(*h.Metal);
    EXPECT_EQ(caption(h.TotAct()), "200 ");
    clic(h.boton(QStringLiteral("Ok")));
    // What is stored is the amount typed, 100 in MES12 with type H, not the readjusted 200.
    EXPECT_EQ(guardadas(), "04MEAU|H|0|100");
}

// Tab walks the months in detail entry, then Aceptar and Cancelar, the kinds' list and the buttons in
// their design order.
TEST_F(Mineria, TabWalksTheMonthsThenTheListAndTheButtons) {
    sql(QStringLiteral("INSERT INTO EDA00 (TIVALMES, TVALOR, MES01) VALUES ('04MEAU', 'H', 100)"));
    // Detail mode has to be stored before opening, because in totalised mode January's box is
    // hidden and could not take the focus.
    GuardarDetalle(QStringLiteral("ACTMINERAS"), 24, QStringLiteral("1"), 1);
    Dbx008 h;
    abrir(h);
    testsupport::FormDriver d(h);
    d.focus(*h.Hist[0]);
    // The walk starts from January's box, so the list begins at Hist(1) and ends with Hist(0),
    // which proves that the cycle closes.
    QStringList esperado;
    for (int m = 1; m < 12; ++m) esperado << QStringLiteral("Hist(%1)").arg(m);
    esperado << "Ok"
             << "Cancel"
             << "Metal"
             << "cmdDetalle"
             << "BtElim"
             << "Calculadora"
             << "Hist(0)";
    EXPECT_EQ(testsupport::recorridoTab(d, int(esperado.size())), esperado);
}

TEST_F(Mineria, CopperMonthGivesFifteenPercentAndAQuarterCredit) {
    detalle("ACTMINERAS", "1");
    Dbx008 h;
    abrir(h);
    testsupport::FormDriver d(h);
    EXPECT_EQ(h.cmdDetalle->Caption(), "Detalle >>>");
    d.select(*h.Metal, 2);
    EXPECT_EQ(caption(h.Tasa()), "15 ");
    // 1.000.001 doubled is 2.000.002. 15 % of it is 300.000,3, shown as 300.000, and a quarter of
    // that is the credit, 75.000.
    mes(d, h, 3, "1000001");
    EXPECT_EQ(h.Act(3).Text().trimmed(), "2.000.002");
    EXPECT_EQ(caption(h.MBase()), "2.000.002 ");
    EXPECT_EQ(caption(h.RAfecta()), "300.000 ");
    EXPECT_EQ(caption(h.Cred15()), "75.000 ");
    EXPECT_EQ(h.Metal->List(2), "+ Cobre");
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx008"))));
}

TEST_F(Mineria, SavingWritesTheKindsWithSalesAndDeletesTheOthers) {
    sql(QStringLiteral("INSERT INTO EDA00 (TIVALMES, TVALOR, MES01) VALUES ('04MEAU', 'H', 500), "
                       "('37MEAU', 'H', 700)"));
    struct Case {
        const char* name;
        const char* plata;  // silver's January, empty for none
        const char* oro;    // gold's January after the edit
        const char* filas;
        double renta, credito;
    };
    // The order of the cases matters: the second opens on the silver row saved by the first, and
    // emptying its month must delete that row. In the first, 1.001 doubled is 2.002, whose 6 % is
    // 120,12, returned as 120 with a credit of 30.
    const Case cases[] = {
        {"silver only", "1001", "", "04MEAG|H|1001|0;37MEAU|H|700|NULL", 120, 30},
        {"no sales at all", "", "", "37MEAU|H|700|NULL", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        detalle("ACTMINERAS", "1");
        Dbx008 h;
        abrir(h);
        testsupport::FormDriver d(h);
        // Gold is the kind selected on opening, so its month is edited before silver is chosen
        // from the list.
        mes(d, h, 0, c.oro);
        d.select(*h.Metal, 1);
        mes(d, h, 0, c.plata);
        clic(h.boton(QStringLiteral("Ok")));
        EXPECT_FALSE(h.isVisible());
        EXPECT_EQ(guardadas(), c.filas) << "the line-54 rows are the other opener's";
        EXPECT_EQ(devuelto(h, "gRentaAfectaMineria"), c.renta) << "6 % of 2,002 rounded";
        EXPECT_EQ(devuelto(h, "gCreditoMineria"), c.credito);
        EXPECT_EQ(detalle("ACTMINERAS"), c.renta ? "1" : "0") << "no sales store the totalised mode";
    }
}

TEST_F(Mineria, TheModeSwitchesOnlyWithEveryKindAtZero) {
    struct Case {
        const char* name;
        const char* modo;
        const char* aviso;
        const char *antes, *despues;
    };
    const Case cases[] = {
        {"to totalised", "1", "elimine sus montos", "Detalle >>>", "Detalle <<<"},
        {"to detailed", "0", "elimine su monto", "Detalle <<<", "Detalle >>>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        detalle("ACTMINERAS", c.modo);
        // Removes what an earlier case may have left, so that the only amount in the way of the
        // switch is the one typed here.
        sql(QStringLiteral("DELETE FROM EDA00"));
        Dbx008 h;
        abrir(h);
        testsupport::FormDriver d(h);
        d.select(*h.Metal, 3);
        // December is used because its box is visible in both modes.
        mes(d, h, 11, "10");
        svc.expectMessage(platform::vbOK, QString::fromUtf8(c.aviso));
        clic(h.cmdDetalle);
        EXPECT_EQ(svc.messages().back().icon(), platform::vbExclamation);
        EXPECT_EQ(h.cmdDetalle->Caption(), c.antes);
        // Deleting asks for confirmation. Once the kind's amounts are gone, the same button that
        // was refused above changes the mode.
        svc.expectMessage(platform::vbYes, QStringLiteral("¿Está seguro"));
        clic(h.BtElim);
        clic(h.cmdDetalle);
        EXPECT_EQ(h.cmdDetalle->Caption(), c.despues);
        EXPECT_EQ(actVisible(h, 11), *c.modo == '0') << "December's readjusted amount in detail entry only";
    }
}

// A row stored readjusted ("A") shows its amounts in the readjusted column and is not readjusted
// again; a negative amount counts by its absolute value.
TEST_F(Mineria, AReadjustedRowIsNotReadjustedAgain) {
    detalle("ACTMINERAS", "1");
    sql(QStringLiteral("INSERT INTO EDA00 (TIVALMES, TVALOR, MES01, MES02) VALUES ('04MEAU', 'A', 4000, -1000)"));
    Dbx008 h;
    abrir(h);
    // The stored 4.000 is already readjusted, so the typed column shows it divided by the factor,
    // 2.000. With February's -1.000 counted as 1.000 the total is 5.000, and gold's 20 % gives
    // 1.000.
    EXPECT_EQ(h.Act(0).Text().trimmed(), "4.000");
    EXPECT_EQ(h.Hist[0]->Text(), "2.000");
    EXPECT_EQ(caption(h.TotAct()), "5.000 ");
    EXPECT_EQ(caption(h.RAfecta()), "1.000 ");
    EXPECT_EQ(h.Metal->List(0), "+ Oro");
}

TEST_F(Mineria, FromLine54TheCreditIsHiddenAndTheRowsAreItsOwn) {
    detalle("ACTMINERAS", "1");
    Dbx008 h;
    abrir(h, "37", 2);
    testsupport::FormDriver d(h);
    EXPECT_FALSE(h.Cred15()->isVisible());
    mes(d, h, 0, "100");
    clic(h.boton(QStringLiteral("Ok")));
    // The row is stored under the opener's own prefix, and the untouched December is written as 0.
    EXPECT_EQ(guardadas(), "37MEAU|H|100|0");
}

TEST_F(Mineria, CancelLeavesRowsAndModeAsTheyWere) {
    detalle("ACTMINERAS", "1");
    sql(QStringLiteral("INSERT INTO EDA00 (TIVALMES, TVALOR, MES01) VALUES ('04MECU', 'H', 10)"));
    Dbx008 h;
    abrir(h);
    testsupport::FormDriver d(h);
    // The 100 goes to gold, the kind selected on opening. After Cancel neither a gold row nor any
    // change to the copper row may appear.
    mes(d, h, 0, "100");
    clic(h.boton(QStringLiteral("Cancel")));
    EXPECT_FALSE(h.Aceptada());
    EXPECT_EQ(guardadas(), "04MECU|H|10|NULL");
    EXPECT_EQ(detalle("ACTMINERAS"), "1");
}

}  // namespace dbx008_test
