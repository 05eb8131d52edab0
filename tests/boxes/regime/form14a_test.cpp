// The art. 14 A boxes form: opening state, the load and store round trip against the bindings in
// tests/support, keys and leaves, the live totals of boxes 7, 8, 12, 14 and 13 from hand-worked store
// states, the tabs (grid, box 14, the windows of boxes 15 and 16, scrolling), closing, and pictures.
#include <gtest/gtest.h>

#include <QScrollBar>

#include "boxes/FrameCredIDPC.h"
#include "boxes/Form22_L51_2021.h"
#include "boxes/regime/RegimenFixture.h"
#include "engine/RecalculoF22.h"
#include "pages/Recalculo.h"
#include "pages/SeccionesPaginas.h"
#include "platform/forms/Services.h"
#include "support/CodigosRecuadrosRegimen.h"
#include "support/Printers.h"

namespace {

using boxes::Form22_Rec14A_2021;
using regimen_test::CasoTotales;
using regimen_test::mostrarCaja;
using testsupport::kCodigosRec14A;

using recuadros_test::kNegativo;

class Form14A : public regimen_test::RegimenTest {};

TEST_F(Form14A, OpensCentredOnBox7WithItsTabs) {
    guardar(1008, -2500);
    Form22_Rec14A_2021 f;
    f.Show();
    EXPECT_EQ(f.Caption(), QStringLiteral("Información de contribuyentes acogidos al régimen de imputación "
                                          "parcial de créditos, según art. 14 letra A) LIR"));
    EXPECT_EQ(f.SSTab1->Tab(), 0);
    const char* titulos[8] = {"Rec. 7: Control ingreso Diferido", "Recuadro 12: Base Imponible",
                              "Consumo de créditos IDPC",         "Rec. 8: Donaciones y créditos",
                              "Rec.14: Razonabilidad CPT",        "Recuadro 13: RAI",
                              "Recuadro 15: RRE y STUT",          "Recuadro 16: SAC"};
    for (int t = 0; t < 8; ++t) {
        EXPECT_EQ(f.SSTab1->TabCaption(t), QString::fromUtf8(titulos[t]));
        EXPECT_TRUE(f.SSTab1->TabEnabled(t));
    }
    EXPECT_FALSE(f.VScroll1->isVisible());
    EXPECT_EQ(f.linea(0).Text(), QStringLiteral("(2.500)"));
    EXPECT_EQ(f.linea(1).Text(), QStringLiteral("0"));
    for (int i : {19, 23}) {
        EXPECT_EQ(f.linea(i).Text(), QString()) << i;
        EXPECT_TRUE(f.linea(i).Locked()) << i;
    }
    f.Unload();
}

TEST_F(Form14A, EveryBoxShowsItsCodeAndStoresWhatIsTypedInIt) {
    for (const auto& c : kCodigosRec14A)
        if (c.codigo) guardar(c.codigo, c.codigo * 10 + 7);
    ponerDetalle("CIDPCCredUtl15", 4321);
    const QStringList antes = estado();
    Form22_Rec14A_2021 f;
    f.Show();
    testsupport::FormDriver d(f);
    EXPECT_EQ(estado(), antes);  // loading stores nothing
    for (const auto& c : kCodigosRec14A) {
        SCOPED_TRACE(c.indice);
        // 163 repeats the financial result; 98 shows the used part of credit 15.
        const int muestra = c.indice == 163 ? 1672 : c.codigo;
        const QString esperado =
            c.indice == 98 ? QStringLiteral("4.321") : (muestra ? monto(muestra * 10 + 7) : QString());
        EXPECT_EQ(f.linea(c.indice).Text(), esperado);
        EXPECT_EQ(f.linea(c.indice).Locked(), !c.digitada);
    }
    // Every typed box stores under its code when left.
    svc.answerAllMessages(platform::vbOK);
    for (const auto& c : kCodigosRec14A) {
        if (!c.digitada) continue;
        SCOPED_TRACE(c.indice);
        mostrarCaja(f, c.indice);
        d.enter(f.linea(c.indice), QString::number(c.codigo + 1));
        EXPECT_EQ(almacenado(c.codigo), c.codigo + 1);
    }
    f.Unload();
}

TEST_F(Form14A, LeavingTheExceptionalBoxes) {
    ponerDetalle("CIDPCCredUtl15", 70);
    guardar(1199, 5);
    Form22_Rec14A_2021 f;
    f.Show();
    testsupport::FormDriver d(f);
    struct Case {
        int caja;
        int codigo;
        std::optional<double> almacenado;
    };
    // A computed box is the pass's: leaving it previews the totals and stores nothing.
    const Case cases[] = {
        {98, 841, std::nullopt},    // loaded from the used part of credit 15; the pass stores it as 841
        {163, 1672, std::nullopt},  // the copy of the financial result
        {19, 0, std::nullopt},      // cells of no code: nothing runs
        {162, 1199, 5},             // the RAI keeps what the pass stored
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caja);
        mostrarCaja(f, c.caja);
        d.focus(f.linea(c.caja));
        d.pressTab();
        if (c.codigo) {
            EXPECT_EQ(almacenado(c.codigo), c.almacenado);
        }
    }
    f.Unload();
}

