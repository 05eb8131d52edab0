// The fee-income line: the EDA11 sums readjusted by month, the expense rebate, the taxable income,
// the deductions stored as their boxes are left, and what Aceptar stores.
#include "worksheets/professional_fees/Dbx017.h"
#include "worksheets/professional_fees/Dbx019.h"
#include "worksheets/professional_fees/Dbx021.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <functional>

#include "HonorariosFixture.h"
#include "shell/Avisos.h"

namespace dbx017_test {

using namespace professional_fees_test;
using namespace worksheets;

double monto(const platform::forms::Label* l) { return ValorMonto(l->Caption()); }

// All cases share one database and one set of globals, so each starts by undoing what an earlier
// one may have left. The gross income is the sum of the fees with and without withholding, the
// foreign fees and code 856; the rebate and code 850 are then taken off it, and the variant 2
// income is added last.
TEST_F(HonorariosTest, ComputationOfTheLine) {
    struct Case {
        const char* name;
        // The lambdas capture nothing, so the fixture is passed in to reach the non-static fila;
        // guardar is static and can be called directly.
        std::function<void(HonorariosTest&)> preparar;
        double rActC, rActS, totIng, rebaja, rAfe, rete, renta2, retencion2, totRAfecta;
    };
    // 'H' rows of 1,000 a month: six months at 1.1 (1,100) and six at 1.0 → 12,600; tax 100 → 1,260.
    const Case cases[] = {
        {"no rows", [](HonorariosTest&) {}, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {"historic certificate readjusted by month",
         [](HonorariosTest& t) { t.fila("1", "001", "H", 1000, 100); }, 12600, 0, 12600, 3780, 8820, 1260, 0, 0,
         8820},
        {"updated certificate", [](HonorariosTest& t) { t.fila("1", "001", "A", 1000, 100); }, 12000, 0, 12000,
         3600, 8400, 1200, 0, 0, 8400},
        {"receipts of both variants: only variant 1 counts, without tax",
         [](HonorariosTest& t) {
             // Item 000 is expected in RActS, while item 001 goes to RActC. The tax of 50 a month
             // would come to 600, but Rete stays 0, and the 12,000 of variant 2 appears in none of
             // the expected figures.
             t.fila("1", "000", "A", 1000, 50);
             t.fila("2", "000", "A", 1000, 50);
         },
         0, 12000, 12000, 3600, 8400, 0, 0, 0, 8400},
        {"above the cap: the cap",
         [](HonorariosTest& t) {
             // 30 % of 12,000 is 3,600, which exceeds this cap, so the rebate stops at 3,000 and
             // 9,000 remains taxable.
             gTopeQuinceUta = 3000;
             t.fila("1", "001", "A", 1000, 0);
         },
         12000, 0, 12000, 3000, 9000, 0, 0, 0, 9000},
        {"30 % equal to the cap", [](HonorariosTest& t) {
             // The boundary: 30 % of 12,000 is exactly the cap, and both readings give 3,600.
             gTopeQuinceUta = 3600;
             t.fila("1", "001", "A", 1000, 0);
         },
         12000, 0, 12000, 3600, 8400, 0, 0, 0, 8400},
        {"actual expenses of 3 however large the fees",
         [](HonorariosTest& t) {
             // A stored total of actual expenses replaces the presumed rebate even when it is far
             // smaller: 3 is deducted instead of 3,600,000.
             guardar("TINeto06", "3");
             t.fila("1", "001", "A", 1000000, 0);
         },
         12000000, 0, 12000000, 3, 11999997, 0, 0, 0, 11999997},
        {"depreciation only",
         [](HonorariosTest& t) {
             // The depreciation is stored as a negative amount, but the rebate is expected as a
             // positive 500, so the taxable income goes down to 11,500 and not up.
             guardar("Rebaja06", "-500");
             t.fila("1", "001", "A", 1000, 0);
         },
         12000, 0, 12000, 500, 11500, 0, 0, 0, 11500},
        {"deductions above income: the other income alone",
         [](HonorariosTest& t) {
             // 12,000 - 3,600 - 50,000 is negative, so the taxable fees stop at 0. The excess is
             // not carried over to the variant 2 income, which stays whole at 500 × 12 = 6,000
             // with tax of 20 × 12 = 240.
             ASSERT_TRUE(GuardarCodigo(850, 1, 50000));
             t.fila("1", "001", "A", 1000, 0);
             t.fila("2", "001", "A", 500, 20);
         },
         12000, 0, 12000, 3600, 0, 0, 6000, 240, 6000},
        {"foreign-source fees: in the gross income, out of the rebate's base",
         [](HonorariosTest& t) {
             // The rebate stays at 30 % of 12,000 = 3,600 although the gross income is 14,000,
             // leaving 10,400.
             guardar("HPFE", "2000");
             t.fila("1", "001", "A", 1000, 0);
         },
         12000, 0, 14000, 3600, 10400, 0, 0, 0, 10400},
        {"foreign tax increment: in the gross income and the rebate's base",
         [](HonorariosTest& t) {
             // Unlike the foreign fees, this 1,000 raises the rebate too: 30 % of 13,000 is 3,900,
             // leaving 9,100.
             ASSERT_TRUE(GuardarCodigo(856, 1, 1000));
             t.fila("1", "001", "A", 1000, 0);
         },
         12000, 0, 13000, 3900, 9100, 0, 0, 0, 9100},
        {"HPFE with 30 % of the base just under the cap: the rebate stays under it",
         [](HonorariosTest& t) {
             // The cap is one above the correct rebate of 3,600. If the foreign fees entered the
             // base, 30 % of 112,000 would pass the cap and show 3,601, so the difference of one
             // tells the two computations apart.
             gTopeQuinceUta = 3601;
             guardar("HPFE", "100000");
             t.fila("1", "001", "A", 1000, 0);
         },
         12000, 0, 112000, 3600, 108400, 0, 0, 0, 108400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::execSql(db(), QStringLiteral("DELETE FROM EDA11"));
        for (const char* k : {"TINeto06", "Rebaja06", "HPFE"}) guardar(k, "0");
        for (double k : {850, 856}) ASSERT_TRUE(GuardarCodigo(k, 1, 0));
        gTopeQuinceUta = 9000000;
        // The case runs after the resets and before the window is built, so its own rows, details
        // or lower cap are what the window reads on opening.
        c.preparar(*this);
        Dbx017 h;
        h.Show();
        EXPECT_EQ(monto(h.RActC), c.rActC);
        EXPECT_EQ(monto(h.RActS), c.rActS);
        EXPECT_EQ(monto(h.TotIng), c.totIng);
        EXPECT_EQ(monto(h.Rebaja2), c.rebaja);
        EXPECT_EQ(monto(h.RAfe), c.rAfe);
        EXPECT_EQ(monto(h.Rete), c.rete);
        // The indices run against the order of the columns: element 1 is the variant 2 income and
        // element 0 its withholding.
        EXPECT_EQ(monto(h.RAfecta[1]), c.renta2);
        EXPECT_EQ(monto(h.RAfecta[0]), c.retencion2);
        EXPECT_EQ(monto(h.TotRAfecta), c.totRAfecta);
        EXPECT_EQ(h.TotLin->Caption(), h.TotRAfecta->Caption());
        EXPECT_EQ(monto(h.RetAct), c.rete + c.retencion2);
        EXPECT_EQ(h.Tr06_67->Caption(), h.RetAct->Caption());
        // Every computation stores these three at once, whatever closes the window.
        EXPECT_EQ(detalle("ConBru06"), c.rActC);
        EXPECT_EQ(detalle("SinBru06"), c.rActS);
        h.Unload();
    }
}

// Follows one window through its kinds of rebate. Text1[2] is enabled only while actual expenses
// or depreciation replace the presumed 30 %.
TEST_F(HonorariosTest, RebateKindAndFinesSocialesBox) {
    Dbx017 presunta;
    presunta.Show();
    EXPECT_EQ(presunta.TipoReb->Caption(), QStringLiteral("30% Ing.Bruto Tope $ 9.000.000"));
    EXPECT_FALSE(presunta.Text1[2]->isEnabled());
    presunta.Unload();

    // The stored total is read when a window opens, so it is written before the second one is
    // built; opening that window also sets the two globals checked below.
    guardar("TINeto06", "700");
    Dbx017 efectiva;
    efectiva.Show();
    EXPECT_EQ(efectiva.TipoReb->Caption(), QStringLiteral("Gastos Efec. y Depreciación"));
    EXPECT_TRUE(efectiva.Text1[2]->isEnabled());
    EXPECT_EQ(gHayGastosEfectivos, 1);
    EXPECT_EQ(gTotalGastosEfectivos, 700);

    // The expenses worksheet leaves depreciation only: the notice, then the depreciation as rebate.
    gTotalGastosEfectivos = 0;
    // The globals are set by hand to the state an expenses worksheet would leave with no expenses
    // and a depreciation of 400. gHayGastosEfectivos is still 1 from the opening, and
    // rebajaTrasGastos works from these values without reopening the window.
    gDepreciacionGastos = 400;
    svc.expectMessage(platform::vbOK, QStringLiteral("pero si Depreciación"));
    const int beeps = svc.beeps();
    efectiva.rebajaTrasGastos();
    EXPECT_EQ(svc.beeps(), beeps + 1);
    ASSERT_FALSE(svc.messages().empty());
    EXPECT_EQ(svc.messages().back().text, QStringLiteral("No hay Gastos Efectivos, pero si Depreciación."));
    EXPECT_EQ(monto(efectiva.Rebaja2), 400);

    // Back to none: the presumed rebate and the box locked again.
    gDepreciacionGastos = 0;
    // Both the flag and the depreciation are cleared before the call, which is the state in which
    // the presumed rebate is expected again.
    gHayGastosEfectivos = 0;
    efectiva.rebajaTrasGastos();
    EXPECT_TRUE(efectiva.TipoReb->Caption().startsWith(QStringLiteral("30% Ing.Bruto Tope $ ")));
    EXPECT_FALSE(efectiva.Text1[2]->isEnabled());
    efectiva.Unload();
}

// Text1[1] is the box behind code 850. Entering 500 brings the taxable income from 8,400 to 7,900,
// and entering 0 must clear the stored code as well as the box, or the deduction would survive.
TEST_F(HonorariosTest, DeductionBoxesStoreWhenLeft) {
    fila("1", "001", "A", 1000, 0);
    Dbx017 h;
    h.Show();
    testsupport::FormDriver d(h);
    d.enter(*h.Text1[1], QStringLiteral("500"));
    EXPECT_EQ(codigo(850), 500);
    EXPECT_EQ(monto(h.RAfe), 12000 - 3600 - 500);
    d.enter(*h.Text1[1], QStringLiteral("0"));
    EXPECT_EQ(codigo(850), 0);
    EXPECT_TRUE(h.Text1[1]->Text().isEmpty()) << "a zero shows the box empty";
    EXPECT_EQ(monto(h.RAfe), 8400);

    // Letters are refused in the foreign-fees box; emptied it shows 0.
    d.type(*h.TxtHPFE, QStringLiteral("ab12"));
    EXPECT_EQ(h.TxtHPFE->Text(), QStringLiteral("12"));
    d.focus(*h.TxtHPFE);
    // The text is emptied directly, so the 0 expected next comes from leaving the box and not from
    // a typed key.
    h.TxtHPFE->setText(QString());
    d.pressTab();
    EXPECT_EQ(h.TxtHPFE->Text(), QStringLiteral("0"));
    h.Unload();
    EXPECT_EQ(detalle("HPFE"), 0);
}

// A deduction or the foreign fees left: stored and shown as stored, then the line computed once.
TEST_F(HonorariosTest, ABoxLeftIsStoredThenTheLineComputedOnce) {
    fila("1", "001", "A", 1000, 0);
    // Calc is virtual, so this override counts each computation the window starts itself and still
    // lets the real one run.
    struct Contada : Dbx017 {
        int calcs = 0;
        void Calc() override {
            ++calcs;
            Dbx017::Calc();
        }
    };
    Contada h;
    h.Show();
    testsupport::FormDriver d(h);
    struct Case {
        const char* name;
        platform::forms::TextBox* caja;
        const char* tecleado;
        const char* queda;
        double afecta;
    };
    // The cases run in order on the same window: the second clears the 500 entered by the first,
    // and the third expects the line back at 8,400.
    const Case cases[] = {
        {"a deduction", h.Text1[1], "500", "500", 12000 - 3600 - 500},
        {"the deduction cleared", h.Text1[1], "0", "", 8400},
        {"the foreign fees emptied", h.TxtHPFE, "", "0", 8400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        d.focus(*c.caja);
        // The count restarts after the focus has moved, so computations from opening the window or
        // entering the box are excluded. The single one expected covers both the change of text
        // and the Tab that follows.
        h.calcs = 0;
        c.caja->setText(QString::fromLatin1(c.tecleado));
        d.pressTab();
        EXPECT_EQ(h.calcs, 1);
        EXPECT_EQ(c.caja->Text(), QString::fromLatin1(c.queda));
        EXPECT_EQ(monto(h.RAfe), c.afecta);
    }
    EXPECT_EQ(codigo(850), 0);
    h.Unload();
}

// The line's figures follow each key of its typed boxes; what a box stores is stored when it is left.
TEST_F(HonorariosTest, TheLineFollowsEachKeyAndStoresOnLeaving) {
    fila("1", "001", "A", 1000, 0);
    struct Case {
        const char* name;
        // A pointer to member names the box before any window exists, since each case builds its
        // own. It cannot point to an element of Text1, so that case leaves it null and gives an
        // index.
        platform::forms::TextBox* Dbx017::* caja;
        int indice;  // of Text1; -1 for TxtHPFE
        std::vector<double> totIng, afecta;  // after each key of "25"
        std::function<double()> guardado;    // what the box stores
        double guardadoAlSalir;
    };
    // After "2" and then "25" the foreign fees raise both figures, from 12,000 to 12,002 and
    // 12,025 and from 8,400 to 8,402 and 8,425. The deduction leaves the gross income alone and
    // lowers the taxable one to 8,398 and 8,375.
    const Case cases[] = {
        {"the foreign fees", &Dbx017::TxtHPFE, -1, {12002, 12025}, {8402, 8425}, [] { return detalle("HPFE"); }, 25},
        {"a deduction", nullptr, 1, {12000, 12000}, {8398, 8375}, [] { return codigo(850); }, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        guardar("HPFE", "0");
        ASSERT_TRUE(GuardarCodigo(850, 1, 0));
        Dbx017 h;
        h.Show();
        testsupport::FormDriver d(h);
        platform::forms::TextBox* caja = c.caja ? h.*(c.caja) : h.Text1[size_t(c.indice)];
        d.focus(*caja);
        // With the whole text selected, the first key replaces what the box shows instead of being
        // added to it.
        caja->selectAll();
        int k = 0;
        for (const QChar tecla : QStringLiteral("25")) {
            d.typeText(QString(tecla));
            EXPECT_EQ(monto(h.TotIng), c.totIng[size_t(k)]) << "key " << k;
            EXPECT_EQ(monto(h.RAfe), c.afecta[size_t(k)]) << "key " << k;
            EXPECT_EQ(h.TotLin->Caption(), h.TotRAfecta->Caption());
            EXPECT_EQ(c.guardado(), 0) << "nothing stored while typed";
            ++k;
        }
        d.pressTab();
        EXPECT_EQ(c.guardado(), c.guardadoAlSalir);
        EXPECT_EQ(monto(h.RAfe), c.afecta.back());
        h.Unload();
    }
}

TEST_F(HonorariosTest, AceptarStoresTheLine) {
    struct Case {
        const char* rut;
        double codigo110;
    };
    // The two RUTs sit on either side of a limit: with 49999999, code 110 is expected to take the
    // 7,777 held in code 618, and with 50000000 it is expected to be 0.
    const Case cases[] = {{"49999999", 7777}, {"50000000", 0}};
    fila("1", "001", "A", 1000, 100);
    fila("2", "001", "A", 500, 20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rut);
        gRutCarpeta = QString::fromLatin1(c.rut);
        // Both codes are written again on each pass, because the first pass saves into the same
        // store and would otherwise leave its 250 in code 896.
        ASSERT_TRUE(GuardarCodigo(618, 1, 7777));
        ASSERT_TRUE(GuardarCodigo(896, 1, 0));
        Dbx017 h;
        h.Show();
        testsupport::FormDriver d(h);
        d.type(*h.C_896, QStringLiteral("250"));
        clic(h.boton(QStringLiteral("OK")));
        EXPECT_FALSE(h.isVisible());
        EXPECT_EQ(codigo(110), c.codigo110);
        // The withholdings of both variants are added: 100 × 12 = 1,200 and 20 × 12 = 240.
        EXPECT_EQ(codigo(198), 1200 + 240);
        EXPECT_EQ(codigo(896), 250) << "typed, stored as shown";
        EXPECT_EQ(detalle("ConBru06"), 12000);
        EXPECT_EQ(detalle("ConRetP06"), 1200);
        EXPECT_EQ(detalle("RenAfe06"), 6000);
        EXPECT_EQ(detalle("ConRetO06"), 240);
        EXPECT_EQ(detalle("TRenAfe06"), 8400 + 6000);
        EXPECT_EQ(detalle("TRetAct06"), 1440);
        EXPECT_EQ(detalle("Tr06_67"), 1440);
        // Tipo06 is 0 when the presumed rebate was used; the tests with actual expenses expect 1.
        EXPECT_EQ(detalle("Tipo06"), 0);
    }
}

// The stored expenses of 100 are below 30 % of 12,000 = 3,600. The message only informs: the save
// completes and the window closes.
TEST_F(HonorariosTest, ActualExpensesBelowThePresumedAreReportedOnSave) {
    guardar("TINeto06", "100");
    fila("1", "001", "A", 1000, 0);
    Dbx017 h;
    h.Show();
    svc.expectMessage(platform::vbOK, QStringLiteral("MENOR que 30%"));
    clic(h.boton(QStringLiteral("OK")));
    ASSERT_FALSE(svc.messages().empty());
    EXPECT_EQ(svc.messages().back().text, QStringLiteral("Gasto+Deprec. MENOR que 30% Ing. Bruto."));
    EXPECT_EQ(detalle("Tipo06"), 1);
    EXPECT_FALSE(h.isVisible()) << "the save goes on";
}

TEST_F(HonorariosTest, PartnershipAboveCode896IsReported) {
    ASSERT_TRUE(GuardarCodigo(896, 1, 100));
    Dbx017 h;
    h.Show();
    // The participation is put straight into the box and the check is called by hand, so only
    // valC49 is exercised. 500 is more than the 100 in code 896, which the check reports without
    // changing that code.
    h.RenAfecta->setText(QStringLiteral("500"));
    svc.expectMessage(platform::vbOK, QStringLiteral("El cód. 896"));
    h.valC49();
    ASSERT_FALSE(svc.messages().empty());
    EXPECT_TRUE(svc.messages().back().text.startsWith(QStringLiteral("El cód. 896 tiene que ser igual o mayor")));
    EXPECT_EQ(h.C_896->Text(), QStringLiteral("100"));
    h.Unload();
}

TEST_F(HonorariosTest, WindowPicture) {
    fila("1", "001", "H", 1000, 100);
    Dbx017 h;
    h.Show();
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx017"))));
    h.Unload();
}

}  // namespace dbx017_test

namespace dbx017_test {

// The expenses worksheet opened from its button: what it accepts becomes the line's rebate.
TEST_F(HonorariosTest, ExpensesWorksheetSetsTheRebate) {
    fila("1", "001", "A", 1000, 0);
    Dbx017 h;
    h.Show();
    ASSERT_EQ(monto(h.Rebaja2), 3600);
    svc.expectModal<Dbx019>([](Dbx019& g) {
        testsupport::FormDriver d(g);
        d.enter(*g.Hist[11], QStringLiteral("900"));
        clic(g.boton(QStringLiteral("Ok")));
    });
    clic(h.GastEfect);
    EXPECT_EQ(h.TipoReb->Caption(), QStringLiteral("Gastos Efec. y Depreciación"));
    EXPECT_EQ(monto(h.Rebaja2), 900);
    EXPECT_EQ(monto(h.RAfe), 12000 - 900);
    EXPECT_TRUE(h.Text1[2]->isEnabled());
    EXPECT_EQ(detalle("TIneto06"), 900);
    svc.expectMessage(platform::vbOK, QStringLiteral("MENOR que 30%"));
    clic(h.boton(QStringLiteral("OK")));
    EXPECT_EQ(detalle("Tipo06"), 1);
    EXPECT_EQ(detalle("TRenAfe06"), 11100);
}

}  // namespace dbx017_test

namespace dbx017_test {

// The partnerships opened from the participation box: accepted, the participation and code 896
// follow; cancelled, nothing stored changes but the check and the reload still run.
TEST_F(HonorariosTest, PartnershipsWorksheetFromTheParticipationBox) {
    ASSERT_TRUE(GuardarCodigo(896, 1, 0));
    Dbx017 h;
    h.Show();
    testsupport::FormDriver d(h);
    svc.expectModal<Dbx021>([](Dbx021& g) { clic(g.boton(QStringLiteral("Cancel"))); });
    d.doubleClick(*h.RenAfecta);
    EXPECT_EQ(codigo(896), 0);
    EXPECT_EQ(ValorMonto(h.RenAfecta->Text()), 0);

    // The row is consistent in itself: 25 % of 4,000 is the final 1,000 and 25 % of 10,000 is the
    // credit of 2,500. The first goes to the participation box and the second to code 896, which
    // is large enough not to trigger the check between them.
    testsupport::execSql(db(), QStringLiteral("INSERT INTO EDA06 (IDU, NUMITEM, NOMBRELA, RUT, MonParti, PorParti, "
                                              "MonFinal, MONCREDI, PORCREDI) VALUES ('06', '001', 'Soc', "
                                              "'111111111', 4000, 25, 1000, 10000, 2500)"));
    svc.expectModal<Dbx021>([](Dbx021& g) { clic(g.boton(QStringLiteral("Ok"))); });
    d.doubleClick(*h.RenAfecta);
    EXPECT_EQ(codigo(896), 2500);
    EXPECT_EQ(ValorMonto(h.RenAfecta->Text()), 1000);
    EXPECT_EQ(h.RenAfecta->Text(), QStringLiteral("1.000"));
    // There are no EDA11 rows in this test, so the whole taxable income is the participation.
    EXPECT_EQ(monto(h.RAfe), 1000) << "the participation enters the taxable income";
    h.Unload();
    // Opened again, the stored participation shows as every amount does, grouped.
    Dbx017 otra;
    otra.Show();
    EXPECT_EQ(otra.RenAfecta->Text(), QStringLiteral("1.000"));
    EXPECT_EQ(monto(otra.RAfe), 1000);
    otra.Unload();
}

}  // namespace dbx017_test

namespace dbx017_test {

// The independent worker's APV summary opens after its one-time notice, unless this taxpayer
// silenced it; the notice's check box silences it for the next time.
TEST_F(HonorariosTest, NoticeBeforeTheApvSummary) {
    const QString config = f22.env.root() + QStringLiteral("/CONFIG/CONFIG.INI");
    ASSERT_TRUE(QDir().mkpath(f22.env.root() + QStringLiteral("/CONFIG")));
    struct Case {
        const char* name;
        const char* ini;  // the file's text; nullptr: no file
        bool aviso;
    } cases[] = {
        {"no entry", nullptr, true},
        {"another taxpayer silenced", "[INFOL687654321]\r\nINFO=NO\r\n", true},
        {"this taxpayer silenced", "[INFOL612345678]\r\nINFO=NO\r\n", false},
    };
    Dbx017 h;
    h.Show();
    testsupport::FormDriver d(h);
    svc.answerAllMessages(platform::vbOK);  // the summary itself belongs to another family
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(config);
        if (c.ini) {
            ASSERT_TRUE(testsupport::writeFile(config, c.ini));
        }
        // The record is cleared on each pass so that the number of windows counted belongs to this
        // case alone.
        svc.clearRecord();
        if (c.aviso) svc.expectModal<Msg2>([](Msg2& m) { m.YES_Click(); });
        d.doubleClick(*h.txtAPV);
        EXPECT_EQ(svc.modalForms().size(), c.aviso ? 1u : 0u);
        // The variant is set whether or not the notice appeared, so silencing it skips the notice
        // and not the step after it.
        EXPECT_EQ(gVarianteHoja, QStringLiteral("110"));
    }
    svc.clearRecord();
    svc.expectModal<Msg2>([](Msg2& m) {
        m.chkMsg->setValue(1);
        m.YES_Click();
    });
    // The last case left an entry that silences this taxpayer; without removing the file the
    // notice would not open and its check box could not be ticked.
    QFile::remove(config);
    d.doubleClick(*h.txtAPV);
    // Forgets the notice just shown, so the empty list below speaks only for the second
    // double-click.
    svc.clearRecord();
    d.doubleClick(*h.txtAPV);
    EXPECT_TRUE(svc.modalForms().empty()) << "silenced by its check box";
    h.Unload();
}

}  // namespace dbx017_test
