// Code 198 of a person: the fees withholding shown, the fees worksheet behind the box, Cancel storing
// what the box reads.
#include <gtest/gtest.h>

#include "PagosFixture.h"
#include "worksheets/provisional_payments/HojasRetenciones.h"

namespace dbx079_test {

using namespace pagos_test;
using namespace worksheets;

class Dbx079Test : public Pagos {
protected:
    void SetUp() override {
        Pagos::SetUp();
        linea(77, 198);
    }
};

TEST_F(Dbx079Test, ShowsTheFeesWithholdingAndCancelStoresIt) {
    struct Case {
        const char* name;
        const char* tr06;  // nullptr: never set
        const char* mostrado;
        double cod198;
    };
    const Case cases[] = {
        {"never set", nullptr, "0", 0},
        {"thousands", "1234567", "1.234.567", 1234567},
        {"negative", "-2500", "(2.500)", -2500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.tr06) detalle("Tr06_67", 25, c.tr06);
        guardar(198, 99);
        Dbx079 h;
        h.Show();
        EXPECT_EQ(h.windowTitle(), QStringLiteral("Retenciones Valor Actualizado"));
        EXPECT_EQ(h.linea->Caption(), QStringLiteral("Estamos en la línea 77, Cód. 198"));
        EXPECT_EQ(h.Value(0)->Text(), QString::fromUtf8(c.mostrado));
        EXPECT_FALSE(h.LibroBtn->Enabled());
        if (c.tr06 && QByteArray(c.tr06) == "1234567") {
            EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx079"))));
        }
        clic(h.boton(QStringLiteral("Cancel")));
        EXPECT_EQ(codigo(198), c.cod198);
        EXPECT_FALSE(h.isVisible());
    }
}

TEST_F(Dbx079Test, TheBoxOpensTheFeesWorksheetAndKeepsWhatItShowed) {
    detalle("Tr06_67", 25, "1000");
    Dbx079 h;
    h.Show();
    testsupport::FormDriver d(h);
    // A double click: the fees change there; the box keeps its amount.
    svc.expectModal([](QWidget& w) {
        EXPECT_EQ(w.objectName(), QStringLiteral("Dbx017"));
        ASSERT_TRUE(GuardarDetalle(QStringLiteral("Tr06_67"), 25, QStringLiteral("5000"), 1));
    });
    d.doubleClick(*h.Value(0));
    EXPECT_EQ(h.Value(0)->Text(), QStringLiteral("1.000"));
    // Digits typed stand in the box and open nothing: a window opening on the first would take the
    // rest. A letter never reaches the box. F2 opens the worksheet, as the tooltip says.
    d.type(*h.Value(0), QStringLiteral("7"));
    EXPECT_EQ(h.Value(0)->Text(), QStringLiteral("7"));
    d.type(*h.Value(0), QStringLiteral("x"), false);
    EXPECT_EQ(h.Value(0)->Text(), QStringLiteral("7"));
    EXPECT_EQ(svc.modalForms().size(), 1);
    EXPECT_TRUE(h.Value(0)->ToolTipText().contains(QStringLiteral("F2")));
    svc.expectModal([](QWidget& w) { EXPECT_EQ(w.objectName(), QStringLiteral("Dbx017")); });
    d.key(Qt::Key_F2);
    EXPECT_EQ(svc.modalForms().size(), 2);
    EXPECT_EQ(h.Value(0)->Text(), QStringLiteral("7"));
    clic(h.boton(QStringLiteral("Cancel")));
    EXPECT_EQ(codigo(198), 7);
}

// Designed without a close box, the window is left by its one button: Escape and Alt+F4 (the close
// box's keys, with no window manager too) press it, so the figure is stored as by a click.
TEST_F(Dbx079Test, WithoutACloseBoxItsKeysPressItsButton) {
    for (const int tecla : {int(Qt::Key_Escape), int(Qt::Key_F4)}) {
        SCOPED_TRACE(tecla);
        detalle("Tr06_67", 25, "4321");
        guardar(198, 99);
        Dbx079 h;
        h.Show();
        testsupport::FormDriver d(h);
        if (tecla == Qt::Key_Escape)
            d.pressEscape();
        else
            d.key(Qt::Key_F4, QString(), Qt::AltModifier);
        EXPECT_FALSE(h.isVisible());
        EXPECT_FALSE(h.Loaded());
        EXPECT_EQ(codigo(198), 4321);
    }
}

}  // namespace dbx079_test
