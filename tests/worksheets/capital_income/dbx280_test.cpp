// Other Chilean-source income: the two amounts and their total, what the only button stores, the
// close box, and the worksheets its boxes open.
#include "worksheets/capital_income/Dbx280.h"

#include <gtest/gtest.h>

#include "CapitalesFixture.h"

namespace dbx280_test {

using namespace capital_income_test;
using namespace worksheets;

using Dbx280Test = Capitales;

// Each case stores the two source amounts, optionally overtypes the first box, and then checks the
// total on screen and what the button left in the store.
TEST_F(Dbx280Test, TotalAndWhatTheButtonStores) {
    struct Case {
        const char* name;
        const char* enajenacion;  // stored ENAJBRCHILE; nullptr: fresh
        const char* otras;        // stored ORFCHILE
        // An empty string differs from nullptr: it clears the box, which then counts as 0, while
        // nullptr skips the typing altogether.
        const char* tecleado;     // typed into the first box; nullptr: untouched
        const char* total;
        double cod1032;
        const char* orfchile;
    };
    const Case cases[] = {
        {"fresh taxpayer", nullptr, nullptr, nullptr, "0", 0, "0"},
        {"both results", "5000000", "1200000", nullptr, "6.200.000", 6200000, "1200000"},
        {"100 typed over the sales", "5000000", "1200000", "100", "1.200.100", 1200100, "1200000"},
        {"emptied box counts 0", "5000000", "1200000", "", "1.200.000", 1200000, "1200000"},
        {"letters keep the amount shown", "5000000", "1200000", "abc", "6.200.000", 6200000, "1200000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fresh case writes "0" explicitly, since the store is shared by all the cases in the
        // loop.
        detalle("ENAJBRCHILE", 23, QString::fromLatin1(c.enajenacion ? c.enajenacion : "0"));
        detalle("ORFCHILE", 23, QString::fromLatin1(c.otras ? c.otras : "0"));
        // A value no case expects, so that even a total of 0 proves the button wrote the code.
        guardar(1032, 77);
        svc.answerAllMessages(platform::vbOK);
        Dbx280 h;
        h.Show();
        EXPECT_EQ(h.Caption(), "Rentas de Fuentes Chilenas");
        if (c.tecleado) {
            testsupport::FormDriver d(h);
            // The total is worked out again when the box loses focus, so the text is set between
            // taking focus and pressing Tab. That is also when "abc" is turned down and the
            // 5.000.000 comes back.
            d.focus(*h.Text1[0]);
            h.Text1[0]->setText(QString::fromLatin1(c.tecleado));
            d.pressTab();
        }
        EXPECT_EQ(h.Total->Caption(), c.total);
        if (c.cod1032 == 6200000) {
            EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx280"))));
        }
        // The control is named "Cancel", yet it is the one that stores: code 1032 takes the total
        // and the window closes.
        clic(h.boton(QStringLiteral("Cancel")));
        EXPECT_FALSE(h.isVisible());
        EXPECT_EQ(codigo(1032), c.cod1032);
        EXPECT_EQ(detalle("ORFCHILE", 23), c.orfchile);
        // With 100 typed over 5000000 the code becomes 1200100, but the sales detail must still
        // hold 5000000.
        EXPECT_EQ(ValorMonto(detalle("ENAJBRCHILE", 23)), c.enajenacion ? QString(c.enajenacion).toDouble() : 0)
            << "never written here";
    }
}

// The typed 500 reaches the total on screen, 500 + 1200000, yet closing without the button leaves
// the 77 in code 1032.
TEST_F(Dbx280Test, CloseBoxStoresNothing) {
    detalle("ORFCHILE", 23, QStringLiteral("1200000"));
    guardar(1032, 77);
    Dbx280 h;
    h.Show();
    testsupport::FormDriver d(h);
    d.type(*h.Text1[0], QStringLiteral("500"));
    d.pressTab();
    EXPECT_EQ(h.Total->Caption(), "1.200.500");
    h.close();
    EXPECT_EQ(codigo(1032), 77);
}

// Each box opens its own worksheet; once it closes, both boxes and the total reload from what it
// stored.
TEST_F(Dbx280Test, BoxesOpenTheirWorksheetsAndReload) {
    Dbx280 h;
    h.Show();
    testsupport::FormDriver d(h);
    svc.expectModal<HijaDePrueba>([](HijaDePrueba& hija) {
        // The child stores its amount before closing because the parent reloads as soon as the
        // modal call returns; the box is checked right after the double click.
        detalle("ENAJBRCHILE", 23, QStringLiteral("5000000"));
        hija.close();
    });
    d.doubleClick(*h.Text1[0]);
    EXPECT_EQ(h.Text1[0]->Text(), "5.000.000");
    svc.expectModal<HijaDePrueba>([](HijaDePrueba& hija) {
        detalle("ORFCHILE", 23, QStringLiteral("1200000"));
        hija.close();
    });
    d.doubleClick(*h.Text1[1]);
    EXPECT_EQ(h.Text1[1]->Text(), "1.200.000");
    EXPECT_EQ(h.Total->Caption(), "6.200.000");
    // The order matters: the first box leads to Dbx281 and the second to Dbx282.
    EXPECT_EQ(abiertas, (QStringList{"Dbx281", "Dbx282"}));
    h.close();
}

}  // namespace dbx280_test
