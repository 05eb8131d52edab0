// The partners' contributions of line 18 and their monthly detail: the modes and what each stores,
// the readjusted total handed back, the ceiling of code 111; the road from page 2.
#include "ContabilidadFixture.h"
#include "pages/Form22_2_2018.h"
#include "support/RecorridoTab.h"
#include "worksheets/net_saving/Dbx106.h"
#include "worksheets/simplified_accounting/Dbx039.h"
#include "worksheets/simplified_accounting/Dbx040.h"

namespace contributions_test {

using contabilidad_test::clic;
using contabilidad_test::pngPath;
using namespace worksheets;

class Dbx040Test : public contabilidad_test::ContabilidadTest {
protected:
    // January, March and December get different factors, so an amount readjusted with the wrong
    // month shows up: 1000 in January gives 1050, 500 in March 515, 900 in December 909.
    void SetUp() override {
        ContabilidadTest::SetUp();
        store::factorActualizacion(0) = 1.05;
        store::factorActualizacion(2) = 1.03;
        store::factorActualizacion(11) = 1.01;
    }
    // The properties are set before Show, as the window builds its caption from them. With the
    // defaults it is headed "AFP: Modelo" and works on the row AFP015 that fila() reads.
    static void abrir(Dbx040& h, int tipo = 0, const QString& nombre = QStringLiteral("Modelo")) {
        h.setPropiedades({{QStringLiteral("gTipoCotizacionSocio"), tipo},
                          {QStringLiteral("gNombreInstitucionSocio"), nombre}});
        h.Show();
    }
    // Gives one text per row with the columns joined by |, in the order of the SELECT, and an
    // unset month as NULL. Just four of the twelve months are read, so a change in another month
    // would go unnoticed here.
    QStringList fila(const char* tivalmes = "AFP015") const {
        return filas(QStringLiteral("SELECT DETALLE, TVALOR, MES00, MES02, MES10, MES11 FROM EDA00 WHERE "
                                    "TIVALMES = '%1' AND NUMITEM = '001'")
                         .arg(QString::fromLatin1(tivalmes)));
    }
    // Writes a row with a single month filled and the others left NULL. The month is padded to two
    // digits to form the column name, 2 giving MES02. DETALLE decides the mode at opening: 1
    // monthly, 0 totalised.
    void guardarFila(int detalle, int mes, double monto) const {
        sql(QStringLiteral("INSERT INTO EDA00 (TIVALMES, NUMITEM, TVALOR, DETALLE, MES%1) VALUES ('AFP015', '001', "
                           "'H', %2, %3)")
                .arg(mes, 2, 10, QLatin1Char('0'))
                .arg(detalle)
                .arg(monto));
    }
};

// With no stored row, Ok still counts as accepted and hands back 0, which tells the caller to take
// the 0 rather than keep its old figure. No row of zeros is written.
TEST_F(Dbx040Test, AFirstOpeningIsTotalisedAndAcceptsNothing) {
    Dbx040 h;
    // Set before the window opens, since its line caption is built from these globals.
    gLineaActual = 18;
    gCodigoActual = 111;
    abrir(h);
    EXPECT_TRUE(h.modo->totalizado());
    EXPECT_EQ(h.cmdDetalle->Caption(), "Detalle <<<");
    EXPECT_EQ(h.Hist[11]->Text(), "");
    EXPECT_EQ(h.TipPanel->Caption(), "AFP: Modelo");
    EXPECT_EQ(h.linea->Caption(), "Estamos en la línea 18") << "the line, never the code";
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx040_totalizado"))));
    clic(h.boton(QStringLiteral("Ok")));
    const ResultadoDbx040 r = h.resultadoAlCerrar(h.Aceptada());
    EXPECT_TRUE(r.aceptado);
    EXPECT_EQ(r.gTotalDetalleCotizaciones, 0);
    EXPECT_TRUE(fila().isEmpty());
}

// Tab walks the months down, then the buttons in their design order.
TEST_F(Dbx040Test, TabWalksTheMonthsThenTheButtons) {
    // A row with DETALLE 1 makes the window open in monthly mode, the one this walk is about.
    guardarFila(1, 0, 1000);
    Dbx040 h;
    abrir(h);
    testsupport::FormDriver d(h);
    d.focus(*h.Hist[0]);
    // The starting box is not in the list. It holds the other 11 months, the 5 buttons and then
    // Hist(0) again, which proves that the walk closes its circle after 17 steps.
    QStringList esperado;
    for (int m = 1; m < 12; ++m) esperado << QStringLiteral("Hist(%1)").arg(m);
    esperado << "Ok"
             << "Cancel"
             << "cmdDetalle"
             << "BtElim"
             << "Calculadora"
             << "Hist(0)";
    EXPECT_EQ(testsupport::recorridoTab(d, int(esperado.size())), esperado);
}

// The row keeps the amounts as typed, while the total handed back is readjusted: 1000 x 1.05 =
// 1050 and 900 x 1.01 = 909. Months left empty are stored as 0, not NULL.
TEST_F(Dbx040Test, EachModeStoresItsMonthsAndHandsBackTheReadjustedTotal) {
    struct Case {
        const char* name;
        bool detalle;
        int mes;
        const char* typed;
        const char* act;
        double total;
        const char* stored;
    };
    const Case cases[] = {
        {"January only", true, 0, "1000", "1.050", 1050, "1|H|1000|0|0|0"},
        {"totalised in December", false, 11, "900", "909", 909, "0|H|0|0|0|900"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A row left by the previous case would decide the opening mode. With an empty table the
        // window opens totalised and the click on cmdDetalle is needed to reach the monthly mode.
        sql(QStringLiteral("DELETE FROM EDA00"));
        Dbx040 h;
        abrir(h);
        if (c.detalle) h.cmdDetalle_Click();
        EXPECT_EQ(h.modo->totalizado(), !c.detalle);
        testsupport::FormDriver d(h);
        d.enter(*h.Hist[size_t(c.mes)], QString::fromLatin1(c.typed));
        // Both sides go through ValorMonto, so the amounts are compared and not their formatting;
        // the dot in 1.050 separates thousands.
        EXPECT_EQ(ValorMonto(h.Act(c.mes).Text()), ValorMonto(QString::fromLatin1(c.act)));
        if (c.detalle) {
            EXPECT_EQ(ValorMonto(h.TotAct->Caption()), c.total);
            EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx040_detalle"))));
        }
        clic(h.boton(QStringLiteral("Ok")));
        EXPECT_EQ(h.resultadoAlCerrar(h.Aceptada()).gTotalDetalleCotizaciones, c.total);
        EXPECT_EQ(fila(), QStringList{QString::fromLatin1(c.stored)});
    }
}

// Nothing is typed, so the total of 909 has to come from the loaded 900 x 1.01. A total built from
// edits alone would hand back 0 and wipe the caller's figure.
TEST_F(Dbx040Test, AReopenedTotalShowsTwoDecimalsAndCountsWithoutBeingEntered) {
    guardarFila(0, 11, 900);
    Dbx040 h;
    abrir(h);
    EXPECT_TRUE(h.modo->totalizado());
    EXPECT_EQ(h.Hist[11]->Text(), "900,00");
    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_EQ(h.resultadoAlCerrar(h.Aceptada()).gTotalDetalleCotizaciones, 909);
    EXPECT_EQ(fila(), QStringList{"0|H|0|0|0|900"}) << "the stored row kept, not deleted";
}

// The sign is dropped on loading, so Ok writes the month back as 500 and the stored -500 is gone.
// The readjusted 515 is 500 x 1.03.
TEST_F(Dbx040Test, ANegativeStoredMonthShowsAndCountsItsAbsoluteValue) {
    guardarFila(1, 2, -500);
    Dbx040 h;
    abrir(h);
    EXPECT_FALSE(h.modo->totalizado());
    EXPECT_EQ(h.Hist[2]->Text(), "500");
    EXPECT_EQ(ValorMonto(h.Act(2).Text()), 515);
    testsupport::FormDriver d(h);
    d.focus(*h.Hist[2]);
    d.typeText(QStringLiteral("-"));
    EXPECT_FALSE(h.Hist[2]->Text().contains(u'-')) << "a sign is not taken";
    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_EQ(fila(), QStringList{"1|H|0|500|0|0"});
    EXPECT_EQ(h.resultadoAlCerrar(h.Aceptada()).gTotalDetalleCotizaciones, 515);
}

TEST_F(Dbx040Test, EmptiedDetailDeletesTheRowAndReturnsZero) {
    guardarFila(1, 0, 1000);
    // The answer is queued before the click, because the question blocks until it is answered.
    svc.expectMessage(platform::vbYes, QStringLiteral("¿Está seguro que desea eliminar los datos?"));
    Dbx040 h;
    abrir(h);
    h.BtElim_Click();
    EXPECT_EQ(h.Hist[0]->Text(), "");
    EXPECT_EQ(ValorMonto(h.TotAct->Caption()), 0);
    clic(h.boton(QStringLiteral("Ok")));
    const ResultadoDbx040 r = h.resultadoAlCerrar(h.Aceptada());
    // Emptying is an accepted result with total 0, unlike a cancel, where aceptado is false.
    EXPECT_TRUE(r.aceptado);
    EXPECT_EQ(r.gTotalDetalleCotizaciones, 0);
    EXPECT_TRUE(fila().isEmpty());
}

// A switch is refused in both directions while an amount is left, since the two modes share one
// row and its months would change meaning.
TEST_F(Dbx040Test, ASwitchWithAmountsLeftIsRefused) {
    struct Case {
        const char* name;
        int detalle;
        int mes;
        const char* mensaje;
    };
    const Case cases[] = {
        {"monthly to totalised", 1, 0, "primero debe dejar todos los valores mensuales en CERO."},
        {"totalised to monthly", 0, 11, "primero debe dejar el valor totalizado en CERO."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sql(QStringLiteral("DELETE FROM EDA00"));
        guardarFila(c.detalle, c.mes, 100);
        Dbx040 h;
        abrir(h);
        // The mode is noted before the click, so one check serves both directions.
        const bool antes = h.modo->totalizado();
        svc.expectMessage(platform::vbOK, QString::fromUtf8(c.mensaje));
        h.cmdDetalle_Click();
        EXPECT_EQ(h.modo->totalizado(), antes);
        h.Unload();
    }
}

// The calculator's result lands in the month last entered, which is then readjusted.
TEST_F(Dbx040Test, TheCalculatorCompletesTheCurrentMonth) {
    Dbx040 h;
    abrir(h);
    h.cmdDetalle_Click();
    testsupport::FormDriver d(h);
    d.focus(*h.Hist[2]);
    // Plays the part of the calculator, which hands its result back through the global
    // gCampoCalculadora. It is queued before the click because the modal call blocks. March then
    // shows 200 x 1.03 = 206.
    svc.expectModal([](QWidget&) { gCampoCalculadora.setText(QStringLiteral("200")); });
    clic(h.Calculadora);
    EXPECT_EQ(h.Hist[2]->Text(), "200");
    EXPECT_EQ(ValorMonto(h.Act(2).Text()), 206);
    EXPECT_EQ(ValorMonto(h.TotAct->Caption()), 206);
    h.Unload();
}

// A month's readjusted figure and the totals follow each key typed; leaving it readjusts it from the
// amount the box accepted and then computes once: the totals are never summed from a stale
// readjusted month.
TEST_F(Dbx040Test, AMonthLeftIsReadjustedThenComputedOnce) {
    // Counts the calls through the virtual Calc and still runs the real one, so the window behaves
    // as usual. Calc must stay virtual for this to see the calls made inside Dbx040.
    struct Contada : Dbx040 {
        int calcs = 0;
        void Calc() override {
            ++calcs;
            Dbx040::Calc();
        }
    };
    struct Case {
        const char* name;
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {{"an amount", "200", "200"}, {"a negative amount", "-200", "200"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Contada h;
        abrir(h);
        h.cmdDetalle_Click();
        testsupport::FormDriver d(h);
        d.focus(*h.Hist[2]);
        // Discards the calculations made while opening, switching mode and entering the box.
        h.calcs = 0;
        d.typeText(QString::fromLatin1(c.typed));
        // The absolute value allows for a total that is still negative while -200 is being typed.
        // After the box is left the same total is compared with its sign.
        EXPECT_EQ(std::abs(ValorMonto(h.TotAct->Caption())), 206) << "the total follows the typing";
        // Reset again so that the count covers nothing but the move to the next month, which must
        // compute exactly once.
        h.calcs = 0;
        d.focus(*h.Hist[3]);
        EXPECT_EQ(h.calcs, 1);
        EXPECT_EQ(h.Hist[2]->Text().trimmed(), QString::fromLatin1(c.shown));
        EXPECT_EQ(ValorMonto(h.Act(2).Text()), 206);
        EXPECT_EQ(ValorMonto(h.TotAct->Caption()), 206);
        h.Unload();
    }
}

TEST_F(Dbx040Test, CancelarLeavesTheStoredRow) {
    guardarFila(1, 0, 1000);
    Dbx040 h;
    abrir(h);
    testsupport::FormDriver d(h);
    d.enter(*h.Hist[2], QStringLiteral("70"));
    clic(h.boton(QStringLiteral("Cancel")));
    EXPECT_FALSE(h.resultadoAlCerrar(h.Aceptada()).aceptado);
    // The NULLs prove that the row was not rewritten at all: Ok would have turned the untouched
    // months into 0.
    EXPECT_EQ(fila(), QStringList{"1|H|1000|NULL|NULL|NULL"}) << "the row as it was stored";
}

class Dbx039Test : public contabilidad_test::ContabilidadTest {
protected:
    // Code 104 is set to 1000, far below 979.2 x 30000 = 29,376,000, so the ceiling in these tests
    // is 1000 and not the UF limit. Factors of 1.0 let amounts come back from the monthly detail
    // as typed.
    void SetUp() override {
        ContabilidadTest::SetUp();
        gUfMensual[11] = 30000;
        ASSERT_TRUE(GuardarCodigo(104, 1, 1000));
        store::factorActualizacion(0) = 1.0;
        store::factorActualizacion(11) = 1.0;
    }
    // Shown and painted: the reminder comes at the first paint.
    void abrir(Dbx039& h) {
        // Queued first, because repaint paints at once and the reminder is raised before it
        // returns.
        svc.expectMessage(platform::vbOK, QStringLiteral("RECUERDE : Las cotizaciones previsionales"));
        h.Show();
        h.repaint();
    }
    // QString::number without a format keeps six significant digits, so these amounts have to stay
    // small; a longer one would be stored rounded and with an exponent.
    void montos(double afp, double isapre, double ips) const {
        ASSERT_TRUE(GuardarDetalle(QStringLiteral("TotAFP15"), 25, QString::number(afp), 1));
        ASSERT_TRUE(GuardarDetalle(QStringLiteral("TotIsa15"), 25, QString::number(isapre), 1));
        ASSERT_TRUE(GuardarDetalle(QStringLiteral("TotINP15"), 25, QString::number(ips), 1));
    }
};

// The window shows the full total and the ceiling side by side, and limits just the stored code:
// 800 + 300 shows 1100 but stores 1000.
TEST_F(Dbx039Test, Code111IsTheSmallerOfTotalAndCeiling) {
    struct Case {
        const char* name;
        double afp, isapre, ips;
        double c111;
    };
    const Case cases[] = {
        {"above the ceiling", 800, 300, 0, 1000},
        {"below it", 200, 200, 100, 500},
        {"equal to it", 500, 0, 500, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        montos(c.afp, c.isapre, c.ips);
        Dbx039 h;
        h.Show();
        EXPECT_EQ(ValorMonto(h.Credito[0]->Caption()), c.afp + c.isapre + c.ips);
        EXPECT_EQ(ValorMonto(h.Credito[1]->Caption()), 1000);
        EXPECT_EQ(h.afp->Text(), "") << "a name never stored reads 0 and shows empty";
        // In this window the Cancel button is the way out that stores: it closes and writes code
        // 111. In Dbx040 the button of the same name discards.
        clic(h.boton(QStringLiteral("Cancel")));
        EXPECT_FALSE(h.isVisible());
        EXPECT_EQ(codigo(111), c.c111);
    }
}

// The ceiling is the partners' income up to 979.2 December UF grossed up: 41,571,386 on a fresh root.
// Without that UF the window says so once and shows no ceiling.
TEST_F(Dbx039Test, TheCeilingIsInTheSeededUf) {
    // Replaces the UF of 30000 from SetUp with the seeded one. The income is then raised to
    // 60,000,000 so that the UF limit is the smaller of the two and becomes the ceiling.
    f22.loadFreshParameters();
    ASSERT_TRUE(GuardarCodigo(104, 1, 60000000));
    montos(300, 0, 0);
    {
        Dbx039 h;
        h.Show();
        EXPECT_EQ(ValorMonto(h.Credito[1]->Caption()), 41571386);
        h.close();
    }
    // Changed after the first window has gone, so the second one starts without a UF.
    gUfMensual[11] = 0;
    svc.expectMessage(platform::vbOK,
                      QStringLiteral("Falta el valor de la UF de diciembre de 2021 en los parámetros."));
    Dbx039 h;
    h.Show();
    // A second calculation on the same window must not repeat the message; the count of 1 at the
    // end covers the whole test.
    h.Logica();
    EXPECT_EQ(h.Credito[1]->Caption(), "");
    h.close();
    EXPECT_EQ(svc.messages().size(), 1u);
}

TEST_F(Dbx039Test, TheCloseBoxStoresNothing) {
    montos(300, 0, 0);
    // A marker value: with a total of 300 under a ceiling of 1000, storing would have replaced the
    // 7 with 300.
    ASSERT_TRUE(GuardarCodigo(111, 1, 7));
    Dbx039 h;
    abrir(h);
    testsupport::FormDriver d(h);
    d.enter(*h.afp, QStringLiteral("Modelo"));
    h.close();
    EXPECT_FALSE(h.isVisible());
    // A detail that was never stored reads as "0", so this shows that the typed name was not
    // saved.
    EXPECT_EQ(detalle("NomAFP15", 25), "0");
    EXPECT_EQ(codigo(111), 7);
}

// Accepting an empty detail must put 0 in the box, while cancelling or closing must leave 300. A
// total of 0 alone cannot tell these apart, so the box has to depend on whether the detail was
// accepted.
TEST_F(Dbx039Test, TheDetailChangesTheBoxOnlyWhenAccepted) {
    struct Case {
        const char* name;
        const char* boton;  // nullptr: the close box
        bool vaciar;
        const char* caja;
    };
    const Case cases[] = {
        {"cancelled", "Cancel", false, "300"},
        {"closed", nullptr, false, "300"},
        {"accepted empty", "Ok", true, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        montos(300, 0, 0);
        Dbx039 h;
        abrir(h);
        testsupport::FormDriver d(h);
        d.enter(*h.afp, QStringLiteral("Modelo"));
        // Covers the confirmation that BtElim asks for in the last case. It is switched off again
        // after the double click so that later messages are not answered silently.
        svc.answerAllMessages(platform::vbYes);
        svc.expectModal<Dbx040>([&](Dbx040& w) {
            // The name comes from the box as typed, since it has not been stored at this point.
            EXPECT_EQ(w.TipPanel->Caption(), "AFP: Modelo");
            testsupport::FormDriver dw(w);
            if (c.vaciar) w.BtElim_Click();
            if (c.boton)
                clic(w.boton(QString::fromLatin1(c.boton)));
            else
                w.close();
        });
        d.doubleClick(*h.Value[0]);
        svc.answerAllMessages(std::nullopt);
        EXPECT_EQ(h.Value[0]->Text(), c.caja);
        h.Unload();
    }
}

// Enter on the IPS box opens its detail (a typed digit opens nothing there: it would be lost).
TEST_F(Dbx039Test, EnterOnTheIpsBoxOpensItsDetailWithoutAName) {
    Dbx039 h;
    abrir(h);
    testsupport::FormDriver d(h);
    d.enter(*h.isapre, QStringLiteral("Salud"));
    // Shows whether the handler ran. Without it, a window that failed to open would skip the
    // checks inside the handler unnoticed.
    bool abierta = false;
    svc.expectModal<Dbx040>([&](Dbx040& w) {
        abierta = true;
        EXPECT_EQ(w.TipPanel->Caption(), "I.P.S.");
        testsupport::FormDriver dw(w);
        // There is no stored row, so the window is totalised and December is the box to fill.
        dw.enter(*w.Hist[11], QStringLiteral("400"));
        clic(w.boton(QStringLiteral("Ok")));
    });
    d.focus(*h.Value[2]);
    d.typeText(QStringLiteral("5"));
    EXPECT_FALSE(abierta);
    d.pressEnter();
    ASSERT_TRUE(abierta);
    EXPECT_EQ(h.Value[2]->Text(), "400");
    EXPECT_EQ(ValorMonto(h.Credito[0]->Caption()), 400);
    EXPECT_EQ(filas(QStringLiteral("SELECT MES11 FROM EDA00 WHERE TIVALMES = 'INP015'")), QStringList{"400"});
    // Leaving through this button saves the totals, the names and code 111, here the smaller of
    // 400 and 1000.
    clic(h.boton(QStringLiteral("Cancel")));
    EXPECT_EQ(detalle("TotINP15", 25), "400");
    EXPECT_EQ(detalle("NomISA15", 25), "Salud");
    EXPECT_EQ(codigo(111), 400);
}

// The ceiling dialog stores TOPEMAXPREV again as it closes; the worksheet then shows the stored values again, the
// unsaved name included, with the new ceiling.
TEST_F(Dbx039Test, TheCeilingDialogReloadsTheWorksheet) {
    ASSERT_TRUE(GuardarCodigo(1029, 1, 500));
    Dbx039 h;
    abrir(h);
    EXPECT_EQ(ValorMonto(h.Credito[1]->Caption()), 1000) << "TOPEMAXPREV 0 adds nothing of code 1029";
    testsupport::FormDriver d(h);
    d.enter(*h.afp, QStringLiteral("Sin guardar"));
    // Written straight to the store while the worksheet is open. The ceiling can reach 1000 + 200
    // = 1200 only if the worksheet reads it again after the dialog, and that same reload drops the
    // unsaved name.
    ASSERT_TRUE(GuardarDetalle(QStringLiteral("TOPEMAXPREV"), 25, QStringLiteral("200"), 1));
    svc.expectModal<Dbx106>([](Dbx106& w) { clic(w.boton(QStringLiteral("Cancel"))); });
    clic(h.BotTope);
    EXPECT_EQ(detalle("TOPEMAXPREV", 25), "200");
    EXPECT_EQ(ValorMonto(h.Credito[1]->Caption()), 1200);
    EXPECT_EQ(h.afp->Text(), "");
}

// The user's path: page 2, line 18: the reminder, the AFP detail typed, the code stored.
TEST_F(Dbx039Test, Line18OfPage2ThroughTheMonthlyDetail) {
    gPaginaF22Actual = QStringLiteral("Form22_2");
    auto pagina = std::make_unique<Form22_2_2018>();
    pagina->Load();
    testsupport::FormDriver dp(*pagina);
    bool abierta = false;
    // The handlers are nested as the windows are: the page opens Dbx039, whose handler queues the
    // reminder and then the one for Dbx040. Each is queued just before the action that needs it.
    svc.expectModal<Dbx039>([&](Dbx039& h) {
        abierta = true;
        svc.expectMessage(platform::vbOK, QStringLiteral("RECUERDE : Las cotizaciones previsionales"));
        h.repaint();
        EXPECT_EQ(h.linea->Caption(), "Estamos en la línea 18, Cód. 111");
        testsupport::FormDriver d(h);
        d.enter(*h.afp, QStringLiteral("Modelo"));
        svc.expectModal<Dbx040>([](Dbx040& w) {
            w.cmdDetalle_Click();
            testsupport::FormDriver dw(w);
            dw.enter(*w.Hist[0], QStringLiteral("600"));
            clic(w.boton(QStringLiteral("Ok")));
        });
        d.doubleClick(*h.Value[0]);
        EXPECT_EQ(h.Value[0]->Text(), "600");
        EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx039"))));
        clic(h.boton(QStringLiteral("Cancel")));
        // Read inside the handler, while the page's double click has not yet returned. The 600
        // typed for January is under the ceiling of 1000 and so is stored whole.
        EXPECT_EQ(codigo(111), 600) << "as stored, before the page's recalculation";
    });
    dp.doubleClick(pagina->linea(5));  // line 18, code 111
    ASSERT_TRUE(abierta);
    EXPECT_EQ(detalle("TotAFP15", 25), "600");
    EXPECT_EQ(detalle("NomAFP15", 25), "Modelo");
}

}  // namespace contributions_test
