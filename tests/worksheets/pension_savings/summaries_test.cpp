// The two summaries: the independent worker's rebate and the sole tax on withdrawals, with the
// withdrawals entered from it end to end.
#include <gtest/gtest.h>

#include "ApvFixture.h"
#include "engine/PPMRetenciones.h"
#include "engine/ProcedimientosApoyo.h"
#include "engine/RetirosAPV.h"
#include "shell/Avisos.h"
#include "worksheets/pension_savings/Dbx144.h"
#include "worksheets/pension_savings/Dbx145.h"
#include "worksheets/pension_savings/Dbx146.h"
#include "worksheets/professional_fees/Dbx017.h"
#include "worksheets/professional_fees/RegistroHonorarios.h"

namespace summaries_test {

using namespace apv_test;

using Resumenes = Apv;

TEST_F(Resumenes, IndependentRebateIsTheSmallerOfSavingsAndCap) {
    struct Case {
        const char* name;
        double dependiente, independiente;
        const char *a, *b, *rebaja;
    };
    // With a UF of 30.000 the cap starts at 600 x 30.000 = 18.000.000, and the dependent savings
    // are taken from it. 5.000.000 leaves 13.000.000, which is less than the 14.000.000 deposited
    // and so is the rebate. 20.000.000 exceeds the cap, which stops at 0 instead of turning
    // negative.
    const Case cases[] = {
        {"cap below the savings", 5000000, 14000000, "14.000.000 ", "13.000.000 ", "13.000.000 "},
        {"dependent APV above 600 UF", 20000000, 14000000, "14.000.000 ", "0 ", "0 "},
        {"no deposits", 0, 0, "0 ", "18.000.000 ", "0 "},
        {"savings below the cap", 0, 1000, "1.000 ", "18.000.000 ", "1.000 "},
    };
    gUfCierre = 30000;
    gLineaActual = 7;
    gCodigoActual = 110;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sql(QStringLiteral("DELETE FROM EDA00"));
        sql(QStringLiteral("DELETE FROM EDA31"));
        CreaFilasEDA31();
        sql(QStringLiteral("UPDATE EDA31 SET HMES03 = ?, REB04 = NULL WHERE TIPO = '31' AND LINEA = 2"),
            {c.dependiente});
        // A zero means no deposit row at all, so that case also covers a summary opened over an
        // empty table.
        if (c.independiente)
            sql(QStringLiteral(
                    "INSERT INTO EDA00 (TIVALMES, NUMITEM, DETALLE, MES11) VALUES ('APVOLU', '001', 0, ?)"),
                {c.independiente});
        worksheets::Dbx144 h;
        h.Show();
        // The text box holds the amount without the trailing space of the captions; adding it lets
        // one expected text serve both.
        EXPECT_EQ(h.TotHist->Text() + u' ', QString::fromLatin1(c.a));
        EXPECT_EQ(h.RebajaTI->Caption(), c.a);
        EXPECT_EQ(h.UF600->Caption(), c.b);
        EXPECT_EQ(h.rebaja->Caption(), c.rebaja);
        if (c.independiente == 14000000 && c.dependiente == 5000000) {
            EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx144"))));
        }
    }
}

TEST_F(Resumenes, IndependentDepositsEnteredFromTheSummary) {
    gUfCierre = 30000;
    worksheets::Dbx144 h;
    testsupport::FormDriver d(h);
    // The deposit worksheet is filled in while the summary waits. The class must already be
    // "Otros" when it opens, since its title depends on it.
    svc.expectModal<worksheets::Dbx125>([](worksheets::Dbx125& w) {
        EXPECT_EQ(gClaseAporteAPV, "Otros");
        EXPECT_EQ(w.Caption(), "Aporte Directo Trabajador Independiente");
        testsupport::FormDriver dw(w);
        dw.focus(*w.Hist[11]);
        dw.typeText(QStringLiteral("2500"));
        // Leaving the month box completes the amount before Ok. The 2.500 is far below the cap of
        // 18.000.000, so it is the rebate in full.
        dw.focus(*w.Certif);
        clic(w.boton(QStringLiteral("Ok")));
    });
    d.doubleClick(*h.TotHist);
    EXPECT_EQ(h.rebaja->Caption(), "2.500 ") << "shown without reopening";
}

