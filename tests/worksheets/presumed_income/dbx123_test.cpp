// The compensation of line 4: the smaller of the line's income and the loss, each with its credit,
// stored only by Aceptar; a negative loss is refused.
#include "worksheets/presumed_income/Dbx123.h"

#include <gtest/gtest.h>

#include "RentaPresuntaFixture.h"
#include "worksheets/presumed_income/Dbx005.h"

namespace dbx123_test {

using namespace renta_presunta_test;
using namespace worksheets;

// Opens the compensation with its two ceilings, the line's income and that income's credit, handed
// over as properties before Show, as its opener does.
class Compensacion : public RentaPresunta {
protected:
    static void abrir(Dbx123& h, double topeRenta, double topeCredito) {
        h.setPropiedades({{QStringLiteral("gTopeRentaCompensacion"), topeRenta},
                          {QStringLiteral("gTopeCreditoCompensacion"), topeCredito}});
        h.Show();
    }
};

// The loss carries a credit of 25 %, and income and credit are each held to their own ceiling:
// 8000000 gives 2000000 of credit, cut to 1250000, while the loss is cut to 5000000. Halves round
// away from zero here, so a loss of 2 gives 0.5 and a credit of 1.
TEST_F(Compensacion, TheSmallerOfTheIncomeAndTheLossWithTheirCredits) {
    struct Case {
        const char* name;
        const char* perdida;
        const char* credito;
        const char* saldoRenta;
        const char* saldoCredito;
    };
    const Case cases[] = {
        {"loss below the ceilings", "2000000", "500.000 ", "2.000.000 ", "500.000 "},
        {"loss above the ceilings", "8000000", "2.000.000 ", "5.000.000 ", "1.250.000 "},
        {"loss equal to the income ceiling", "5000000", "1.250.000 ", "5.000.000 ", "1.250.000 "},
        {"a loss of 3: 0.75 rounds up", "3", "1 ", "3 ", "1 "},
        {"a loss of 2: 0.5 rounds away from zero", "2", "1 ", "2 ", "1 "},
        {"a loss of 1", "1", "0 ", "1 ", "0 "},
        {"no loss", "0", "0 ", "0 ", "0 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dbx123 h;
        abrir(h, 5000000, 1250000);
        testsupport::FormDriver d(h);
        d.enter(*h.Renta, QString::fromLatin1(c.perdida));
        // The credit of the whole loss, before the ceiling is applied.
        EXPECT_EQ(h.lblRenta->Caption(), c.credito);
        EXPECT_EQ(h.Saldo(0)->Caption(), c.saldoRenta);
        EXPECT_EQ(h.Saldo(1)->Caption(), c.saldoCredito);
        clic(h.boton(QStringLiteral("OK")));
        EXPECT_FALSE(h.isVisible());
        // The loss is stored as typed, even above the ceiling; the two amounts below it are the
        // limited ones.
        EXPECT_EQ(detalle("Field27"), ValorMonto(QString::fromLatin1(c.perdida)));
        EXPECT_EQ(detalle("COMPENSA04"), ValorMonto(QString::fromLatin1(c.saldoRenta)));
        EXPECT_EQ(detalle("COMPECRE04"), ValorMonto(QString::fromLatin1(c.saldoCredito)));
    }
}

TEST_F(Compensacion, ANegativeLossIsRefusedAndCancelStoresNothing) {
    // A negative loss can already be in the store, so the form has to show it on opening and
    // refuse it when the box is left.
    ponerDetalle("Field27", -1000);
    ponerDetalle("COMPENSA04", 7);
    Dbx123 h;
    abrir(h, 5000, 1250);
    EXPECT_EQ(h.Tope(0)->Caption(), "5.000 ");
    EXPECT_EQ(h.Renta->Text(), "(1.000)");
    testsupport::FormDriver d(h);
    svc.expectMessage(platform::vbOK, QStringLiteral("El valor NO puede ser negativo."));
    // Nothing is typed: entering the box and leaving it is enough to have the stored value checked
    // and emptied.
    d.focus(*h.Renta);
    d.pressTab();
    EXPECT_EQ(h.Renta->Text(), "");
    EXPECT_GE(svc.beeps(), 1);
    d.type(*h.Renta, QStringLiteral("-40"));
    EXPECT_EQ(h.Renta->Text(), "40") << "the minus sign is not typed";
    d.pressTab();
    // The balances are worked out again when the box is left; 40 is under the ceiling of 5000 and
    // passes whole.
    EXPECT_EQ(h.Saldo(0)->Caption(), "40 ");
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx123"))));
    clic(h.boton(QStringLiteral("Cancel")));
    EXPECT_FALSE(h.isVisible());
    // Both stored values survive, although the box was emptied and then held 40.
    EXPECT_EQ(detalle("Field27"), -1000);
    EXPECT_EQ(detalle("COMPENSA04"), 7);
}

// From line 4: the compensation comes back from the store and line 4 renews the pair from it.
TEST_F(Compensacion, LineFourReloadsThePairAfterTheCompensation) {
    ponerDetalle("BiRaAf04", 5000);
    ponerDetalle("BiRaAfCr04", 100);
    Dbx005 h;
    h.Show();
    testsupport::FormDriver d(h);
    // Set up before the double click, because the compensation opens, is filled in and closes
    // within that click.
    svc.expectModal<Dbx123>([](Dbx123& w) {
        EXPECT_EQ(w.Tope(0)->Caption(), "5.000 ");
        EXPECT_EQ(w.Tope(1)->Caption(), "100 ");
        testsupport::FormDriver dw(w);
        dw.enter(*w.Renta, QStringLiteral("1000"));
        clic(w.boton(QStringLiteral("OK")));
    });
    d.doubleClick(*h.Compensacion);
    EXPECT_EQ(h.Compensacion->Text(), "1.000");
    // A loss of 1000 would carry 250 of credit, but the ceiling is 100.
    EXPECT_EQ(h.CompCred->Text(), "100");
    // The income of 5000 less the 1000 compensated.
    EXPECT_EQ(h.TotalLinea->Caption(), "4.000 ");
    EXPECT_EQ(detalle("Field27"), 1000);
}

}  // namespace dbx123_test
