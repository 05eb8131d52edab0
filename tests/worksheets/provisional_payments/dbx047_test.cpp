// Codes 54 and 832: the amounts other lines carry, the worksheets behind them, and Ok storing the code.
#include <gtest/gtest.h>

#include "PagosFixture.h"
#include "worksheets/provisional_payments/HojasRetenciones.h"

namespace dbx047_test {

using namespace pagos_test;
using namespace worksheets;

// The cases share one database and run in order: "none stored" comes first because each later Ok
// leaves its own amount in code 54.
TEST_F(Pagos, Dbx047ShowsCode54AndStoresItOnOk) {
    struct Case {
        const char* name;
        double cod54;  // < 0 stands for "never stored" when zero
        const char* caja;
        const char* total;
    };
    const Case cases[] = {
        {"none stored", 0, "0", "0 "},
        {"amount", 1234567, "1.234.567", "1.234.567 "},
        {"negative", -300, "(300)", "(300) "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Zero is not written, so the first case opens with a code this test has not stored.
        if (c.cod54 != 0) guardar(54, c.cod54);
        linea(77, 54);
        Dbx047 h;
        h.Show();
        EXPECT_EQ(h.windowTitle(), QStringLiteral("Retenciones por Otras Rentas"));
        EXPECT_EQ(h.Value(0)->Text(), QString::fromLatin1(c.caja));
        // The total's caption ends in a blank that the box's text lacks, hence the two expected
        // strings.
        EXPECT_EQ(h.TotalLinea->Caption(), QString::fromLatin1(c.total));
        EXPECT_TRUE(h.Value(0)->Locked());
        if (c.cod54 == 1234567) {
            EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx047"))));
        }
        // Ok has to turn the shown text back into the same amount: "(300)" is stored as -300.
        clic(h.boton(QStringLiteral("Ok")));
        EXPECT_EQ(codigo(54), c.cod54);
    }
}

TEST_F(Pagos, Dbx047RefillsFromTheWagesWorksheet) {
    guardar(54, 100);
    linea(77, 54);
    Dbx047 h;
    h.Show();
    testsupport::FormDriver d(h);
    // Queued before any key is sent. Had the digit opened the worksheet, this script would have
    // run then and the box would read 2.500 instead of 100 at the first check.
    svc.expectModal([](QWidget& w) {
        EXPECT_EQ(w.objectName(), QStringLiteral("Dbx029"));
        ASSERT_TRUE(GuardarCodigo(54, 1, 2500));
    });
    // A typed digit opens nothing and is refused; Enter opens the worksheet.
    d.type(*h.Value(0), QStringLiteral("9"));
    EXPECT_EQ(h.Value(0)->Text(), QStringLiteral("100")) << "the key typed nothing";
    d.pressEnter();
    EXPECT_EQ(h.Value(0)->Text(), QStringLiteral("2.500"));
    EXPECT_EQ(h.TotalLinea->Caption(), QStringLiteral("2.500 "));
    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_EQ(codigo(54), 2500);
}

// Code 832 starts at 1 while the details add up to 1500 + 2500 = 4000, so the total shown can only
// come from the details and not from the stored code.
TEST_F(Pagos, Dbx189SumsPensionAndCertificatesAndStores832) {
    detalle("TR119_105", 25, "1500");
    detalle("OTRRET105", 25, "2500");
    guardar(832, 1);
    linea(78, 832);
    Dbx189 h;
    h.Show();
    EXPECT_EQ(h.Value(1)->Text(), QStringLiteral("1.500"));
    EXPECT_EQ(h.Value(2)->Text(), QStringLiteral("2.500"));
    EXPECT_EQ(h.TotalLinea->Caption(), QStringLiteral("4.000 "));
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx189"))));
    testsupport::FormDriver d(h);
    // The pension window is asked for its sole tax on withdrawals; a negative certificate total
    // reduces the line.
    svc.expectModal([](QWidget& w) {
        EXPECT_EQ(w.objectName(), QStringLiteral("Dbx145"));
        EXPECT_EQ(gVarianteHoja, QStringLiteral("SLSC"));
        ASSERT_TRUE(GuardarDetalle(QStringLiteral("TR119_105"), 25, QStringLiteral("1800"), 1));
    });
    d.doubleClick(*h.Value(1));
    svc.expectModal([](QWidget& w) {
        EXPECT_EQ(w.objectName(), QStringLiteral("Dbx103"));
        EXPECT_EQ(gVarianteHoja, QString()) << "only the pension box sets the variant";
        ASSERT_TRUE(GuardarDetalle(QStringLiteral("OTRRET105"), 25, QStringLiteral("-300"), 1));
    });
    // The variant is a global that the pension box left at SLSC. It is emptied before F2 runs the
    // script above, so that script sees whether the certificates box sets it too.
    gVarianteHoja.clear();
    d.focus(*h.Value(2));
    d.key(Qt::Key_F2);
    EXPECT_EQ(h.Value(1)->Text(), QStringLiteral("1.800"));
    EXPECT_EQ(h.Value(2)->Text(), QStringLiteral("(300)"));
    // Both boxes were read again after their windows closed: 1800 - 300 = 1500, which Ok then
    // stores.
    EXPECT_EQ(h.TotalLinea->Caption(), QStringLiteral("1.500 "));
    // Unload returns false when asked by the control menu, so the window stays open and Ok can
    // still be pressed.
    EXPECT_FALSE(h.Unload(platform::forms::vbFormControlMenu)) << "no close box";
    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_EQ(codigo(832), 1500);
    EXPECT_EQ(detalle("OTRRET105", 25), QStringLiteral("-300")) << "no detail written";
}

}  // namespace dbx047_test
