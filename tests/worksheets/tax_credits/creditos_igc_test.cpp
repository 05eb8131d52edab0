// The former article 21 rate credit (code 176) and the article 56 n° 4 credit (code 1636): the amount
// the user adjusts, what is stored when, and the codes from the routines the pass also runs.
#include <gtest/gtest.h>

#include "CreditosFixture.h"
#include "worksheets/tax_credits/HojasCreditosIGC.h"

namespace creditos_igc_test {

using namespace tax_credits_test;
using namespace worksheets;

// Opens the Dbx045New and Dbx285 windows over seeded rows and codes, drives them by keys and
// clicks, and compares what the boxes show with what is stored. The two store at different
// moments: Dbx045New writes code 176 on opening and again as an amount is entered, while Dbx285
// keeps only the adjustment on leave and writes code 1636 when its button is pressed. Globals and
// rows must be in place before a window is built, since the opening already computes from them.
class CreditosIGC : public Creditos {
protected:
    void SetUp() override {
        Creditos::SetUp();
        gLineaActual = 32;
        gCodigoActual = 176;
        gRutCarpeta = QStringLiteral("12345678");
        gValorUta = 700000;
    }
    void TearDown() override {
        gRutCarpeta.clear();
        Creditos::TearDown();
    }
    // The column name is spliced into the statement because SQL cannot bind an identifier; the key
    // and the amount are bound as parameters.
    void fila(const char* idu, const char* columna, double monto) const {
        sql(QStringLiteral("INSERT INTO EDAXX2018 (IDU, TIPO1, NUMITEM, %1) VALUES (?, 'A', '001', ?)")
                .arg(QLatin1String(columna)),
            {QString::fromLatin1(idu), monto});
    }
};

TEST_F(CreditosIGC, Art21CreditTypedAmountIsStoredOnLeave) {
    fila("01", "C21", 1000);
    Dbx045New h;
    testsupport::FormDriver d(h);
    EXPECT_EQ(h.windowTitle(), QStringLiteral("Crédito Impuesto Tasa Ex Art. 21"));
    EXPECT_EQ(h.Linea1(0)->Text(), "1.000");
    EXPECT_TRUE(h.Linea1(0)->Locked());
    EXPECT_EQ(codigo(176), 1000) << "the opening stores the code";

    struct Case {
        const char* name;
        const char* typed;
        const char* shown;
        const char* stored;
        double total;
    };
    // The cases run in order on one open window: the last two expect the 500 that the first one
    // stored, so the total stays 1000 from the row + 500 = 1500.
    const Case cases[] = {
        {"a number", "500", "500", "500", 1500},
        {"text that is not an amount shows the last amount again", "-700", "500", "500", 1500},
        {"an emptied box stores nothing and shows the stored value again", "", "500", "500", 1500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        d.focus(*h.Linea1(3));
        h.Linea1(3)->setText(QString::fromLatin1(c.typed));
        // The message appears while Enter is handled, so it has to be expected before the key is
        // sent. For the empty text the first character is the terminating null, so no message is
        // expected.
        if (*c.typed == '-')
            svc.expectMessage(platform::vbOK, QStringLiteral("Número ingresado debe ser positivo."));
        d.pressEnter();
        EXPECT_EQ(h.Linea1(3)->Text(), c.shown);
        EXPECT_EQ(detalle("DETL33POR", 16), c.stored);
        EXPECT_EQ(codigo(176), c.total);
        EXPECT_EQ(h.Linea1(4)->Text(), textoMonto(c.total));
    }
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx045New"))));
    clic(h.boton(QStringLiteral("Ok")));
}

// The row is the same as in the test above; only gRutCarpeta differs, and with it the 1000 still
// shows but does not reach the total or the code.
TEST_F(CreditosIGC, Art21CreditOfALegalEntityShowsItsRowsAndNoTotal) {
    gRutCarpeta = QStringLiteral("76123456");
    fila("01", "C21", 1000);
    Dbx045New h;
    testsupport::FormDriver d(h);
    EXPECT_EQ(h.Linea1(0)->Text(), "1.000");
    EXPECT_EQ(h.Linea1(4)->Text(), "0");
    EXPECT_EQ(codigo(176), 0);
}

TEST_F(CreditosIGC, Art56N4CreditFromTheSmallerOfTheTwo) {
    gLineaActual = 35;
    gCodigoActual = 1636;
    fila("01", "C1", 10000000);
    struct Case {
        const char* name;
        double base;
        const char* ajuste;
        double a, b, credito;
    };
    // The credit is 5% of the smaller of a and b. a is the row's 10,000,000 less the adjustment
    // and b is the base less 310 UTA (310 x 700,000 = 217,000,000), neither going below 0. With
    // 250,000,000 and an adjustment of 4,000,000: a = 6,000,000, b = 33,000,000, credit 300,000.
    const Case cases[] = {
        {"base under 310 UTA", 30000000, nullptr, 10000000, 0, 0},
        {"base over 310 UTA", 250000000, nullptr, 10000000, 33000000, 500000},
        {"an adjustment above the sum", 250000000, "12000000", 0, 33000000, 0},
        {"an adjustment", 250000000, "4000000", 6000000, 33000000, 300000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        detalle("AJUSTEMANUAL", 39, "0");
        // Code 1636 starts at 1, a value no case expects as its credit, so finding 1 later proves
        // nothing has written it yet.
        guardar({{170, c.base}, {1636, 1}});
        Dbx285 h;
        testsupport::FormDriver d(h);
        EXPECT_EQ(h.mostrado(7), 217000000);
        if (c.ajuste) {
            d.enter(*h.TxtInGr, QString::fromLatin1(c.ajuste));
            EXPECT_EQ(detalle("AJUSTEMANUAL", 39), c.ajuste) << "stored on leave";
            EXPECT_EQ(codigo(1636), 1) << "the code waits for the button";
        }
        EXPECT_EQ(h.mostrado(6), c.a);
        EXPECT_EQ(h.mostrado(8), c.b);
        EXPECT_EQ(h.mostrado(9), c.credito);
        if (c.credito == 500000) {
            EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx285"))));
        }
        // In this window the button named Cancel is the one that stores the credit.
        clic(h.boton(QStringLiteral("Cancel")));
        EXPECT_EQ(codigo(1636), c.credito);
    }
}

// The window keeps an emptied adjustment as 0 (its close stores it so): it shows 0 and stores 0 as it
// is left, and the credit counts 0.
TEST_F(CreditosIGC, Art56N4EmptiedAdjustmentIsStoredAsZero) {
    fila("01", "C1", 10000000);
    detalle("AJUSTEMANUAL", 39, "3000000");
    guardar({{170, 250000000}});
    Dbx285 h;
    testsupport::FormDriver d(h);
    EXPECT_EQ(h.TxtInGr->Text(), "3.000.000");
    d.focus(*h.TxtInGr);
    h.TxtInGr->setText(QString());
    d.pressTab();
    EXPECT_EQ(h.TxtInGr->Text(), "0");
    EXPECT_EQ(detalle("AJUSTEMANUAL", 39), "0") << "what shows is stored";
    // 500,000 is 5% of the full 10,000,000; had the old 3,000,000 still counted, it would be
    // 350,000.
    EXPECT_EQ(h.mostrado(9), 500000);
    clic(h.boton(QStringLiteral("Cancel")));
    EXPECT_EQ(detalle("AJUSTEMANUAL", 39), "0");
    EXPECT_EQ(codigo(1636), 500000);
}

}  // namespace creditos_igc_test
