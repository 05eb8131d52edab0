// The 10 % tax on real-estate sales: the credit held to 10 % of the base however it is left, the
// higher value from the reference values, the store of its one button, and the page of line 60.
#include <gtest/gtest.h>

#include "BienesRaicesFixture.h"
#include "engine/ProcedimientosApoyo.h"
#include "pages/Form22_4_2021.h"
#include "worksheets/real_estate/Dbx283.h"

namespace sale_tax_test {

using namespace real_estate_test;
using worksheets::Dbx283;

class Venta10 : public BienesRaices {
protected:
    void SetUp() override {
        BienesRaices::SetUp();
        // The folder's RUT is a global that outlives the test, so it is kept here and put back in
        // TearDown. Tests for a legal entity overwrite it freely after this point.
        rut = gRutCarpeta;
        gRutCarpeta = QStringLiteral("12345678");
        gLineaActual = 60;
        gCodigoActual = 1102;
        guardar(1065, 1000000);
        // A standing OK, so that a test can run into the cap message without announcing it first.
        // TearDown withdraws it before the base class cleans up.
        svc.answerAllMessages(platform::vbOK);
    }
    void TearDown() override {
        gRutCarpeta = rut;
        svc.answerAllMessages(std::nullopt);
        BienesRaices::TearDown();
    }
    QString rut;
};

// Each case opens a new window and leaves the credit box either by Enter or by moving the focus to
// box 3, since both ways must apply the cap.
TEST_F(Venta10, TheCreditIsHeldToTenPercentOfTheBaseHoweverItIsLeft) {
    struct Case {
        const char* texto;
        bool porEnter;
        bool excede;
    };
    // With a base of 1,000,000 the cap is 100,000: that amount itself is accepted and one peso
    // more is refused. The text "abc" is no amount, so it raises no cap message.
    const Case cases[] = {
        {"100001", true, true}, {"100000", true, false}, {"100001", false, true}, {"abc", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texto);
        // Only the last message is looked at below, so the messages of the previous case must be
        // gone before this one starts.
        svc.clearRecord();
        Dbx283 h;
        h.Load();
        testsupport::FormDriver d(h);
        EXPECT_EQ(h.linea->Caption(), QStringLiteral("Estamos en la línea 60, Cód. 1102"));
        EXPECT_EQ(h.Valor9(0)->Text(), "1.000.000");
        h.Valor9(1)->setText(QString::fromLatin1(c.texto));
        d.focus(*h.Valor9(1));
        h.Valor9(1)->setText(QString::fromLatin1(c.texto));
        if (c.porEnter)
            d.pressEnter();
        else
            d.focus(*h.Valor9(3));
        const bool aviso = !svc.messages().empty() &&
                           svc.messages().back().text == QStringLiteral("El valor ingresado excede el Tope permitido");
        EXPECT_EQ(aviso, c.excede);
        if (c.excede) {
            EXPECT_EQ(h.Valor9(1)->Text(), "0");
        }
        if (!c.excede && c.porEnter) {
            EXPECT_EQ(h.Valor9(1)->Text(), "100.000");
        }
        if (QString::fromLatin1(c.texto) == QLatin1String("abc")) {
            EXPECT_EQ(h.Valor9(1)->Text(), "0") << "the amount it held";
        }
        if (c.porEnter) {
            EXPECT_EQ(h.Valor9(1)->hasFocus(), !c.excede) << "Enter within the cap stays, over it moves on";
        }
        if (c.excede && c.porEnter) testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx283")));
    }
}

// The text is set without the driver entering and leaving the box, so here the refusal is seen at
// the button: 200,000 exceeds 100,000, the box goes to 0 and the click neither stores nor closes.
TEST_F(Venta10, AnExcessCreditAtTheButtonKeepsTheWindowOpen) {
    Dbx283 h;
    h.Load();
    h.Valor9(1)->setText(QStringLiteral("200.000"));
    clic(h.boton(QStringLiteral("Cancel")));
    EXPECT_TRUE(h.Loaded());
    EXPECT_EQ(h.Valor9(1)->Text(), "0");
    EXPECT_EQ(svc.messages().back().text, QStringLiteral("El valor ingresado excede el Tope permitido"));
    EXPECT_EQ(codigo(1102), 0) << "nothing stored";
}

// Box 4 is the final reference value (box 2) less the initial one (box 3), never below 0: 300,000
// - 500,000 gives 0, and 300,000 - 100,000 gives 200,000.
TEST_F(Venta10, TheHigherValueAndTheStore) {
    guardar(1065, 500000);
    // 999 is not what any pair of reference values here would give, so seeing it after Load shows
    // that the stored figure is displayed as it is.
    detalle("MVAFECTO10", 37, "999");
    Dbx283 h;
    h.Load();
    testsupport::FormDriver d(h);
    EXPECT_EQ(h.Valor9(4)->Text(), "999") << "no computation at load";
    d.enter(*h.Valor9(2), QStringLiteral("300000"));
    d.enter(*h.Valor9(3), QStringLiteral("500000"));
    EXPECT_EQ(h.Valor9(4)->Text(), "0") << "final below initial";
    d.enter(*h.Valor9(3), QStringLiteral("100000"));
    EXPECT_EQ(h.Valor9(4)->Text(), "200.000");
    // Not a number: the box shows its amount again and the higher value stays.
    d.focus(*h.Valor9(2));
    h.Valor9(2)->setText(QStringLiteral("abc"));
    d.focus(*h.Valor9(3));
    EXPECT_EQ(h.Valor9(2)->Text(), "300.000");
    EXPECT_EQ(h.Valor9(4)->Text(), "200.000");
    d.enter(*h.Valor9(2), QStringLiteral("300000"));
    d.enter(*h.Valor9(1), QStringLiteral("20000"));
    clic(h.boton(QStringLiteral("Cancel")));
    EXPECT_FALSE(h.Loaded());
    EXPECT_EQ(codigo(1102), 20000);
    EXPECT_EQ(detalle("VFINALREF", 37), "300000");
    EXPECT_EQ(detalle("VINICIALREF", 37), "100000");
    EXPECT_EQ(detalle("MVAFECTO10", 37), "200000");
    // 1043 is the base plus the higher value, 500,000 + 200,000. It is read before
    // CalcCod1043y1044 is called, so the amount was there from the button. The call then leaves
    // 1044 at 70,000 - 20,000 = 50,000.
    EXPECT_EQ(codigo(1043), 700000);
    CalcCod1043y1044();
    EXPECT_EQ(codigo(1044), 50000) << "10 % of 1043 less the credit";
}

TEST_F(Venta10, ALegalEntityCannotEditTheCreditAndTheCloseBoxStoresNothing) {
    gRutCarpeta = QStringLiteral("76543210");
    guardar(1102, 4000);
    // Read before the window loads, so the comparison at the end holds whatever the detail
    // contained, even nothing.
    const QString antes = detalle("VFINALREF", 37);
    Dbx283 h;
    h.Load();
    EXPECT_FALSE(h.Valor9(1)->Enabled());
    EXPECT_FALSE(h.TotLin->isVisible());
    // An edit left pending, so that Unload has something it could wrongly store.
    h.Valor9(2)->setText(QStringLiteral("5000"));
    h.Unload();
    EXPECT_EQ(detalle("VFINALREF", 37), antes) << "the close box stores nothing";
}

// A legal entity's credit box is disabled: a stored credit over the cap is neither refused nor set to
// 0 where the user cannot see or change it; the button stores it again as it was.
TEST_F(Venta10, ALegalEntitysStoredCreditOverTheCapIsStoredAgain) {
    gRutCarpeta = QStringLiteral("76543210");
    guardar(1102, 200000);
    Dbx283 h;
    h.Load();
    EXPECT_FALSE(h.Valor9(1)->Enabled());
    EXPECT_EQ(h.Valor9(1)->Text(), "200.000");
    // Clears what Load may have recorded, so the empty list below speaks of the button alone. The
    // stored 200,000 is twice the cap and would be refused if the box were enabled.
    svc.clearRecord();
    clic(h.boton(QStringLiteral("Cancel")));
    EXPECT_FALSE(h.Loaded());
    EXPECT_TRUE(svc.messages().empty());
    EXPECT_EQ(codigo(1102), 200000);
}

TEST_F(Venta10, ThePageOfLine60OpensItFromItsThreeBoxes) {
    gPaginaF22Actual = QStringLiteral("Form22_4");
    Form22_4_2021 p;
    p.Load();
    for (int caja : {24, 25, 26}) {
        SCOPED_TRACE(caja);
        // Set from inside the handler, so it proves that the double click opened the window.
        // Without it a box that opens nothing would skip the checks in the handler unnoticed.
        bool abierta = false;
        svc.expectModal<Dbx283>([&](Dbx283& h) {
            abierta = true;
            EXPECT_TRUE(h.linea->Caption().startsWith(QStringLiteral("Estamos en la línea 60")));
            // The handler has to close the window itself, as the double click returns only once
            // the modal window is gone.
            clic(h.boton(QStringLiteral("Cancel")));
        });
        p.linea_DblClick(caja);
        EXPECT_TRUE(abierta);
    }
}

}  // namespace sale_tax_test
