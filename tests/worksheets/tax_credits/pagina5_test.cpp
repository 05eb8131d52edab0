// The credit worksheets of the fifth page: the training expense, the construction-company credit and
// the limit of the provisional payment without refund right.
#include <gtest/gtest.h>

#include "CreditosFixture.h"
#include "engine/PPMRetenciones.h"
#include "engine/ProcedimientosApoyo.h"
#include "pages/Recalculo.h"
#include "worksheets/tax_credits/Dbx076b.h"
#include "worksheets/tax_credits/HojasPagina5.h"

namespace pagina5_test {

using namespace tax_credits_test;
using namespace worksheets;

using Pagina5 = Creditos;

// The sign is dropped when the detail is read: -700 shows as 700, and Ok then writes 700 both to
// the detail and to code 82. The cases that follow share one database and build on each other, so
// their order matters.
TEST_F(Pagina5, TrainingExpenseShowsAndStoresTheAbsoluteValue) {
    detalle("GAREACT64", 34, "-700");
    {
        // The inner scope destroys this worksheet before the cases open their own over the detail
        // it stored.
        Dbx076b h;
        testsupport::FormDriver d(h);
        EXPECT_EQ(h.windowTitle(), QStringLiteral("Crédito Gastos Capacitación"));
        EXPECT_EQ(h.Gasto->Text(), "700");
        EXPECT_TRUE(h.etiqueta("Label3", 1)->Caption().endsWith(QStringLiteral("Línea 75 Código 82.")));
        EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx076b"))));
        clic(h.boton(QStringLiteral("Ok")));
    }
    EXPECT_EQ(detalle("GAREACT64", 34), "700");
    EXPECT_EQ(codigo(82), 700);

    struct Case {
        const char* name;
        const char* typed;
        bool ok;
        const char* detail;
        double code;
    };
    // The last case expects the 0 left by the second one, not a value of its own: placed after the
    // first it would find 1500.
    const Case cases[] = {
        {"a typed amount at Ok", "1500", true, "1500", 1500},
        {"an emptied box stores 0", "", true, "0", 0},
        {"closed without Ok stores nothing", "9999", false, "0", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dbx076b h;
        testsupport::FormDriver d(h);
        // Focus, replace the whole text, then Tab: the box is left as a user leaves it, and an
        // empty text can be entered the same way as an amount.
        d.focus(*h.Gasto);
        h.Gasto->setText(QString::fromLatin1(c.typed));
        d.pressTab();
        if (c.ok)
            clic(h.boton(QStringLiteral("Ok")));
        else
            h.close();
        EXPECT_EQ(detalle("GAREACT64", 34), c.detail);
        EXPECT_EQ(codigo(82), c.code);
    }
}

// No worksheet is opened here: CalcCod82 alone must take the absolute value of the detail, so both
// ways to code 82 agree on 700.
TEST_F(Pagina5, TrainingExpenseCodeFollowsTheDetailInThePass) {
    detalle("GAREACT64", 34, "-700");
    CalcCod82();
    EXPECT_EQ(codigo(82), 700);
}

// Code 612 is code 83 plus code 173, written while the window loads, without any button: 1.200 +
// 300 = 1.500. The absent case runs first because codes stored by one case stay for the next.
TEST_F(Pagina5, ConstructionCreditStoresItsTotalAtLoad) {
    struct Case {
        const char* name;
        double c83, c173;
        const char* shown[3];
    };
    const Case cases[] = {
        {"both absent", 0, 0, {" 0", " 0", " 0"}},
        {"both present", 1200, 300, {" 1.200", " 300", " 1.500"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.c83) guardar({{83, c.c83}, {173, c.c173}});
        // 99 is neither of the expected totals, 0 and 1.500, so the check below fails if loading
        // does not write the code.
        GuardarCodigo(612, 1, 99);
        Dbx159 h;
        testsupport::FormDriver d(h);
        EXPECT_EQ(h.mostrado(0), c.c83);
        EXPECT_EQ(h.mostrado(2), c.c83 + c.c173);
        EXPECT_EQ(codigo(612), c.c83 + c.c173) << "stored at load";
        if (c.c83) {
            EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx159"))));
        }
        clic(h.boton(QStringLiteral("Cancel")));
    }
}

// A is the typed amount, kept in the detail PPUASD, and B the sum of codes 1113 and 1048, here
// 4.000 + 1.000. Code 912 gets the lower of the two, while the detail keeps A uncut: 9.000 against
// 5.000 stores 9000 in the detail and 5.000 in the code.
TEST_F(Pagina5, PpuaLimitTakesTheLowerOfTypedAndSum) {
    gLineaActual = 79;
    gCodigoActual = 768;
    // The detail group is looked up from the code and not written as a number, so the test reads
    // and writes the same group as the worksheet.
    const double g = TraerIdDetalleCodigo(QStringLiteral("912"));
    struct Case {
        const char* name;
        const char* typed;  // nullptr: the stored amount stays
        const char* stored;
        double b;
        const char* ppuasd;
        double c912;
    };
    gTipoRegimen = 1;  // line 52 (1113) is the taxpayer's
    const Case cases[] = {
        {"A equal to B", "5000", "0", 5000, "5000", 5000},
        {"A above B keeps A stored", "9000", "0", 5000, "9000", 5000},
        {"A below B", "3000", "0", 5000, "3000", 3000},
        {"a stored A above B stays", nullptr, "12000", 5000, "12000", 5000},
        {"an emptied box counts 0", "", "4000", 5000, "0", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        detalle("PPUASD", int(g), c.stored);
        guardar({{1113, c.b - 1000}, {1048, 1000}});
        Dbx252 h;
        testsupport::FormDriver d(h);
        EXPECT_EQ(h.linea->Caption(), QStringLiteral("Linea 79 Codigo 912"));
        EXPECT_EQ(h.MontoSinDev(1)->Text(), textoMonto(c.b));
        // A null text leaves the box untouched, which tests the amount loaded from the detail; an
        // empty text is a real entry and counts as 0.
        if (c.typed) {
            d.focus(*h.MontoSinDev(0));
            h.MontoSinDev(0)->setText(QString::fromLatin1(c.typed));
            d.pressTab();
        }
        EXPECT_EQ(h.valor(2), c.c912);
        if (!c.typed) {
            EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx252"))));
        }
        // In this worksheet the button named Cancel is the one that stores: code 912 and the
        // detail are checked after it.
        clic(h.boton(QStringLiteral("Cancel")));
        EXPECT_EQ(detalle("PPUASD", int(g)), c.ppuasd);
        EXPECT_EQ(codigo(912), c.c912);
    }
    // The regime is a global that outlives the test, so it is put back to 0 for whatever runs
    // next.
    gTipoRegimen = 0;
}

// The IDPC line of another regime than the taxpayer's stays stored but is not taxed: the limit the
// worksheet shows and stores leaves it out as the pass's code 912 does.
TEST_F(Pagina5, PpuaLimitCountsOnlyTheIdpcLineOfTheTaxpayersRegime) {
    gLineaActual = 79;
    gCodigoActual = 768;
    const int g = int(TraerIdDetalleCodigo(QStringLiteral("912")));
    struct Case {
        int regimen;
        double b;  // 189 = 1.000; 20 = 100.000, 1113 = 270.000, 1642 = 250.000 stored
    };
    // Code 189 counts under every regime listed; regime 2 adds code 20, regime 1 code 1113 and
    // regime 7 code 1642. So regime 2 gives 1.000 + 100.000 = 101.000, and regime 0 adds nothing
    // and stays at 1.000.
    const Case cases[] = {{2, 101000}, {1, 271000}, {7, 251000}, {0, 1000}};
    guardar({{189, 1000},
             {18, 1000000},
             {20, 100000},
             {1109, 1000000},
             {1113, 270000},
             {1640, 1000000},
             {1642, 250000}});
    // 900.000 is above every sum in the table, so the result is always the sum and shows which
    // lines were counted.
    detalle("PPUASD", g, "900000");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.regimen);
        gTipoRegimen = c.regimen;
        CalcCod912();
        EXPECT_EQ(codigo(912), c.b) << "the pass";
        // The code is cleared after the recalculation; otherwise its value would still be there
        // and hide a worksheet that stored nothing.
        GuardarCodigo(912, 1, 0);
        Dbx252 h;
        testsupport::FormDriver d(h);
        EXPECT_EQ(h.valor(1), c.b);
        EXPECT_EQ(h.valor(2), c.b);
        clic(h.boton(QStringLiteral("Cancel")));
        EXPECT_EQ(codigo(912), c.b) << "the worksheet's save";
    }
    gTipoRegimen = 0;
}

// Closing the window is not the same as its Cancel button, which stores: here code 912 must stay 0
// although an amount was typed.
TEST_F(Pagina5, PpuaLimitClosedOtherwiseStoresNothing) {
    guardar({{1113, 5000}});
    Dbx252 h;
    testsupport::FormDriver d(h);
    d.enter(*h.MontoSinDev(0), QStringLiteral("300"));
    h.close();
    EXPECT_EQ(codigo(912), 0);
}

}  // namespace pagina5_test
