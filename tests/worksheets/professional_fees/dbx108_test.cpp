// The fee receipts without withholding: the first opening, a yearly total, monthly amounts, what OK
// and Resumen store or delete (with and without the foreign tax increment), a stored negative amount,
// the refused mode switch, and what Eliminar and Cancelar leave stored. Then the summary it opens.
#include "worksheets/professional_fees/Dbx108.h"

#include <gtest/gtest.h>

#include "HonorariosFixture.h"
#include "common/Calcul.h"
#include "support/CadenaTab.h"
#include "support/TeclaATecla.h"
#include "worksheets/professional_fees/Dbx017.h"
#include "worksheets/professional_fees/Dbx086.h"

namespace dbx108_test {

using namespace professional_fees_test;
using namespace worksheets;

class Dbx108Test : public HonorariosTest {
protected:
    // DETALLE, TVALOR, RENTA01, RENTA12, IMPUES12 of the receipts row.
    QStringList filaBoletas() const {
        return filas(
            QStringLiteral("SELECT DETALLE, TVALOR, RENTA01, RENTA12, IMPUES12 FROM EDA11 WHERE TIPOITEM = "
                           "'EMP5' AND NUMITEM = '000' AND VARIANTE = '1'"));
    }
    // The worksheet opened as its openers open it, `pasos` run on it; its typed result.
    ResultadoHonorarios abrir(const std::function<void(Dbx108&)>& pasos) {
        svc.expectModal<Dbx108>([&pasos](Dbx108& h) { pasos(h); });
        return abrirHoja<ResultadoHonorarios>(QStringLiteral("Dbx108"), nullptr);
    }
};

TEST_F(Dbx108Test, FirstOpeningIsTotalisedWithTheStoredIncrement) {
    ASSERT_TRUE(GuardarCodigo(856, 1, 1234));
    Dbx108 h;
    h.Show();
    EXPECT_TRUE(h.modo->totalizado());
    EXPECT_EQ(h.cmdDetalle->Caption(), QStringLiteral("Detalle <<<"));
    EXPECT_EQ(h.lblDesc->Caption(), QStringLiteral("Ingrese el valor totalizado de la Renta"));
    EXPECT_TRUE(h.Renta[11]->isVisible());
    EXPECT_FALSE(h.Renta[0]->isVisible());
    EXPECT_EQ(h.Renta[11]->Text(), QString());
    EXPECT_EQ(h.RNeta[11]->Caption(), QString());
    EXPECT_FALSE(h.TotRen->isVisible());
    EXPECT_EQ(h.TotRen->Caption(), QStringLiteral("0 "));
    EXPECT_EQ(h.IncRtaExt->Text(), QStringLiteral("1.234"));
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx108_totalizado"))));
}

TEST_F(Dbx108Test, YearlyTotalStoredInDecember) {
    const auto r = abrir([](Dbx108& h) {
        testsupport::FormDriver d(h);
        d.enter(*h.Renta[11], QStringLiteral("5000"));
        EXPECT_EQ(h.Impu[11]->Caption(), QStringLiteral("0 "));
        EXPECT_EQ(h.RNeta[11]->Caption(), QStringLiteral("5.000 "));
        clic(h.boton(QStringLiteral("Ok")));
    });
    EXPECT_TRUE(r.aceptado);
    EXPECT_TRUE(r.honorariosModificados);
    EXPECT_EQ(filaBoletas(), QStringList{"0|H|0|5000|0"});
    EXPECT_EQ(detalle("SinBru06"), 5000);
}

TEST_F(Dbx108Test, MonthlyAmountsAfterTheSwitch) {
    Dbx108 h;
    h.Show();
    h.cmdDetalle_Click();
    ASSERT_FALSE(h.modo->totalizado());
    EXPECT_EQ(h.lblDesc->Caption(), QStringLiteral("Valores Históricos"));
    EXPECT_EQ(h.RNeta[11]->Caption(), QStringLiteral("0 "));
    testsupport::FormDriver d(h);
    d.enter(*h.Renta[0], QStringLiteral("1000"));
    d.enter(*h.Renta[2], QStringLiteral("2500"));
    EXPECT_EQ(h.Impu[0]->Caption(), QStringLiteral("0 "));
    EXPECT_EQ(h.RNeta[2]->Caption(), QStringLiteral("2.500 "));
    EXPECT_EQ(h.TotRen->Caption(), QStringLiteral("3.500 "));
    EXPECT_EQ(h.TotRNeta->Caption(), h.TotRen->Caption());
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx108_detalle"))));

    // A month typed refuses the switch back, whatever the net total shows.
    svc.expectMessage(platform::vbOK, QStringLiteral("todos los valores mensuales en CERO"));
    h.cmdDetalle_Click();
    EXPECT_FALSE(h.modo->totalizado());
    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_EQ(filaBoletas(), QStringList{"1|H|1000|0|0"});
    EXPECT_EQ(detalle("SinBru06"), 3500) << "historic, as typed";
}

// A month's tax and net line and the totals follow each key of its income.
TEST_F(Dbx108Test, TheNetLineFollowsEachKey) {
    Dbx108 h;
    h.Show();
    h.cmdDetalle_Click();
    testsupport::FormDriver d(h);
    d.enter(*h.Renta[2], QStringLiteral("1000"));
    d.focus(*h.Renta[0]);
    const double netas[] = {2, 25};  // the month's net line after each key
    testsupport::teclaATecla(d, QStringLiteral("25"), [&](int k) {
        EXPECT_EQ(h.Impu[0]->Caption(), QStringLiteral("0 "));
        EXPECT_EQ(montoDe(*h.RNeta[0]), netas[k]);
        EXPECT_EQ(montoDe(*h.TotRen), 1000 + netas[k]);
        EXPECT_EQ(montoDe(*h.TotRNeta), 1000 + netas[k]);
    });
    EXPECT_TRUE(svc.messageTexts().isEmpty());
}

TEST_F(Dbx108Test, OkAndResumenStoreOrDelete) {
    struct Case {
        const char* name;
        bool filaAntes;
        const char* incremento;
        bool resumen;  // Resumen, then Cancelar, instead of OK
        QStringList fila;
        double codigo856;
        bool modificados;
    };
    const Case cases[] = {
        {"OK with nothing: the row goes, nothing counts as modified", true, "", false, {}, 0, false},
        {"OK with an increment only: a row of zeros in the mode shown",
         false,
         "700",
         false,
         {"0|H|0|0|0"},
         700,
         true},
        {"Resumen with an increment only: the row goes, the increment stays",
         true,
         "700",
         true,
         {},
         700,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sql(QStringLiteral("DELETE FROM EDA11"));
        ASSERT_TRUE(GuardarCodigo(856, 1, 0));
        guardar("SinBru06", "99");
        if (c.filaAntes) fila("1", "000", "H", 0, 0);
        const auto r = abrir([this, &c](Dbx108& h) {
            testsupport::FormDriver d(h);
            d.enter(*h.IncRtaExt, QString::fromLatin1(c.incremento));
            if (c.resumen) {
                svc.expectModal<Dbx086>([](Dbx086& s) { s.pulsar(QStringLiteral("Cancel")); });
                clic(h.Resumen);
                EXPECT_TRUE(h.isVisible()) << "the worksheet stays open";
            }
            clic(h.boton(QString::fromLatin1(c.resumen ? "Cancel" : "Ok")));
        });
        EXPECT_EQ(filaBoletas(), c.fila);
        EXPECT_EQ(codigo(856), c.codigo856);
        EXPECT_EQ(detalle("SinBru06"), 0);
        EXPECT_EQ(r.honorariosModificados, c.modificados);
    }
}

TEST_F(Dbx108Test, StoredNegativeLoadsAndStoresAsAbsolute) {
    sql(
        QStringLiteral("INSERT INTO EDA11 (TIPOITEM, NUMITEM, VARIANTE, DETALLE, TVALOR, RENTA01, IMPUES01) "
                       "VALUES ('EMP5', '000', '1', 1, 'H', -800, 0)"));
    Dbx108 h;
    h.Show();
    EXPECT_FALSE(h.modo->totalizado());
    EXPECT_EQ(h.Renta[0]->Text(), QStringLiteral("800"));
    EXPECT_EQ(h.RNeta[0]->Caption(), QStringLiteral("800 "));
    EXPECT_EQ(h.TotRen->Caption(), QStringLiteral("800 "));
    // Text that is not an amount never replaces it.
    testsupport::FormDriver d(h);
    d.focus(*h.IncRtaExt);
    d.focus(*h.Renta[0]);
    h.Renta[0]->setText(QStringLiteral("abc"));
    svc.expectMessage(platform::vbOK, QStringLiteral("Caracter Inválido en el número 'abc'"));
    d.focus(*h.IncRtaExt);
    EXPECT_EQ(h.Renta[0]->Text(), QStringLiteral("800"));
    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_EQ(filaBoletas(), QStringList{"1|H|800|0|0"});
}

// A stored row with a tax shows it in the month, the totals and the net line, and a save keeps it.
TEST_F(Dbx108Test, AStoredTaxIsShownCountedAndKept) {
    fila("1", "000", "H", 1000, 100);
    const auto r = abrir([](Dbx108& h) {
        EXPECT_EQ(h.Impu[11]->Caption(), QStringLiteral("100 "));
        EXPECT_EQ(h.RNeta[11]->Caption(), QStringLiteral("900 "));
        EXPECT_EQ(h.TotImp->Caption(), QStringLiteral("1.200 "));
        EXPECT_EQ(h.TotRNeta->Caption(), QStringLiteral("10.800 "));
        clic(h.boton(QStringLiteral("Ok")));
    });
    EXPECT_TRUE(r.aceptado);
    EXPECT_EQ(filaBoletas(), QStringList{"1|H|1000|1000|100"});
    EXPECT_EQ(detalle("SinBru06"), 12000);
}

TEST_F(Dbx108Test, EliminarThenCancelarKeepsTheStoredRow) {
    fila("1", "000", "H", 100, 0);
    const auto r = abrir([this](Dbx108& h) {
        svc.expectMessage(platform::vbYes, QStringLiteral("¿Está seguro"));
        clic(h.BtElim);
        EXPECT_EQ(h.TotRen->Caption(), QStringLiteral("0 "));
        EXPECT_EQ(h.Renta[0]->Text(), QString());
        clic(h.boton(QStringLiteral("Cancel")));
    });
    EXPECT_FALSE(r.aceptado);
    EXPECT_FALSE(r.honorariosModificados);
    EXPECT_EQ(filaBoletas(), QStringList{"NULL|H|100|100|0"});
}

// Resumen stores first, so the summary shows what was just typed: the receipts row readjusted by
// month, under the receipts' own RUT and name. Cancelar afterwards keeps it stored.
TEST_F(Dbx108Test, ResumenStoresAndTheSummaryShowsTheReceipts) {
    const auto resumen = [](Dbx086& s) {
        EXPECT_EQ(s.TCer->Caption(), QStringLiteral("Rentas Profesionales"));
        ASSERT_EQ(s.GrPartic->Rows(), 3) << "the header, the receipts row, one empty line";
        EXPECT_EQ(s.GrPartic->TextMatrix(1, 1), QStringLiteral("00.000.000-0"));
        EXPECT_EQ(s.GrPartic->TextMatrix(1, 2), QStringLiteral("Boletas Sin Retención"));
        EXPECT_EQ(s.GrPartic->TextMatrix(1, 3), QStringLiteral("0"));
        EXPECT_EQ(s.GrPartic->TextMatrix(1, 4), QStringLiteral("1.100")) << "January at 1.1";
        EXPECT_EQ(s.TotHon->Caption(), QStringLiteral("1.100 "));
        EXPECT_EQ(s.TotImp->Caption(), QStringLiteral("0 "));
        EXPECT_TRUE(testsupport::grabToPng(s, pngPath(QStringLiteral("Dbx086"))));
        s.pulsar(QStringLiteral("Cancel"));
    };
    const auto r = abrir([this, &resumen](Dbx108& h) {
        h.cmdDetalle_Click();
        testsupport::FormDriver d(h);
        d.enter(*h.Renta[0], QStringLiteral("1000"));
        svc.expectModal<Dbx086>(resumen);
        clic(h.Resumen);
        EXPECT_EQ(h.mesActual, -1);
        clic(h.boton(QStringLiteral("Cancel")));
    });
    EXPECT_FALSE(r.aceptado);
    EXPECT_TRUE(r.honorariosModificados) << "what Resumen stored stays";
    EXPECT_EQ(filaBoletas(), QStringList{"1|H|1000|0|0"});
}

// From page 1 line 7: the fees worksheet's receipts button opens this one, and the fees worksheet
// shows the receipts readjusted once it closes.
TEST_F(Dbx108Test, OpenedFromTheFeesWorksheet) {
    Dbx017 fees;
    fees.Show();
    svc.expectModal<Dbx108>([](Dbx108& h) {
        testsupport::FormDriver d(h);
        d.enter(*h.Renta[11], QStringLiteral("1000"));
        clic(h.boton(QStringLiteral("Ok")));
    });
    clic(fees.Retencion);
    EXPECT_EQ(ValorMonto(fees.RActS->Caption()), 1000) << "December at 1.0";
    EXPECT_EQ(detalle("SinBru06"), 1000);

    // The increment's box opens it too, and shows what it stored.
    svc.expectModal<Dbx108>([](Dbx108& h) {
        testsupport::FormDriver d(h);
        d.enter(*h.IncRtaExt, QStringLiteral("500"));
        clic(h.boton(QStringLiteral("Ok")));
    });
    testsupport::FormDriver d(fees);
    d.doubleClick(*fees.IncRtaExt0);
    EXPECT_EQ(fees.IncRtaExt0->Text(), QStringLiteral("500"));
    EXPECT_EQ(codigo(856), 500);
    EXPECT_EQ(ValorMonto(fees.TotIng->Caption()), 1500);
}

// The calculator's result in the month box last entered is taken as if the box were left.
TEST_F(Dbx108Test, CalculatorCountsItsResult) {
    Dbx108 h;
    h.Show();
    h.cmdDetalle_Click();
    testsupport::FormDriver d(h);
    d.focus(*h.Renta[3]);
    svc.expectModal<Calcul>([](Calcul&) { gCampoCalculadora.setText(QStringLiteral("4200")); });
    clic(h.Calculadora);
    EXPECT_EQ(h.Renta[3]->Text(), QStringLiteral("4.200"));
    EXPECT_EQ(h.Impu[3]->Caption(), QStringLiteral("0 "));
    EXPECT_EQ(h.TotRen->Caption(), QStringLiteral("4.200 "));
    EXPECT_EQ(h.TotRNeta->Caption(), QStringLiteral("4.200 "));
}

// Tab walks the months shown and the increment, Aceptar and Cancelar, then the switch, Resumen,
// Eliminar and the calculator.
TEST_F(Dbx108Test, TabOrderOfBothLayouts) {
    for (const bool detalle : {false, true}) {
        SCOPED_TRACE(detalle);
        Dbx108 h;
        h.Show();
        if (detalle) {
            h.cmdDetalle_Click();
            testsupport::FormDriver(h).focus(*h.Renta[0]);
        }
        QStringList esperada;
        for (int m = detalle ? 0 : 11; m < 12; ++m) esperada << QStringLiteral("Renta(%1)").arg(m);
        esperada << QStringLiteral("IncRtaExt") << QStringLiteral("Ok") << QStringLiteral("Cancel")
                 << QStringLiteral("cmdDetalle") << QStringLiteral("Resumen") << QStringLiteral("BtElim")
                 << QStringLiteral("Calculadora");
        EXPECT_EQ(testsupport::cadenaTab(h).join(u' ').toStdString(), esperada.join(u' ').toStdString());
    }
}

}  // namespace dbx108_test
