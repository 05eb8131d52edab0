// The box 4 page: marks by taxpayer type, the code-68 mark, the 805/813 choice, the typed
// article-107 amounts; and page 10 of the 2018 layout.
#include <gtest/gtest.h>

#include "pages/Form22_10_2018.h"
#include "pages/Form22_7_2018.h"
#include "pages/PaginasFixture.h"
#include "store/Global.h"

namespace {

// Keeps the page under test in a member, so a test can drop it and open another to see what a
// fresh load does with the codes stored by then.
class Box4 : public pagestest::PaginasTest {
protected:
    // The page goes first, while the observers that the base TearDown withdraws are still in
    // place.
    void TearDown() override {
        pagina.reset();
        PaginasTest::TearDown();
    }
    // Store the codes a test starts from before calling this, since Load draws from them. The
    // returned reference dies at the next abrir() or pagina.reset().
    Form22_7_2018& abrir() {
        pagina = std::make_unique<Form22_7_2018>();
        pagina->Load();
        return *pagina;
    }
    std::unique_ptr<Form22_7_2018> pagina;
};

// A box only passed through stores nothing: what another desk stored since the page drew it stays.
TEST_F(Box4, AnAmountAnotherDeskStoredIsNotPutBack) {
    guardar(798, 100);
    Form22_7_2018& p = abrir();
    // Box 8 was drawn with 100 and 700 is stored while it has the focus. Leaving it untyped must
    // not write the 100 back.
    pasarMientrasOtroGuarda(p, 8, 798, 700, 22);
    EXPECT_EQ(codigo(798), "700");
    // Typing in box 22 does cause a save, yet only 1088 may be written: box 8's code keeps the 800
    // stored meanwhile, whatever the page still shows for it.
    teclearMientrasOtroGuarda(p, 22, 798, 800, QStringLiteral("5"), 8);
    EXPECT_EQ(codigo(1088), "5");
    EXPECT_EQ(codigo(798), "800");
}

TEST_F(Box4, LegalFormMarksByTaxpayerType) {
    struct Case {
        int tipo;
        const char* c787;
        const char* c846;
    };
    // Both codes are stored as 1 before each load, so a "0" proves that loading clears the mark.
    // Type 5 keeps only 846, type 6 only 787, type 1 neither.
    for (const Case& c : {Case{5, "0", "1"}, Case{6, "1", "0"}, Case{1, "0", "0"}}) {
        SCOPED_TRACE(c.tipo);
        guardar(787, 1);
        guardar(846, 1);
        gTipoContribuyente = c.tipo;
        Form22_7_2018& p = abrir();
        EXPECT_EQ(codigo(787), c.c787);
        EXPECT_EQ(codigo(846), c.c846);
        EXPECT_EQ(p.Check(8).Value(), QString(c.c787).toInt());
        EXPECT_EQ(p.Check(9).Value(), QString(c.c846).toInt());
        EXPECT_FALSE(p.Check(8).isEnabled());
        EXPECT_FALSE(p.Check(9).isEnabled());
        pagina.reset();
    }
}

TEST_F(Box4, Code68MarkSetsTheFlagAndRecalculatesWhenLeft) {
    ASSERT_TRUE(GuardarCodigoTexto(QStringLiteral("IA"), 1, QStringLiteral("5")));
    Form22_7_2018& p = abrir();
    testsupport::FormDriver d(p);
    EXPECT_FALSE(gMarcaCodigo68);
    d.click(p.Check(3));
    EXPECT_EQ(codigo(68), "1");
    EXPECT_EQ(TraerCodigoTexto(QStringLiteral("IA")), "0");
    // Drops what loading and clicking may have asked for, so the list compared below holds only
    // the recalculation caused by leaving the check.
    olvidarLlamadas();
    d.focus(p.Check(2));
    EXPECT_EQ(recalculos, (std::vector<std::pair<bool, bool>>{{true, true}}));
    // Ticking the mark zeroed IA. It gets an amount again to show that removing the mark leaves IA
    // alone.
    ASSERT_TRUE(GuardarCodigoTexto(QStringLiteral("IA"), 1, QStringLiteral("5")));
    d.click(p.Check(3));
    EXPECT_EQ(codigo(68), "0");
    EXPECT_EQ(TraerCodigoTexto(QStringLiteral("IA")), "5");
    // The redraw of a stored mark sets the flag.
    pagina.reset();
    guardar(68, 1);
    abrir();
    EXPECT_TRUE(gMarcaCodigo68);
    gMarcaCodigo68 = false;
}

TEST_F(Box4, FarmersOption) {
    struct Case {
        const char* name;
        double c805, c813;
        // Index of the option button expected to be on: 0 goes with code 805, 1 with code 813 and
        // 2 with neither.
        int elegida;
        const char* g805;
        const char* g813;
    };
    const Case cases[] = {
        {"both marked show RETIRO", 1, 1, 1, "0", "1"},
        {"OPCION", 1, 0, 0, "1", "0"},
        {"none", 0, 0, 2, "0", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        guardar(805, c.c805);
        guardar(813, c.c813);
        Form22_7_2018& p = abrir();
        EXPECT_TRUE(p.opt805_813(c.elegida).Value());
        EXPECT_EQ(codigo(805), c.g805);
        EXPECT_EQ(codigo(813), c.g813);
        pagina.reset();
    }
    // The last case left both codes at 0, so the click starts from no choice.
    Form22_7_2018& p = abrir();
    testsupport::FormDriver d(p);
    d.click(p.opt805_813(1));
    EXPECT_EQ(codigo(805), "0");
    EXPECT_EQ(codigo(813), "1");
    // Running the save directly must keep the choice the click has just stored.
    p.GrForm22_7A();
    EXPECT_EQ(codigo(813), "1");
}

TEST_F(Box4, Article107AmountsAreStoredWhenAnyBoxIsLeft) {
    guardar(1074, 70);
    guardar(1076, 60);
    Form22_7_2018& p = abrir();
    EXPECT_EQ(p.linea(7).Text(), "70");
    EXPECT_EQ(p.linea(10).Text(), "60");
    testsupport::FormDriver d(p);
    d.type(p.linea(8), QStringLiteral("1.234"));
    d.focus(p.linea(9));
    EXPECT_EQ(codigo(798), "1.234");
    // Set without entering the box, so its own leave never runs. The save started from box 0 skips
    // the text, leaving 1088 at 0, and does not redraw the box.
    p.linea(22).setText(QStringLiteral("abc"));
    p.linea_LostFocus(0);  // a grey box
    EXPECT_EQ(codigo(1088), "0");
    EXPECT_EQ(p.linea(22).Text(), "abc");
}

// The page's codes go in as one save: one that cannot be written keeps every other as it was, and
// the cause is said once.
TEST_F(Box4, AFailedStoreKeepsNoneOfThePageCodes) {
    guardar(798, 3);
    guardar(616, 1);
    Form22_7_2018& p = abrir();
    // Makes SQLite abort any update of the 1088 row, so the page's save fails on that code while
    // 798 and 616 could be written.
    ASSERT_GE(gConexionF22.execute(QStringLiteral(
                  "CREATE TRIGGER falla1088 BEFORE UPDATE ON Tablacodigo WHEN NEW.Cod = '1088' "
                  "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END")),
              0);
    guardar(1088, 0);  // a row to update: the insert path is not the one that fails
    svc.expectMessage(platform::vbOK, QStringLiteral("disco lleno"));
    p.linea(8).setText(QStringLiteral("40"));
    p.linea(22).setText(QStringLiteral("12"));
    p.Check(0).setValue(0);
    p.linea_LostFocus(8);
    EXPECT_EQ(codigo(798), "3");
    EXPECT_EQ(codigo(616), "1");
    EXPECT_EQ(svc.messages().size(), 1u);
    // The failed save must also close its transaction, or later writes would fall inside it.
    EXPECT_FALSE(gConexionF22.inTransaction());
}

// Needs no TearDown of its own: each test holds its page as a local, destroyed before the base
// TearDown runs.
class Page10 : public pagestest::PaginasTest {};

TEST_F(Page10, RemaindersNeverNegativeAndOnlyTypedCodesStored) {
    guardar(1022, 55);
    Form22_10_2018 p;
    p.Load();
    struct Case {
        const char* name;
        const char* c828;
        const char* c830;
        const char* c829;
        const char* c999;
        const char* c998;
        const char* c953;
    };
    // Code 829 is 828 less 830 and code 953 is 999 less 998, each stopping at 0. So 900 - 100
    // gives 800, while 1.000 - 1.500 and 50 - 80 give 0.
    const Case cases[] = {
        {"IEAM used beyond the credit", "1.000", "1.500", "0", "0", "0", "0"},
        {"cultural remainder", "0", "0", "0", "300", "100", "200"},
        {"both", "900", "100", "800", "50", "80", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        p.linea(21).setText(QString::fromUtf8(c.c828));
        p.linea(22).setText(QString::fromUtf8(c.c830));
        p.linea(25).setText(QString::fromUtf8(c.c999));
        p.linea(26).setText(QString::fromUtf8(c.c998));
        p.linea(15).setText(QStringLiteral("999"));
        p.linea_LostFocus(0);  // a read-only box
        EXPECT_EQ(codigo(829), c.c829);
        EXPECT_EQ(codigo(953), c.c953);
        EXPECT_EQ(p.linea(23).Text(), c.c829);
        EXPECT_EQ(p.linea(27).Text(), c.c953);
        // What is typed in box 15 is not stored and goes at the redraw.
        EXPECT_EQ(codigo(1022), "55");
        EXPECT_EQ(p.linea(15).Text(), "55");
    }
    // Storing these codes and their remainders asks for no recalculation.
    EXPECT_TRUE(recalculos.empty());
}

// A box only passed through stores nothing: what another desk stored since the page drew it stays,
// and the remainder follows from it and the typed amount.
TEST_F(Page10, AnAmountAnotherDeskStoredIsNotPutBack) {
    guardar(830, 100);
    Form22_10_2018 p;
    p.Load();
    ASSERT_EQ(p.linea(22).Text(), "100");
    // The page still shows 100 for code 830 when box 21 is left. The remainder must use the stored
    // 300: 1.000 - 300 = 700, not 900.
    teclearMientrasOtroGuarda(p, 21, 830, 300, QStringLiteral("1000"), 24);
    EXPECT_EQ(codigo(828), "1.000");
    EXPECT_EQ(codigo(830), "300");
    EXPECT_EQ(codigo(829), "700");
    EXPECT_EQ(p.linea(23).Text(), "700");
}

TEST_F(Page10, AFailedStoreKeepsNoneOfThePageCodes) {
    guardar(828, 7);
    Form22_10_2018 p;
    p.Load();
    // The failure is placed on a computed code: 1.000 - 100 changes 829 from 0 to 900, and that
    // update aborts. The typed 828 and 830 must then stay unsaved too.
    ASSERT_GE(gConexionF22.execute(
                  QStringLiteral("CREATE TRIGGER falla829 BEFORE UPDATE ON Tablacodigo WHEN NEW.Cod = '829' "
                                 "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END")),
              0);
    guardar(829, 0);
    svc.expectMessage(platform::vbOK, QStringLiteral("disco lleno"));
    p.linea(21).setText(QStringLiteral("1.000"));
    p.linea(22).setText(QStringLiteral("100"));
    p.linea_LostFocus(21);
    EXPECT_EQ(codigo(828), "7");
    EXPECT_EQ(codigo(830), "0");
    EXPECT_EQ(svc.messages().size(), 1u);
}

}  // namespace