// The fees worksheet's APV box: its one-time notice, then the summary under variant "110".
TEST_F(Resumenes, FeesWorksheetOpensTheSummaryAfterItsNotice) {
    // The fees worksheets are not among those the fixture registers, so they are added here.
    worksheets::registrarHojasHonorarios();
    gLineaActual = 7;
    gCodigoActual = 110;
    gUfCierre = 30000;
    worksheets::Dbx017 h;
    testsupport::FormDriver d(h);
    svc.answerAllMessages(platform::vbOK);
    // The notice has to be answered with its YES button before the summary opens, so its handler
    // is announced first.
    svc.expectModal<Msg2>([](Msg2& m) { m.YES_Click(); });
    QString variante, encabezado;
    svc.expectModal<worksheets::Dbx144>([&](worksheets::Dbx144& w) {
        // The variant and the header are copied while the summary is open, and checked once the
        // double click has returned.
        variante = gVarianteHoja;
        encabezado = w.linea->Caption();
        EXPECT_EQ(w.Caption(), "Aporte Directo para APV como Trabajador Independiente");
        EXPECT_EQ(w.UF600->Caption(), "18.000.000 ");
        clic(w.boton(QStringLiteral("Ok")));
    });
    d.doubleClick(*h.txtAPV);
    EXPECT_EQ(svc.modalForms().size(), 2u);
    EXPECT_EQ(variante, "110");
    EXPECT_TRUE(encabezado.startsWith(QStringLiteral("Estamos en la línea"))) << encabezado.toStdString();
    h.Unload();
}