TEST_F(Form14A, KeysAndTheFirstLeave) {
    guardar(1657, -40);
    Form22_Rec14A_2021 f;
    f.Show();
    testsupport::FormDriver d(f);
    // The minus is refused and said, the letters beep: the digits remain.
    svc.expectMessage(platform::vbOK, QStringLiteral("Número ingresado debe ser positivo."));
    d.type(f.linea(0), QStringLiteral("-1a5x00"));
    EXPECT_EQ(f.linea(0).Text(), QStringLiteral("1500"));
    ASSERT_EQ(svc.messages().size(), 1u);
    d.pressEnter();
    EXPECT_EQ(f.linea(0).Text(), QStringLiteral("1.500"));
    EXPECT_NE(d.focused(), &f.linea(0));
    EXPECT_EQ(almacenado(1008), 1500);
    EXPECT_EQ(mostrado(f, 1096), 1500);  // the totals ran: shown, the pass's to store
    EXPECT_EQ(almacenado(1096), std::nullopt);
    EXPECT_EQ(mostrado(f, 1199), 0);
    // A box loaded negative is refused when left: "0" shown, nothing stored, no totals.
    mostrarCaja(f, 28);
    d.focus(f.linea(28));
    svc.expectMessage(platform::vbOK, kNegativo);
    d.pressTab();
    EXPECT_EQ(f.linea(28).Text(), QStringLiteral("0"));
    EXPECT_EQ(almacenado(1657), -40);
    // Pasted text that is not a number: the leave refuses it with a beep and the box shows the stored
    // amount again (none: 0).
    f.linea(30).setText(QStringLiteral("abc"));
    d.focus(f.linea(30));
    d.pressTab();
    EXPECT_FALSE(almacenado(1659).has_value());
    EXPECT_EQ(f.linea(30).Text(), QStringLiteral("0"));
    d.enter(f.linea(31), QStringLiteral("9"));
    EXPECT_EQ(mostrado(f, 1672), 9);
    f.Unload();
}

TEST_F(Form14A, ResultBoxesKeepTheirNegatives) {
    guardar(1661, 1000);  // costs over no income: a financial result of -1,000
    Form22_Rec14A_2021 f;
    f.Show();
    testsupport::FormDriver d(f);
    for (const int caja : {46, 163, 75, 78}) {
        SCOPED_TRACE(caja);
        mostrarCaja(f, caja);
        d.focus(f.linea(caja));
        d.pressTab();
        EXPECT_EQ(f.linea(caja).Text(), QStringLiteral("(1.000)"));
    }
    EXPECT_TRUE(svc.messages().empty());
    EXPECT_EQ(mostrado(f, 1672), -1000);
    EXPECT_EQ(mostrado(f, 1728), -1000);
    EXPECT_EQ(mostrado(f, 1690), -1000);
    f.Unload();
}

