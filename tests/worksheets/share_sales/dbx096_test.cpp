// Line 20: the three ceilings of the rebate for old investment-fund quotas, the effective income
// summed from the return, and what every computation and every close stores.
#include "worksheets/share_sales/Dbx096.h"

#include <gtest/gtest.h>

#include <memory>

#include "EnajenacionesFixture.h"
#include "pages/Form22_2_2018.h"
#include "support/RecalculosObservados.h"

namespace dbx096_test {

using namespace share_sales_test;
using namespace worksheets;

class Dbx096Test : public Enajenaciones {
protected:
    void SetUp() override {
        Enajenaciones::SetUp();
        gLineaActual = 20;
        gCodigoActual = 822;
        gValorUta = 600000;  // 50 UTA = 30.000.000
    }
};

TEST_F(Dbx096Test, CeilingsAndResult) {
    struct Case {
        const char* name;
        const char* typed;  // nullptr: nothing typed, the stored investment stands
        double retiros, cotizaciones;
        const char* renta;  // TotIngr
        const char* topeA;
        const char* topeC;
        double cod822;
    };
    const Case cases[] = {
        {"nothing stored: (A) is 0", nullptr, 50000000, 0, " 50.000.000", " 0", " 10.000.000", 0},
        {"negative income: in parentheses, (C) 0", "10000000", 1000000, 3000000, " (2.000.000)", "2.000.000", " 0",
         0},
        {"(A) the smallest", "10000000", 50000000, 0, " 50.000.000", "2.000.000", " 10.000.000", 2000000},
        {"(A) rounded to units", "5000003", 50000000, 0, " 50.000.000", "1.000.001", " 10.000.000", 1000001},
        {"(C) the smallest", "100000000", 5000000, 0, " 5.000.000", "20.000.000", " 1.000.000", 1000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(GuardarDetalle(QStringLiteral("INVCUOTAS"), 29, QStringLiteral("0"), 1));
        guardar({{104, c.retiros}, {111, c.cotizaciones}, {822, -1}});
        Dbx096 h;
        h.Show();
        testsupport::FormDriver d(h);
        EXPECT_EQ(h.Tope(1)->Caption(), " 30.000.000");
        if (c.typed) d.enter(*h.TxtICuotas(), QString::fromLatin1(c.typed));
        EXPECT_EQ(h.TotIngr()->Caption().trimmed(), QString::fromLatin1(c.renta).trimmed());
        EXPECT_EQ(h.Tope(0)->Caption().trimmed(), QString::fromLatin1(c.topeA).trimmed());
        EXPECT_EQ(h.Tope(2)->Caption().trimmed(), QString::fromLatin1(c.topeC).trimmed());
        EXPECT_EQ(ValorMonto(h.LblCod822()->Caption()), c.cod822);
        if (c.typed) {
            EXPECT_EQ(codigo(822), c.cod822) << "stored when the box is left";
            EXPECT_EQ(ValorMonto(detalle("INVCUOTAS", 29)), ValorMonto(QString::fromLatin1(c.typed)));
        }
        clic(h.boton(QStringLiteral("Cancel")));
        EXPECT_FALSE(h.isVisible());
        EXPECT_EQ(codigo(822), c.cod822);
    }
}

// Every label of the effective income shows its code, line 14 the sum of its eight codes; the
// deductions come off the total.
TEST_F(Dbx096Test, EffectiveIncomeLineByLine) {
    guardar({{104, 1}, {105, 2}, {955, 3}, {1632, 4}, {110, 5}, {155, 6}, {1032, 7}, {1104, 8}, {161, 9},
             {1774, 10}, {1592, 1}, {1204, 1}, {1593, 1}, {1025, 1}, {1594, 1}, {1026, 1}, {1595, 1},
             {1027, 1}, {764, 100}, {169, 200}, {111, 300}, {751, 400}, {765, 500}});
    Dbx096 h;
    h.Show();
    EXPECT_EQ(h.InGr(9)->Caption(), " 8");
    EXPECT_EQ(h.InGr(16)->Caption(), " 8");
    EXPECT_EQ(h.InGr(14)->Caption(), " 500");
    // 55 + 8 − 1.500
    EXPECT_EQ(h.TotIngr()->Caption(), " (1.437)");
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx096"))));
    h.close();
}

TEST_F(Dbx096Test, CloseBoxStoresAsCancelDoes) {
    guardar({{104, 100000000}, {822, -1}});
    Dbx096 h;
    h.Show();
    testsupport::FormDriver d(h);
    h.TxtICuotas()->setText(QStringLiteral("10000000"));  // typed, not yet left
    h.close();
    EXPECT_FALSE(h.isVisible());
    EXPECT_EQ(detalle("INVCUOTAS", 29), "10000000");
    EXPECT_EQ(codigo(822), 2000000);
}

// Escape closes the window as its close box does, storing what the box holds; the window opens on
// that box, ready to type.
TEST_F(Dbx096Test, EscapeClosesAsTheCloseBoxDoes) {
    guardar({{104, 100000000}, {822, -1}});
    Dbx096 h;
    h.Show();
    testsupport::FormDriver d(h);
    ASSERT_EQ(d.focused(), h.TxtICuotas());
    d.typeText(QStringLiteral("10000000"));
    d.pressEscape();
    EXPECT_FALSE(h.isVisible());
    EXPECT_EQ(detalle("INVCUOTAS", 29), "10000000");
    EXPECT_EQ(codigo(822), 2000000);
}

TEST_F(Dbx096Test, KeysOfTheInvestmentBox) {
    Dbx096 h;
    h.Show();
    testsupport::FormDriver d(h);
    d.focus(*h.TxtICuotas());
    d.typeText(QStringLiteral("12a.-3"));
    EXPECT_EQ(h.TxtICuotas()->Text(), "123") << "only digits are taken";
    d.pressEnter();
    EXPECT_EQ(h.TxtICuotas()->Text(), "123");
    EXPECT_EQ(h.Tope(0)->Caption().trimmed(), "25");
    EXPECT_EQ(detalle("INVCUOTAS", 29), "123");
    h.close();
}

// An investment emptied in the box counts 0: ceiling (A) and code 822 follow it, shown and stored,
// however the box is emptied and left.
TEST_F(Dbx096Test, AnEmptiedInvestmentLeavesNoCeilingBehind) {
    struct Case {
        const char* name;
        int tecla;  // the key that empties the selected text
        bool tab;   // Tab leaves the box afterwards (Backspace leaves it by itself)
    };
    const Case cases[] = {
        {"Delete, then Tab", Qt::Key_Delete, true},
        {"Backspace", Qt::Key_Backspace, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(GuardarDetalle(QStringLiteral("INVCUOTAS"), 29, QStringLiteral("0"), 1));
        guardar({{104, 50000000}, {822, -1}});
        Dbx096 h;
        h.Show();
        testsupport::FormDriver d(h);
        d.enter(*h.TxtICuotas(), QStringLiteral("10000000"));
        ASSERT_EQ(h.Tope(0)->Caption().trimmed(), "2.000.000");
        ASSERT_EQ(codigo(822), 2000000);
        d.focus(*h.TxtICuotas());
        h.TxtICuotas()->selectAll();
        d.key(c.tecla);
        if (c.tab) d.pressTab();
        EXPECT_TRUE(h.TxtICuotas()->Text().trimmed().isEmpty());
        EXPECT_EQ(h.Tope(0)->Caption().trimmed(), "0");
        EXPECT_EQ(h.LblCod822()->Caption().trimmed(), "0");
        EXPECT_EQ(codigo(822), 0);
        EXPECT_EQ(detalle("INVCUOTAS", 29), "0");
        clic(h.boton(QStringLiteral("Cancel")));
        EXPECT_EQ(codigo(822), 0);
    }
}

// Page 2, line 20 opens the worksheet with its line and code; the page recalculates after it.
TEST_F(Dbx096Test, OpensFromPageTwo) {
    testsupport::Recalculos recalculos;
    testsupport::ObservadorRecalculos observador(recalculos);
    gPaginaF22Actual = QStringLiteral("Form22_2");
    auto p = std::make_unique<Form22_2_2018>();
    p->Load();
    testsupport::FormDriver dp(*p);
    QString abierta;
    svc.expectModal([&](QWidget& w) {
        auto* h = dynamic_cast<Dbx096*>(&w);
        ASSERT_NE(h, nullptr);
        abierta = w.objectName();
        EXPECT_EQ(h->linea->Caption(), QStringLiteral("Estamos en la línea 20, Cód. 822"));
        clic(h->boton(QStringLiteral("Cancel")));
    });
    dp.doubleClick(p->linea(9));
    EXPECT_EQ(abierta, "Dbx096");
    EXPECT_FALSE(recalculos.empty());
}

}  // namespace dbx096_test
