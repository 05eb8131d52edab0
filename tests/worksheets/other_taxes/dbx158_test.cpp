// The sole tax of artisan fishermen: the tiers from the December UTM, the proportional tax and its
// cap, and what every close stores.
#include "worksheets/other_taxes/Dbx158.h"

#include <gtest/gtest.h>

#include "OtrosImpuestosFixture.h"
#include "support/CadenaTab.h"

namespace dbx158_test {

using namespace other_taxes_test;
using namespace worksheets;

// Fixes the December UTM at 52631 so that the tiers and the cap are known numbers, and puts the
// table back after each test.
class Dbx158Test : public OtrosImpuestos {
protected:
    void SetUp() override {
        OtrosImpuestos::SetUp();
        gLineaActual = 71;
        gCodigoActual = 43;
        // The whole table is copied before the change, because it is a global that later tests
        // would otherwise read with this value in it.
        utm_ = gUtmMensual;
        // The months count from 0, so index 11 is December.
        gUtmMensual[11] = 52631;
    }
    void TearDown() override {
        gUtmMensual = utm_;
        OtrosImpuestos::TearDown();
    }
    std::array<double, 13> utm_{};
};

TEST_F(Dbx158Test, FirstOpeningIsProportionalAndStoresZeros) {
    Dbx158 h;
    h.Show();
    EXPECT_TRUE(h.TipImp[0]->Value());
    EXPECT_EQ(h.ImpAnual()->Text(), "0");
    EXPECT_EQ(h.ListUTA->ListIndex(), 0);
    EXPECT_FALSE(h.ListUTA->isEnabled());
    const QStringList tramos{h.ListUTA->List(0), h.ListUTA->List(1), h.ListUTA->List(2)};
    // The tiers are half, one and two UTM: 52631 / 2 = 26315.5, which rounds to 26.316, then
    // 52.631 and 105.262.
    EXPECT_EQ(tramos, (QStringList{"26.316", "52.631", "105.262"})) << "half away from zero";
    EXPECT_TRUE(h.Label3[2]->Caption().endsWith(QStringLiteral("$ 105.262.")));
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx158"))));
    // The button named Cancel is the one that stores here; the zeros below are written by it,
    // along with code 43.
    clic(h.boton(QStringLiteral("Cancel")));
    EXPECT_FALSE(h.isVisible());
    EXPECT_EQ(codigo(43), 0);
    EXPECT_EQ(detalle("TipImp102", 33), "0");
    EXPECT_EQ(detalle("ListUTA102", 33), "0");
    EXPECT_EQ(detalle("ImpProp102", 33), "0");
}

TEST_F(Dbx158Test, AnnualTierThree) {
    // A proportional tax stored beforehand lets the last check show that the annual choice
    // overwrites it with 0.
    detalle("ImpProp102", 33, "1000");
    Dbx158 h;
    h.Show();
    testsupport::FormDriver d(h);
    d.click(*h.TipImp[1]);
    EXPECT_TRUE(h.ListUTA->isEnabled());
    EXPECT_TRUE(h.ImpAnual()->Text().isEmpty()) << "the amount box is emptied";
    // Index 2 is the third tier, two UTM: 2 x 52631 = 105262.
    d.select(*h.ListUTA, 2);
    EXPECT_EQ(h.TotLin43->Caption(), "105.262 ");
    clic(h.boton(QStringLiteral("Cancel")));
    EXPECT_EQ(codigo(43), 105262);
    EXPECT_EQ(detalle("TipImp102", 33), "1");
    EXPECT_EQ(detalle("ListUTA102", 33), "2");
    EXPECT_EQ(detalle("ImpProp102", 33), "0") << "stored whatever the option";
}

TEST_F(Dbx158Test, ProportionalTaxCappedAtTwoUtm) {
    struct Case {
        const char* name;
        const char* typed;
        const char* shown;
        bool aviso;
    };
    // The cap is 2 x 52631 = 105262 and is itself allowed; 105263 is brought down to it.
    const Case cases[] = {
        {"the cap itself", "105262", "105.262", false},
        {"one above: lowered with the warning", "105263", "105.262", true},
        {"below", "5000", "5.000", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dbx158 h;
        h.Show();
        testsupport::FormDriver d(h);
        // The warning comes during the entry below, so it is announced first, and only for the
        // case that exceeds the cap.
        if (c.aviso)
            svc.expectMessage(
                platform::vbOK,
                QStringLiteral("El impuesto proporcional no puede ser mayor a 105.262\nSe ajustará "
                               "su valor al tope."));
        d.enter(*h.ImpAnual(), QString::fromLatin1(c.typed));
        EXPECT_EQ(h.ImpAnual()->Text(), c.shown);
        EXPECT_EQ(h.TotLin43->Caption(), QString::fromLatin1(c.shown) + u' ');
        clic(h.boton(QStringLiteral("Cancel")));
        // ValorMonto turns the shown "105.262" back into 105262, so the stored code is compared
        // with the capped amount and not with what was typed.
        EXPECT_EQ(codigo(43), ValorMonto(QString::fromLatin1(c.shown)));
    }
}

TEST_F(Dbx158Test, StoredChoiceOtherThanOneLoadsProportional) {
    // Only a stored 1 selects the annual tax; other values such as these fall back to the
    // proportional option with its box enabled.
    for (const char* v : {"-1", "2"}) {
        SCOPED_TRACE(v);
        detalle("TipImp102", 33, v);
        Dbx158 h;
        h.Show();
        EXPECT_TRUE(h.TipImp[0]->Value());
        EXPECT_TRUE(h.ImpAnual()->isEnabled());
        h.close();
    }
}

// The options, the tiers' list and the typed tax stand among each other as designed, before the
// button: Tab enters the options on the one chosen, then goes on to the list (while the annual tax is
// chosen) or the typed tax.
TEST_F(Dbx158Test, TabOrderRunsTheChoiceThenTheAmountThenAceptar) {
    Dbx158 h;
    h.Show();
    h.TipImp[0]->setFocus();
    // The tier list is disabled while the proportional option is chosen, so Tab passes over it.
    EXPECT_EQ(testsupport::cadenaTab(h).join(u' ').toStdString(), "TipImp(0) ImpAnual Cancel");
    h.TipImp[1]->setValue(true);  // the annual tax, as a click chooses it
    h.TipImp[1]->setFocus();
    // With the annual tax chosen the two swap places: the list joins the chain and the amount box
    // drops out.
    EXPECT_EQ(testsupport::cadenaTab(h).join(u' ').toStdString(), "TipImp(1) ListUTA Cancel");
    h.close();
}

}  // namespace dbx158_test
