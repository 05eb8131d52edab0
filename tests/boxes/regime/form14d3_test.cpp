// The Pro Pyme boxes form: opening state and the stores of the load, the load and store round trip
// against the bindings in tests/support, the live totals of boxes 17, 19, 18 and 20 from hand-worked
// store states, the tabs (grid, scrolling, the window of box 21), closing, and pictures.
#include <gtest/gtest.h>

#include <QScrollBar>

#include "boxes/FrameCredIDPC.h"
#include "boxes/regime/RegimenFixture.h"
#include "pages/Recalculo.h"
#include "pages/SeccionesPaginas.h"
#include "platform/forms/Services.h"
#include "support/CodigosRecuadrosRegimen.h"
#include "support/Printers.h"

namespace {

using boxes::Form22_Rec14D3_2021;
using regimen_test::CasoTotales;
using regimen_test::mostrarCaja;
using testsupport::kCodigosRec14D3;

class Form14D3 : public regimen_test::RegimenTest {
protected:
    void SetUp() override {
        RegimenTest::SetUp();
        gTipoRegimen = 2;
    }
};

TEST_F(Form14D3, OpensOnBox7AndPreviewsTheRaiCopyAndBox19) {
    guardar(1500, 8000);
    guardar(1440, 3000);
    guardar(1445, 500);
    Form22_Rec14D3_2021 f;
    f.Show();
    EXPECT_EQ(f.Caption(), QStringLiteral("Información de contribuyentes acogidos al régimen Pro Pyme, según "
                                          "art. 14 letra D) N° 3 LIR"));
    EXPECT_EQ(f.SSTab1->Tab(), 0);
    const char* titulos[8] = {"Rec. 7: Control ingreso Diferido",
                              "Recuadro 17: Base Imponible",
                              "Consumo de créditos IDPC",
                              "Rec. 8: Donaciones y créditos",
                              "Recuadro 19: CPTS",
                              "Recuadro 18: RAI",
                              "Recuadro 20: RRE y STUT",
                              "Recuadro 21: SAC"};
    for (int t = 0; t < 8; ++t) EXPECT_EQ(f.SSTab1->TabCaption(t), QString::fromUtf8(titulos[t]));
    // 1463 shows the RAI of the year; box 19 is computed once: 500 + 3,000. The pass stores them.
    EXPECT_EQ(f.linea(183).Text(), QStringLiteral("8.000"));
    EXPECT_EQ(mostrado(f, 1705), 3000);
    EXPECT_EQ(mostrado(f, 1545), 3500);
    EXPECT_EQ(mostrado(f, 1546), 0);
    for (const int codigo : {1463, 1705, 1545, 1546}) EXPECT_FALSE(almacenado(codigo).has_value()) << codigo;
    // Box 18 waits for the first leave.
    EXPECT_EQ(mostrado(f, 1703), 0);
    EXPECT_FALSE(f.linea(156).isVisible());
    EXPECT_FALSE(f.linea(225).isVisible());
    f.Unload();
}

TEST_F(Form14D3, EveryBoxShowsItsCodeAndStoresWhatIsTypedInIt) {
    for (const auto& c : kCodigosRec14D3)
        if (c.codigo) guardar(c.codigo, c.codigo * 10 + 7);
    ponerDetalle("CIDPCCredUtl15", 4321);
    Form22_Rec14D3_2021 f;
    f.Show();
    testsupport::FormDriver d(f);
    for (const auto& c : kCodigosRec14D3) {
        SCOPED_TRACE(c.indice);
        // Box 19 was recomputed by the load; 183 shows the RAI of the year and 79 credit 15's used part.
        if (c.indice >= 116 && c.indice <= 137) continue;
        const int muestra = c.indice == 183 ? 1500 : c.codigo;
        const QString esperado =
            c.indice == 79 ? QStringLiteral("4.321") : (muestra ? monto(muestra * 10 + 7) : QString());
        EXPECT_EQ(f.linea(c.indice).Text(), esperado);
        EXPECT_EQ(f.linea(c.indice).Locked(), !c.digitada);
    }
    EXPECT_EQ(almacenado(1463), 1463 * 10 + 7);  // the RAI shown in its place is not stored
    svc.answerAllMessages(platform::vbOK);
    for (const auto& c : kCodigosRec14D3) {
        if (!c.digitada || c.indice == 156) continue;  // hidden: never takes the focus
        SCOPED_TRACE(c.indice);
        mostrarCaja(f, c.indice);
        d.enter(f.linea(c.indice), QString::number(c.codigo + 1));
        EXPECT_EQ(almacenado(c.codigo), c.codigo + 1);
    }
    // The foreign-tax credit box shows credit 15's used part; the pass stores it as 841.
    mostrarCaja(f, 79);
    d.focus(f.linea(79));
    d.pressTab();
    EXPECT_EQ(f.linea(79).Text(), QStringLiteral("4.321"));
    EXPECT_EQ(almacenado(841), 841 * 10 + 7);
    f.Unload();
}

TEST_F(Form14D3, NegativesAreTakenOnlyByBox17sResults) {
    Form22_Rec14D3_2021 f;
    f.Show();
    testsupport::FormDriver d(f);
    svc.answerAllMessages(platform::vbOK);
    mostrarCaja(f, 37);
    d.enter(f.linea(37), QStringLiteral("1000"));  // expenses over incomes: 62 and 65 negative
    for (const int i : {62, 65}) {
        SCOPED_TRACE(i);
        d.focus(f.linea(i));
        d.pressTab();
        EXPECT_EQ(f.linea(i).Text(), QStringLiteral("(1.000)"));
    }
    EXPECT_EQ(mostrado(f, 1729), -1000);
    EXPECT_EQ(mostrado(f, 1440), -1000);
    EXPECT_TRUE(svc.messages().empty());
    // Box 19's positive CPTS loaded negative is refused.
    guardar(1445, -5);
    f.Unload();
    f.Show();
    mostrarCaja(f, 116);
    d.focus(f.linea(116));
    d.pressTab();
    EXPECT_EQ(svc.messageTexts(),
              QStringList{QStringLiteral("El valor Ingresado deber ser mayor o igual a cero")});
    EXPECT_EQ(almacenado(1445), -5);
    f.Unload();
}

TEST_F(Form14D3, LiveTotals) {
    const CasoTotales cases[] = {
        {"nothing typed: every result 0",
         {},
         {{28, ""}},
         {{1404, 0}, {1410, 0}, {1430, 0}, {1431, 0}, {1729, 0}, {1440, 0}, {1450, 0}}},
        // I = 5,000, E = 2,000, G = H = 3,000; box 19: 1705 = 3,000; box 18 and 20 carry it on.
        {"incomes 5,000 and expenses 2,000",
         {},
         {{28, "5000"}, {37, "2000"}},
         {{1410, 5000},
          {1430, 2000},
          {1729, 3000},
          {1440, 3000},
          {1450, 0},
          {1705, 3000},
          {1545, 3000},
          {1703, 3000},
          {1720, 3000},
          {1500, 3000},
          {1463, 3000},
          {1484, 3000}}},
        // H = -1,000 with 200 + 100 absorbing: loss 700. Box 19: N = 700 + 200 (1591 from the stored
        // 1434) = 900, so 1546 = 900; box 18: subtotal 0, RAI 0.
        {"H -1,000 with 300 absorbed",
         {},
         {{37, "1000"}, {66, "200"}, {67, "100"}},
         {{1440, -1000},
          {1450, 700},
          {1705, 0},
          {1706, 700},
          {1591, 200},
          {1545, 0},
          {1546, 900},
          {1720, 0},
          {1500, 0}}},
        // Expenses loaded negative: line 60 shows them so and G deducts their absolute value.
        {"negative expenses", {{1406, -500}}, {{28, "1000"}}, {{1430, -500}, {1729, 500}}},
        // Line 61 adds back line 54 from the screen: G = 0 - 400 + 400. Box 19 copies 1423 from the screen
        // too, in the same leave.
        {"art. 21 items added back", {}, {{54, "400"}}, {{1431, 400}, {1430, 400}, {1729, 0}, {1708, 400}}},
        // Line 53's items pay the 40 % sole tax and stay out of the base: nothing comes back.
        {"line 53 is not added back", {}, {{53, "400"}}, {{1431, 0}, {1430, 400}, {1729, -400}, {1708, 0}}},
        {"line 54 reaches box 19",
         {},
         {{53, "1000"}, {54, "800"}, {28, "5000"}},
         {{1431, 800}, {1430, 1800}, {1729, 4000}, {1440, 4000}, {1708, 800}}},
        // 1404 from box 7's stored imputed income, 10 + 20 + 30 + 40 + 50 + 60.
        {"deferred income",
         {{1011, 10}, {1012, 20}, {1184, 30}, {1362, 40}, {1185, 50}, {1369, 60}},
         {{28, "0"}},
         {{1404, 210}, {1410, 210}, {1709, 210}}},
        {"CPTS balanced", {}, {{116, "300"}, {117, "300"}}, {{1545, 0}, {1546, 0}}},
        {"RAI floored", {}, {{117, "900"}, {140, "100"}, {143, "5"}}, {{1719, 900}, {1720, 0}, {1500, 0}}},
        // RAP: 100 - 250 leaves the negative remainder 150; RAI: 100 - 250 has none and shows 0.
        {"RAP 100 and 250", {}, {{149, "100"}, {155, "250"}}, {{1485, 0}, {1489, 150}}},
        // 1457 reaches the STUT copy one leave late: STUT 1,000 - 250 once it is stored.
        {"ISFUT imputation",
         {},
         {{154, "1000"}, {148, "100"}, {159, "250"}, {160, "70"}},
         {{1484, 0}, {1383, 250}, {1391, 750}, {1771, 70}}},
        // The hidden OTRAS cell 156 enters with the amount loaded from 1754: 10 - 30.
        {"OTRAS negative through the hidden cell", {{1754, 30}}, {{151, "10"}}, {{1772, 0}, {1773, 20}}},
        {"STUT has no own increases", {}, {{188, "500"}}, {{1487, 500}, {1391, 0}}},
    };
    svc.answerAllMessages(platform::vbOK);
    for (const CasoTotales& c : cases) {
        SCOPED_TRACE(c.nombre);
        vaciar();
        for (const auto& [codigo, valor] : c.antes) guardar(codigo, valor);
        Form22_Rec14D3_2021 f;
        f.Show();
        testsupport::FormDriver d(f);
        for (const auto& [caja, texto] : c.tecleo) {
            mostrarCaja(f, caja);
            if (*texto)
                d.enter(f.linea(caja), QString::fromUtf8(texto));
            else {
                d.focus(f.linea(caja));
                d.pressTab();
            }
        }
        esperarTotales(f, c);
        f.Unload();
    }
}

// Box 17's total incomes follow line 1's amount as each key is typed.
TEST_F(Form14D3, TheTotalsFollowEachKey) {
    Form22_Rec14D3_2021 f;
    f.Show();
    seguirTeclas(f, 28, 1410);
    f.Unload();
}

TEST_F(Form14D3, TheRaiCopyIsZeroWithoutARai) {
    Form22_Rec14D3_2021 f;
    f.Show();
    EXPECT_EQ(f.linea(183).Text(), QStringLiteral("0"));
    EXPECT_FALSE(almacenado(1463).has_value());
    f.Unload();
}

TEST_F(Form14D3, Tabs) {
    registrarVentanas();
    Form22_Rec14D3_2021 f;
    f.Show();
    testsupport::FormDriver d(f);
    // Box 17 scrolls by 630 from 630; its last rows come into view.
    f.SSTab1->setTab(1);
    EXPECT_TRUE(f.VScroll1->isVisible());
    EXPECT_EQ(f.VScroll1->singleStep(), 630);
    f.VScroll1->setValue(630);
    EXPECT_EQ(f.FrmRecuadro17->Top(), 630);
    f.VScroll1->setValue(900);
    EXPECT_EQ(f.FrmRecuadro17->Top(), -900);
    f.SSTab1->setTab(3);
    EXPECT_EQ(f.VScroll1->singleStep(), 660);
    EXPECT_EQ(f.FrmRecuadro8->Top(), 630);
    // The grid: reloaded on tab 2, saved when another tab is chosen.
    ponerDetalle("RemAnoAnt13", 90);
    f.SSTab1->setTab(2);
    EXPECT_FALSE(f.VScroll1->isVisible());
    EXPECT_EQ(f.FrameCredIDPC_->Text1(12).Text(), QStringLiteral("90"));
    d.enter(f.FrameCredIDPC_->Text1(13), QStringLiteral("40"));
    f.SSTab1->setTab(6);
    EXPECT_EQ(detalle("RemAnoAnt14"), 40);
    // Tab 7 opens box 21's window and comes back on box 20, saving the grid once more.
    ponerDetalle("RemAnoAnt14", 1);
    svc.expectModal([](QWidget&) {});
    f.SSTab1->setTab(7);
    EXPECT_EQ(abiertas, QStringList{"FormRec21"});
    EXPECT_EQ(f.SSTab1->Tab(), 6);
    EXPECT_EQ(detalle("RemAnoAnt14"), 40);
    f.Unload();
}

TEST_F(Form14D3, ClosingLeavesTheFocusedBoxThenRunsTheClosingSequence) {
    guardar(1500, 4);
    Form22_Rec14D3_2021 f;
    f.Show();
    testsupport::FormDriver d(f);
    mostrarCaja(f, 28);
    d.type(f.linea(28), QStringLiteral("1000"));
    f.Unload();
    // What was typed is stored; boxes 17, 18 and 20 and lines 18 to 20 are the pass's (10 %).
    EXPECT_EQ(almacenado(1400), 1000);
    EXPECT_FALSE(almacenado(1440).has_value());
    EXPECT_EQ(almacenado(1500), 4);
    EXPECT_EQ(almacenado(18).value_or(0), 0);
    pages::recalcular(true, false);
    EXPECT_EQ(almacenado(1440), 1000);
    EXPECT_EQ(almacenado(1500), 1000);
    EXPECT_EQ(almacenado(1484), 1000);
    EXPECT_EQ(almacenado(18), 1000);
    EXPECT_EQ(almacenado(20), 100);
}

TEST_F(Form14D3, OpeningAndClosingKeepsStoredCreditsAndAmounts) {
    for (const auto& c : kCodigosRec14D3)
        if (c.digitada) guardar(c.codigo, 11);
    ponerDetalle("RemAnoAnt12", 100);
    ponerDetalle("CIDPCCredGen2", 150);
    Form22_Rec14D3_2021 f;
    f.Show();
    f.Unload();
    EXPECT_EQ(detalle("RemAnoAnt12"), 100);
    EXPECT_EQ(detalle("CIDPCCredGen2"), 150);
    for (const auto& c : kCodigosRec14D3)
        if (c.digitada) {
            EXPECT_EQ(almacenado(c.codigo), 11) << c.indice;
        }
}

// After a pass that failed (box 7's total past fifteen digits) the form's grey totals are the last kept
// pass's, beside amounts that no longer add up to them: the form opens saying why, in the failed pass's
// own words and box. Once a pass keeps its figures, it opens without a word.
TEST_F(Form14D3, OpensWithTheFailedPassesMessageWhileItStands) {
    const QString mensaje = QStringLiteral(
        "El código 1096 resulta en un monto de más de 15 dígitos, que la declaración no puede llevar: "
        "1999999999999998. Corrija los montos de los que resulta.");
    guardar(1008, 999999999999999.0);
    guardar(1365, 999999999999999.0);
    svc.answerAllMessages(platform::vbOK);
    ASSERT_FALSE(RecalculoF22(true, false));
    struct Caso {
        const char* nombre;
        bool enmendada;  // 1365 mended and a pass kept before the form opens
        QStringList mensajes;
    };
    const Caso casos[] = {
        {"after the failed pass", false, {mensaje}},
        {"after a pass that kept its figures", true, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        if (c.enmendada) {
            guardar(1365, 0);
            ASSERT_TRUE(RecalculoF22(true, false)) << svc.messageTexts().join(" | ").toStdString();
        }
        svc.clearRecord();
        Form22_Rec14D3_2021 f;
        f.Show();
        EXPECT_EQ(svc.messageTexts(), c.mensajes);
        if (!c.mensajes.isEmpty()) {
            EXPECT_EQ(svc.messages().back().icon(), platform::vbCritical);
        }
        // The stored figure stays the pass's: nothing is read back from the boxes.
        EXPECT_EQ(almacenado(1096).value_or(0), c.enmendada ? 999999999999999.0 : 0.0);
        f.Unload();
    }
    svc.answerAllMessages(std::nullopt);
}

TEST_F(Form14D3, RegisteredByName) {
    pages::registrarSecciones();
    EXPECT_TRUE(pages::hojaRegistrada(QStringLiteral("Form22_Rec14D3_2021")));
}

TEST_F(Form14D3, Pictures) {
    for (const auto& c : kCodigosRec14D3)
        if (c.codigo) guardar(c.codigo, 1234567);
    ponerDetalle("CIDPCCredGen1", 150);
    Form22_Rec14D3_2021 f;
    f.Show();
    foto(f, "Form22_Rec14D3_2021.png");
    for (int t = 1; t <= 6; ++t) {
        f.SSTab1->setTab(t);
        foto(f, QStringLiteral("Form22_Rec14D3_2021_tab%1.png").arg(t).toLatin1().constData());
    }
    f.Unload();
}

}  // namespace
