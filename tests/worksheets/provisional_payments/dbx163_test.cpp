// The withholdings on the fee income of line 6: the stored figures at opening, the recomputation
// from the fee items, the code boxes, the expenses reminder and what Ok stores.
#include <gtest/gtest.h>

#include "PpmFixture.h"
#include "support/TeclaATecla.h"
#include "worksheets/provisional_payments/Dbx163.h"

namespace dbx163_test {

using namespace ppm_test;
using namespace worksheets;

class Retenciones : public Ppm {
protected:
    void SetUp() override {
        Ppm::SetUp();
        gFactorActualizacion[1] = 1.05;
        gLineaActual = 77;
        gCodigoActual = 198;
    }
    // The fee income as the last Ok stored it: 5000 with withholding, 1000 without, expenses of 300
    // and a depreciation of 200.
    void ingresosGuardados() {
        detalle("ConBru06", 25, "5000");
        detalle("SinBru06", 25, "1000");
        detalle("TIneto06", 25, "300");
        detalle("Rebaja06", 25, "-200");
    }
    // A fee item of variant "1": its January gross fees and tax.
    void item(const char* numItem, const char* tvalor, double renta, double impuesto) {
        sql(QStringLiteral("INSERT INTO EDA11 (TIPOITEM, NUMITEM, VARIANTE, TVALOR, RENTA01, IMPUES01) "
                           "VALUES ('EMP5', ?, '1', ?, ?, ?)"),
            {QString::fromLatin1(numItem), QString::fromLatin1(tvalor), renta, impuesto});
    }
};

TEST_F(Retenciones, OkRightAfterOpeningStoresTheLoadedFigures) {
    detalle("ConBru06", 25, "5000");
    detalle("SinBru06", 25, "1000");
    detalle("ConRetP06", 25, "500");
    detalle("TRetAct06", 25, "500");
    detalle("TIneto06", 25, "300");
    detalle("Rebaja06", 25, "-200");
    item("001", "H", 99999, 9999);  // changed elsewhere: not read until something recomputes
    Dbx163 h;
    h.Show();
    EXPECT_EQ(h.linea->Caption(), QStringLiteral("Estamos en la Línea 77, Cód. 198"));
    EXPECT_EQ(h.TotIng->Caption(), QStringLiteral("6.000 "));
    EXPECT_EQ(h.Rebaja2->Caption(), QStringLiteral("500 "));
    EXPECT_EQ(h.RAfe->Caption(), QStringLiteral("5.500 "));
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx163"))));
    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_FALSE(h.isVisible());
    EXPECT_TRUE(svc.messages().empty()) << "expenses were registered";
    EXPECT_EQ(codigo(198), 500);
    EXPECT_EQ(detalle("ConBru06", 25), QStringLiteral("5000"));
    EXPECT_EQ(detalle("Tr06_67", 25), QStringLiteral("500"));
}

TEST_F(Retenciones, LeavingACodeBoxStoresItAndRecomputesFromTheFeeItems) {
    struct Case {
        const char* name;
        const char* tvalor;
        const char *conBru, *rete;
    };
    const Case cases[] = {
        {"historic row readjusted", "H", "1.050 ", "105 "},
        {"readjusted row as it stands", "A", "1.000 ", "100 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sql(QStringLiteral("DELETE FROM EDA11"));
        item("001", c.tvalor, 1000, 100);
        item("000", "H", 400, 999);  // receipts: gross only
        Dbx163 h;
        h.Show();
        testsupport::FormDriver d(h);
        d.enter(*h.Text1[1], QStringLiteral("50"));
        EXPECT_EQ(codigo(850), 50) << "stored as it is left";
        EXPECT_EQ(h.RActC->Caption(), QString::fromLatin1(c.conBru));
        EXPECT_EQ(h.RActS->Caption(), QStringLiteral("420 "));
        EXPECT_EQ(h.Rete->Caption(), QString::fromLatin1(c.rete));
        EXPECT_EQ(h.RetAct->Caption(), QString::fromLatin1(c.rete));
        EXPECT_EQ(ValorMonto(h.RAfe->Caption()), ValorMonto(QString::fromLatin1(c.conBru)) + 420 - 50)
            << "the zone rebate is deducted by the recomputation";
        d.enter(*h.Text1[0], QStringLiteral("0"));
        EXPECT_EQ(h.Text1[0]->Text(), QString()) << "a zero code shows an empty box";
        svc.expectMessage(platform::vbOK, QStringLiteral("ADVERTENCIA : Recuerde que DEBE registrar Gastos Efectivos."));
        clic(h.boton(QStringLiteral("Ok")));
        EXPECT_EQ(codigo(198), ValorMonto(QString::fromLatin1(c.rete)));
    }
}

// Ok stores the figures as the window computed them from the fee items, never read back from the labels
// that show them (here written over after the recomputation), and the expenses reminder follows the
// expenses, not their label.
TEST_F(Retenciones, OkStoresTheComputedFiguresNotTheirLabels) {
    item("001", "A", 1000, 100);
    item("000", "A", 400, 0);
    Dbx163 h;
    h.Show();
    testsupport::FormDriver d(h);
    d.enter(*h.Text1[1], QStringLiteral("50"));
    const double rentaAfecta = ValorMonto(h.TotRAfecta->Caption());
    for (platform::forms::Label* l : {h.RActC, h.RActS, h.Rete, h.TotRAfecta, h.RetAct, h.Rebaja2})
        l->setCaption(QStringLiteral("9 "));
    svc.expectMessage(platform::vbOK, QStringLiteral("ADVERTENCIA : Recuerde que DEBE registrar Gastos Efectivos."));
    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_EQ(svc.messages().size(), 1u);
    const std::pair<const char*, double> guardados[] = {
        {"ConBru06", 1000}, {"SinBru06", 400},  {"ConRetP06", 100},
        {"TRenAfe06", rentaAfecta}, {"TRetAct06", 100}, {"Tr06_67", 100},
    };
    for (const auto& [nombre, v] : guardados)
        EXPECT_EQ(detalle(nombre, 25), QString::number(v, 'f', 0)) << nombre;
    EXPECT_EQ(codigo(198), 100);
}

// Code 856 retyped reaches the total income and the taxable income as the leave stores it, from the
// stored code: the income shown at opening is not read back.
TEST_F(Retenciones, RetypedCode856ReachesTheTotalIncome) {
    item("001", "A", 1000, 100);
    guardar({{856, 300}});
    struct Case {
        const char* name;
        const char* tecleado;
        double codigo;  // stored as the box is left
        const char* incremento;
        const char* total;
    };
    const Case cases[] = {
        {"raised", "700", 700, "700", "1.700 "},
        {"lowered", "200", 200, "200", "1.200 "},
        {"zero", "0", 0, "0", "1.000 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dbx163 h;
        h.Show();
        testsupport::FormDriver d(h);
        d.enter(*h.Text1[0], QString::fromLatin1(c.tecleado));
        EXPECT_EQ(codigo(856), c.codigo);
        EXPECT_EQ(h.IncImpto->Caption(), QString::fromLatin1(c.incremento));
        EXPECT_EQ(h.TotIng->Caption(), QString::fromLatin1(c.total));
        EXPECT_EQ(h.RAfe->Caption(), QString::fromLatin1(c.total)) << "no expenses, no code 850";
        h.Unload();
    }
}

// An emptied code box stores nothing: it shows the stored code again and the income counts it.
TEST_F(Retenciones, AnEmptiedCodeBoxShowsTheStoredCode) {
    item("001", "A", 1000, 100);
    guardar({{856, 300}, {850, 40}});
    struct Case {
        const char* name;
        int caja;
        const char* mostrado;
    };
    const Case cases[] = {{"code 856", 0, "300"}, {"code 850", 1, "40"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dbx163 h;
        h.Show();
        testsupport::FormDriver d(h);
        d.focus(*h.Text1[size_t(c.caja)]);
        h.Text1[size_t(c.caja)]->setText(QString());
        d.pressTab();
        EXPECT_EQ(h.Text1[size_t(c.caja)]->Text(), QString::fromLatin1(c.mostrado));
        EXPECT_EQ(codigo(856), 300);
        EXPECT_EQ(codigo(850), 40);
        EXPECT_EQ(h.TotIng->Caption(), QStringLiteral("1.300 "));
        EXPECT_EQ(h.RAfe->Caption(), QStringLiteral("1.260 "));
        h.Unload();
    }
}

// The taxable income follows each key of code 850 (less what is typed); code 856 moves no figure of
// its own until the leave recomputes from the fee items. Nothing is stored while typing.
TEST_F(Retenciones, TheTaxableIncomeFollowsEachKeyOfCode850) {
    ingresosGuardados();
    struct Case {
        const char* name;
        int caja;
        std::vector<const char*> afecta;  // after each key of "25"
    };
    const Case cases[] = {
        {"code 850", 1, {"5.498 ", "5.475 "}},
        {"code 856", 0, {"5.500 ", "5.500 "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dbx163 h;
        h.Show();
        testsupport::FormDriver d(h);
        ASSERT_EQ(h.RAfe->Caption(), QStringLiteral("5.500 "));
        const double c850 = codigo(850), c856 = codigo(856);
        d.focus(*h.Text1[size_t(c.caja)]);
        h.Text1[size_t(c.caja)]->selectAll();
        testsupport::teclaATecla(d, QStringLiteral("25"), [&](int k) {
            EXPECT_EQ(h.RAfe->Caption(), QString::fromLatin1(c.afecta[size_t(k)]));
        });
        EXPECT_TRUE(svc.messageTexts().isEmpty());
        EXPECT_EQ(codigo(850), c850) << "nothing stored while typing";
        EXPECT_EQ(codigo(856), c856);
        h.Unload();
    }
}

// The total and the taxable income follow each key of the foreign fees, a Backspace and an emptied
// box too, and stay as the box is left (its leave recomputes nothing).
TEST_F(Retenciones, TheIncomeFollowsEachKeyOfTheForeignFees) {
    ingresosGuardados();
    detalle("HPFE", 25, "700");
    guardar({{856, 100}, {850, 40}});
    Dbx163 h;
    h.Show();
    testsupport::FormDriver d(h);
    ASSERT_EQ(h.TotIng->Caption(), QStringLiteral("6.800 "));
    d.focus(*h.HPFE);
    h.HPFE->selectAll();
    const char* const totales[] = {"6.103 ", "6.134 "};
    testsupport::teclaATecla(d, QStringLiteral("34"), [&](int k) {
        EXPECT_EQ(h.TotIng->Caption(), QString::fromLatin1(totales[k]));
    });
    EXPECT_EQ(h.RAfe->Caption(), QStringLiteral("5.594 ")) << "less the expenses and code 850";
    d.pressBackspace();
    EXPECT_EQ(h.TotIng->Caption(), QStringLiteral("6.103 "));
    h.HPFE->selectAll();
    d.pressBackspace();
    EXPECT_EQ(h.TotIng->Caption(), QStringLiteral("6.100 "));
    d.typeText(QStringLiteral("250"));
    d.pressTab();
    EXPECT_EQ(h.TotIng->Caption(), QStringLiteral("6.350 "));
    EXPECT_EQ(h.RAfe->Caption(), QStringLiteral("5.810 "));
    EXPECT_TRUE(svc.messageTexts().isEmpty());
    h.Unload();
}

TEST_F(Retenciones, ExpensesAboveTheIncomeLeaveNoTaxableIncome) {
    detalle("SinBru06", 25, "1000");
    detalle("TIneto06", 25, "1500");
    Dbx163 h;
    h.Show();
    EXPECT_EQ(h.RAfe->Caption(), QStringLiteral("0 "));
    testsupport::FormDriver d(h);
    // Without items the recomputation shows zeros; the expenses stay this worksheet's own.
    d.enter(*h.Text1[1], QStringLiteral("10"));
    EXPECT_EQ(h.RActC->Caption(), QStringLiteral("0 "));
    EXPECT_EQ(h.RActS->Caption(), QStringLiteral("0 "));
    EXPECT_EQ(h.Rebaja2->Caption(), QStringLiteral("1.500 "));
    EXPECT_EQ(h.RAfe->Caption(), QStringLiteral("0 "));
}

TEST_F(Retenciones, TheZoneRebateCanMakeTheTaxableIncomeNegative) {
    item("000", "A", 1000, 0);
    detalle("TIneto06", 25, "800");
    Dbx163 h;
    h.Show();
    testsupport::FormDriver d(h);
    d.enter(*h.Text1[1], QStringLiteral("500"));
    EXPECT_EQ(h.RAfe->Caption(), QStringLiteral("(300) "));
}

}  // namespace dbx163_test
