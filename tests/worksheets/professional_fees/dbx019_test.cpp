// The actual expenses in both forms (the fees worksheet's Dbx019 and the fee withholdings' Dbx164):
// nothing entered, depreciation only, the refused mode switch, a totalised amount, a readjusted row
// read back as historic, what Aceptar and Eliminar store, the calculator and the projection.
#include "worksheets/professional_fees/Dbx019.h"

#include <gtest/gtest.h>

#include "HonorariosFixture.h"
#include "common/Calcul.h"
#include "common/Proyec.h"
#include "support/CadenaTab.h"
#include "support/TeclaATecla.h"

namespace dbx019_test {

using platform::forms::OptionButton;

using namespace professional_fees_test;
using namespace worksheets;

class Dbx019Test : public HonorariosTest {
protected:
    // Every stored row of the kind, by item.
    QStringList filaGastos(const char* columnas = "DETALLE, TVALOR, MES03, MES12") const {
        return filas(QStringLiteral("SELECT %1 FROM EDA00 WHERE TIVALMES = 'GASACT' ORDER BY NUMITEM")
                         .arg(QLatin1String(columnas)));
    }
};

TEST_F(Dbx019Test, NothingEnteredOpensTotalisedAndAceptarClears) {
    gHayGastosEfectivos = 1;
    gTotalGastosEfectivos = 5;
    Dbx019 h;
    h.Show();
    EXPECT_TRUE(h.modo->totalizado());
    EXPECT_EQ(h.TotAct->Caption(), QStringLiteral("0 "));
    EXPECT_EQ(h.Total->Caption(), QStringLiteral("0 "));
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx019_totalizado"))));
    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_FALSE(h.isVisible());
    EXPECT_TRUE(filaGastos().isEmpty());
    EXPECT_EQ(detalle("TINeto06"), 0) << "the seeded key, whatever the case written";
    EXPECT_EQ(detalle("Rebaja06"), 0);
    EXPECT_EQ(gHayGastosEfectivos, 0);
    EXPECT_EQ(gTotalGastosEfectivos, 0);
}

TEST_F(Dbx019Test, TotalisedAmountReadjustedWithDecemberFactor) {
    store::factorActualizacion(11) = 1.05;
    Dbx019 h;
    h.Show();
    testsupport::FormDriver d(h);
    d.enter(*h.Hist[11], QStringLiteral("900"));
    EXPECT_EQ(h.Act[11]->Caption(), QStringLiteral("945 "));
    EXPECT_EQ(h.TotAct->Caption(), QStringLiteral("945 "));
    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_EQ(filaGastos(), QStringList{"0|H|0|900"});
    EXPECT_EQ(detalle("TIneto06"), 945);
    EXPECT_EQ(detalle("Dbx019"), 0);
    EXPECT_EQ(gHayGastosEfectivos, 1);
    EXPECT_EQ(gTotalGastosEfectivos, 945);
}

// The readjusted month and the totals follow each key of a month; only Aceptar stores.
TEST_F(Dbx019Test, TheReadjustedMonthFollowsEachKey) {
    store::factorActualizacion(11) = 1.1;
    Dbx019 h;
    h.Show();
    testsupport::FormDriver d(h);
    d.focus(*h.Hist[11]);
    const double actualizados[] = {10, 99, 990};  // the month's and the totals' figure after each key
    testsupport::teclaATecla(d, QStringLiteral("900"), [&](int k) {
        EXPECT_EQ(montoDe(*h.Act[11]), actualizados[k]);
        EXPECT_EQ(montoDe(*h.TotAct), actualizados[k]);
        EXPECT_EQ(montoDe(*h.Total), actualizados[k]);
    });
    EXPECT_TRUE(filaGastos().isEmpty());
    d.pressTab();
    EXPECT_EQ(h.Act[11]->Caption(), QStringLiteral("990 "));
    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_EQ(filaGastos(), QStringList{"0|H|0|900"});
}

TEST_F(Dbx019Test, ReadjustedRowReadBackAsHistoric) {
    guardar("Dbx019", "1");
    testsupport::execSql(db(), QStringLiteral("INSERT INTO EDA00 (TIVALMES, NUMITEM, DETALLE, TVALOR, MES03) "
                                              "VALUES ('GASACT', '000', 1, 'A', 105)"));
    Dbx019 h;
    h.Show();
    EXPECT_FALSE(h.modo->totalizado());
    EXPECT_EQ(h.Act[2]->Caption(), QStringLiteral("105 "));
    EXPECT_EQ(h.Hist[2]->Text(), QStringLiteral("95")) << "Int(105 / 1.1 + 0.500001)";
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx019_detalle"))));

    // A month typed refuses the switch to totalised entry.
    svc.expectMessage(platform::vbOK, QStringLiteral("valores mensuales en CERO"));
    h.cmdDetalle_Click();
    EXPECT_FALSE(h.modo->totalizado());

    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_EQ(filaGastos(), QStringList{"1|H|95|0"});
    EXPECT_EQ(detalle("TIneto06"), 105);
}

TEST_F(Dbx019Test, DepreciationOnly) {
    guardar("Rebaja06", "500");
    svc.expectMessage(platform::vbOK, QStringLiteral("pero si Depreciación"));
    Dbx019 h;
    h.Show();
    EXPECT_EQ(h.Total->Caption(), QStringLiteral("500 "));
    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_EQ(detalle("Rebaja06"), 500);
    EXPECT_EQ(detalle("TIneto06"), 0);
    EXPECT_EQ(gHayGastosEfectivos, 1);
    EXPECT_EQ(gDepreciacionGastos, 500);
}

TEST_F(Dbx019Test, EliminarThenCancelStoresNothing) {
    guardar("Rebaja06", "500");
    guardar("TINeto06", "700");
    svc.answerAllMessages(platform::vbYes);
    Dbx019 h;
    h.Show();
    h.BtElim_Click();
    EXPECT_EQ(h.Total->Caption(), QStringLiteral("0 "));
    clic(h.boton(QStringLiteral("Cancel")));
    EXPECT_EQ(detalle("Rebaja06"), 500);
    EXPECT_EQ(detalle("TINeto06"), 700);
}

// Leaving the depreciation box sets nothing for the fees worksheet: only Aceptar hands the expenses
// over, so a Cancel leaves the rebate as it was.
TEST_F(Dbx019Test, DepreciationLeftThenCancelHandsNothingOver) {
    gHayGastosEfectivos = 1;
    guardar("TINeto06", "700");
    guardar("Dbx019", "1");
    Dbx019 h;
    h.Show();
    testsupport::FormDriver d(h);
    d.enter(*h.Depreciacion, QStringLiteral("0"));
    clic(h.boton(QStringLiteral("Cancel")));
    EXPECT_EQ(gHayGastosEfectivos, 1);
    EXPECT_EQ(detalle("TINeto06"), 700);
}

// The calculator writes into the box that last had the focus, then that box's own step runs: a
// month is readjusted and totalled, the depreciation joins the total. With no box entered yet the
// result goes nowhere and nothing is recomputed.
TEST_F(Dbx019Test, CalculatorIntoTheLastBox) {
    guardar("Dbx019", "1");
    Dbx019 h;
    h.Show();
    ASSERT_FALSE(h.modo->totalizado());
    auto calcula = [this](const QString& digitos) {
        svc.expectModal<Calcul>([digitos](Calcul& c) {
            for (QChar ch : digitos) c.KeyClick(ch.digitValue());
            c.Clip_Click();
        });
    };
    EXPECT_EQ(h.cajaActual, -1);
    testsupport::FormDriver d(h);
    d.focus(*h.Hist[2]);
    EXPECT_EQ(h.cajaActual, 2);
    calcula(QStringLiteral("1000"));
    clic(h.Calculadora);
    EXPECT_EQ(h.Hist[2]->Text(), QStringLiteral("1.000"));
    EXPECT_EQ(h.Act[2]->Caption(), QStringLiteral("1.100 ")) << "March readjusted by 1.1";
    EXPECT_EQ(h.TotAct->Caption(), QStringLiteral("1.100 "));

    d.focus(*h.Depreciacion);
    EXPECT_EQ(h.cajaActual, 13);
    calcula(QStringLiteral("50"));
    clic(h.Calculadora);
    EXPECT_EQ(h.Total->Caption(), QStringLiteral("1.150 "));

    // After Eliminar the calculator's result no longer recomputes a box.
    svc.expectMessage(platform::vbYes, QStringLiteral("eliminar los datos"));
    h.BtElim_Click();
    EXPECT_EQ(h.cajaActual, -1);
    EXPECT_EQ(h.Total->Caption(), QStringLiteral("0 "));
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx019_calculadora"))));
}

class Dbx164Test : public Dbx019Test {
protected:
    void SetUp() override {
        Dbx019Test::SetUp();
        gTotalGastosEfectivos2 = -1;
        gDepreciacionGastos2 = -1;
    }
    QStringList filasDelTipo() const { return filaGastos("NUMITEM, DETALLE, TVALOR, MES01, MES12"); }
};

// Nothing entered: totalised, and Aceptar clears the two values and its own hand-over only.
TEST_F(Dbx164Test, NothingEnteredClearsItsOwnHandOver) {
    gHayGastosEfectivos = 1;
    gTotalGastosEfectivos = 5;
    guardar("Dbx019", "1");
    Dbx164 h;
    h.Show();
    EXPECT_TRUE(h.modo->totalizado()) << "no row: totalised, whatever the fees worksheet's key";
    EXPECT_FALSE(h.Proyectar->isVisible());
    EXPECT_EQ(h.lblMeses[15]->Caption(), QStringLiteral("Total Gasto Efectivo :"));
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx164_totalizado"))));
    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_TRUE(filasDelTipo().isEmpty());
    EXPECT_EQ(detalle("TINeto06"), 0);
    EXPECT_EQ(gTotalGastosEfectivos2, 0);
    EXPECT_EQ(gDepreciacionGastos2, 0);
    EXPECT_EQ(gHayGastosEfectivos, 1) << "the fees worksheet's state is not this form's";
    EXPECT_EQ(gTotalGastosEfectivos, 5);
    EXPECT_EQ(detalle("Dbx019"), 1);
}

// The row's mode opens the form; Aceptar replaces every row of the kind, keeps the fees worksheet's
// mode key, and with depreciation only says so again.
TEST_F(Dbx164Test, RowModeAndSaveOfEveryRowOfTheKind) {
    sql(QStringLiteral("INSERT INTO EDA00 (TIVALMES, NUMITEM, DETALLE, TVALOR, MES01) VALUES ('GASACT', '000', 1, "
                       "'H', 100)"));
    sql(QStringLiteral("INSERT INTO EDA00 (TIVALMES, NUMITEM, DETALLE, TVALOR, MES01) VALUES ('GASACT', '001', 1, "
                       "'H', 7)"));
    Dbx164 h;
    h.Show();
    EXPECT_FALSE(h.modo->totalizado());
    EXPECT_TRUE(h.Proyectar->isVisible());
    EXPECT_EQ(h.lblMeses[1]->Caption(), QStringLiteral(" Ene"));
    EXPECT_EQ(h.Act[0]->Caption(), QStringLiteral("110 "));
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx164_detalle"))));
    testsupport::FormDriver d(h);
    d.enter(*h.Hist[0], QStringLiteral("200"));
    d.enter(*h.Depreciacion, QStringLiteral("30"));
    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_EQ(filasDelTipo(), QStringList{"000|1|H|200|0"});
    EXPECT_EQ(detalle("TIneto06"), 220);
    EXPECT_EQ(detalle("Rebaja06"), 30);
    EXPECT_EQ(detalle("Dbx019"), 0) << "Dbx164 keeps no mode key";
    EXPECT_EQ(gTotalGastosEfectivos2, 220);
    EXPECT_EQ(gDepreciacionGastos2, 30);

    guardar("TIneto06", "0");
    sql(QStringLiteral("DELETE FROM EDA00"));
    guardar("Rebaja06", "40");
    svc.expectMessage(platform::vbOK, QStringLiteral("pero si Depreciación"));
    Dbx164 g;
    g.Show();
    svc.expectMessage(platform::vbOK, QStringLiteral("pero si Depreciación"));
    clic(g.boton(QStringLiteral("Ok")));
    EXPECT_EQ(gTotalGastosEfectivos2, 0);
    EXPECT_EQ(gDepreciacionGastos2, 40);
}

// Leaving totalised entry looks at the typed total alone, with this form's own message.
TEST_F(Dbx164Test, SwitchFromTotalisedRefusedByTheTypedTotal) {
    Dbx164 h;
    h.Show();
    testsupport::FormDriver d(h);
    d.enter(*h.Hist[11], QStringLiteral("900"));
    svc.expectMessage(platform::vbOK, QStringLiteral("primero debe dejar el valor totalizado en CERO."));
    h.cmdDetalle_Click();
    EXPECT_TRUE(h.modo->totalizado());
    d.enter(*h.Hist[11], QStringLiteral("0"));
    h.cmdDetalle_Click();
    EXPECT_FALSE(h.modo->totalizado());
    EXPECT_EQ(h.lblMeses[15]->Caption(), QStringLiteral("Sub Total Gasto Efectivo :"));
}

// Eliminar empties the screen only: with Cancel the stored rows and values stay; with Aceptar the
// entry goes.
TEST_F(Dbx164Test, EliminarDeletesOnlyAtAceptar) {
    sql(QStringLiteral("INSERT INTO EDA00 (TIVALMES, NUMITEM, DETALLE, TVALOR, MES12) VALUES ('GASACT', '000', 0, "
                       "'H', 900)"));
    guardar("TINeto06", "900");
    svc.answerAllMessages(platform::vbYes);
    {
        Dbx164 h;
        h.Show();
        h.BtElim_Click();
        clic(h.boton(QStringLiteral("Cancel")));
    }
    EXPECT_EQ(filasDelTipo(), QStringList{"000|0|H|NULL|900"});
    EXPECT_EQ(detalle("TINeto06"), 900);
    Dbx164 h;
    h.Show();
    h.BtElim_Click();
    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_TRUE(filasDelTipo().isEmpty());
    EXPECT_EQ(detalle("TINeto06"), 0);
}

// The projection repeats the last month with data into the months after it, in the projected look,
// readjusted and totalled; the clearing criterion takes them away again.
TEST_F(Dbx164Test, ProjectionRepeatsTheLastMonth) {
    sql(QStringLiteral("INSERT INTO EDA00 (TIVALMES, NUMITEM, DETALLE, TVALOR, MES01, MES09) VALUES ('GASACT', "
                       "'000', 1, 'H', 100, 50)"));
    Dbx164 h;
    h.Show();
    auto proyecta = [&](OptionButton* Proyec::*criterio) {
        svc.expectModal<Proyec>([criterio](Proyec& p) {
            (p.*criterio)->setValue(true);
            p.Ok_Click();
        });
        clic(h.Proyectar);
    };
    proyecta(&Proyec::C1);
    EXPECT_EQ(h.Hist[10]->Text(), QStringLiteral("50"));
    EXPECT_TRUE(h.Hist[10]->FontBold());
    EXPECT_TRUE(h.Act[11]->FontBold());
    EXPECT_EQ(h.Act[11]->Caption(), QStringLiteral("50 "));
    EXPECT_FALSE(h.Hist[8]->FontBold());
    EXPECT_EQ(h.TotAct->Caption(), QStringLiteral("310 ")) << "110 + 50 + three projected 50";
    EXPECT_EQ(h.cajaActual, -1);
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx164_proyectado"))));

    proyecta(&Proyec::C4);
    EXPECT_EQ(h.Hist[10]->Text(), QString());
    EXPECT_FALSE(h.Hist[10]->FontBold());
    EXPECT_EQ(h.TotAct->Caption(), QStringLiteral("160 "));

    proyecta(&Proyec::C1);
    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_EQ(filas(QStringLiteral("SELECT MES10, MES12 FROM EDA00 WHERE TIVALMES = 'GASACT'")),
              QStringList{"50|50"})
        << "projected amounts are stored as any other";
}

// The mode each form opens in: Dbx019's own key decides, whatever the row holds; Dbx164 follows the
// row (none: totalised). A row stored readjusted ("A") shows its amount as stored; any other TValor
// (an empty one included) is historic.
TEST_F(Dbx019Test, OpeningModeAndBasisOfTheRow) {
    struct Case {
        const char* name;
        const char* clave;  // Dbx019's key; nullptr: none
        const char* fila;   // DETALLE, TVALOR of the stored row; nullptr: no row
        bool totalizado019, totalizado164;
        const char* marzo;  // the readjusted March shown (MES03 = 105, factor 1.1)
    };
    const Case cases[] = {
        {"key monthly, no row", "1", nullptr, false, true, ""},
        {"key totalised, row monthly", "0", "1, 'H'", true, false, "116 "},
        {"no key, row monthly", nullptr, "1, 'A'", true, false, "105 "},
        {"key monthly, row totalised", "1", "0, ''", false, true, "116 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sql(QStringLiteral("DELETE FROM EDA00 WHERE TIVALMES = 'GASACT'"));
        guardar("Dbx019", c.clave ? c.clave : "");
        if (c.fila)
            sql(QStringLiteral(
                    "INSERT INTO EDA00 (TIVALMES, NUMITEM, DETALLE, TVALOR, MES03) VALUES ('GASACT', "
                    "'000', %1, 105)")
                    .arg(QLatin1String(c.fila)));
        Dbx019 h;
        h.Show();
        EXPECT_EQ(h.modo->totalizado(), c.totalizado019);
        EXPECT_EQ(h.Act[2]->Caption(), QString::fromLatin1(c.marzo));
        Dbx164 r;
        r.Show();
        EXPECT_EQ(r.modo->totalizado(), c.totalizado164);
        EXPECT_EQ(r.Act[2]->Caption(), QString::fromLatin1(c.marzo));
    }
}

// Tab walks the months shown and the depreciation, Aceptar and Cancelar, then the switch, Eliminar,
// the projection (Dbx164's monthly entry) and the calculator.
TEST_F(Dbx019Test, TabOrderOfBothFormsAndLayouts) {
    for (const bool retenciones : {false, true})
        for (const bool detalle : {false, true}) {
            SCOPED_TRACE(std::string(retenciones ? "Dbx164" : "Dbx019") +
                         (detalle ? " detail" : " totalised"));
            std::unique_ptr<Dbx019> h = retenciones ? std::make_unique<Dbx164>() : std::make_unique<Dbx019>();
            h->Show();
            if (detalle) {
                h->cmdDetalle_Click();
                testsupport::FormDriver(*h).focus(*h->Hist[0]);
            }
            QStringList esperada;
            for (int m = detalle ? 0 : 11; m < 12; ++m) esperada << QStringLiteral("Hist(%1)").arg(m);
            esperada << QStringLiteral("Depreciacion") << QStringLiteral("Ok") << QStringLiteral("Cancel")
                     << QStringLiteral("cmdDetalle") << QStringLiteral("BtElim");
            if (retenciones && detalle) esperada << QStringLiteral("Proyectar");
            esperada << QStringLiteral("Calculadora");
            EXPECT_EQ(testsupport::cadenaTab(*h).join(u' ').toStdString(), esperada.join(u' ').toStdString());
        }
}

}  // namespace dbx019_test