// Each case starts from an empty store (plus its own codes), types its boxes in order and compares the
// results the form shows with the figures worked out by hand in the case's comment; none is stored.
// Box 12's financial result follows its first line's amount as each key is typed, on the art. 14 A
// form and on the art. 14 G one.
TEST_F(Form14A, TheTotalsFollowEachKey) {
    {
        SCOPED_TRACE("14 A");
        Form22_Rec14A_2021 f;
        f.Show();
        seguirTeclas(f, 28, 1672);
        f.Unload();
    }
    vaciar();
    {
        SCOPED_TRACE("14 G");
        const int regimen = gTipoRegimen;
        gTipoRegimen = 7;
        boxes::Form22_L51_2021 f;
        f.Show();
        seguirTeclas(f, 28, 1672);
        // Box 12's taxable base adds an adjustment to the financial result just typed.
        seguirTeclas(f, 48, 1728, 5000);
        f.Unload();
        gTipoRegimen = regimen;
    }
}

TEST_F(Form14A, LiveTotals) {
    const CasoTotales cases[] = {
        // R = 1,000; X = Y = 1,000; no loss. Box 14 takes max(0, 1690) = 1,000; box 13 passes it on.
        {"financial result 1,000",
         {},
         {{28, "1000"}},
         {{1672, 1000},
          {1728, 1000},
          {1690, 1000},
          {1143, 0},
          {1694, 1000},
          {645, 1000},
          {646, 0},
          {1698, 1000},
          {1718, 1000},
          {1199, 1000}}},
        // R = -1,000; dividends 200 + 100 absorb 300: loss 700 shown positive. Box 14: N = 700 + 200
        // (1181 from the stored 1155) = 900. Box 13: subtotal max(0, -900) = 0.
        {"-1,000 with 300 absorbed",
         {},
         {{32, "1000"}, {79, "200"}, {80, "100"}},
         {{1672, -1000},
          {1728, -1000},
          {1690, -1000},
          {1143, 700},
          {1694, 0},
          {1695, 700},
          {1181, 200},
          {645, 0},
          {646, 900},
          {1717, 900},
          {1718, 0},
          {1199, 0}}},
        {"dividends over the loss", {}, {{32, "1000"}, {79, "1000"}}, {{1143, 0}}},
        // Deductions loaded negative: their absolute value is deducted. X = 1,000 - 500.
        {"negative deductions", {{1673, -500}}, {{28, "1000"}}, {{1728, 500}, {1690, 500}}},
        // 1150 = 100 + 20 + 3 + 4 + 5 + 6 from box 7's stored codes; the form copies 1663 into 1675,
        // which then cancels the depreciation: X = 1,000 - 50 + 50 + 138.
        {"deferred income and depreciation",
         {{1011, 100}, {1012, 20}, {1184, 3}, {1362, 4}, {1185, 5}, {1369, 6}, {1675, 999}},
         {{28, "1000"}, {35, "50"}},
         {{1150, 138}, {1675, 50}, {1728, 1138}, {1700, 138}}},
        // Savings incentive and voluntary base: Y = 1,000 - 100 - 50; box 14 copies both as added lines.
        {"base rebates",
         {{1154, 100}, {1157, 50}},
         {{28, "1000"}},
         {{1690, 850}, {1701, 100}, {1702, 50}, {645, 850 + 100 + 50}}},
        {"CPT balanced", {}, {{129, "300"}, {130, "300"}}, {{645, 0}, {646, 0}}},
        // 646 = 900 exceeds 645 + 1692 (100): subtotal and RAI 0 whatever is deducted.
        {"RAI floored", {}, {{130, "900"}, {155, "100"}, {158, "5"}}, {{1717, 900}, {1718, 0}, {1199, 0}}},
        // Box 7: 1,000 - 300 = 700; a column over its balance shows 0; the fourth column uses four rows,
        // the locked origin-2 rows taken as loaded.
        {"box 7",
         {{1361, 5}, {1364, 1}},
         {{0, "1000"}, {4, "300"}, {1, "100"}, {5, "300"}, {3, "50"}, {7, "10"}},
         {{1096, 700}, {1097, 0}, {1106, 0}, {1372, 44}}},
        // Box 8: the used credits from the details; IEAM 500 used 800 leaves 0; cultural 300 - 100.
        {"box 8",
         {},
         {{96, "500"}, {82, "800"}, {95, "300"}, {114, "100"}},
         {{898, 40}, {841, 15}, {855, 0}, {829, 0}, {953, 200}}},
    };
    ponerDetalle("CIDPCCredUtl1", 40);
    ponerDetalle("CIDPCCredUtl15", 15);
    svc.answerAllMessages(platform::vbOK);  // computed boxes passed on the way may show a loss
    for (const CasoTotales& c : cases) {
        SCOPED_TRACE(c.nombre);
        vaciar();
        for (const auto& [codigo, valor] : c.antes) guardar(codigo, valor);
        Form22_Rec14A_2021 f;
        f.Show();
        testsupport::FormDriver d(f);
        for (const auto& [caja, texto] : c.tecleo) {
            mostrarCaja(f, caja);
            d.enter(f.linea(caja), QString::fromUtf8(texto));
        }
        esperarTotales(f, c);
        f.Unload();
    }
}

