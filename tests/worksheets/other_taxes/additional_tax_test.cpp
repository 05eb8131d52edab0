// The additional tax of line 66 (the engine's computation shown, the two typed credits) and the
// withholding display.
#include <gtest/gtest.h>

#include "OtrosImpuestosFixture.h"
#include "worksheets/other_taxes/HojasImpuestoAdicional.h"

namespace additional_tax_test {

using namespace other_taxes_test;
using namespace worksheets;

class ImpuestoAdicional : public OtrosImpuestos {
protected:
    void SetUp() override {
        OtrosImpuestos::SetUp();
        gImpuestoAdicional = true;
        gLineaActual = 66;
        gCodigoActual = 34;
        guardar({{32, 10000000}, {1781, 1000000}});
        detalle("DETL63IA30", 20, "3500000");
    }
};

TEST_F(ImpuestoAdicional, Dbx066ADonationMovesRebatesAndTaxAtOnce) {
    Dbx066 h;
    h.Show();
    testsupport::FormDriver d(h);
    EXPECT_EQ(h.mostrado(2), 1000000);
    EXPECT_EQ(codigo(34), 2500000) << "the opening runs the computation";
    d.enter(*h.Valor9(6), QStringLiteral("200000"));
    EXPECT_EQ(h.Valor9(6)->Text(), "200.000");
    EXPECT_EQ(detalle("DETL63CDFNR", 20), "200000");
    EXPECT_EQ(h.mostrado(2), 1200000);
    EXPECT_EQ(h.mostrado(8), 2300000);
    EXPECT_EQ(codigo(76), 1200000);
    EXPECT_EQ(codigo(34), 2300000);
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx066"))));
    clic(h.boton(QStringLiteral("Salir")));
    EXPECT_EQ(detalle("DETL63CDFNR", 20), "200000") << "stored when its box was left";
}

TEST_F(ImpuestoAdicional, Dbx066CreditsAsTyped) {
    struct Case {
        const char* name;
        const char* typed;
        const char* shown;
        const char* stored;
        double c34;
    };
    const Case cases[] = {
        {"negative made positive", "-50000", "50.000", "50000", 2450000},
        {"credits above the tax: nothing to pay", "9000000", "9.000.000", "9000000", 0},
        {"text: the amount shown again, nothing stored", "abc", "9.000.000", "9000000", 0},
        {"sixteen digits: the same", "1234567890123456", "9.000.000", "9000000", 0},
    };
    Dbx066 h;
    h.Show();
    testsupport::FormDriver d(h);
    svc.answerAllMessages(platform::vbOK);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        d.focus(*h.Valor9(7));
        h.Valor9(7)->setText(QString::fromLatin1(c.typed));
        d.pressTab();
        EXPECT_EQ(h.Valor9(7)->Text(), c.shown);
        EXPECT_EQ(detalle("DETL63CIMHE", 20), c.stored);
        EXPECT_EQ(codigo(34), c.c34);
        EXPECT_EQ(h.mostrado(8), c.c34);
    }
    EXPECT_EQ(codigo(76), 10000000) << "the rebates keep the full credits";
}

TEST_F(ImpuestoAdicional, DBX261ShowsZeros) {
    DBX261 h;
    h.Show();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(h.Valor(i)->Caption(), "0 ") << i;
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("DBX261"))));
    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_FALSE(h.isVisible());
}

}  // namespace additional_tax_test
