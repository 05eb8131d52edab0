// The PPMA of the 0 % loan repayment: the same months on two kinds, only October to January typed,
// codes 1791 and 1792 stored when the window closes.
#include <gtest/gtest.h>

#include "PagosFixture.h"
#include "boxes/FrmRec24.h"
#include "support/RecorridoTab.h"
#include "worksheets/provisional_payments/FormPagosProvisionales.h"

namespace dbx288_test {

using namespace pagos_test;
using namespace worksheets;

// NUMITEM is compared as a number because as text "10" would sort before "2"; with the cast,
// element n of the result is month n. C1 is the factor, C2 the amount typed for kind 0 and C3 that
// amount readjusted.
const char* const kFilas = "SELECT NUMITEM, C1, C2, C3, C4, C5 FROM EDAXX2018 WHERE IDU = '24' AND CODIGOF22 = '1791' "
                           "ORDER BY CAST(NUMITEM AS INTEGER)";

class Dbx288Test : public Pagos {
protected:
    void SetUp() override {
        Pagos::SetUp();
        gAnioTributario = 2022;
    }
};

TEST_F(Dbx288Test, FirstOpeningAndCloseStoreZeros) {
    // Both codes start at 9, so the zeros read at the end show that the window wrote them.
    guardar(1791, 9);
    guardar(1792, 9);
    Dbx288 h;
    h.Show();
    EXPECT_EQ(h.windowTitle(), QStringLiteral("Pago de PPMA, por reintegro de préstamo tasa 0%"));
    const QStringList r = filas(QString::fromLatin1(kFilas));
    ASSERT_EQ(r.size(), 13);
    EXPECT_EQ(r[0], QStringLiteral("0|1.063|0|0|0|0"));
    EXPECT_EQ(h.TotalPPM(), nullptr);
    EXPECT_EQ(h.historico(1, 13)->Text(), QStringLiteral("0"));
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx288"))));
    EXPECT_TRUE(h.Unload(platform::forms::vbFormControlMenu));
    EXPECT_EQ(codigo(1791), 0);
    EXPECT_EQ(codigo(1792), 0);
    EXPECT_EQ(codigo(36), 0) << "no code 36 here";
}

TEST_F(Dbx288Test, OnlyOctoberToJanuaryTakeTypingAndLoadedMonthsCount) {
    // This first opening makes the month rows; without them the UPDATE below would find no row to
    // change.
    Dbx288 primera;
    primera.Show();
    primera.Unload(platform::forms::vbFormControlMenu);
    sql(QStringLiteral("UPDATE EDAXX2018 SET C2 = 50, C3 = 52 WHERE IDU = '24' AND NUMITEM = '2'"));
    Dbx288 h;
    h.Show();
    testsupport::FormDriver d(h);
    // Months count from 0, so 8 is September, still locked, and 9 is October, the first that takes
    // typing; row 13 holds the totals.
    EXPECT_TRUE(h.historico(0, 8)->Locked());
    EXPECT_FALSE(h.historico(0, 9)->Locked());
    // Month 2 is locked: the key is ignored and the loaded 50 stays.
    d.type(*h.historico(0, 2), QStringLiteral("9"));
    EXPECT_EQ(h.historico(0, 2)->Text(), QStringLiteral("50"));
    d.enter(*h.historico(0, 11), QStringLiteral("200"));
    EXPECT_EQ(h.reajustado(0, 11)->Text(), QStringLiteral("200"));
    EXPECT_EQ(filas(QString::fromLatin1(kFilas))[11], QStringLiteral("11|1|200|200|0|0"));
    d.enter(*h.historico(1, 9), QStringLiteral("1000"));
    EXPECT_EQ(h.reajustado(1, 9)->Text(), QStringLiteral("1.018"));
    // The total adds the locked month's loaded 52 to the 200 just typed: 252.
    EXPECT_EQ(h.reajustado(0, 13)->Text(), QStringLiteral("252"));
    EXPECT_EQ(codigo(1791), 0) << "stored only when the window closes";
    EXPECT_TRUE(h.Unload(platform::forms::vbFormControlMenu));
    EXPECT_EQ(codigo(1791), 252);
    EXPECT_EQ(codigo(1792), 1018);
}

TEST_F(Dbx288Test, Regime3LocksCode156AsTheOpeningLeftIt) {
    for (int regimen : {1, 3}) {
        SCOPED_TRACE(regimen);
        // The regime is set before the window is shown. Month 10 takes typing under regime 1, so
        // finding it disabled under 3 is due to the regime alone, and kind 1 is unaffected.
        gRegimenIdpc = regimen;
        Dbx288 h;
        h.Show();
        EXPECT_EQ(h.historico(0, 10)->Enabled(), regimen != 3);
        EXPECT_TRUE(h.historico(1, 10)->Enabled());
        h.Unload(platform::forms::vbFormControlMenu);
    }
}

// As the screen reads: Enter and Tab go down a kind's months, then on to the next kind; the locked
// months and the computed figures (readjusted amounts, totals) are passed over.
TEST_F(Dbx288Test, EnterAndTabGoDownTheTypedMonthsOnly) {
    Dbx288 h;
    h.Show();
    testsupport::FormDriver d(h);
    d.focus(*h.historico(1, 11));
    d.pressEnter();
    EXPECT_EQ(h.ActiveControl(), h.historico(1, 12));
    d.focus(*h.historico(0, 9));
    // The list holds where each Tab lands, not the starting box: three more months of kind 0, four
    // of kind 1, and the eighth Tab wraps round to the start.
    EXPECT_EQ(testsupport::recorridoTab(d, 8).join(u' ').toStdString(),
              "Cod62VH(10) Cod62VH(11) Cod62VH(12) Cod152VH(9) Cod152VH(10) Cod152VH(11) Cod152VH(12) "
              "Cod62VH(9)");
    h.Unload(platform::forms::vbFormControlMenu);
}

// Box 24's boxes 7 and 8 open it and show what it stored.
TEST_F(Dbx288Test, OpenedFromBox24) {
    boxes::FrmRec24 f;
    f.Show();
    testsupport::FormDriver df(f);
    // The handler has to be in place before the double click, since it is what types in the modal
    // window and closes it; the close is what stores code 1791.
    svc.expectModal<Dbx288>([](Dbx288& h) {
        testsupport::FormDriver d(h);
        d.enter(*h.historico(0, 12), QStringLiteral("300"));
        h.Unload(platform::forms::vbFormControlMenu);
    });
    df.doubleClick(f.linea(7));
    EXPECT_EQ(codigo(1791), 300);
    // The box shows the new amount without being opened again.
    EXPECT_EQ(f.linea(7).Text(), QStringLiteral("300"));
    f.Unload();
}

}  // namespace dbx288_test