// The pass stores the tax loss as the form shows it, a positive amount: the box opens on it and
// leaving it says nothing and keeps it.
TEST_F(Form14A, ThePassLossIsPositiveAsTheFormShowsIt) {
    gTipoRegimen = 1;
    guardar(1661, 1000);
    guardar(1155, 300);
    ASSERT_TRUE(RecalculoF22(true, false));
    EXPECT_EQ(almacenado(1143), 700);
    Form22_Rec14A_2021 f;
    f.Show();
    testsupport::FormDriver d(f);
    EXPECT_EQ(f.linea(81).Text(), QStringLiteral("700"));
    mostrarCaja(f, 81);
    d.focus(f.linea(81));
    d.pressTab();
    EXPECT_EQ(almacenado(1143), 700);
    EXPECT_TRUE(svc.messages().empty());
    f.Unload();
}

TEST_F(Form14A, Tabs) {
    registrarVentanas();
    guardar(1695, 77);
    Form22_Rec14A_2021 f;
    f.Show();
    testsupport::FormDriver d(f);
    // Box 12 always opens on the financial result, whatever the inner strip showed.
    f.SSTab1->setTab(1);
    f.SSTabResultado->setTab(1);
    EXPECT_TRUE(f.VScroll1->isVisible());
    EXPECT_EQ(f.VScroll1->singleStep(), 1320);
    f.SSTab1->setTab(0);
    f.SSTab1->setTab(1);
    EXPECT_EQ(f.SSTabResultado->Tab(), 0);
    EXPECT_FALSE(f.VScroll1->isVisible());
    // Box 8 scrolls by 660; its last row comes into view.
    f.SSTab1->setTab(3);
    EXPECT_TRUE(f.VScroll1->isVisible());
    EXPECT_EQ(f.VScroll1->maximum(), 3000);
    EXPECT_EQ(f.VScroll1->pageStep(), 300);
    EXPECT_EQ(f.VScroll1->singleStep(), 660);
    f.VScroll1->setValue(3000);
    EXPECT_EQ(f.FrmRecuadro8->Top(), -3000);
    f.VScroll1->setValue(600);
    EXPECT_EQ(f.FrmRecuadro8->Top(), 330);
    // Tab 4 shows box 14 as the form computes it from box 12 (no loss), not the store's 1695.
    f.SSTab1->setTab(4);
    EXPECT_EQ(f.linea(135).Text(), QStringLiteral("0"));
    EXPECT_FALSE(f.VScroll1->isVisible());
    // Tab 2 reloads the grid from the details; leaving it saves it.
    ponerDetalle("RemAnoAnt11", 100);
    f.SSTab1->setTab(2);
    EXPECT_EQ(f.FrameCredIDPC_->Text1(10).Text(), QStringLiteral("100"));
    d.enter(f.FrameCredIDPC_->Text1(11), QStringLiteral("250"));
    f.SSTab1->setTab(5);
    EXPECT_EQ(detalle("RemAnoAnt12"), 250);
    // Tabs 6 and 7 open the windows of boxes 15 and 16 and come back on box 13.
    svc.expectModal([](QWidget&) {}).expectModal([](QWidget&) {});
    f.SSTab1->setTab(6);
    EXPECT_EQ(f.SSTab1->Tab(), 5);
    f.SSTab1->setTab(7);
    EXPECT_EQ(f.SSTab1->Tab(), 5);
    EXPECT_EQ(abiertas, (QStringList{"FrmRec15", "FrmRec16"}));
    // With nothing registered the user is told so and the strip still comes back.
    pages::quitarHoja(QStringLiteral("FrmRec15"));
    svc.expectMessage(platform::vbOK, QStringLiteral("Hoja de trabajo no disponible en esta versión."));
    f.SSTab1->setTab(6);
    EXPECT_EQ(f.SSTab1->Tab(), 5);
    EXPECT_EQ(abiertas.size(), 2);
    f.Unload();
}

