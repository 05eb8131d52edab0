// The credits of the third page computed at the average rate: forestry (code 135) and the proportional
// credit for exempt income (code 136, explained only).
#include <gtest/gtest.h>

#include "CreditosFixture.h"
#include "engine/CreditosIGC.h"
#include "worksheets/tax_credits/Dbx093.h"
#include "worksheets/tax_credits/HojasCreditoProporcional.h"

namespace pagina3_test {

using namespace tax_credits_test;
using namespace worksheets;

// Fixture for both worksheets, preset for the forestry one; the proportional test overwrites line
// and code with 31 and 136 before it builds Dbx097.
class Pagina3 : public Creditos {
protected:
    void SetUp() override {
        Creditos::SetUp();
        gLineaActual = 30;
        gCodigoActual = 135;
    }
};

// The credit is half of the typed amount times the factor, which is code 157 over code 104 rounded
// to three decimals. 1.000.000 / 7.000.000 gives 0,143, so 1.000.000 x 0,143 / 2 = 71.500; the
// unrounded factor would give about 71.429 and fail the second case.
TEST_F(Pagina3, ForestryCreditAtTheRoundedFactor) {
    struct Case {
        const char* name;
        double base, impuesto;
        const char* tipeado;
        const char* factor;
        double credito;
    };
    const Case cases[] = {
        {"factor 0.100", 10000000, 1000000, "3000000", "0,100 ", 150000},
        {"factor rounded to 0.143 before use", 7000000, 1000000, "1000000", "0,143 ", 71500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        guardar({{104, c.base}, {157, c.impuesto}});
        Dbx093 h;
        testsupport::FormDriver d(h);
        EXPECT_EQ(h.windowTitle(), QStringLiteral("Crédito Fomento Forestal"));
        d.enter(*h.Value(0), QString::fromLatin1(c.tipeado));
        // The decimal point is turned into a comma first, so the check holds whichever of the two
        // the caption uses.
        EXPECT_EQ(h.Valor(3)->Caption().replace(u'.', u','), QString::fromLatin1(c.factor));
        EXPECT_EQ(h.mostrado(4), c.credito);
        if (c.credito == 150000) {
            EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx093"))));
        }
        clic(h.boton(QStringLiteral("OK")));
        EXPECT_EQ(codigo(135), c.credito);
        EXPECT_EQ(detalle("Retiro24", 31), QString::fromLatin1(c.tipeado));
    }
}

// Each part loses its sign before the sum: -1.000.000 and 1.000.000 show 2.000.000, not 0, and the
// credit is 2.000.000 x 0,100 / 2 = 100.000.
TEST_F(Pagina3, ForestryStoredNegativePartsCountPositive) {
    guardar({{104, 10000000}, {157, 1000000}});
    detalle("Retiro24", 31, "-1000000");
    detalle("Divide24", 31, "1000000");
    Dbx093 h;
    testsupport::FormDriver d(h);
    EXPECT_EQ(h.Value(0)->Text(), textoMonto(1000000));
    EXPECT_EQ(h.mostrado(0), 2000000);
    EXPECT_EQ(h.mostrado(4), 100000);
}

// With code 104 absent the factor has no divisor, so it shows 0 and the three boxes are locked. Ok
// still writes code 135 as 0 but leaves the stored detail at 500000.
TEST_F(Pagina3, ForestryWithoutBaseLocksTheEntries) {
    guardar({{157, 1000000}});
    detalle("Retiro24", 31, "500000");
    Dbx093 h;
    testsupport::FormDriver d(h);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(h.Value(i)->Enabled());
    EXPECT_EQ(h.mostrado(4), 0);
    EXPECT_EQ(h.Valor(1)->Caption(), "0 ");
    clic(h.boton(QStringLiteral("OK")));
    EXPECT_EQ(codigo(135), 0);
    EXPECT_EQ(detalle("Retiro24", 31), "500000");
}

// The 7 stored beforehand tells an untouched code 135 from a rewritten one; the detail, not stored
// by the test, must still read "0".
TEST_F(Pagina3, ForestryCancelStoresNothing) {
    guardar({{104, 10000000}, {157, 1000000}, {135, 7}});
    Dbx093 h;
    testsupport::FormDriver d(h);
    d.enter(*h.Value(1), QStringLiteral("2000000"));
    clic(h.boton(QStringLiteral("Cancel")));
    EXPECT_EQ(codigo(135), 7);
    EXPECT_EQ(detalle("Divide24", 31), "0");
}

// The factor is code 157 over code 170: the first case has no 170 and shows 0 although code 104 is
// stored. It applies to code 152 plus code 1633, so the last case gives (1.000.000 + 50.000) x
// 0,143 = 150.150.
TEST_F(Pagina3, ProportionalCreditShowsWithoutStoring) {
    gLineaActual = 31;
    gCodigoActual = 136;
    struct Case {
        const char* name;
        double c170, c1633;
        const char* factor;
        double credito;
    };
    const Case cases[] = {
        {"no base of line 21", 0, 0, "0 ", 0},
        {"factor 0.143", 7000000, 0, "0,143 ", 143000},
        {"code 1633 adds to the shown credit", 7000000, 50000, "0,143 ", 150150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        guardar({{152, 1000000}, {157, 1000000}, {170, c.c170}, {1633, c.c1633}, {104, 7000000}, {136, 3}});
        Dbx097 h;
        testsupport::FormDriver d(h);
        EXPECT_EQ(h.windowTitle(), QStringLiteral("Crédito Proporcional Rentas Exentas"));
        EXPECT_EQ(h.Valor(7)->Caption().replace(u'.', u','), QString::fromLatin1(c.factor));
        EXPECT_EQ(h.mostrado(8), c.credito);
        if (c.c1633) {
            EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx097"))));
            // The handler has to be in place before the click on Tope, which opens this window
            // modally.
            svc.expectModal<dbx136New>([](dbx136New& w) {
                EXPECT_EQ(w.windowTitle(), QStringLiteral("Detalle Base Cálculo"));
                EXPECT_EQ(w.mostrado(1), 50000);
                EXPECT_EQ(w.mostrado(7), 1050000);
                EXPECT_TRUE(testsupport::grabToPng(w, pngPath(QStringLiteral("dbx136New"))));
                clic(w.boton(QStringLiteral("Ok")));
            });
            clic(h.Tope);
        }
        clic(h.boton(QStringLiteral("Cancel")));
        EXPECT_EQ(codigo(136), 3) << "nothing stored";
        if (c.c1633) {
            // The recalculation stores 1.000.000 x 0,143 = 143.000, so the window shows 50.000 x
            // 0,143 = 7.150 more.
            CalcCod136();
            EXPECT_EQ(c.credito - codigo(136), 7150) << "the pass leaves codes 1633 and 1634 out";
        }
    }
}

}  // namespace pagina3_test
