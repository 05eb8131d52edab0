// Taxes paid abroad: the credit of code 746, the increment of code 748 and the other foreign-source
// income of line 11 (codes 1104 and 1103).
#include <gtest/gtest.h>

#include "CreditosFixture.h"
#include "worksheets/tax_credits/DBX272.h"
#include "worksheets/tax_credits/HojasIPE.h"

namespace ipe_test {

using namespace tax_credits_test;
using namespace worksheets;

// Checks the foreign-tax windows by seeding detail values, opening a window, typing into it and
// reading back both the captions and the stored codes. DBX257 and Dbx169 write their code as they
// open and after each entry tested, whereas DBX272 holds its entries until Aceptar. The fixture
// sets taxpayer type 1 and a folder number, and the tests change globals before building a window
// because the opening reads them. What one window stores is what the next one loads, so values
// carry over between the cases of a test.
class IPE : public Creditos {
protected:
    void SetUp() override {
        Creditos::SetUp();
        gLineaActual = 46;
        gCodigoActual = 746;
        gTipoContribuyente = 1;
        gRutCarpeta = QStringLiteral("12345678");
    }
    void TearDown() override {
        gRutCarpeta.clear();
        gTipoContribuyente = 1;
        Creditos::TearDown();
    }
};

TEST_F(IPE, CreditWithoutDataStoresZero) {
    // Code 746 is seeded with 9 so that the 0 read below can only come from the opening.
    guardar({{746, 9}});
    DBX257 h;
    testsupport::FormDriver d(h);
    EXPECT_EQ(h.windowTitle(), QStringLiteral("Crédito por Impuestos pagados en el Exterior"));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(h.Valor(i)->Caption(), "0") << i;
    EXPECT_EQ(codigo(746), 0);
}

TEST_F(IPE, CreditTypedL5IsStoredPositiveAndRaisesTheCode) {
    DBX257 h;
    testsupport::FormDriver d(h);
    // The sign is dropped rather than refused: -1500 shows as 1.500, is stored as 1500 and counts
    // as 1500 in the total.
    d.enter(*h.Valor9(0), QStringLiteral("-1500"));
    EXPECT_EQ(h.Valor9(0)->Text(), "1.500");
    EXPECT_EQ(detalle("DETL43L8RA", 17), "1500");
    EXPECT_EQ(h.Valor(4)->Caption(), "1.500");
    EXPECT_EQ(codigo(746), 1500);
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("DBX257"))));
    clic(h.boton(QStringLiteral("Ok")));
}

TEST_F(IPE, CreditCodeHoldsTheLine11CreditTheWindowDoesNotShow) {
    detalle("DETL12IPE", 15, "300");
    detalle("DETL43L8RA", 17, "1000");
    DBX257 h;
    testsupport::FormDriver d(h);
    EXPECT_EQ(h.Valor(4)->Caption(), "1.000");
    // The 300 of DETL12IPE adds to the code but not to the caption, which stays at 1.000. The
    // check asks only for more than 1000 and leaves the exact surplus open.
    EXPECT_GT(codigo(746), 1000);
}

TEST_F(IPE, IncrementEntries) {
    gLineaActual = 14;
    gCodigoActual = 748;
    detalle("DETL14RENFEXTR", 21, "400");
    detalle("DETL14REN42SUE", 21, "100");
    {
        Dbx169 h;
        testsupport::FormDriver d(h);
        EXPECT_EQ(h.windowTitle(), QStringLiteral("Incremento por IPE"));
        EXPECT_EQ(h.Valor9(0)->Text(), "400");
        EXPECT_EQ(h.Valor(4)->Caption(), "500");
        EXPECT_EQ(codigo(748), 500);
        EXPECT_TRUE(h.Valor9(3)->isEnabled());
        d.focus(*h.Valor9(0));
        // Unlike the adjustment of Dbx285, emptying this box does not mean 0: the stored 400 comes
        // back and keeps counting.
        h.Valor9(0)->setText(QString());
        d.pressTab();
        EXPECT_EQ(h.Valor9(0)->Text(), "400") << "an emptied box stores nothing and shows the stored value";
        EXPECT_EQ(detalle("DETL14RENFEXTR", 21), "400");
        // The 250 replaces the 100 seeded in DETL14REN42SUE, so the total goes from 400 + 100 =
        // 500 to 400 + 250 = 650.
        d.enter(*h.Valor9(3), QStringLiteral("250"));
        EXPECT_EQ(h.Valor(4)->Caption(), "650");
        EXPECT_EQ(codigo(748), 650);
        EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx169"))));
        clic(h.boton(QStringLiteral("Ok")));
    }
    // The first window is gone by the end of its block, so this one can get the 400 only from what
    // is stored.
    Dbx169 again;
    testsupport::FormDriver d(again);
    EXPECT_EQ(again.Valor9(0)->Text(), "400");
}

