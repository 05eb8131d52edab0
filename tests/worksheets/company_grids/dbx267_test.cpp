// The full-accounting IDPC worksheet and its credits worksheet: the IDPC by regime and source, the
// codes of a leave and of the accept step, the RLI changed without visiting the credits, and the
// credits used row after row against what the rows above left.
#include "worksheets/company_grids/Dbx267.h"

#include "EmpresasFixture.h"
#include "engine/FuncionesF22.h"
#include "store/TasaIdpc.h"
#include "support/TeclaATecla.h"
#include "worksheets/company_grids/Dbx268.h"

namespace dbx267_test {

using empresas_test::clic;
using worksheets::Dbx267;
using worksheets::Dbx268;

// Sets the globals and rates that the IDPC worksheet and its credits worksheet both read, then
// drives them through their boxes and checks the stored details and codes. The regime is 1,
// nothing has been determined yet, and the update factor of 1 keeps carried remainders unchanged
// unless a test sets another. The December UTM of 50,000 is what the 500 UTM ceiling of kind 11 is
// worked out from.
class Dbx267Test : public empresas_test::EmpresasTest {
protected:
    void SetUp() override {
        EmpresasTest::SetUp();
        gTipoRegimen = 1;
        gIDPCDeterminado = 0;
        store::factorActualizacion(-1) = 1;
        store::utmMensual(12) = 50000;
        // gValorUta is a global that outlives the test, and one test below raises it to 1e12;
        // without the copy put back in TearDown, later tests would run with that value.
        uta_ = gValorUta;
    }
    void TearDown() override { gValorUta = uta_; }
    double uta_ = 0;
    // Stores the RLI of Chilean and of foreign source, which the window reads when it opens, so
    // call it before building a Dbx267. A failed ASSERT here ends only this helper and the test
    // goes on.
    static void rli(const char* chilena, const char* extranjera) {
        ASSERT_TRUE(GuardarDetalle(QStringLiteral("RLIFCH"), 8, QString::fromLatin1(chilena), 1));
        ASSERT_TRUE(GuardarDetalle(QStringLiteral("RLIFEX"), 8, QString::fromLatin1(extranjera), 1));
    }
};

TEST_F(Dbx267Test, TheIdpcByRegimeAndSourceAndTheCodesOfTheAcceptStep) {
    struct Case {
        const char* name;
        int regimen;
        const char* chilena;
        const char* extranjera;
        QStringList cajas;  // boxes 3, 4, 5, 6, 28
        int codigos[3];     // the result codes written, 0 for none
    };
    // Each source is rounded by itself: 50 × 27 % = 13.5 gives 14 twice, while the total is worked
    // out from 100 and stays 27. In regime 2, 100 × 12.5 % = 12.5 gives 13.
    const Case cases[] = {
        {"regime 1, Chilean source", 1, "100", "0", {"27%", "27", "27", "0", "27"}, {1109, 1111, 1113}},
        {"regime 1, split: the parts need not add up",
         1,
         "50",
         "50",
         {"27%", "27", "14", "14", "27"},
         {1109, 1111, 1113}},
        {"regime 2: 12.5 % under a 10 % label",
         2,
         "100",
         "0",
         {"10%", "13", "13", "0", "13"},
         {9995, 9996, 9997}},
        {"regime 3: no IDPC, no result codes", 3, "100", "0", {"0%", "0", "0", "0", "0"}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gTipoRegimen = 0;
        TipoRegimenTasa();
        gTipoRegimen = c.regimen;
        rli(c.chilena, c.extranjera);
        // The codes start at 5 so that a written zero can be told from a code left alone: regime 3
        // must still show 5, and the middle code of the other regimes must have dropped to 0.
        for (int k : {1109, 1111, 1113, 9995, 9996, 9997}) ASSERT_TRUE(GuardarCodigo(k, 1, 5));
        ASSERT_TRUE(GuardarCodigo(373, 1, 5));
        Dbx267 h;
        h.Show();
        QStringList cajas;
        for (int i : {3, 4, 5, 6, 28}) cajas << h.Text1(i)->Text();
        EXPECT_EQ(cajas, c.cajas);
        clic(h.boton(QStringLiteral("CmdAceptar")));
        EXPECT_FALSE(h.isVisible());
        // The three codes hold box 0, the credits used (none here) and the IDPC left in box 28.
        if (c.codigos[0]) {
            EXPECT_EQ(codigo(c.codigos[0]), ValorMonto(h.Text1(0)->Text()));
            EXPECT_EQ(codigo(c.codigos[1]), 0);
            EXPECT_EQ(codigo(c.codigos[2]), ValorMonto(c.cajas[4]));
        } else {
            EXPECT_EQ(codigo(1109), 5);
            EXPECT_EQ(codigo(9995), 5);
        }
        EXPECT_EQ(codigo(373), 0) << "the credit codes are written in every regime";
    }
}

TEST_F(Dbx267Test, LeavingABoxWritesTheWorkingCodesAndAChangedRliNeedsTheCredits) {
    rli("100", "0");
    // A used credit stored beforehand stands in for a visit to the credits worksheet: it fills box
    // 9, and box 28 opens at 27 - 7 = 20.
    ASSERT_TRUE(GuardarDetalle(QStringLiteral("CIDPCCredUtl2"), 8, QStringLiteral("7"), 1));
    Dbx267 h;
    h.Show();
    EXPECT_EQ(h.Text1(9)->Text(), "7");
    EXPECT_EQ(h.Text1(28)->Text(), "20");
    testsupport::FormDriver d(h);
    d.type(*h.Text1(1), QStringLiteral("200"));
    d.pressEnter();
    // Leaving the box already writes the working codes, before anything is accepted: 200 × 27 % =
    // 54, less the 7 of credits, gives 47 in code 20.
    EXPECT_EQ(codigo(18), 200);
    EXPECT_EQ(codigo(19), 7);
    EXPECT_EQ(codigo(20), 47);
    svc.expectMessage(
        platform::vbOK,
        QStringLiteral("Usted modifico RLI, por lo tanto debe ingresar a Ver Imputacion de Creditos"));
    clic(h.boton(QStringLiteral("CmdAceptar")));
    // The refusal keeps the window open and stores neither the RLI nor the result codes, so the
    // detail still holds the 100 it was opened with.
    EXPECT_TRUE(h.isVisible());
    EXPECT_EQ(detalle("RLIFCH", 8), "100") << "nothing stored";
    EXPECT_EQ(codigo(1109), 0);
    h.Unload();
}

// The round trip between the two windows: the RLI typed here fixes the IDPC at 2000 × 27 % = 540,
// the credits window takes credits up to that figure, and the amount it used returns to box 9.
TEST_F(Dbx267Test, TheCreditsWorksheetGetsTheIdpcAndItsUsedCreditsComeBack) {
    rli("1000", "0");
    Dbx267 h;
    h.Show();
    testsupport::FormDriver d(h);
    d.type(*h.Text1(1), QStringLiteral("2000"));
    d.pressTab();
    bool abierta = false;
    svc.expectModal([&](QWidget& w) {
        auto* c = dynamic_cast<Dbx268*>(&w);
        ASSERT_NE(c, nullptr);
        abierta = true;
        EXPECT_EQ(gIDPCDeterminado, 540);
        EXPECT_EQ(c->Caption(), "Créditos contra el IDPC determinado según Contabilidad Completa");
        testsupport::FormDriver dc(*c);
        // A credit of 600 against an IDPC of 540 splits into 540 used, column 3, and 60 in excess,
        // column 5.
        dc.type(*c->Text1(Dbx268::indice(2, 2)), QStringLiteral("600"));
        dc.pressTab();
        EXPECT_EQ(c->Text1(Dbx268::indice(2, 3))->Text(), "540");
        EXPECT_EQ(c->Text1(Dbx268::indice(2, 5))->Text(), "60");
        EXPECT_TRUE(testsupport::grabToPng(*c, empresas_test::pngPath(QStringLiteral("Dbx268"))));
        clic(c->boton(QStringLiteral("CmdAceptar")));
    });
    clic(h.Command1);
    ASSERT_TRUE(abierta);
    EXPECT_EQ(detalle("RLIFCH", 8), "2000") << "saved before the credits opened";
    EXPECT_EQ(h.Text1(9)->Text(), "540");
    EXPECT_EQ(h.Text1(28)->Text(), "0");
    EXPECT_TRUE(testsupport::grabToPng(h, empresas_test::pngPath(QStringLiteral("Dbx267"))));
    // The same changed RLI was refused in the test before this one; here the visit to the credits
    // lifts the refusal, and codes 373 and 1111 both receive the 540 used.
    clic(h.boton(QStringLiteral("CmdAceptar")));
    EXPECT_FALSE(h.isVisible()) << "the RLI changed, but the credits were visited";
    EXPECT_EQ(codigo(373), 540);
    EXPECT_EQ(codigo(1111), 540);
}

// Opens the credits worksheet directly, handing it the IDPC as properties where the tests above go
// through Dbx267. It inherits the starting globals and the restoring of gValorUta.
class Dbx268Test : public Dbx267Test {
protected:
    static pages::Propiedades idpc(double total, double chilena) {
        return {{QStringLiteral("IDPC"), total}, {QStringLiteral("IDPCFuenteChilena"), chilena}};
    }
    static QString celda(const Dbx268& h, int r, int c) { return h.Text1(Dbx268::indice(r, c))->Text(); }
    // Sets the text and calls Calc itself, so the row is computed without focus, keys or a leave.
    // Tests about typing or messages use a FormDriver instead.
    static void poner(Dbx268& h, int r, int c, const char* texto) {
        h.Text1(Dbx268::indice(r, c))->setText(QString::fromLatin1(texto));
        h.Calc(Dbx268::indice(r, c));
    }
};

// The Chilean IDPC of 1000 is spent from the top: kind 1 takes 600, kind 2 finds 400 and leaves
// 200 over, and kind 15 finds nothing.
TEST_F(Dbx268Test, EachKindUsesWhatTheRowsAboveLeft) {
    gTipoRegimen = 3;  // all twenty rows shown
    ASSERT_TRUE(GuardarDetalle(QStringLiteral("CIDPCCredGen1"), 8, QStringLiteral("600"), 1));
    ASSERT_TRUE(GuardarDetalle(QStringLiteral("CIDPCCredGen2"), 8, QStringLiteral("600"), 1));
    ASSERT_TRUE(GuardarDetalle(QStringLiteral("RemAnoAnt15"), 8, QStringLiteral("300"), 1));
    store::factorActualizacion(-1) = 1.033;
    Dbx268 h(nullptr, idpc(2000, 1000));
    h.Show();
    EXPECT_EQ(h.Caption(), "Créditos contra el IDPC determinado según Contabilidad Completa");
    EXPECT_EQ(QStringList({celda(h, 1, 3), celda(h, 1, 5), celda(h, 2, 3), celda(h, 2, 5)}),
              (QStringList{"600", "0", "400", "200"}));
    // The remainder is readjusted before it is used: 300 × 1.033 = 309.9, rounded to 310, and all
    // of it is carried on in column 4.
    EXPECT_EQ(QStringList({celda(h, 15, 1), celda(h, 15, 3), celda(h, 15, 4)}),
              (QStringList{"310", "0", "310"}));
    // The IPE kinds use the whole IDPC; kind 20 only the Chilean one, already taken.
    poner(h, 18, 2, "700");
    // The 700 fits because kind 18 draws on the whole 2000, of which 1000 are still free after the
    // rows above.
    EXPECT_EQ(celda(h, 18, 3), "700");
    poner(h, 20, 2, "50");
    EXPECT_EQ(celda(h, 20, 3), "0");
    EXPECT_EQ(celda(h, 20, 4), "50");
    clic(h.boton(QStringLiteral("CmdAceptar")));
    EXPECT_EQ(detalle("CIDPCCredUtl2", 8), "400");
    EXPECT_EQ(detalle("CIDPCCredUtl15", 8), "0");
    // The remainder is stored as entered, without the factor, so opening the worksheet again does
    // not readjust it twice.
    EXPECT_EQ(detalle("RemAnoAnt15", 8), "300");
    Dbx268 otra(nullptr, idpc(2000, 1000));
    otra.Show();
    EXPECT_EQ(celda(otra, 18, 2), "0") << "kinds 17 to 20 are not kept";
    otra.Unload();
}

// The row of the box being typed follows each key as its leave computes it, quietly.
TEST_F(Dbx268Test, ARowFollowsEachKey) {
    gTipoRegimen = 3;
    ASSERT_TRUE(GuardarDetalle(QStringLiteral("CIDPCCredGen1"), 8, QStringLiteral("600"), 1));
    store::factorActualizacion(-1) = 1.033;
    struct Case {
        const char* name;
        int r, c;  // the box typed
        const char* teclas;
        std::vector<int> columnas;                 // the row's figures checked
        std::vector<std::vector<const char*>> filas;  // those figures after each key
    };
    // Both cases run in one window and their order matters: the 500 typed in kind 2 uses up the
    // 400 that kind 1 left, which is why kind 15 then finds nothing. Each inner list belongs to
    // one key, so there must be as many lists as keys.
    const Case cases[] = {
        {"a credit of the year against what the rows above left", 2, 2, "500", {3, 5},
         {{"5", "0"}, {"50", "0"}, {"400", "100"}}},
        {"a remainder readjusted, nothing of the IDPC left", 15, 0, "300", {1, 3, 4},
         {{"3", "0", "3"}, {"31", "0", "31"}, {"310", "0", "310"}}},
    };
    Dbx268 h(nullptr, idpc(2000, 1000));
    h.Show();
    testsupport::FormDriver d(h);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        d.focus(*h.Text1(Dbx268::indice(c.r, c.c)));
        testsupport::teclaATecla(d, QString::fromLatin1(c.teclas), [&](int k) {
            for (size_t j = 0; j < c.columnas.size(); ++j)
                EXPECT_EQ(celda(h, c.r, c.columnas[j]), QString::fromLatin1(c.filas[size_t(k)][j])) << c.columnas[j];
        });
        // Leaving the box must not change what the last key already showed.
        d.pressTab();
        for (size_t j = 0; j < c.columnas.size(); ++j)
            EXPECT_EQ(celda(h, c.r, c.columnas[j]), QString::fromLatin1(c.filas.back()[j])) << "left";
    }
    EXPECT_TRUE(svc.messageTexts().isEmpty());
    h.Unload();
}

// The IDPC passed in is 2000, yet kind 1 uses none of it and its 100 goes to column 5. Kind 18
// takes only the 150 of gIDPCDeterminado from its carried 200 and leaves 50.
TEST_F(Dbx268Test, BelowTheLimitOnlyTheCarriedIpeUsesTheDeterminedIdpc) {
    gTipoRegimen = 3;
    gTipoContribuyente = 7;
    // A UTA this large puts the taxpayer under a limit counted in UTA, whatever the other amounts
    // are.
    gValorUta = 1e12;
    gIDPCDeterminado = 150;
    Dbx268 h(nullptr, idpc(2000, 1000));
    h.Show();
    poner(h, 1, 2, "100");
    EXPECT_EQ(celda(h, 1, 3), "0");
    EXPECT_EQ(celda(h, 1, 5), "100");
    poner(h, 18, 0, "200");
    EXPECT_EQ(celda(h, 18, 3), "150");
    EXPECT_EQ(celda(h, 18, 4), "50");
    h.Unload();
}

TEST_F(Dbx268Test, Kind11TakesAtMost500Utm) {
    gTipoRegimen = 3;
    // An IDPC of 1e9 keeps the tax from capping the credit, so only the ceiling of 500 × 50,000 =
    // 25,000,000 is at work. The exact ceiling passes without a message; one peso more is refused
    // and the box goes back to 0.
    Dbx268 h(nullptr, idpc(1e9, 1e9));
    h.Show();
    testsupport::FormDriver d(h);
    d.type(*h.Text1(Dbx268::indice(11, 2)), QStringLiteral("25000000"));
    d.pressTab();
    EXPECT_EQ(celda(h, 11, 3), "25.000.000");
    svc.expectMessage(platform::vbOK, QStringLiteral("El Valor Ingresado supera las 500 UTM 25000000"));
    d.type(*h.Text1(Dbx268::indice(11, 2)), QStringLiteral("25000001"));
    d.pressTab();
    EXPECT_EQ(celda(h, 11, 2), "0");
    h.Unload();
}

// A hidden kind still takes part in the calculation: its credit box shows 0, but the stored 200
// has been counted as used, and the save writes exactly that pair.
TEST_F(Dbx268Test, Regime1HidesKinds3To6YetSavesTheirUsedAmounts) {
    gTipoRegimen = 1;
    ASSERT_TRUE(GuardarDetalle(QStringLiteral("CIDPCCredGen3"), 8, QStringLiteral("200"), 1));
    Dbx268 h(nullptr, idpc(1000, 1000));
    h.Show();
    EXPECT_FALSE(h.Text1(Dbx268::indice(3, 2))->isVisible());
    // The filas list counts from zero, so index 2 is the row of kind 3.
    EXPECT_FALSE(h.filas[2]->isVisible());
    EXPECT_EQ(celda(h, 3, 2), "0");
    EXPECT_EQ(celda(h, 3, 3), "200");
    EXPECT_LT(h.Text1(Dbx268::indice(7, 2))->y(), h.Text1(Dbx268::indice(2, 2))->y() + 40)
        << "kind 7 moved up under kind 2";
    clic(h.boton(QStringLiteral("CmdAceptar")));
    EXPECT_EQ(detalle("CIDPCCredGen3", 8), "0");
    EXPECT_EQ(detalle("CIDPCCredUtl3", 8), "200");
}

}  // namespace dbx267_test