TEST(TasasRetiros, RateRoundedBeforeTheTax) {
    struct Case {
        const char* name;
        double a, c, d;
        double tasaE, tasaF, impE, impF;
    };
    // The figures follow from (223.457 - 100.000) / 1.000.000 = 12,3457 %, which rounds to 12,35.
    // The other rate is 1,1 times the unrounded percentage plus 3, or 16,58. The taxes use the
    // rounded rates: 123.500 and not 123.457. With no withdrawals the rates are 3 and 0, with no
    // division by zero.
    const Case cases[] = {
        {"no withdrawals", 0, 0, 0, 3.00, 0.00, 0, 0},
        {"the worked example", 1000000, 223457, 100000, 16.58, 12.35, 165800, 123500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto t = worksheets::calcularTasasRetiros(c.a, c.c, c.d);
        // Rates are fractional and compared with the tolerance of a double; the taxes are whole
        // amounts and must match exactly.
        EXPECT_DOUBLE_EQ(t.tasaNoPensionado, c.tasaE);
        EXPECT_DOUBLE_EQ(t.tasaPensionado, c.tasaF);
        EXPECT_EQ(t.impuestoNoPensionado, c.impE);
        EXPECT_EQ(t.impuestoPensionado, c.impF);
    }
}

TEST_F(Resumenes, Field18ChoosesTheRate) {
    struct Case {
        const char* field18;
        int tipo;
        const char* formula;
    };
    // The stored values 1 and 2 both mark option 1 and use rate [F]; 0 marks option 0 and uses
    // [E].
    const Case cases[] = {{"1", 1, "[A] * [F]"}, {"2", 1, "[A] * [F]"}, {"0", 0, "[A] * [E]"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field18);
        ASSERT_TRUE(GuardarDetalle(QStringLiteral("Field18"), 25, QString::fromLatin1(c.field18), 1));
        worksheets::Dbx145 h;
        h.Show();
        EXPECT_TRUE(h.Tipo[size_t(c.tipo)]->Value());
        EXPECT_EQ(h.Calculo_APV->Caption(), c.formula);
        EXPECT_EQ(h.Tasa1->Caption(), "3,00 ") << "no withdrawals";
        EXPECT_EQ(h.ImpUnico->Caption(), "0 ");
    }
}

TEST_F(Resumenes, CloseBoxAfterAChangeStoresNothing) {
    // The 55 is a marker: had closing the window stored its own tax, which is 0 without
    // withdrawals, code 767 would no longer hold it.
    ASSERT_TRUE(GuardarCodigo(767, 1, 55));
    worksheets::Dbx145 h;
    testsupport::FormDriver d(h);
    d.click(*h.Tipo[1]);
    EXPECT_EQ(h.Calculo_APV->Caption(), "[A] * [F]");
    // Closed by the window itself and not by Ok, so the option just clicked must not reach
    // Field18.
    h.close();
    EXPECT_EQ(detalle("Field18", 25), "0");
    EXPECT_EQ(codigo(767), 55);
}

// From box 767 of the sole taxes: the withdrawals entered, accepted, the tax stored; the
// recalculation's 767 is the tax shown.
TEST_F(Resumenes, WithdrawalsToTheSoleTaxEndToEnd) {
    // The fixture does not reset these two globals, so their values are kept here and put back at
    // the end for the tests that follow.
    const double uta = gValorUta;
    const int tramo = gUltimoTramoIgc;
    gValorUta = 650000;
    gUltimoTramoIgc = 7;
    ASSERT_TRUE(GuardarCodigo(170, 1, 30000000));
    ASSERT_TRUE(GuardarDetalle(QStringLiteral("OTRRET105"), 25, QStringLiteral("0"), 1));
    worksheets::Dbx145 h;
    testsupport::FormDriver d(h);
    EXPECT_EQ(h.linea->Caption(), "Estamos en la línea 72, Cód.  767");
    // The option is chosen before the withdrawals are entered, so that the check after the modal
    // shows the refresh of the totals did not reset it.
    d.click(*h.Tipo[1]);
    svc.expectModal<worksheets::Dbx146>([](worksheets::Dbx146& w) {
        testsupport::FormDriver dw(w);
        EXPECT_EQ(w.linea->Caption(), "Estamos en la Lín. 72 Cód. 767");
        dw.focus(*w.Hist[11]);
        dw.typeText(QStringLiteral("1000000"));
        // Moving to the withholding box makes the amount box run its leave, and the later move to
        // the certificate does the same for the withholding.
        dw.focus(*w.RetHist[11]);
        dw.typeText(QStringLiteral("150000"));
        dw.focus(*w.Certif);
        clic(w.boton(QStringLiteral("Ok")));
    });
    d.doubleClick(*h.TotAct);
    EXPECT_EQ(h.TotAct->Text(), "1.000.000");
    EXPECT_EQ(h.TotRetAct->Text(), "150.000");
    EXPECT_TRUE(h.Tipo[1]->Value()) << "the option chosen before stays";
    // The tax is read from the screen instead of being fixed as a number. The value handed back on
    // closing, the stored code 767 and the later recalculation must all equal it.
    const double impuesto = ValorMonto(h.ImpUnico->Caption());
    EXPECT_GT(impuesto, 0);
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx145"))));
    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_EQ(h.resultadoAlCerrar(h.Aceptada()).impuesto, impuesto);
    EXPECT_EQ(codigo(767), impuesto);
    EXPECT_EQ(detalle("Field18", 25), "1");
    EXPECT_EQ(codigo(832), 150000) << "the withholding reaches line 78";
    // The recalculation works from what Ok has just stored, so it has to run after the save; a
    // difference would mean that the window and the engine compute the tax differently.
    CalculaImpuestoRetirosAPV();
    EXPECT_EQ(codigo(767), impuesto) << "the recalculation's tax is the one shown";
    gValorUta = uta;
    gUltimoTramoIgc = tramo;
}

}  // namespace summaries_test