// The credit grid's typed boxes take the amount rule of every box: text that is not an amount is not
// stored and the box shows again what it showed; a number too long is refused with its message.
TEST_F(Form14A, GridBoxesRefuseTextThatIsNotAnAmount) {
    struct Case {
        const char* texto;
        bool mensaje;
        double guardado;
    };
    const Case cases[] = {
        {"abc", false, 100},  {"1,500,000", false, 100}, {"1234567890123456", true, 100},
        {"1e309", true, 100}, {"2.500", false, 2500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texto);
        ponerDetalle("RemAnoAnt11", 100);
        Form22_Rec14A_2021 f;
        f.Show();
        testsupport::FormDriver d(f);
        f.SSTab1->setTab(2);
        platform::forms::TextBox& caja = f.FrameCredIDPC_->Text1(10);
        ASSERT_EQ(caja.Text(), QStringLiteral("100"));
        const int pitidos = svc.beeps();
        // A number too long is told so; one written with an exponent has an invalid character.
        const QString texto = QString::fromUtf8(c.texto);
        if (c.mensaje)
            svc.expectMessage(
                platform::vbOK,
                texto.contains(u'e')
                    ? QStringLiteral("Caracter Inválido en el número '") + texto + u'\''
                    : QStringLiteral("El número ingresado es demasiado largo: un monto tiene a lo "
                                     "más 15 dígitos."));
        d.focus(caja);
        caja.setText(QString::fromUtf8(c.texto));
        d.focus(f.FrameCredIDPC_->Text1(11));
        f.SSTab1->setTab(5);
        EXPECT_EQ(detalle("RemAnoAnt11"), c.guardado);
        if (c.guardado == 100) {
            EXPECT_EQ(caja.Text(), QStringLiteral("100"));
            EXPECT_EQ(svc.beeps(), pitidos + 1);
        }
        f.Unload();
        svc.clearRecord();
    }
}

