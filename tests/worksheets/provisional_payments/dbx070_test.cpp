// The artisan workshop of line 71: the floor of code 21, the answer and its guard, the monthly
// detail's totals coming back, and what Cancel stores in group 33. Dbx074 beside it.
#include <gtest/gtest.h>

#include "PpmFixture.h"
#include "engine/PPMRetenciones.h"
#include "support/RecorridoTab.h"
#include "support/TeclaATecla.h"
#include "worksheets/provisional_payments/Dbx070.h"
#include "worksheets/provisional_payments/Dbx071.h"

namespace dbx070_test {

using namespace ppm_test;
using namespace worksheets;

class Taller : public Ppm {
protected:
    void SetUp() override {
        Ppm::SetUp();
        gUtmMensual[11] = 50000;
        gLineaActual = 71;
        gCodigoActual = 21;
    }
    void TearDown() override {
        gUtmMensual[11] = 0;
        Ppm::TearDown();
    }
};

// The total is the larger of the floor and the PPM: 30,000 against 100,000 gives 100,000, and
// 150,000 against 100,000 gives 150,000. With the proportion chosen the floor becomes 100,000 x 6
// / 12 = 50,000, which still exceeds 30,000. The amount paid does not enter the total; it is
// carried to Tr57_62.
TEST_F(Taller, CancelStoresTheFloorOrTheObligatoryPpm) {
    struct Case {
        const char* name;
        bool proporcion;
        int meses;  // list index + 1; 0 none
        const char *ppmAct, *ppmPag;
        const char* total;
        double codigo21;
    };
    const Case cases[] = {
        {"2 UTM above the PPM", false, 0, "30.000", "10.000", "100.000 ", 100000},
        {"PPM equal to the floor", false, 0, "100.000", "0", "100.000 ", 100000},
        {"PPM above the floor", false, 0, "150.000", "5.000", "150.000 ", 150000},
        {"6 months at UTM 50,000, PPM 30,000", true, 6, "30.000", "0", "50.000 ", 50000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cancel stores group 33, so each case writes all five details again rather than inherit
        // the answer, amounts and months of the one before.
        detalle("SINO57", 33, "1");
        detalle("PPMACT57", 33, QString::number(ValorMonto(QString::fromLatin1(c.ppmAct))).toLatin1().constData());
        detalle("PPMPAG57", 33, QString::number(ValorMonto(QString::fromLatin1(c.ppmPag))).toLatin1().constData());
        detalle("MONPROP57", 33, "0");
        detalle("Meses57", 33, "0");
        Dbx070 h;
        h.Show();
        testsupport::FormDriver drv(h);
        EXPECT_EQ(h.UTMs->Caption(), QStringLiteral("100.000 "));
        if (c.proporcion) {
            // The list counts from 0, so 6 months is index 5. Choosing the month fills the
            // proportion; the click on the option then makes it the floor in place of the 2 UTM.
            drv.select(*h.Meses, c.meses - 1);
            EXPECT_EQ(h.Proporcion->Text(), QStringLiteral("50.000"));
            drv.click(*h.TipImp[1]);
        }
        EXPECT_EQ(h.Total->Caption(), QString::fromLatin1(c.total));
        EXPECT_EQ(h.Tr57_62->Caption(), QString::fromLatin1(c.ppmPag) + u' ');
        if (c.codigo21 == 150000) {
            EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx070"))));
        }
        // In this window Cancel is the button that stores, both code 21 and the details of group
        // 33.
        clic(h.boton(QStringLiteral("Cancel")));
        EXPECT_EQ(codigo(21), c.codigo21);
        EXPECT_EQ(detalle("SINO57", 33), QStringLiteral("1"));
        EXPECT_EQ(detalle("MONPROP57", 33), c.proporcion ? QStringLiteral("1") : QStringLiteral("0"));
        EXPECT_EQ(detalle("Meses57", 33), QString::number(c.meses));
        // Compared as amounts, since the stored text and the case's "10.000" may be written
        // differently.
        EXPECT_EQ(ValorMonto(detalle("Tr57_62", 33)), ValorMonto(QString::fromLatin1(c.ppmPag)));
        EXPECT_EQ(ValorMonto(detalle("PPMACT57", 33)), ValorMonto(QString::fromLatin1(c.ppmAct)));
    }
}

// A stored value the window cannot show reads as the nearest it can: a month count beyond the list as
// its last month, below it as none, the user told once, and Cancel stores what was shown; a flag is
// set by any whole part but 0, however large.
TEST_F(Taller, AStoredMonthCountOutOfTheListShowsTheNearestMonthAndSaysSo) {
    struct Case {
        const char* meses;  // as stored
        int indice;         // the list's index shown
        const char* guarda;  // Meses57 after Cancel
        const char* aviso;   // the message's words, or none
    };
    // The index shown is the stored count less one, held between -1 and 10, and Cancel stores the
    // index plus one: 12 shows index 10 and is stored as 11, -1 shows no month and is stored as 0.
    // The value 2147483648 is one more than a 32-bit int holds, and must still land on the last
    // month instead of wrapping to a negative.
    const Case cases[] = {
        {"6", 5, "6", nullptr},
        {"0", -1, "0", nullptr},
        {"11", 10, "11", nullptr},
        {"12", 10, "11", "guardados (12) no son de 1 a 11: la lista muestra 11"},
        {"999999999999999", 10, "11", "guardados (999999999999999) no son de 1 a 11: la lista muestra 11"},
        {"2147483648", 10, "11", "la lista muestra 11"},
        {"-1", -1, "0", "la lista muestra ninguno"},
        {"-999999999999999", -1, "0", "la lista muestra ninguno"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.meses);
        detalle("Meses57", 33, c.meses);
        // Both flags lie far outside the range of an int, one on each side of zero, and both must
        // read as set.
        detalle("SINO57", 33, "999999999999999");
        detalle("MONPROP57", 33, "-999999999999999");
        detalle("PPMACT57", 33, "0");
        // The message comes up while the window loads, so it has to be expected before Show.
        if (c.aviso) svc.expectMessage(platform::vbOK, QString::fromUtf8(c.aviso));
        Dbx070 h;
        h.Show();
        EXPECT_EQ(svc.messageTexts().size(), c.aviso ? 1 : 0) << svc.messageTexts().join(u'\n').toStdString();
        EXPECT_EQ(h.Meses->ListIndex(), c.indice);
        EXPECT_EQ(h.Values->ListIndex(), 1) << "SI";
        EXPECT_TRUE(h.TipImp[1]->Value()) << "the proportion";
        clic(h.boton(QStringLiteral("Cancel")));
        EXPECT_EQ(detalle("Meses57", 33), QString::fromLatin1(c.guarda));
        // The recorded messages pile up across cases; without this the count checked after Show
        // would include those of earlier ones.
        svc.clearRecord();
    }
}

// The total follows each key of the proportion as its leave shows it; Cancel stores it as code 21 and
// the window opened again shows it.
TEST_F(Taller, TheTotalFollowsEachKeyOfTheProportion) {
    detalle("SINO57", 33, "1");
    detalle("PPMACT57", 33, "500");
    detalle("MONPROP57", 33, "1");
    Dbx070 h;
    h.Show();
    testsupport::FormDriver drv(h);
    ASSERT_TRUE(h.TipImp[1]->Value());
    drv.focus(*h.Proporcion);
    // With the old amount selected the first key replaces it, so the box reads 9, 90 and 900, and
    // the total is the larger of that and the PPM of 500.
    h.Proporcion->selectAll();
    const char* const totales[] = {"500 ", "500 ", "900 "};  // the PPM until the floor passes it
    testsupport::teclaATecla(drv, QStringLiteral("900"), [&](int k) {
        EXPECT_EQ(h.Total->Caption(), QString::fromLatin1(totales[k]));
    });
    EXPECT_TRUE(svc.messageTexts().isEmpty());
    EXPECT_EQ(codigo(21), 0) << "nothing stored while typing";
    clic(h.boton(QStringLiteral("Cancel")));
    EXPECT_EQ(codigo(21), 900);
    Dbx070 otra;
    otra.Show();
    EXPECT_EQ(otra.Total->Caption(), QStringLiteral("900 "));
    // Closes the second window without pressing its button, so it stores nothing through Cancel.
    otra.Unload();
}

// Tab reads the window as the screen does: the answer, the two PPM boxes, the floor's option, the
// proportion and its months, then the button; with "NO" it passes over the locked PPM boxes.
TEST_F(Taller, TabGoesDownTheWindowAsItReads) {
    for (const bool si : {true, false}) {
        SCOPED_TRACE(si ? "SI" : "NO");
        detalle("SINO57", 33, si ? "1" : "0");
        // The proportion is stored as the choice, which is why the expected walk stops at
        // TipImp(1) and not at the other option.
        detalle("MONPROP57", 33, "1");
        Dbx070 h;
        h.Show();
        testsupport::FormDriver drv(h);
        // The walk starts from the answer, so the answer is not in the expected list: six stops
        // follow it with SI, and four with NO once the two PPM boxes are passed over.
        drv.focus(*h.Values);
        EXPECT_EQ(testsupport::recorridoTab(drv, si ? 6 : 4).join(u' ').toStdString(),
                  si ? "MonAct PPMPag TipImp(1) Proporcion Meses Cancel" : "TipImp(1) Proporcion Meses Cancel");
        h.Unload();
    }
}

// Loading and choosing follow different rules. A stored NO is accepted although amounts exist,
// with a total of 0; once the user picks SI, the same amounts count again (30,000 is below the
// floor, so 100,000) and going back to NO is refused until they are removed.
TEST_F(Taller, NoWithAmountsIsRefusedByTheUserButLoadsSilently) {
    detalle("SINO57", 33, "0");
    detalle("PPMACT57", 33, "30000");
    detalle("PPMPAG57", 33, "1000");
    Dbx070 h;
    h.Show();
    EXPECT_TRUE(svc.messages().empty()) << "a stored NO with amounts loads without a message";
    EXPECT_FALSE(h.MonAct->Enabled());
    EXPECT_EQ(h.Total->Caption(), QStringLiteral("0 "));
    testsupport::FormDriver drv(h);
    drv.select(*h.Values, 1);
    EXPECT_TRUE(h.MonAct->Enabled());
    EXPECT_EQ(h.Total->Caption(), QStringLiteral("100.000 "));
    svc.expectMessage(platform::vbOK, QStringLiteral("Elimine estos detalles antes de cambiar esta condición"));
    drv.select(*h.Values, 0);
    EXPECT_EQ(h.Values->ListIndex(), 1) << "the answer goes back to SI";
    clic(h.boton(QStringLiteral("Cancel")));
    EXPECT_EQ(detalle("SINO57", 33), QStringLiteral("1"));
}

TEST_F(Taller, NoStoresZeroesInCode21AndTheCarryOver) {
    detalle("SINO57", 33, "0");
    // Seeded with 77 so that the 0 read after Cancel proves the code was overwritten.
    guardar({{21, 77}});
    Dbx070 h;
    h.Show();
    EXPECT_FALSE(h.PPMPag->Enabled());
    clic(h.boton(QStringLiteral("Cancel")));
    EXPECT_EQ(codigo(21), 0);
    EXPECT_EQ(detalle("Tr57_62", 33), QStringLiteral("0"));
    EXPECT_EQ(detalle("SINO57", 33), QStringLiteral("0"));
}

// The detail is filled with 200,000 in the thirteenth month and marked paid. Its factor is 1.13,
// so both totals are 226,000, which also passes the floor of 100,000. When the detail is cancelled
// the window keeps its 1,000 and 0, and the floor stands.
TEST_F(Taller, TheDetailHandsBackItsTotalsOnOkOnly) {
    struct Case {
        const char* name;
        const char* boton;
        const char *monAct, *ppmPag, *total;
    };
    const Case cases[] = {
        {"accepted", "Ok", "226.000", "226.000", "226.000 "},
        {"cancelled", "Cancel", "1.000", "0", "100.000 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 1; i <= 13; ++i) gFactorActualizacion[size_t(i)] = 1.0 + 0.01 * i;
        // The accepted case saves its months in this table; left there, they would be loaded by
        // the detail of the next case.
        sql(QStringLiteral("DELETE FROM EDA00"));
        detalle("SINO57", 33, "1");
        detalle("PPMACT57", 33, "1000");
        detalle("PPMPAG57", 33, "0");
        Dbx070 h;
        h.Show();
        // The script runs inside the double click below, while the detail is open. The cast to a
        // reference throws if another window was opened.
        svc.expectModal([&](QWidget& w) {
            auto& d = dynamic_cast<Dbx071&>(w);
            testsupport::FormDriver drv(d);
            drv.enter(*d.Hist[12], QStringLiteral("200000"));
            drv.click(*d.Rel[12]);
            clic(d.boton(QString::fromLatin1(c.boton)));
        });
        testsupport::FormDriver drv(h);
        drv.doubleClick(*h.MonAct);
        EXPECT_EQ(h.MonAct->Text(), QString::fromLatin1(c.monAct));
        EXPECT_EQ(h.PPMPag->Text(), QString::fromLatin1(c.ppmPag));
        EXPECT_EQ(h.Tr57_62->Caption(), QString::fromLatin1(c.ppmPag) + u' ');
        EXPECT_EQ(h.Total->Caption(), QString::fromLatin1(c.total));
    }
}

TEST_F(Taller, Dbx074StoresGroup35AndRecomputesCode36) {
    detalle("TR57_62", 33, "1200");
    guardar({{829, 300}});
    Dbx074 h;
    h.Show();
    EXPECT_EQ(h.Tr57_62->Text(), QStringLiteral("1.200"));
    EXPECT_EQ(h.PagPrev->Text(), QStringLiteral("0"));
    EXPECT_EQ(h.RemIEAM->Text(), QStringLiteral("300"));
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx074"))));
    clic(h.boton(QStringLiteral("Cancel")));
    EXPECT_EQ(detalle("OTRPPM62", 35), QStringLiteral("0"));
    EXPECT_EQ(detalle("REMIEAM", 35), QStringLiteral("300"));
    // The sum is asked of the engine after Cancel, so it reads the details just stored. The test
    // fixes that 300 is added to it, not what the sum itself amounts to.
    EXPECT_EQ(codigo(36), 300 + SumaHojaPPMCod36());
}

}  // namespace dbx070_test
