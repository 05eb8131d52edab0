// The transparency regime's boxes form (boxes 7, 22 and 23): the load and store round trip against the
// binding written out in tests/support, the totals of the three boxes against hand-worked numbers, the
// box-23 question, keys, scrolling, closing, the section list, and a picture of each tab.
#include <gtest/gtest.h>

#include <QScrollBar>

#include "boxes/Form22_Recuadros14D_2021.h"
#include "boxes/forms/RecuadrosFixture.h"
#include "pages/SeccionesPaginas.h"
#include "platform/forms/Services.h"
#include "shell/MDIMain.h"
#include "shell/SeccionesF22.h"
#include "support/CodigosRecuadros14D.h"
#include "support/LecturaTab.h"
#include "support/Printers.h"

namespace {

using boxes::Form22_Recuadros14D_2021;
using testsupport::kCodigosRec14D;

using recuadros_test::monto;

// The look of a box that takes nothing (BloquearControl): light grey.
constexpr long kColorBloqueada = 0xC0C0C0;

class Rec14D : public recuadros_test::RecuadrosTest {
protected:
    void SetUp() override {
        RecuadrosTest::SetUp();
        gTipoRegimen = 3;
        gTipoContribuyente = 1;
    }
    static void respuesta(const char* valor) {
        ASSERT_TRUE(GuardarDetalle(QStringLiteral("REC23"), 39, QString::fromUtf8(valor), 1));
    }
    static QString rec23() { return TraerDetalle(QStringLiteral("REC23"), 39); }
    // The tab that holds a box.
    static int tabDe(int indice) { return indice <= 27 ? 0 : indice <= 58 || indice == 77 ? 1 : 2; }
    static int codigoDe(int indice) {
        for (const auto& c : kCodigosRec14D)
            if (c.indice == indice) return c.codigo;
        return 0;
    }
};

TEST_F(Rec14D, OpensOnBox7InItsDesignStateAndStoresNothing) {
    const QStringList antes = estado();
    Form22_Recuadros14D_2021 f;
    f.Show();
    testsupport::FormDriver d(f);
    EXPECT_EQ(f.Caption(), QStringLiteral("Recuadros 14D8"));
    const char* titulos[] = {"Recuadro 7: Control ingreso Diferido", "Recuadro 22: Base Imponible",
                             "Recuadro 23: CPTS"};
    ASSERT_EQ(f.SSTab1->Tabs(), 3);
    for (int t = 0; t < 3; ++t) EXPECT_EQ(f.SSTab1->TabCaption(t), QString::fromUtf8(titulos[t]));
    EXPECT_EQ(f.SSTab1->Tab(), 0);
    EXPECT_FALSE(f.VScroll1->isVisible());
    EXPECT_TRUE(f.Option1(1).Value());
    EXPECT_EQ(f.Option1(0).Caption(), QStringLiteral("SI"));
    EXPECT_EQ(f.Option1(1).Caption(), QStringLiteral("NO"));
    for (const int i : {19, 23}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(f.linea(i).Text(), QString());
        EXPECT_TRUE(f.linea(i).Locked());
        EXPECT_EQ(f.linea(i).BackColor(), boxes::kColorInactiva);
    }
    for (const auto& c : kCodigosRec14D) {
        SCOPED_TRACE(c.indice);
        EXPECT_EQ(f.linea(c.indice).Text(), QStringLiteral("0"));
        // With "NO" standing box 23's typed boxes take no typing, and are grey as a box that takes
        // nothing (they stayed white, looking open).
        const bool cerrada23 = Form22_Recuadros14D_2021::digitadaRecuadro23(c.indice);
        EXPECT_EQ(f.linea(c.indice).BackColor(), cerrada23    ? kColorBloqueada
                                                 : c.digitada ? boxes::kColorBlanco
                                                              : kColorCajaCalculada);
        EXPECT_EQ(f.linea(c.indice).Locked(), !c.digitada || cerrada23);
    }
    f.Unload();
    EXPECT_EQ(estado(), antes);
    EXPECT_EQ(rec23(), QStringLiteral("0"));
}

TEST_F(Rec14D, EveryBoxShowsItsCodeAndStoresWhatIsTypedInIt) {
    for (const auto& c : kCodigosRec14D) guardar(c.codigo, c.codigo * 10 + 7);
    guardar(1619, 55);
    respuesta("1");
    Form22_Recuadros14D_2021 f;
    f.Show();
    testsupport::FormDriver d(f);
    EXPECT_TRUE(f.Option1(0).Value());
    for (const auto& c : kCodigosRec14D) {
        SCOPED_TRACE(c.indice);
        EXPECT_EQ(f.linea(c.indice).Text(), monto(c.codigo * 10 + 7));
        EXPECT_EQ(f.linea(c.indice).Locked(), !c.digitada);
    }
    // Nothing on the form shows 1619.
    for (const auto& c : f.cajas()) EXPECT_NE(f.linea(c.indice).Text(), QStringLiteral("55"));
    for (const auto& c : kCodigosRec14D) {
        if (!c.digitada) continue;
        SCOPED_TRACE(c.indice);
        f.SSTab1->setTab(tabDe(c.indice));
        d.enter(f.linea(c.indice), QString::number(c.codigo + 1));
        EXPECT_EQ(almacenado(c.codigo), c.codigo + 1);
    }
    EXPECT_EQ(almacenado(1619), 55);
    f.Unload();
}

// Leaving a computed box previews the totals and stores nothing: they are the pass's. 58 takes a loss
// without a message.
TEST_F(Rec14D, LeavingComputedBoxes) {
    guardar(1011, 40);
    guardar(1616, 500);
    guardar(1608, 9);
    guardar(1629, 3);
    guardar(1630, 4);
    Form22_Recuadros14D_2021 f;
    f.Show();
    testsupport::FormDriver d(f);
    f.SSTab1->setTab(1);
    EXPECT_EQ(f.linea(57).Text(), QStringLiteral("3"));
    EXPECT_EQ(f.linea(58).Text(), QStringLiteral("4"));
    // 57's own leave: the totals show 1629 and 1630; neither they nor 57's text are stored (the pass
    // stores the totals).
    d.focus(f.linea(57));
    f.linea(57).setText(QStringLiteral("777"));
    d.pressTab();
    EXPECT_EQ(mostrado(f, 1629), 500);
    EXPECT_EQ(mostrado(f, 1630), -460);
    EXPECT_EQ(f.linea(58).Text(), QStringLiteral("(460)"));
    EXPECT_EQ(mostrado(f, 1608), 40);
    EXPECT_EQ(almacenado(1629), 3);
    EXPECT_EQ(almacenado(1630), 4);
    EXPECT_EQ(almacenado(1608), 9);
    // 58 shows a loss: no message, the totals run again.
    guardar(1011, 100);
    d.focus(f.linea(58));
    d.pressTab();
    EXPECT_TRUE(svc.messages().empty());
    EXPECT_EQ(f.linea(36).Text(), QStringLiteral("100"));
    EXPECT_EQ(mostrado(f, 1630), -400);
    // 36 shows 1608 again as just computed.
    guardar(1011, 70);
    d.focus(f.linea(36));
    d.pressTab();
    EXPECT_EQ(mostrado(f, 1608), 70);
    EXPECT_EQ(mostrado(f, 1610), 70);
    EXPECT_EQ(almacenado(1608), 9);
    f.Unload();
}

TEST_F(Rec14D, Box22Totals) {
    struct Case {
        const char* nombre;
        double remuneraciones;  // 1616, typed
        double ingresos, egresos, base;
        const char* textoBase;
    };
    // Income: 1600 10,000,000 + 1819 500,000 + deferred income 200,000 + 100,000 (1011, 1012 stored)
    // = 10,800,000. Costs: 1616 + 1820 1,000,000.
    const Case cases[] = {
        {"a base", 4'000'000, 10'800'000, 5'000'000, 5'800'000, "5.800.000"},
        {"a loss", 11'000'000, 10'800'000, 12'000'000, -1'200'000, "(1.200.000)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        guardar(1011, 200'000);
        guardar(1012, 100'000);
        Form22_Recuadros14D_2021 f;
        f.Show();
        testsupport::FormDriver d(f);
        f.SSTab1->setTab(1);
        d.enter(f.linea(77), QStringLiteral("500000"));
        d.enter(f.linea(44), QString::number(c.remuneraciones, 'f', 0));
        d.enter(f.linea(47), QStringLiteral("1000000"));
        // The last amount typed counts in the totals before its own code is stored.
        guardar(1600, 1);
        d.type(f.linea(28), QStringLiteral("10000000"));
        d.pressTab();
        EXPECT_EQ(mostrado(f, 1608), 300'000);
        EXPECT_EQ(mostrado(f, 1610), c.ingresos);
        EXPECT_EQ(mostrado(f, 1629), c.egresos);
        EXPECT_EQ(mostrado(f, 1630), c.base);
        EXPECT_EQ(almacenado(1600), 10'000'000);
        EXPECT_EQ(f.linea(58).Text(), QString::fromUtf8(c.textoBase));
        f.Unload();
    }
}

TEST_F(Rec14D, Box7Totals) {
    struct Case {
        const char* nombre;
        std::vector<std::pair<int, const char*>> tecleo;  // box, text
        double t1096, t1097, t1106, t1372;
    };
    const Case cases[] = {
        {"origin 1: 1,000 less 300", {{0, "1000"}, {4, "300"}}, 700, 0, 0, 0},
        {"imputations over the balance show 0", {{1, "200"}, {5, "500"}, {2, "50"}}, 0, 0, 50, 0},
        {"every origin",
         {{8, "900"}, {12, "100"}, {16, "50"}, {20, "25"}, {17, "10"}, {21, "4"}},
         825,
         6,
         0,
         0},
        {"the fourth column has four rows", {{3, "100"}, {7, "10"}, {11, "30"}, {15, "5"}}, 0, 0, 0, 115},
        {"a cleared box counts 0", {{11, "30"}, {3, "20"}, {11, ""}}, 0, 0, 0, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        Form22_Recuadros14D_2021 f;
        f.Show();
        testsupport::FormDriver d(f);
        // The inactive cells never count.
        f.linea(19).setText(QStringLiteral("999"));
        f.linea(23).setText(QStringLiteral("999"));
        for (const auto& [i, t] : c.tecleo) {
            if (*t) {
                d.enter(f.linea(i), QString::fromUtf8(t));
                continue;
            }
            d.focus(f.linea(i));
            f.linea(i).setText(QString());
            d.pressTab();
        }
        d.focus(f.linea(0));
        d.pressTab();
        EXPECT_EQ(mostrado(f, 1096), c.t1096);
        EXPECT_EQ(mostrado(f, 1097), c.t1097);
        EXPECT_EQ(mostrado(f, 1106), c.t1106);
        EXPECT_EQ(mostrado(f, 1372), c.t1372);
        EXPECT_EQ(f.linea(24).Text(), monto(c.t1096));
        f.Unload();
        for (const auto& k : kCodigosRec14D)
            if (k.indice <= 22) guardar(k.codigo, 0);
    }
}

TEST_F(Rec14D, Box23ComputesOnlyWithSi) {
    // Box 22 gives a loss of 1,200,000: income 300,000 of deferred income, costs 1,500,000.
    guardar(1011, 300'000);
    guardar(1616, 1'500'000);
    respuesta("1");
    Form22_Recuadros14D_2021 f;
    f.Show();
    testsupport::FormDriver d(f);
    f.SSTab1->setTab(2);
    d.enter(f.linea(59), QStringLiteral("2000000"));
    // R = 2,000,000 - (loss 1,200,000 + deferred income 300,000).
    const std::pair<double, double> primero[] = {{1712, 0}, {1713, 1'200'000}, {1714, 0}, {1715, 300'000},
                                                 {1716, 0}, {1581, 500'000},   {1583, 0}, {1580, 2'000'000}};
    for (const auto& [k, v] : primero) EXPECT_EQ(mostrado(f, k), v) << k;
    EXPECT_EQ(almacenado(1580), 2'000'000);
    EXPECT_FALSE(almacenado(1713));  // the totals are the pass's
    // 800,000 more withdrawn: R = -300,000.
    d.enter(f.linea(67), QStringLiteral("800000"));
    EXPECT_EQ(mostrado(f, 1581), 0);
    EXPECT_EQ(mostrado(f, 1583), 300'000);
    EXPECT_EQ(f.linea(76).Text(), QStringLiteral("300.000"));
    // Enter in a typed box of box 23 computes box 23 at once.
    d.type(f.linea(73), QStringLiteral("500000"));
    d.pressEnter();
    EXPECT_EQ(f.linea(73).Text(), QStringLiteral("500.000"));
    EXPECT_EQ(mostrado(f, 1581), 200'000);
    f.Unload();
}

// The stored answer at opening: "1" shows "SI" and box 23's codes; "0" and "2" show "NO" and zeros; any
// other value leaves the design state. Opening and closing change nothing in the store.
TEST_F(Rec14D, StoredAnswerAtOpening) {
    struct Case {
        const char* valor;
        bool si;
        bool codigos;
    };
    const Case cases[] = {{"0", false, false}, {"1", true, true}, {"2", false, false}, {"7", false, false}};
    for (const auto& c : kCodigosRec14D)
        if (c.indice >= 59) guardar(c.codigo, c.codigo);
    guardar(1600, 5000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.valor);
        respuesta(c.valor);
        const QStringList antes = estado();
        Form22_Recuadros14D_2021 f;
        f.Show();
        testsupport::FormDriver d(f);
        EXPECT_EQ(f.Option1(0).Value(), c.si);
        EXPECT_EQ(f.Option1(1).Value(), !c.si);
        for (int i = 59; i <= 76; ++i)
            EXPECT_EQ(f.linea(i).Text(), c.codigos ? monto(codigoDe(i)) : QStringLiteral("0")) << i;
        EXPECT_EQ(f.linea(28).Text(), QStringLiteral("5.000"));
        f.Unload();
        EXPECT_EQ(estado(), antes);
        EXPECT_EQ(rec23(), QString::fromUtf8(c.valor));
    }
}

TEST_F(Rec14D, AnsweringTheQuestion) {
    // Box 22 as stored: income 300,100 (deferred income 300,000), costs 1,500,000, a loss of 1,199,900.
    guardar(1011, 300'000);
    guardar(1616, 1'500'000);
    guardar(1600, 100);
    guardar(1608, 300'000);
    guardar(1630, -1'199'900);
    for (const auto& c : kCodigosRec14D)
        if (c.indice >= 59 && c.indice <= 76) guardar(c.codigo, c.codigo);
    respuesta("1");
    Form22_Recuadros14D_2021 f;
    f.Show();
    testsupport::FormDriver d(f);
    f.SSTab1->setTab(2);
    // "NO": "2", zeros under the eighteen codes, the window reloaded.
    d.click(f.Option1(1));
    EXPECT_EQ(rec23(), QStringLiteral("2"));
    for (const auto& c : kCodigosRec14D) {
        if (c.indice < 59 || c.indice > 76) continue;
        EXPECT_EQ(almacenado(c.codigo), 0) << c.codigo;
        EXPECT_EQ(f.linea(c.indice).Text(), QStringLiteral("0"));
        EXPECT_EQ(f.linea(c.indice).Locked(), true) << c.indice;
        if (c.digitada) {
            EXPECT_EQ(f.linea(c.indice).BackColor(), kColorBloqueada) << c.indice;
        }
    }
    EXPECT_EQ(f.linea(28).Text(), QStringLiteral("100"));
    // "SI": "1", box 23 computed from what the form shows, its typed boxes open again.
    d.click(f.Option1(0));
    EXPECT_EQ(rec23(), QStringLiteral("1"));
    EXPECT_EQ(mostrado(f, 1713), 1'200'000 - 100);
    EXPECT_EQ(mostrado(f, 1715), 300'000);
    EXPECT_EQ(mostrado(f, 1583), 1'500'000 - 100);
    EXPECT_EQ(almacenado(1713), 0);  // as the answer "NO" left it, until a pass
    EXPECT_EQ(f.linea(65).Text(), QStringLiteral("1.199.900"));
    for (const auto& c : kCodigosRec14D) {
        if (c.indice < 59 || c.indice > 76) continue;
        EXPECT_EQ(f.linea(c.indice).Locked(), !c.digitada) << c.indice;
        EXPECT_EQ(f.linea(c.indice).BackColor(), c.digitada ? boxes::kColorBlanco : kColorCajaCalculada)
            << c.indice;
    }
    f.Unload();
}

// Box 22 typed and left before any pass (its codes stored, its totals not yet): answering the question,
// either way, keeps the totals of boxes 7 and 22 following what is typed, and "SI" computes box 23 from
// that base, not from the 0 the store still holds.
TEST_F(Rec14D, AnsweringKeepsTheTotalsOfWhatWasTyped) {
    for (const bool si : {true, false}) {
        SCOPED_TRACE(si);
        guardar(1011, 200'000);
        guardar(1012, 100'000);
        respuesta(si ? "2" : "1");
        Form22_Recuadros14D_2021 f;
        f.Show();
        testsupport::FormDriver d(f);
        d.enter(f.linea(0), QStringLiteral("500000"));
        f.SSTab1->setTab(1);
        d.enter(f.linea(28), QStringLiteral("30000000"));
        d.enter(f.linea(44), QStringLiteral("8000000"));
        ASSERT_EQ(almacenado(1630).value_or(0), 0);
        f.SSTab1->setTab(2);
        d.click(f.Option1(si ? 0 : 1));
        EXPECT_EQ(mostrado(f, 1096), 300'000);
        EXPECT_EQ(mostrado(f, 1608), 300'000);
        EXPECT_EQ(mostrado(f, 1610), 30'300'000);
        EXPECT_EQ(mostrado(f, 1629), 8'000'000);
        EXPECT_EQ(mostrado(f, 1630), 22'300'000);
        EXPECT_EQ(mostrado(f, 1712), si ? 22'300'000 : 0);
        EXPECT_EQ(mostrado(f, 1715), si ? 300'000 : 0);
        EXPECT_EQ(mostrado(f, 1581), si ? 22'000'000 : 0);
        f.Unload();
        for (const auto& c : kCodigosRec14D) guardar(c.codigo, 0);
    }
}

// While "NO" stands box 23 keeps 0: Enter or Backspace gives the warning, a leave by Tab or by a click
// stores nothing of the box's own.
TEST_F(Rec14D, NoKeepsBox23AtZero) {
    Form22_Recuadros14D_2021 f;
    f.Show();
    testsupport::FormDriver d(f);
    f.SSTab1->setTab(2);
    for (const bool enter : {true, false}) {
        SCOPED_TRACE(enter);
        d.focus(f.linea(61));
        f.linea(61).setText(QStringLiteral("1234"));
        svc.expectMessage(platform::vbOK, QStringLiteral("No puede ingresar valores si marco la Opcón 'NO'"));
        if (enter)
            d.pressEnter();
        else
            d.pressBackspace();
        EXPECT_EQ(f.linea(61).Text(), QStringLiteral("0"));
        EXPECT_FALSE(almacenado(1573));
    }
    d.focus(f.linea(62));
    d.typeText(QStringLiteral("55"));
    EXPECT_EQ(f.linea(62).Text(), QStringLiteral("0"));
    f.linea(62).setText(QStringLiteral("55"));
    d.pressTab();
    f.linea(63).setText(QStringLiteral("66"));
    d.focus(f.linea(63));
    d.click(f.linea(59));
    EXPECT_FALSE(almacenado(1574));
    EXPECT_FALSE(almacenado(1575));
    // The leave still ran the totals, on screen.
    EXPECT_EQ(mostrado(f, 1610), 0);
    EXPECT_FALSE(almacenado(1610));
    EXPECT_FALSE(almacenado(1712));
    f.Unload();
}

TEST_F(Rec14D, KeysAndTheNegativeCheck) {
    guardar(1601, -300);
    Form22_Recuadros14D_2021 f;
    f.Show();
    testsupport::FormDriver d(f);
    f.SSTab1->setTab(1);
    // The minus is refused and said, the other signs beep: the digits remain.
    svc.expectMessage(platform::vbOK, QStringLiteral("Número ingresado debe ser positivo."));
    d.type(f.linea(28), QStringLiteral("-1a2.3,4"));
    EXPECT_EQ(f.linea(28).Text(), QStringLiteral("1234"));
    ASSERT_EQ(svc.messages().size(), 1u);
    d.pressEnter();
    EXPECT_EQ(f.linea(28).Text(), QStringLiteral("1.234"));
    EXPECT_NE(d.focused(), &f.linea(28));
    EXPECT_EQ(almacenado(1600), 1234);
    EXPECT_EQ(mostrado(f, 1610), 934);
    // A loaded negative is refused on leaving: "0", no totals, nothing stored.
    EXPECT_EQ(f.linea(29).Text(), QStringLiteral("(300)"));
    d.focus(f.linea(29));
    guardar(1610, 1);
    svc.expectMessage(platform::vbOK, QStringLiteral("El valor Ingresado deber ser mayor o igual a cero"));
    d.pressTab();
    EXPECT_EQ(f.linea(29).Text(), QStringLiteral("0"));
    EXPECT_EQ(almacenado(1601), -300);
    EXPECT_EQ(almacenado(1610), 1);
    // An emptied box stores nothing; pasted text that is not a number is refused silently.
    d.type(f.linea(30), QString());
    f.linea(30).setText(QString());
    d.pressTab();
    EXPECT_FALSE(almacenado(1602));
    EXPECT_EQ(almacenado(1610), 1);
    d.focus(f.linea(31));
    f.linea(31).setText(QStringLiteral("abc"));
    d.pressTab();
    EXPECT_EQ(f.linea(31).Text(), QStringLiteral("0"));  // the stored amount again: none
    EXPECT_FALSE(almacenado(1603));
    EXPECT_EQ(almacenado(1610), 1);
    f.Unload();
}

// Tab (and Enter) go down the screen: box 7 row by row as it was made (past its inactive cells and
// computed totals), box 22 as shown (1819 second, 1820 after 1614), the question's buttons, then box 23
// from its top row down.
TEST_F(Rec14D, TabOrder) {
    respuesta("1");
    Form22_Recuadros14D_2021 f;
    f.Show();
    testsupport::FormDriver d(f);
    struct Case {
        int tab;
        QWidget* desde;
        QWidget* hacia;
    };
    const Case cases[] = {
        {0, &f.linea(3), &f.linea(4)},
        {0, &f.linea(18), &f.linea(20)},
        {0, &f.linea(22), &f.linea(0)},
        {1, &f.linea(28), &f.linea(77)},
        {1, &f.linea(77), &f.linea(29)},
        {1, &f.linea(42), &f.linea(47)},
        {1, &f.linea(47), &f.linea(43)},
        {1, &f.linea(56), &f.linea(28)},
        // Box 23's first typed box is 1580 at its top.
        {2, &f.Option1(1), &f.linea(59)},
        {2, &f.linea(59), &f.linea(60)},
        {2, &f.linea(63), &f.linea(67)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.desde->objectName().toStdString() + " -> " + c.hacia->objectName().toStdString() +
                     " " + std::to_string(c.tab));
        f.SSTab1->setTab(c.tab);
        d.focus(*c.desde);
        d.pressTab();
        EXPECT_EQ(d.focused(), c.hacia);
    }
    f.Unload();
}

// Box 23 by keys, whichever way its answer changes: with "SI" Tab runs down its typed boxes from
// 1580 (10.000.000 typed for 1580 and Tab lands in 1582, the box under it, not in 1585 at the bottom);
// with "NO" none of them is a stop; back to "SI" they are stops again, in the same order.
TEST_F(Rec14D, Box23TabGoesDownTheScreenWhicheverWayTheAnswerChanges) {
    struct Case {
        const char* nombre;
        const char* guardada;         // the answer stored at opening
        std::vector<int> respuestas;  // the options clicked, in turn (0 "SI", 1 "NO")
    };
    const Case cases[] = {
        {"NO at opening, then SI", "2", {0}},
        {"SI at opening, then NO, then SI", "1", {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        respuesta(c.guardada);
        Form22_Recuadros14D_2021 f;
        f.Show();
        testsupport::FormDriver d(f);
        f.SSTab1->setTab(2);
        for (const int r : c.respuestas) {
            SCOPED_TRACE(r == 0 ? "SI" : "NO");
            d.click(f.Option1(r));
            d.focus(f.Option1(r));
            d.pressTab();
            if (r == 1) {
                // Nothing of box 23 takes typing: Tab never stops on it.
                EXPECT_FALSE(testsupport::cajaTecleable(d.focused(), f));
                continue;
            }
            EXPECT_EQ(testsupport::pasosFueraDeLectura(f, d).join(u'\n').toStdString(), "");
            d.focus(f.linea(59));
            d.typeText(QStringLiteral("10000000"));
            d.pressTab();
            EXPECT_EQ(d.focused(), &f.linea(60));
            EXPECT_EQ(f.linea(59).Text(), QStringLiteral("10.000.000"));
            EXPECT_EQ(f.linea(60).Text(), QStringLiteral("0"));
        }
        f.Unload();
    }
}

TEST_F(Rec14D, ScrollingBox22) {
    Form22_Recuadros14D_2021 f;
    f.Show();
    testsupport::FormDriver d(f);
    EXPECT_EQ(f.FrmRecuadro22->Left(), 60);
    f.SSTab1->setTab(1);
    EXPECT_TRUE(f.VScroll1->isVisible());
    EXPECT_EQ(f.VScroll1->value(), 0);
    EXPECT_EQ(f.VScroll1->maximum(), 3000);
    EXPECT_EQ(f.VScroll1->singleStep(), 330);
    EXPECT_EQ(f.VScroll1->pageStep(), 300);
    const std::pair<int, int> pasos[] = {{330, 330}, {660, -660}, {3000, -3000}, {100, 330}};
    for (const auto& [valor, arriba] : pasos) {
        f.VScroll1->setValue(valor);
        EXPECT_EQ(f.FrmRecuadro22->Top(), arriba) << valor;
    }
    f.VScroll1->setValue(660);
    f.SSTab1->setTab(0);
    f.SSTab1->setTab(1);
    EXPECT_EQ(f.VScroll1->value(), 0);
    EXPECT_EQ(f.FrmRecuadro22->Top(), 330);
    // The last row can be brought into view.
    f.VScroll1->setValue(3000);
    const QRect fila = f.linea(58).geometry().translated(f.FrmRecuadro22->pos());
    EXPECT_TRUE(f.SSTab1->page(1)->rect().contains(fila));
    f.Unload();
}

// Closing, or choosing another section, first leaves the box being edited.
TEST_F(Rec14D, ClosingLeavesTheFocusedBox) {
    Form22_Recuadros14D_2021 f;
    f.Show();
    testsupport::FormDriver d(f);
    f.SSTab1->setTab(1);
    d.type(f.linea(28), QStringLiteral("4500"));
    f.Unload();
    EXPECT_EQ(almacenado(1600), 4500);
    EXPECT_FALSE(almacenado(1610));  // box 22's totals are the pass's
    EXPECT_FALSE(almacenado(1630));
}

TEST_F(Rec14D, SectionListShowsItForRegime3Only) {
    pages::registrarSecciones();
    gRutCarpeta = QStringLiteral("76543210");
    guardar(1600, 2500);
    for (const int regimen : {0, 1, 2, 7}) {
        gTipoRegimen = regimen;
        MDIMain w;
        w.LlenaComboF22();
        for (int i = 0; i < w.Form22->ListCount(); ++i) EXPECT_NE(w.Form22->ItemData(i), 16) << regimen;
    }
    gTipoRegimen = 3;
    MDIMain w;
    w.LlenaComboF22();
    const auto elegir = [&w](int seccion) {
        for (int i = 0; i < w.Form22->ListCount(); ++i)
            if (int(w.Form22->ItemData(i)) == seccion) {
                EXPECT_EQ(w.Form22->List(i), shell::seccionF22(seccion)->caption);
                w.Form22->setListIndex(i);
            }
        return w.CurFrm();
    };
    auto* f = dynamic_cast<Form22_Recuadros14D_2021*>(elegir(16));
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->Loaded());
    EXPECT_EQ(f->Caption(), QStringLiteral("Recuadros 14D8"));
    EXPECT_EQ(gPaginaF22Actual, QStringLiteral("Form22_Recuadros14D"));
    // A redraw request leaves it alone.
    f->SSTab1->setTab(1);
    testsupport::FormDriver d(*f);
    d.type(f->linea(29), QStringLiteral("700"));
    w.RedibujaSeccion();
    EXPECT_EQ(f->linea(28).Text(), QStringLiteral("2.500"));
    EXPECT_EQ(f->linea(29).Text(), QStringLiteral("700"));
    // Another section: the box being edited is left first.
    elegir(18);
    EXPECT_EQ(almacenado(1601), 700);
    EXPECT_EQ(mostrado(*f, 1610), 3200);
    EXPECT_FALSE(almacenado(1610));
    ASSERT_EQ(elegir(16), f);
    EXPECT_EQ(f->SSTab1->Tab(), 0);
    EXPECT_EQ(f->linea(29).Text(), QStringLiteral("700"));
}

TEST_F(Rec14D, Pictures) {
    for (const auto& c : kCodigosRec14D) guardar(c.codigo, c.codigo * 1000);
    guardar(1630, -1'200'000);
    respuesta("1");
    Form22_Recuadros14D_2021 f;
    f.Show();
    testsupport::FormDriver d(f);
    const char* archivos[] = {"Form22_Recuadros14D_2021_rec7.png", "Form22_Recuadros14D_2021_rec22.png",
                              "Form22_Recuadros14D_2021_rec23.png"};
    for (int t = 0; t < 3; ++t) {
        f.SSTab1->setTab(t);
        foto(f, archivos[t]);
    }
    for (const auto& c : kCodigosRec14D) {
        if (tabDe(c.indice) == 1) continue;
        EXPECT_TRUE(
            f.SSTab1->page(tabDe(c.indice))
                ->rect()
                .contains(QRect(f.linea(c.indice).mapTo(f.SSTab1->page(tabDe(c.indice)), QPoint(0, 0)),
                                f.linea(c.indice).size())))
            << c.indice;
    }
    // Box 23 under "NO": its typed boxes grey, as the computed ones.
    d.click(f.Option1(1));
    f.SSTab1->setTab(2);
    foto(f, "Form22_Recuadros14D_2021_rec23_no.png");
    f.Unload();
}

// Shown in the main window, the section changes tab by Ctrl+Tab and Ctrl+Shift+Tab as the regime forms
// in windows of their own do (the area of child windows would take those keys for itself), the focus
// going to the tab shown; F6 goes to the section list and back.
TEST_F(Rec14D, InTheMainWindowCtrlTabChangesTabAndF6GoesToTheSectionList) {
    pages::registrarSecciones();
    gRutCarpeta = QStringLiteral("76543210");
    gTipoRegimen = 3;
    respuesta("1");
    MDIMain w;
    w.LlenaComboF22();
    w.show();
    for (int i = 0; i < w.Form22->ListCount(); ++i)
        if (int(w.Form22->ItemData(i)) == 16) w.Form22->setListIndex(i);
    auto* f = dynamic_cast<Form22_Recuadros14D_2021*>(w.CurFrm());
    ASSERT_NE(f, nullptr);
    testsupport::FormDriver d(w);
    d.focus(f->linea(3));
    struct Paso {
        bool adelante;
        int tab;
    };
    for (const Paso& p : {Paso{true, 1}, Paso{true, 2}, Paso{false, 1}, Paso{false, 0}, Paso{false, 2}}) {
        SCOPED_TRACE(p.tab);
        if (p.adelante)
            d.key(Qt::Key_Tab, QString(), Qt::ControlModifier);
        else
            d.key(Qt::Key_Backtab, QString(), Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(f->SSTab1->Tab(), p.tab);
        ASSERT_NE(d.focused(), nullptr);
        EXPECT_TRUE(f->SSTab1->page(p.tab)->isAncestorOf(d.focused()));
    }
    EXPECT_EQ(f->linea(3).Text(), QStringLiteral("0"));
    d.key(Qt::Key_F6);
    EXPECT_EQ(d.focused(), w.Form22->widget());
    d.key(Qt::Key_F6);
    ASSERT_NE(d.focused(), nullptr);
    EXPECT_TRUE(f->isAncestorOf(d.focused()));
}

}  // namespace
