#include <gtest/gtest.h>

#include "TestWindows.h"
#include "common/WorksheetLook.h"
#include "platform/basic/Basic.h"
#include "store/DetailValues.h"
#include "store/GlobalF22.h"
#include "support/F22Fixture.h"
#include "support/FormDriver.h"

namespace box_worksheet_test {

using namespace wf_test;

class BoxWorksheet : public ::testing::Test {
protected:
    void SetUp() override {
        gLineaActual = 10;
        gCodigoActual = 1598;
    }
    void TearDown() override {
        gLineaActual = -1;
        gCodigoActual = -1;
    }
    testsupport::F22Fixture f;
};

TEST_F(BoxWorksheet, LoadsBoundBoxesAndCountsHiddenCarriers) {
    GuardarDetalle(QStringLiteral("RP_MONTO"), 1, QStringLiteral("1500"), 1);
    GuardarDetalle(QStringLiteral("RP_CredSD"), 1, QStringLiteral("4,5"), 1);
    GuardarCodigo(1599, 1, 2500);
    DBX257 h;
    h.Show();
    testsupport::FormDriver d(h);
    EXPECT_EQ(h.caja(0)->Text(), "1.500");
    EXPECT_EQ(h.caja(2)->Text(), "4,5");
    EXPECT_EQ(h.caja(4)->Text(), "2.500");
    EXPECT_FALSE(h.caja(5)->isVisible());
    EXPECT_EQ(h.caja(5)->Text(), "1.500") << "Calc ran after the load";
    EXPECT_TRUE(h.LibroBtn->Enabled());
    EXPECT_EQ(static_cast<platform::forms::CommandButton*>(h.LibroBtn)->Caption(), "L");
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("DBX257"))));
}

TEST_F(BoxWorksheet, StoreOnLeave) {
    struct Case {
        const char* name;
        QString typed;
        QString shown;
        QString stored;  // the detail value afterwards
    };
    const Case cases[] = {
        {"a number: absolute value, stored at once", QStringLiteral("-1234"), QStringLiteral("1.234"),
         QStringLiteral("1234")},
        {"regional amount", QStringLiteral("2.500"), QStringLiteral("2.500"), QStringLiteral("2500")},
        {"not a number: 0 shown, nothing stored", QStringLiteral("abc"), QStringLiteral("0"),
         QStringLiteral("2500")},
    };
    DBX257 h;
    h.Show();
    testsupport::FormDriver d(h);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int calcs = h.calcs;
        d.enter(*h.caja(0), c.typed);
        EXPECT_EQ(h.caja(0)->Text(), c.shown);
        EXPECT_EQ(TraerDetalle(QStringLiteral("RP_MONTO"), 1), c.stored);
        EXPECT_GT(h.calcs, calcs) << "the display reruns";
    }
}

TEST_F(BoxWorksheet, ReadersOfEachKind) {
    DBX257 h;
    h.Show();
    testsupport::FormDriver d(h);
    struct Case {
        const char* name;
        int box;
        QString text;
        std::optional<double> value;
    };
    const Case cases[] = {
        {"rate with a decimal comma", 2, QStringLiteral("4,5"), 4.5},
        {"rate with a point", 2, QStringLiteral("4.5"), 4.5},
        {"rate not a number", 2, QStringLiteral("x"), std::nullopt},
        {"leading number", 3, QStringLiteral("12x7"), 12},
        {"regional amount", 4, QStringLiteral("1.234.567"), 1234567},
        {"empty amount", 4, QString(), 0},
        {"amount not a number", 4, QStringLiteral("1a"), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        h.caja(c.box)->setText(c.text);
        EXPECT_EQ(h.leer(c.box), c.value);
    }
    // The rate is written with a comma whatever the locale.
    platform::basic::RegionalSettings us = platform::basic::regionalSettingsFor(QStringLiteral("en_US"));
    platform::basic::setRegionalSettings(us);
    h.escribir(2, 6.25);
    EXPECT_EQ(h.caja(2)->Text(), "6,25");
    EXPECT_EQ(h.leer(2), 6.25);
    platform::basic::resetRegionalSettings();
}

TEST_F(BoxWorksheet, SaveStoresEveryBoundBoxButNotText) {
    DBX257 h;
    h.Show();
    testsupport::FormDriver d(h);
    h.caja(1)->setText(QStringLiteral("300"));
    h.caja(2)->setText(QStringLiteral("4,75"));
    h.caja(3)->setText(QStringLiteral("17 años"));
    h.caja(4)->setText(QStringLiteral("no"));  // stays, stores nothing
    GuardarCodigo(1599, 1, 77);
    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_FALSE(h.isVisible());
    EXPECT_EQ(TraerDetalle(QStringLiteral("RP_CredCD"), 1), "300");
    EXPECT_EQ(TraerDetalle(QStringLiteral("RP_CredSD"), 1), "4,75");
    EXPECT_EQ(TraerCodigo(1598), "17");
    EXPECT_EQ(TraerCodigo(1599), "77");
    EXPECT_EQ(TraerCodigo(1597), "300") << "the hidden carrier is stored";
}

}  // namespace box_worksheet_test