TEST_F(IPE, IncrementUnderTheAdditionalTaxOrNotAPerson) {
    detalle("DETL14REN42SUE", 21, "100");
    struct Case {
        const char* name;
        bool adicional;
        int persona;
        bool l12;
        double codigo748;
    };
    // Both cases show the same 100. The first leaves code 748 at 100, so the 0 of the second
    // proves that the opening overwrites the code instead of leaving it alone.
    const Case cases[] = {
        {"additional tax locks L12, which still counts", true, 1, false, 100},
        {"not a person: total shown, code 0", false, 0, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gImpuestoAdicional = c.adicional;
        gTributaComoPersona = c.persona;
        Dbx169 h;
        testsupport::FormDriver d(h);
        EXPECT_EQ(h.Valor9(3)->isEnabled(), c.l12);
        EXPECT_EQ(h.Valor(4)->Caption(), "100");
        EXPECT_EQ(codigo(748), c.codigo748);
    }
}

class OtrasRentas : public IPE {
protected:
    void SetUp() override {
        IPE::SetUp();
        gLineaActual = 11;
        gCodigoActual = -1;
    }
};

TEST_F(OtrasRentas, RowAFromTheForeignIncomeOfTheTaxpayerType) {
    detalle("RFE_RMV_TOTAL", 12, "1000000");
    detalle("RFE_GA_TOTAL", 12, "200000");
    detalle("ORSA_IGC", 15, "5000");
    struct Case {
        const char* name;
        int tipo;
        double renta, conDevolucion;
    };
    // For type 6 the 200,000 is taken out of the 1,000,000, leaving 800,000 in the first figure
    // and 200,000 in the second. Adding the 5,000 of ORSA_IGC gives 805,000 for code 1104, while
    // code 1103 takes the 200,000 alone. For type 1 the same details count as zero and only the
    // 5,000 remains.
    const Case cases[] = {{"type 1: zeros", 1, 0, 0}, {"type 6", 6, 800000, 200000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gTipoContribuyente = c.tipo;
        DBX272 h;
        testsupport::FormDriver d(h);
        EXPECT_EQ(h.valor(0), c.renta);
        EXPECT_EQ(h.valor(1), c.conDevolucion);
        EXPECT_EQ(h.valor(4), 5000);
        EXPECT_EQ(h.valor(8), c.renta + 5000);
        if (c.tipo == 6) {
            EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("DBX272"))));
        }
        clic(h.boton(QStringLiteral("Aceptar")));
        EXPECT_EQ(codigo(1104), c.renta + 5000);
        EXPECT_EQ(codigo(1103), c.conDevolucion);
        EXPECT_EQ(detalle("DETL12MONTO", 15), QString::number(c.renta + 5000, 'f', 0));
    }
}

TEST_F(OtrasRentas, IpeCreditOfRowBIsRefused) {
    DBX272 h;
    testsupport::FormDriver d(h);
    d.enter(*h.linea(4), QStringLiteral("1000"));
    EXPECT_EQ(h.linea(4)->Text(), "1.000");
    // Both messages come from the one refused entry, and are expected before Enter triggers them.
    svc.expectMessage(platform::vbOK,
                      QStringLiteral("El valor de Otras Rentas afectas IGC, columna 'Credito por IPE', no puede ser "
                                     "mayor al 35% de la columna 'Renta efectivamente Percibida'"));
    svc.expectMessage(platform::vbOK, QStringLiteral(" El Incremento y crédito asociado por IPE ingreselo "
                                                     "directamente en la L13 y L40 según corresponda."));
    d.focus(*h.linea(7));
    // 35% of the 1000 entered above is 350, so 351 is the first whole amount over the limit.
    d.typeText(QStringLiteral("351"));
    d.pressEnter();
    EXPECT_EQ(h.valor(7), 0);
    EXPECT_EQ(h.valor(11), 0);
    clic(h.boton(QStringLiteral("Aceptar")));
    // The refused credit is stored as 0, yet the income of the same row still reaches code 1104.
    EXPECT_EQ(detalle("CRED_IPE07", 15), "0");
    EXPECT_EQ(codigo(1104), 1000);
}

// Backspace does two things in this window: it removes the last digit, 123 becoming 12, and it
// moves the focus out of the box.
TEST_F(OtrasRentas, BackspaceDeletesAndMovesOn) {
    DBX272 h;
    testsupport::FormDriver d(h);
    d.focus(*h.linea(4));
    d.typeText(QStringLiteral("123"));
    d.pressBackspace();
    EXPECT_NE(d.focused(), h.linea(4));
    EXPECT_EQ(h.linea(4)->Text(), "12");
}

// Entering the 1000 and leaving the box is not enough to store it; closing the window drops it,
// and the detail and the code both read as 0.
TEST_F(OtrasRentas, ClosedWithoutAceptarStoresNothing) {
    DBX272 h;
    testsupport::FormDriver d(h);
    d.enter(*h.linea(4), QStringLiteral("1000"));
    h.close();
    EXPECT_EQ(detalle("ORSA_IGC", 15), "0");
    EXPECT_EQ(codigo(1104), 0);
}

}  // namespace ipe_test