TEST_F(Form14A, ClosingLeavesTheFocusedBoxThenRunsTheClosingSequence) {
    guardar(1199, 3);
    Form22_Rec14A_2021 f;
    f.Show();
    testsupport::FormDriver d(f);
    mostrarCaja(f, 28);
    d.type(f.linea(28), QStringLiteral("1000"));
    f.Unload();
    // What was typed is stored; the totals, line 52 and the grid's IDPC are the pass's.
    EXPECT_EQ(almacenado(1657), 1000);
    EXPECT_EQ(almacenado(1690), std::nullopt);
    EXPECT_EQ(almacenado(1199), 3);
    EXPECT_EQ(almacenado(1109), std::nullopt);
    EXPECT_EQ(almacenado(1113), std::nullopt);
    EXPECT_EQ(detalle("IDPC10Porc"), 0);
    pages::recalcular(true, false);
    EXPECT_EQ(almacenado(1690), 1000);
    EXPECT_EQ(almacenado(1199), 1000);
    EXPECT_EQ(almacenado(1109), 1000);
    EXPECT_EQ(almacenado(1113), 270);
    EXPECT_EQ(detalle("IDPC10Porc"), 270);
}

TEST_F(Form14A, OpeningAndClosingKeepsStoredCreditsAndAmounts) {
    for (const auto& c : kCodigosRec14A)
        if (c.digitada) guardar(c.codigo, 11);
    ponerDetalle("RemAnoAnt11", 100);
    ponerDetalle("CIDPCCredGen1", 150);
    guardar(1690, 0);
    Form22_Rec14A_2021 f;
    f.Show();
    EXPECT_EQ(detalle("RemAnoAnt11"), 100);
    f.Unload();
    EXPECT_EQ(detalle("RemAnoAnt11"), 100);
    EXPECT_EQ(detalle("CIDPCCredGen1"), 150);
    for (const auto& c : kCodigosRec14A)
        if (c.digitada) {
            EXPECT_EQ(almacenado(c.codigo), 11) << c.indice;
        }
}

TEST_F(Form14A, RegisteredByName) {
    pages::registrarSecciones();
    EXPECT_TRUE(pages::hojaRegistrada(QStringLiteral("Form22_Rec14A_2021")));
}

// Every caption of box 12's adjustments shows whole in the room its label has: a long one (row 1728)
// wraps onto as many lines as it needs, none cut at the label's foot. The art. 14 G form shares the
// rows.
TEST_F(Form14A, EveryAdjustmentCaptionShowsWhole) {
    const auto probar = [](boxes::FormularioRecuadro& f, platform::forms::TabbedDialog& resultado) {
        f.Show();
        int vistas = 0;
        for (platform::forms::Label* l : resultado.page(1)->findChildren<platform::forms::Label*>()) {
            if (!l->wordWrap() || l->text().isEmpty()) continue;
            ++vistas;
            EXPECT_LE(l->heightForWidth(l->width()), l->height()) << l->text().toStdString();
        }
        EXPECT_GT(vistas, 35);
        f.Unload();
    };
    {
        SCOPED_TRACE("14 A");
        Form22_Rec14A_2021 f;
        probar(f, *f.SSTabResultado);
    }
    {
        SCOPED_TRACE("14 G");
        boxes::Form22_L51_2021 f;
        probar(f, *f.SSTabResultado);
    }
}

TEST_F(Form14A, Pictures) {
    for (const auto& c : kCodigosRec14A)
        if (c.codigo) guardar(c.codigo, 1234567);
    ponerDetalle("CIDPCCredGen1", 150);
    Form22_Rec14A_2021 f;
    f.Show();
    foto(f, "Form22_Rec14A_2021.png");
    f.SSTab1->setTab(1);
    foto(f, "Form22_Rec14A_2021_tab1.png");
    f.SSTabResultado->setTab(1);
    foto(f, "Form22_Rec14A_2021_tab1_ajustes.png");
    f.SSTab1->setTab(2);
    foto(f, "Form22_Rec14A_2021_tab2.png");
    f.SSTab1->setTab(3);
    foto(f, "Form22_Rec14A_2021_tab3.png");
    f.SSTab1->setTab(4);
    foto(f, "Form22_Rec14A_2021_tab4.png");
    f.SSTab1->setTab(5);
    foto(f, "Form22_Rec14A_2021_tab5.png");
    f.Unload();
}

}  // namespace
