// The art. 14 G dialog: opening state, the load and store round trip against the bindings in
// tests/support, boxes 12, 8 and 14, the credit grid at 25 %, tab switching, closing, and its pictures.
#include <gtest/gtest.h>

#include <QScrollBar>
#include <memory>

#include "boxes/Form22_L51_2021.h"
#include "boxes/FrameCredIDPC.h"
#include "boxes/forms/RecuadrosFixture.h"
#include "common/RegistroHojas.h"
#include "engine/RecuadrosRegimen.h"
#include "pages/SeccionesPaginas.h"
#include "platform/forms/Services.h"
#include "support/CodigosRecuadros.h"
#include "support/Printers.h"

namespace {

using boxes::Form22_L51_2021;

class Form14G : public recuadros_test::RecuadrosTest {
protected:
    void SetUp() override {
        RecuadrosTest::SetUp();
        gTipoRegimen = 7;
    }
    static QString monto(double v) { return textoMonto(v); }
    static double detalle(const char* k) { return ValorMonto(TraerDetalle(QString::fromUtf8(k), 8)); }
};

TEST_F(Form14G, OpensOnTheFinancialResultWithTheUnusedTabsOff) {
    Form22_L51_2021 f;
    f.Show();
    testsupport::FormDriver d(f);
    EXPECT_EQ(f.Caption(),
              QStringLiteral("IDPC contribuyentes  o entidades sin vínculo directo o indirecto con "
                             "propietarios afectos a IGC o IA, según art. 14 G) LIR"));
    EXPECT_EQ(f.SSTab1->Tab(), 1);
    EXPECT_EQ(f.SSTab1->TabCaption(1), QStringLiteral("Recuadro 12: Base Imponible"));
    EXPECT_EQ(f.SSTabResultado->Tab(), 0);
    EXPECT_EQ(f.SSTabResultado->TabCaption(0), QStringLiteral("RESULTADO FINANCIERO"));
    for (int t = 0; t < 8; ++t) EXPECT_EQ(f.SSTab1->TabEnabled(t), t >= 1 && t <= 4) << t;
    EXPECT_FALSE(f.VScroll1->isVisible());
    f.Unload();
}

TEST_F(Form14G, EveryBoxShowsItsCodeAndStoresWhatIsTypedInIt) {
    for (const auto& c : testsupport::kCodigosL51)
        if (c.indice != 98) guardar(c.codigo, c.codigo * 10 + 7);
    ASSERT_TRUE(GuardarDetalle(QStringLiteral("CIDPCCredUtl15"), 8, QStringLiteral("4321"), 1));
    Form22_L51_2021 f;
    f.Show();
    testsupport::FormDriver d(f);
    for (const auto& c : testsupport::kCodigosL51) {
        SCOPED_TRACE(c.indice);
        EXPECT_EQ(f.linea(c.indice).Text(),
                  c.indice == 98 ? QStringLiteral("4.321") : monto(c.codigo * 10 + 7));
        EXPECT_EQ(f.linea(c.indice).Locked(), !c.digitada);
    }
    // Typed boxes, tab by tab: leaving each stores it under its code. Tab lands on computed boxes that
    // may show a negative on the way, whose leave is refused with a message.
    svc.answerAllMessages(platform::vbOK);
    const struct {
        int tab, interior;
        int desde, hasta;
    } tramos[] = {{1, 0, 28, 45}, {1, 1, 47, 81}, {3, -1, 82, 128}, {4, -1, 129, 150}};
    for (const auto& t : tramos) {
        f.SSTab1->setTab(t.tab);
        if (t.interior >= 0) f.SSTabResultado->setTab(t.interior);
        for (const auto& c : testsupport::kCodigosL51) {
            if (!c.digitada || c.indice < t.desde || c.indice > t.hasta) continue;
            SCOPED_TRACE(c.indice);
            d.enter(f.linea(c.indice), QString::number(c.codigo + 1));
            EXPECT_EQ(almacenado(c.codigo), c.codigo + 1);
        }
    }
    f.Unload();
}

TEST_F(Form14G, EnterReformatsMovesOnComputesAndStores) {
    Form22_L51_2021 f;
    f.Show();
    testsupport::FormDriver d(f);
    d.type(f.linea(28), QStringLiteral("1234567"));
    d.pressEnter();
    EXPECT_EQ(f.linea(28).Text(), QStringLiteral("1.234.567"));
    EXPECT_NE(d.focused(), &f.linea(28));
    EXPECT_EQ(almacenado(1657), 1234567);
    EXPECT_EQ(f.linea(46).Text(), QStringLiteral("1.234.567"));
    EXPECT_FALSE(almacenado(1672));  // the pass's
    f.Unload();
}

TEST_F(Form14G, LeavingSpecialBoxes) {
    guardar(1672, 5);
    ASSERT_TRUE(GuardarDetalle(QStringLiteral("CIDPCCredUtl15"), 8, QStringLiteral("70"), 1));
    Form22_L51_2021 f;
    f.Show();
    testsupport::FormDriver d(f);
    // 163 computes and stores nothing of its own; it repeats the financial result box 46 shows.
    f.SSTabResultado->setTab(1);
    d.focus(f.linea(163));
    guardar(1672, 5);
    d.pressTab();
    EXPECT_EQ(f.linea(163).Text(), f.linea(46).Text());
    EXPECT_EQ(f.linea(163).Text(), QStringLiteral("0"));
    EXPECT_EQ(almacenado(1672), 5);
    // 98 shows the used part of credit 15; the pass stores it as 841.
    f.SSTab1->setTab(3);
    d.focus(f.linea(98));
    d.pressTab();
    EXPECT_EQ(f.linea(98).Text(), QStringLiteral("70"));
    EXPECT_FALSE(almacenado(841));
    // A locked box showing a negative is refused.
    f.SSTab1->setTab(1);
    f.SSTabResultado->setTab(0);
    d.focus(f.linea(46));
    guardar(1672, 9);
    f.linea(46).setText(QStringLiteral("(5.000)"));
    svc.expectMessage(platform::vbOK, QStringLiteral("El valor Ingresado deber ser mayor o igual a cero"));
    d.pressTab();
    EXPECT_EQ(f.linea(46).Text(), QStringLiteral("0"));
    EXPECT_EQ(almacenado(1672), 9);
    f.Unload();
}

TEST_F(Form14G, Box12And14Computations) {
    struct Case {
        const char* nombre;
        std::vector<std::pair<int, const char*>> tecleo;  // box, text
        std::vector<std::pair<int, double>> esperado;     // code, shown
    };
    const Case cases[] = {
        {"a loss",
         {{28, "500"}, {32, "700"}},
         {{1672, -200}, {1728, -200}, {1690, -200}, {1143, 200}, {1694, 0}, {1695, 200}}},
        {"the loss absorbed", {{28, "500"}, {32, "700"}, {79, "150"}, {80, "30"}}, {{1143, 20}}},
        {"financial depreciation cancels", {{35, "50"}}, {{1675, 50}, {1672, -50}, {1728, 0}}},
        {"debts owed on the change of regime", {{60, "10"}}, {{1728, -10}}},
        {"equity", {{28, "100"}, {129, "500"}}, {{1690, 100}, {645, 600}, {646, 0}}},
        {"negative equity", {{28, "100"}, {129, "500"}, {130, "900"}}, {{645, 0}, {646, 300}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        ASSERT_GE(gConexionF22.execute(QStringLiteral("delete from Tablacodigo")), 0);
        svc.answerAllMessages(platform::vbOK);  // computed boxes passed by Tab may show a loss
        Form22_L51_2021 f;
        f.Show();
        testsupport::FormDriver d(f);
        for (const auto& [caja, texto] : c.tecleo) {
            if (caja >= 129)
                f.SSTab1->setTab(4);
            else if (caja >= 47)
                f.SSTabResultado->setTab(1);
            d.enter(f.linea(caja), QString::fromUtf8(texto));
        }
        for (const auto& [codigo, valor] : c.esperado) {
            EXPECT_EQ(mostrado(f, codigo), valor) << codigo;
            EXPECT_FALSE(almacenado(codigo)) << codigo;
        }
        f.Unload();
    }
}

TEST_F(Form14G, GridSplitsTheIdpcAt25Percent) {
    Form22_L51_2021 f;
    f.Show();
    testsupport::FormDriver d(f);
    d.enter(f.linea(28), QStringLiteral("800"));  // 1690 = 800
    f.SSTab1->setTab(2);
    boxes::FrameCredIDPC& g = *f.FrameCredIDPC_;
    d.enter(g.Text1(19), QStringLiteral("200"));
    EXPECT_EQ(g.Text1(17).Text(), QStringLiteral("800"));
    EXPECT_EQ(g.Text1(18).Text(), QStringLiteral("600"));
    EXPECT_EQ(g.Text1(37).Text(), QStringLiteral("200"));
    EXPECT_EQ(g.Text1(38).Text(), QStringLiteral("150"));
    EXPECT_EQ(g.Text1(39).Text(), QStringLiteral("50"));
    // Tab 4 saves the grid and shows box 14 as the form computes it (no loss), not the store's 1695.
    guardar(1695, 77);
    f.SSTab1->setTab(4);
    EXPECT_EQ(detalle("BaseImpFuenteExtrajera"), 200);
    EXPECT_FALSE(almacenado(1640));  // line 53 is the pass's
    EXPECT_EQ(f.linea(135).Text(), QStringLiteral("0"));
    // Back on tab 2 the grid is read again from the details.
    ASSERT_TRUE(GuardarDetalle(QStringLiteral("RemAnoAnt11"), 8, QStringLiteral("100"), 1));
    f.SSTab1->setTab(2);
    EXPECT_EQ(g.Text1(10).Text(), QStringLiteral("100"));
    f.Unload();
    // The pass stores line 53 at 25 %: 200 less the credits, credit 11's remainder of 100 typed above.
    EXPECT_FALSE(almacenado(1642));
    CalcRecuadros14G();
    CalcIDPCRegimen();
    EXPECT_EQ(almacenado(1642), 100);
}

// A loss typed in box 12 reaches box 14 as the form computed it, beside the equity it is deducted
// from: the tab shows the figures its own total was worked from, not the last pass's.
TEST_F(Form14G, Box14ShowsTheLossTheFormJustComputed) {
    guardar(1145, 1000);                    // box 129, the initial positive equity
    guardar(1695, 0);                       // the last pass's loss
    svc.answerAllMessages(platform::vbOK);  // computed boxes passed by Tab may show a loss
    Form22_L51_2021 f;
    f.Show();
    testsupport::FormDriver d(f);
    d.enter(f.linea(28), QStringLiteral("500"));
    d.enter(f.linea(32), QStringLiteral("700"));  // a loss of 200
    // The tab chosen on the strip, which takes no focus: no box is left on the way.
    QWidget* const foco = d.focused();
    f.SSTab1->setTab(4);
    ASSERT_EQ(d.focused(), foco);
    EXPECT_EQ(f.linea(129).Text(), QStringLiteral("1.000"));
    EXPECT_EQ(f.linea(135).Text(), QStringLiteral("200"));
    EXPECT_EQ(f.linea(151).Text(), QStringLiteral("800"));  // 645 = 1.000 - 200
    f.Unload();
}

TEST_F(Form14G, OpeningAndClosingKeepsStoredCredits) {
    ASSERT_TRUE(GuardarDetalle(QStringLiteral("RemAnoAnt11"), 8, QStringLiteral("100"), 1));
    ASSERT_TRUE(GuardarDetalle(QStringLiteral("CIDPCCredGen1"), 8, QStringLiteral("150"), 1));
    ASSERT_TRUE(GuardarDetalle(QStringLiteral("CIDPCCredUtl3"), 8, QStringLiteral("55"), 1));  // no data
    guardar(1357, 100);
    guardar(1364, 100);
    Form22_L51_2021 f;
    f.Show();
    testsupport::FormDriver d(f);
    EXPECT_EQ(detalle("RemAnoAnt11"), 100);  // the load's tab selections saved nothing
    f.Unload();
    EXPECT_EQ(detalle("RemAnoAnt11"), 100);
    EXPECT_EQ(detalle("CIDPCCredGen1"), 150);
    // Credit 9 (box 7's codes: 100 + 100 x 0.65), the used parts, box 12 and line 53 are the pass's.
    EXPECT_EQ(detalle("CIDPCCredGen9"), 0);
    EXPECT_EQ(detalle("CIDPCCredUtl3"), 55);
    EXPECT_FALSE(almacenado(1672));
    EXPECT_FALSE(almacenado(1641));
    CalcCredito9IDPC();
    EXPECT_EQ(detalle("CIDPCCredGen9"), 165);
}

TEST_F(Form14G, RegisteredByNameForPage4) {
    pages::registrarSecciones();
    EXPECT_TRUE(pages::hojaRegistrada(QStringLiteral("Form22_L51_2021")));
}

TEST_F(Form14G, PictureOfEachTab) {
    for (const auto& c : testsupport::kCodigosL51) guardar(c.codigo, 1234567);
    Form22_L51_2021 f;
    f.Show();
    foto(f, "Form22_L51_2021_tab1.png");
    f.SSTabResultado->setTab(1);
    foto(f, "Form22_L51_2021_tab1_ajustes.png");
    f.SSTab1->setTab(2);
    foto(f, "Form22_L51_2021_tab2.png");
    f.SSTab1->setTab(3);
    foto(f, "Form22_L51_2021_tab3.png");
    f.SSTab1->setTab(4);
    foto(f, "Form22_L51_2021_tab4.png");
    f.Unload();
}

}  // namespace

namespace {

// The dialog and a regime-7 pass show one base, box 12's: the grid's positive base, line 53 and the
// group-8 details are the same after the dialog closes and after the pass, whatever box 17 of the
// company's Pro Pyme years holds.
TEST_F(Form14G, TheDialogAndARegime7PassShowOneBase) {
    struct Case {
        const char* nombre;
        int caja;  // typed: 28 income 1657, 32 costs 1661
        const char* texto;
        double base, idpc, impuesto;  // BaseImpPos and 1640, IDPC10Porc, 1642
    };
    const Case cases[] = {
        {"a profit", 28, "800", 800, 200, 200},
        {"a loss", 32, "41500000", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        ASSERT_GE(gConexionF22.execute(QStringLiteral("delete from Tablacodigo")), 0);
        guardar(1400, 40000000);
        guardar(1440, 40000000);
        svc.answerAllMessages(platform::vbOK);  // a loss shown in a computed box passed by Tab
        {
            Form22_L51_2021 f;
            f.Show();
            testsupport::FormDriver d(f);
            d.enter(f.linea(c.caja), QString::fromUtf8(c.texto));
            f.SSTab1->setTab(2);
            EXPECT_EQ(f.FrameCredIDPC_->Text1(17).Text(), monto(c.base)) << "the dialog's base";
            EXPECT_EQ(f.FrameCredIDPC_->Text1(37).Text(), monto(c.idpc));
            f.Unload();
        }
        // The dialog stored what was typed; the base is the pass's, the same as the dialog showed.
        EXPECT_FALSE(almacenado(1640));
        const auto mismaBase = [&](const char* momento) {
            SCOPED_TRACE(momento);
            EXPECT_EQ(almacenado(1640), c.base);
            EXPECT_EQ(detalle("BaseImpPos"), c.base);
            EXPECT_EQ(detalle("IDPC10Porc"), c.idpc);
            EXPECT_EQ(almacenado(1642), c.impuesto);
        };
        CalcRecuadros14G();
        CalcIDPCRegimen();
        mismaBase("after the pass");
        EXPECT_EQ(almacenado(1440), 40000000) << "box 17 kept, not computed";
    }
}

}  // namespace

namespace {

// Leaving a box a second time with the amount it already holds changes no stored code: every
// computation of the first leave already read what was typed (box 14 copies typed boxes of box 12
// from the store, so they are stored before it runs).
TEST_F(Form14G, LeavingABoxAgainWithTheSameAmountStoresNothingNew) {
    svc.answerAllMessages(platform::vbOK);  // computed boxes passed by Tab may show a loss
    for (const auto& c : testsupport::kCodigosL51) {
        if (!c.digitada) continue;
        SCOPED_TRACE(c.indice);
        ASSERT_GE(gConexionF22.execute(QStringLiteral("delete from Tablacodigo")), 0);
        // Every code has its row, so a neighbour's leave storing the 0 it shows is no change either.
        for (const auto& k : testsupport::kCodigosL51) guardar(k.codigo, 0);
        guardar(1672, 5);
        Form22_L51_2021 f;
        f.Show();
        testsupport::FormDriver d(f);
        if (c.indice >= 129)
            f.SSTab1->setTab(4);
        else if (c.indice >= 82)
            f.SSTab1->setTab(3);
        else if (c.indice >= 47)
            f.SSTabResultado->setTab(1);
        d.enter(f.linea(c.indice), QStringLiteral("700"));
        const QStringList primera = estado();
        d.focus(f.linea(c.indice));
        d.pressTab();
        EXPECT_EQ(estado(), primera);
        f.Unload();
    }
}

}  // namespace
