/*
 * Tests windows that take twelve or thirteen monthly amounts, or a single totalised amount, and
 * keep them in table EDA00. A typical test prepares rows with SQL, opens a window, drives its
 * boxes and buttons, and reads the table back or opens a second window to see what was stored.
 * Answers to message boxes and modal windows are registered before the click that raises them, and
 * looped tests clear the record between cases so that counts start again. The windows also read
 * global state (line, code, line amount, readjustment factors), which the fixtures set before a
 * window is built. The remaining tests call the row reader and writer, the total helpers and the
 * number codecs directly, without a window.
 */
#include <gtest/gtest.h>

#include "MonthPartWindows.h"
#include "ShapeWindows.h"
#include "common/Calcul.h"
#include "platform/db/Transaccion.h"
#include "support/DbAccess.h"
#include "support/F22Fixture.h"
#include "support/FormDriver.h"

namespace monthly_worksheet_test {

using namespace wf_shapes;
using testsupport::execSql;
using testsupport::rowsSql;
using testsupport::scalarSql;

// Googletest builds a new fixture object for each test, so SetUp runs again before every one and a
// test may delete or change the AFP015 row freely.
class MonthlyWorksheet : public ::testing::Test {
protected:
    // The AFP015 row gives only MES00 and MES11, so tests can tell a month that holds an amount
    // from one that was never given. DETALLE 1 makes it a row of monthly entry.
    void SetUp() override {
        // A stored monthly row, and a row of another kind that no save may touch.
        execSql(f.f22Path(),
                QStringLiteral("INSERT INTO EDA00 (TIVALMES, NUMITEM, TVALOR, DETALLE, MES00, MES11) "
                               "VALUES ('AFP015', '001', 'H', 1, 1000, 2000), "
                               "('ISAPRE', '001', 'H', 1, 7, 7)"));
        // These globals feed the window header. They outlive a test, and the header test below
        // changes gLineaActual, so they are set again here before any window is built.
        gLineaActual = 18;
        gCodigoActual = 1106;
        gMontoLineaActual = QStringLiteral(" 3.000");
    }
    testsupport::F22Fixture f;
};

// The stored 1000 and 2000 must come out as 1.000 in the first box and 3.000 in the total, while
// February, which the insert left out, shows an empty box and not a zero.
TEST_F(MonthlyWorksheet, LoadsTheRowAndShowsTheLineAmount) {
    Dbx040 h;
    h.Show();
    EXPECT_EQ(h.cmdDetalle->Caption(), "Detalle >>>");
    EXPECT_EQ(h.Hist(0).Text(), "1.000");
    EXPECT_EQ(h.Hist(1).Text(), "");
    EXPECT_EQ(h.TotHist->Caption(), "3.000 ");
    // A middle month is visible because the row was stored with DETALLE 1; totalised entry would
    // hide it.
    EXPECT_TRUE(h.Hist(5).isVisible());
    EXPECT_EQ(h.linea->Caption(), "Estamos en la línea 18") << "the line alone";
    // The text is compared with its leading blank: the amount handed over is shown as it stands,
    // not formatted again.
    EXPECT_EQ(h.TotLin->Caption(), " 3.000") << "the line amount the opener handed over";
    EXPECT_TRUE(testsupport::grabToPng(h, wf_test::pngPath(QStringLiteral("Dbx040"))));
}

// The clear button's question: only Yes clears; No is its default button.
TEST_F(MonthlyWorksheet, TheClearQuestionAnswersYesOnly) {
    Dbx040 h;
    h.Show();
    for (const int respuesta : {platform::vbYes, platform::vbNo}) {
        SCOPED_TRACE(respuesta);
        // The expectation carries the answer to give as well as the text to find, so it has to be
        // registered before the question is asked.
        f.services.expectMessage(respuesta, QStringLiteral("¿Está seguro que desea eliminar los datos?"));
        EXPECT_EQ(confirmaEliminarDatos(h), respuesta == platform::vbYes);
        // The second button is the default, so pressing Enter by habit answers No and keeps the
        // data.
        EXPECT_EQ(f.services.messages().back().defaultButton(), platform::vbDefaultButton2);
    }
}

// The calculator button: the calculator shows over the window; when it closes the box last
// entered is left again (what the calculator wrote counts), and with no box entered nothing is.
TEST_F(MonthlyWorksheet, TheCalculatorLeavesTheBoxLastEntered) {
    Dbx040 h;
    h.Show();
    // Month 3 stands for a box that was entered, and -1 for none entered yet, which must give an
    // empty list of leaves even though the calculator still opens.
    for (const int mes : {3, -1}) {
        SCOPED_TRACE(mes);
        QList<int> salidas;
        bool mostrada = false;
        // The handler runs while the calculator is up. Here it only records that it was shown and
        // returns.
        f.services.expectModal<Calcul>([&](Calcul&) { mostrada = true; });
        calculadoraSobreMes(h, mes, [&](int m) { salidas << m; });
        EXPECT_TRUE(mostrada);
        EXPECT_EQ(salidas, mes >= 0 ? QList<int>{mes} : QList<int>{});
    }
}

// A switch with the windows' own layout steps runs the step of the mode switched to, and none when
// the switch is refused; by the window's hooks (bloqueaCambioDeModo, disponerModo) as by its tests.
TEST_F(MonthlyWorksheet, TheSwitchRunsTheStepOfTheModeReached) {
    // The same sequence runs twice, first with the tests and steps passed as arguments, then with
    // the window's own hooks, and both ways must give the same result.
    for (const bool porGanchos : {false, true}) {
        SCOPED_TRACE(porGanchos ? "hooks" : "tests given");
        Dbx040 h;
        h.Show();
        // Starting in detail fixes the direction: the first accepted switch goes to totalised and
        // the second comes back, which is the order of steps expected below.
        h.modo->disponer(ModoEntrada::Detalle);
        QStringList pasos;
        // One call for both ways. With hooks the answer is put on the window and cambiar() takes
        // no arguments; otherwise the refusal test and the two layout steps are passed in, and the
        // steps note themselves in pasos.
        const auto cambiar = [&](bool bloquea) {
            if (porGanchos) {
                h.bloqueaModo = bloquea;
                return h.modo->cambiar();
            }
            return h.modo->cambiar([bloquea] { return bloquea; },
                                   [&] { pasos << QStringLiteral("totalizado"); },
                                   [&] { pasos << QStringLiteral("detalle"); });
        };
        // A reference, because the steps are appended after this line. A copy would stay empty and
        // the final comparison would fail.
        const QStringList& vistos = porGanchos ? h.pasosModo : pasos;
        // The refused switch may raise a box whose text does not matter here, so any message is
        // answered with OK until the standing answer is withdrawn at the end of the round.
        f.services.answerAllMessages(platform::vbOK);
        EXPECT_FALSE(cambiar(true));
        EXPECT_TRUE(vistos.isEmpty()) << "a refused switch runs no step";
        EXPECT_EQ(h.modo->modo(), ModoEntrada::Detalle) << "a refused switch keeps the layout";
        EXPECT_TRUE(cambiar(false));
        EXPECT_TRUE(cambiar(false));
        EXPECT_EQ(vistos, (QStringList{QStringLiteral("totalizado"), QStringLiteral("detalle")}));
        f.services.answerAllMessages(std::nullopt);
    }
}

// Worksheets differ in what makes them refuse the switch to totalised entry. Each case gives the
// window one such test as a predicate, types January and December, and checks that the click is
// refused exactly when the predicate holds.
TEST_F(MonthlyWorksheet, SwitchIsRefusedByTheWorksheetsOwnTest) {
    using Bloqueo = std::function<bool(const Dbx040&)>;
    // Reads a total back from its caption, so the predicates see what Calc last wrote there and
    // not the boxes themselves.
    const auto tot = [](const Label* l) { return ValorMonto(l->Caption()); };
    struct Case {
        const char* name;
        Bloqueo bloqueo;
        double enero, diciembre;  // the amounts typed (the Act boxes as the historic ones)
        bool bloquea;
    };
    // The pairs mark the borders between the rules. With -5 the test for above zero lets the
    // switch pass, while the test for other than zero refuses it. With 9 in January a test on
    // Hist(11) passes, and with 9 in December it refuses.
    const Case cases[] = {
        {"Dbx030 blocks a total above 0",
         [&](const Dbx040& h) { return algunoMayorQueCero({tot(h.TotHist)}); }, 5, 0, true},
        {"Dbx030 lets a negative total pass",
         [&](const Dbx040& h) { return algunoMayorQueCero({tot(h.TotHist)}); }, -5, 0, false},
        {"Dbx020 blocks a negative total",
         [&](const Dbx040& h) { return algunoDistintoDeCero({tot(h.TotHist)}); }, -5, 0, true},
        {"Dbx019 looks at TotAct only",
         [&](const Dbx040& h) { return algunoDistintoDeCero({tot(h.TotAct)}); }, 5, 0, false},
        {"Dbx164 looks at Hist(11) only",
         [](const Dbx040& h) { return algunoDistintoDeCero({ValorMonto(h.Hist(11).Text())}); }, 9, 0, false},
        {"Dbx164 blocks Hist(11)",
         [](const Dbx040& h) { return algunoDistintoDeCero({ValorMonto(h.Hist(11).Text())}); }, 0, 9, true},
        {"Dbx103 blocks TotHist", [&](const Dbx040& h) { return algunoDistintoDeCero({tot(h.TotHist)}); }, 0,
         4, true},
    };
    // Without a stored row the window opens with empty boxes, so the amounts typed below are the
    // only ones in the totals.
    execSql(f.f22Path(), QStringLiteral("DELETE FROM EDA00 WHERE TIVALMES = 'AFP015'"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dbx040 h(nullptr, kModoDbx030);
        // Set before Show, so the predicate is in place from the moment the window opens.
        h.bloqueo = c.bloqueo;
        h.Show();
        h.modo->disponer(ModoEntrada::Detalle);
        // Zero becomes an empty text, so a case with 0 leaves its box as if nothing had been
        // typed.
        const auto texto = [](double v) {
            return v ? platform::basic::Format(v, platform::basic::kAmountPattern) : QString();
        };
        h.Hist(0).setText(texto(c.enero));
        h.Hist(11).setText(texto(c.diciembre));
        // Setting the texts is not relied on to refresh the totals. The predicates read the total
        // labels, so Calc has to run before the switch is tried.
        h.Calc();
        // A box is expected only for a refusal; a case that passes registers none.
        if (c.bloquea)
            f.services.expectMessage(platform::vbOK, QStringLiteral("Ud ya posee informacion Detallada"));
        wf_test::clic(h.cmdDetalle);
        EXPECT_EQ(h.modo->totalizado(), !c.bloquea);
        // The caption belongs to the mode the window ends in: "Totalizado <<" while still in
        // detail after a refusal, and "Detalle >>" once totalised.
        EXPECT_EQ(h.cmdDetalle->Caption(), c.bloquea ? "Totalizado <<" : "Detalle >>");
        EXPECT_EQ(f.services.beeps(), 0) << "a plain refusal box";
        if (c.bloquea) {
            ASSERT_EQ(f.services.messages().size(), 1u);
            EXPECT_EQ(f.services.messages()[0].icon(), 0);
        }
        // Empties the recorded messages, so that the next refusal is again the only one and the
        // size check of 1 holds.
        f.services.clearRecord();
    }
}

// The "Detalle >>>" switch refuses either way with a beep and the exclamation icon; the refusal to
// detail entry and December's caption are the worksheet's where it gives them.
TEST_F(MonthlyWorksheet, DetailSwitchRefusesWithTheWorksheetsTexts) {
    // Three declarations that differ in one text at a time: all defaults, another refusal, and
    // another refusal with another December caption. The cases point into this array, so its order
    // matters to them.
    static const DeclaracionModoMes kModos[] = {
        modoDetalleEnCero(" Total"),
        modoDetalleEnCero(" Totales", "primero debe dejar los valores totalizados (Renta) en CERO."),
        modoDetalleEnCero(" Total", kRechazoADetalleValoresEnCero, " Diciembre"),
    };
    struct Case {
        const char* name;
        const DeclaracionModoMes* modo;
        // A fragment of the refusal shown when leaving totalised entry. The refusal in the other
        // direction is the same for all three declarations and stands in the steps below.
        const char* rechazoADetalle;
        const char* diciembre;
    };
    const Case cases[] = {
        {"the default texts", &kModos[0], "primero debe dejar el valor totalizado en CERO.", " Dic"},
        {"its own refusal", &kModos[1], "los valores totalizados (Renta) en CERO.", " Dic"},
        {"its own December", &kModos[2], "primero debe dejar los valores totalizados en CERO.", " Diciembre"},
    };
    execSql(f.f22Path(), QStringLiteral("DELETE FROM EDA00 WHERE TIVALMES = 'AFP015'"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dbx040 h(nullptr, *c.modo);
        // Refusing without looking at any amount lets both directions be tried on an empty window.
        h.bloqueo = [](const Dbx040&) { return true; };
        h.Show();
        // Starting mode and the text its refusal must show: from detail it asks for the monthly
        // amounts to be cleared, from totalised for the total.
        const struct {
            ModoEntrada desde;
            const char* texto;
        } pasos[] = {
            {ModoEntrada::Detalle, "ingreso totalizado, primero debe dejar todos los valores mensuales"},
            {ModoEntrada::Totalizado, c.rechazoADetalle}};
        for (const auto& p : pasos) {
            // disponer sets the layout directly and does not ask the refusal test, so the starting
            // mode can be chosen although this window refuses every click on the switch.
            h.modo->disponer(p.desde);
            f.services.expectMessage(platform::vbOK, QString::fromUtf8(p.texto));
            wf_test::clic(h.cmdDetalle);
            EXPECT_EQ(h.modo->modo(), p.desde) << "refused: the layout stays";
            ASSERT_EQ(f.services.messages().size(), 1u);
            EXPECT_EQ(f.services.messages()[0].icon(), platform::vbExclamation);
            EXPECT_EQ(f.services.beeps(), 1);
            // Cleared inside the inner loop too, since each direction expects exactly one message
            // and one beep.
            f.services.clearRecord();
        }
        h.modo->disponer(ModoEntrada::Detalle);
        EXPECT_EQ(h.cmdDetalle->Caption(), "Detalle >>>");
        const Label* diciembre = nullptr;
        // The month captions share one name and are told apart by Index, counted here from 0, so
        // December is 11. The search has to go through all labels of that name.
        for (const Label* l : h.findChildren<Label*>(QStringLiteral("Label6")))
            if (l->Index() == 11) diciembre = l;
        ASSERT_NE(diciembre, nullptr);
        EXPECT_EQ(diciembre->Caption(), c.diciembre);
    }
}

// A column total is made right-aligned showing "0 ", framed only when asked.
TEST_F(MonthlyWorksheet, ColumnTotalLabelsAsMade) {
    // The labels are made as children of this widget, which deletes them when it goes out of scope
    // at the end of the test.
    QWidget padre;
    const struct {
        const char* name;
        bool borde;
        QFrame::Shape forma;
    } cases[] = {{"plain", false, QFrame::NoFrame}, {"framed", true, QFrame::Box}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Label* l = crearTotal(&padre, "TotRen", {720, 5400, 1260, 285}, c.borde);
        EXPECT_EQ(l->objectName(), "TotRen");
        EXPECT_EQ(l->Caption(), "0 ");
        // Alignment is a set of flags, so the right-hand bit is tested alone and a vertical flag
        // beside it does no harm.
        EXPECT_TRUE(l->alignment() & Qt::AlignRight);
        EXPECT_EQ(l->frameShape(), c.forma);
    }
}

// A column total sums the months' numbers asked for and shows the sum as a label shows an amount,
// keeping the number it shows.
TEST_F(MonthlyWorksheet, ColumnTotalOfMonthAmounts) {
    // A total is the sum of the first cuantos months as given by a reader function. Each case
    // checks the returned sum, the caption, the number kept with the label and how many months
    // were asked for.
    struct Case {
        const char* name;
        std::vector<double> meses;  // January first; the months past them are 0
        int cuantos;
        double suma;
        const char* caption;
    };
    // For example 1000 + 2500 + 0 - 500 gives 3000, shown as "3.000 ", and -500 + 200 gives -300,
    // shown in brackets as "(300) ". Thirteen values with 100 last give 12 when twelve are asked
    // for and 112 when thirteen are.
    const Case cases[] = {
        {"all empty", {}, 12, 0, "0 "},
        {"a negative month", {1000, 2500, 0, -500}, 12, 3000, "3.000 "},
        {"a negative total", {-500, 200}, 12, -300, "(300) "},
        {"the thirteenth month left out of twelve", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 100}, 12, 12, "12 "},
        {"and counted in thirteen", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 100}, 13, 112, "112 "},
    };
    // One label serves all the cases, so each call must replace both the caption and the number
    // left by the case before.
    Label total;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> leidos;
        const double suma = totalDeMeses(
            total,
            [&](int m) {
                leidos.push_back(m);
                // The case lists stop at their last amount, and a month beyond the list reads as
                // 0. Without this bound the empty list would be read out of range.
                return m < int(c.meses.size()) ? c.meses[size_t(m)] : 0.0;
            },
            c.cuantos);
        EXPECT_EQ(suma, c.suma);
        EXPECT_EQ(total.Caption(), c.caption);
        // Checked apart from the caption because a negative total is written in brackets; a caller
        // that needs the number does not have to parse that text.
        EXPECT_EQ(montoDe(total), c.suma) << "the label keeps the number it shows";
        EXPECT_EQ(int(leidos.size()), c.cuantos) << "every month asked, none past them";
    }
}

// Controls of one mode only are shown and hidden by every layout: the load's, the switch's; a refused
// switch leaves them as they were.
TEST_F(MonthlyWorksheet, ControlsOfOneModeFollowEveryLayout) {
    execSql(f.f22Path(), QStringLiteral("DELETE FROM EDA00 WHERE TIVALMES = 'AFP015'"));
    Dbx040 h;
    // These labels are put on the window before it is shown, so the layout made at opening already
    // has them on its lists.
    auto* totales = platform::forms::poner<Label>(&h, "lblTotales", {240, 4800, 1500, 255});
    auto* nota = platform::forms::poner<Label>(&h, "Info", {240, 720, 2900, 255});
    // A null pointer in the list has to be tolerated, so a caller can pass a control that its
    // window does not have.
    h.modo->agregarSoloDetalle({totales, nullptr});
    h.modo->agregarSoloTotalizado({nota});
    h.Show();
    struct Case {
        const char* name;
        std::function<void()> paso;
        bool totalizado;
    };
    // The cases share one window and depend on their order. The second leaves it totalised, so the
    // first click goes to detail and the next one back to totalised, from which the last click is
    // refused.
    const Case cases[] = {
        {"detail layout", [&] { h.modo->disponer(ModoEntrada::Detalle); }, false},
        {"totalised layout", [&] { h.modo->disponer(ModoEntrada::Totalizado); }, true},
        {"switched to detail", [&] { wf_test::clic(h.cmdDetalle); }, false},
        {"switched to totalised", [&] { wf_test::clic(h.cmdDetalle); }, true},
        {"a refused switch",
         [&] {
             h.bloqueo = [](const Dbx040&) { return true; };
             f.services.expectMessage(platform::vbOK);
             wf_test::clic(h.cmdDetalle);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.paso();
        EXPECT_EQ(h.modo->totalizado(), c.totalizado);
        EXPECT_EQ(totales->Visible(), !c.totalizado);
        EXPECT_EQ(nota->Visible(), c.totalizado);
    }
}

TEST_F(MonthlyWorksheet, TotalisedLayoutMovesDecemberUpAndTheModeIsStoredOnlyBySaving) {
    // The amounts are set to zero so that the switch is not refused; DETALLE stays 1, so the
    // window still opens in monthly entry.
    execSql(f.f22Path(), QStringLiteral("UPDATE EDA00 SET MES00 = 0, MES11 = 0 WHERE TIVALMES = 'AFP015'"));
    {
        Dbx040 h;
        h.Show();
        // Heights and positions are taken before the click, because the switch moves the rows and
        // the buttons.
        const int alto = h.Height();
        const int arriba = h.Hist(0).Top();
        const int okTop = h.boton("Ok")->Top();
        wf_test::clic(h.cmdDetalle);
        EXPECT_EQ(h.cmdDetalle->Caption(), "Detalle <<<");
        EXPECT_FALSE(h.Hist(0).isVisible());
        EXPECT_TRUE(h.Hist(11).isVisible());
        EXPECT_EQ(h.Hist(11).Top(), arriba) << "the December row takes the first row's place";
        EXPECT_LT(h.Height(), alto);
        // Eleven month rows of 300 disappear, so the button rises by 11 * 300 = 3300.
        EXPECT_EQ(h.boton("Ok")->Top(), okTop - 11 * 300);
        EXPECT_TRUE(testsupport::grabToPng(h, wf_test::pngPath(QStringLiteral("Dbx040_totalizado"))));
        // Leaving without saving keeps the stored mode.
        wf_test::clic(h.boton("Cancel"));
    }
    // The layout was switched on screen and then cancelled, so the row must still say monthly
    // entry.
    EXPECT_EQ(
        scalarSql(f.f22Path(), QStringLiteral("SELECT DETALLE FROM EDA00 WHERE TIVALMES = 'AFP015'")).toInt(),
        1);
    {
        Dbx040 h;
        h.Show();
        // The second window opens in the stored monthly mode, so it has to be switched again
        // before the total is typed into the December box.
        wf_test::clic(h.cmdDetalle);
        h.Hist(11).setText(QStringLiteral("1.234"));
        wf_test::clic(h.boton("Ok"));
    }
    // This time Ok stores the switch: DETALLE becomes 0, the total 1.234 goes to MES11, and the
    // other months read here are written as 0 and not as Null.
    EXPECT_EQ(rowsSql(f.f22Path(), QStringLiteral("SELECT TVALOR, DETALLE, MES00, MES10, MES11 FROM EDA00 "
                                                  "WHERE TIVALMES = 'AFP015'")),
              QStringList{QStringLiteral("H|0|0|0|1234")});
    {
        Dbx040 h;
        h.Show();
        EXPECT_TRUE(h.modo->totalizado()) << "reopened in the stored mode";
        // The stored 1234 comes back with two decimals here, unlike the text that was typed.
        EXPECT_EQ(h.Hist(11).Text(), "1.234,00");
        // From totalised entry the refusal is the worksheet's own text, with a beep.
        f.services.expectMessage(platform::vbOK, QStringLiteral("modalidad de ingreso detallado mensual"));
        wf_test::clic(h.cmdDetalle);
        EXPECT_TRUE(h.modo->totalizado());
        EXPECT_EQ(f.services.beeps(), 1);
        wf_test::clic(h.boton("Cancel"));
    }
    EXPECT_EQ(rowsSql(f.f22Path(), QStringLiteral("SELECT MES11 FROM EDA00 WHERE TIVALMES = 'ISAPRE'")),
              QStringList{QStringLiteral("7")});
}

// The month-column maps of the EDA00 kinds, each round-tripped through the single-row writer.
TEST_F(MonthlyWorksheet, MonthColumnMapsRoundTrip) {
    // Each kind keeps its months in different columns. A case writes a monthly row and reads it
    // back, then writes a totalised row over the same key and reads that back.
    struct Case {
        const char* kind;
        DeclaracionFilaMes decl;
        const char* eneroCol;   // where January lands
        const char* anualCol;   // where the totalised amount lands
        const char* vecinaTot;  // a month column in totalised entry ...
        const char* vecinaVal;  // ... and its stored value (Null or 0)
    };
    // A family is a column prefix with the number of its first month: {"MES", 1} puts January in
    // MES01 and December in MES12. The column of the annual amount is set apart from that. APCVOL
    // names 11, so its total lands in MES11, which is November's column in monthly entry, while
    // REAPCV names 12 and uses MES12.
    const Case cases[] = {
        {"AFP015", {.tvalor = "H", .cerosEnTotalizado = true}, "MES00", "MES11", "MES00", "0"},  // others
                                                                                                 // Null:
        {"APCVOL",
         {.familias = {{"MES", 1}}, .columnaAnual = 11, .extras = {"NUMCERTI", "INC1A", "CRED1A"}},
         "MES01",
         "MES11",
         "MES01",
         "NULL"},
        {"REAPCV", {.familias = {{"MES", 1}}, .columnaAnual = 12}, "MES01", "MES12", "MES11", "NULL"},
        {"RETAPV", {.familias = {{"MES", 0}, {"RETIRO", 0}}}, "MES00", "MES11", "RETIRO00", "NULL"},
        {"APVOLU", {.familias = {{"MES", 0}, {"PPM", 0}}}, "MES00", "MES11", "PPM00", "NULL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // The key values follow the order of the declared key columns, kind first and then item.
        const QVariantList clave{QString::fromLatin1(c.kind), QStringLiteral("001")};
        FilaMes fila;
        // Each amount tells its month and family: January of the first family is 100, January of
        // the second 101, December of the second 1201. A shifted month or two swapped families
        // would therefore show in the comparison.
        for (size_t k = 0; k < c.decl.familias.size(); ++k) {
            std::array<double, 12> m{};
            for (int i = 0; i < 12; ++i) m[size_t(i)] = (i + 1) * 100 + double(k);
            fila.meses.push_back(m);
        }
        // The extras get the texts 120, 121 and 122 in declared order, so the first one read back
        // must be 120.
        for (size_t k = 0; k < c.decl.extras.size(); ++k) fila.extras << QStringLiteral("12%1").arg(k);
        ASSERT_TRUE(escribirFilaMes(gConexionF22, c.decl, clave, fila));
        // A column name cannot be bound as a parameter, so it is put into the text, while the kind
        // is bound.
        const auto sel = [&](const char* col) {
            return rowsSql(f.f22Path(),
                           QStringLiteral("SELECT %1 FROM EDA00 WHERE TIVALMES = ?").arg(QLatin1String(col)),
                           {clave[0]});
        };
        EXPECT_EQ(sel(c.eneroCol), QStringList{QStringLiteral("100")});
        // The result is optional and empty when no row matches the key, hence the ASSERT before it
        // is dereferenced.
        const auto leida = leerFilaMes(gConexionF22, c.decl, clave);
        ASSERT_TRUE(leida);
        EXPECT_EQ(leida->modo, ModoEntrada::Detalle);
        ASSERT_EQ(leida->meses.size(), fila.meses.size());
        for (size_t k = 0; k < fila.meses.size(); ++k) EXPECT_EQ(leida->meses[k], fila.meses[k]);
        EXPECT_EQ(leida->extras.size(), fila.extras.size());
        if (!fila.extras.isEmpty()) {
            EXPECT_EQ(leida->extras[0].toString(), "120");
        }

        // Only the mode and the annual amount are filled in. The months and extras stay empty,
        // even for the kind that declares extras, and the write must still succeed.
        FilaMes total;
        total.modo = ModoEntrada::Totalizado;
        total.anual = 4321;
        ASSERT_TRUE(escribirFilaMes(gConexionF22, c.decl, clave, total));
        // A list of one element proves two things at once: the amount is in the declared column,
        // and the second write replaced the monthly row instead of adding another beside it.
        EXPECT_EQ(sel(c.anualCol), QStringList{QStringLiteral("4321")});
        EXPECT_EQ(sel(c.vecinaTot), QStringList{QString::fromLatin1(c.vecinaVal)});
        EXPECT_EQ(sel("DETALLE"), QStringList{QStringLiteral("0")}) << "one row, its mode";
        const auto t = leerFilaMes(gConexionF22, c.decl, clave);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->modo, ModoEntrada::Totalizado);
        EXPECT_EQ(t->anual, 4321);
    }
    EXPECT_EQ(rowsSql(f.f22Path(), QStringLiteral("SELECT MES11 FROM EDA00 WHERE TIVALMES = 'ISAPRE'")),
              QStringList{QStringLiteral("7")})
        << "other kinds untouched";
}

TEST_F(MonthlyWorksheet, AFailedWriteKeepsTheStoredRow) {
    // A column the table lacks makes the insert fail after the delete ran.
    const DeclaracionFilaMes malo{.extras = {"NOEXISTE"}};
    FilaMes fila;
    // Twelve zeros would overwrite 1000 and 2000 if the write took effect, so the later comparison
    // can tell the old row from a new one.
    fila.meses = {std::array<double, 12>{}};
    fila.extras << 1;
    const QVariantList clave{QStringLiteral("AFP015"), QStringLiteral("001")};
    EXPECT_FALSE(escribirFilaMes(gConexionF22, malo, clave, fila));
    // The old amounts are still there, so the delete and the insert stand or fall together: a
    // failed insert takes the delete back with it.
    EXPECT_EQ(
        rowsSql(f.f22Path(), QStringLiteral("SELECT MES00, MES11 FROM EDA00 WHERE TIVALMES = 'AFP015'")),
        QStringList{QStringLiteral("1000|2000")});
    // A name that is not a plain identifier never reaches a statement.
    const DeclaracionFilaMes inyectado{.claves = {"TIVALMES = TIVALMES OR 1"}};
    EXPECT_FALSE(escribirFilaMes(gConexionF22, inyectado, clave, fila));
    EXPECT_FALSE(leerFilaMes(gConexionF22, inyectado, clave));
    // The two rows of SetUp are both still present after the three refused calls.
    EXPECT_EQ(scalarSql(f.f22Path(), QStringLiteral("SELECT COUNT(*) FROM EDA00")).toInt(), 2);
}

// Six days make one number of twelve digits, which a double holds exactly. A day below ten is
// packed as 40 plus the day, so no pair starts with 0 and no leading digit is lost. Days end at
// 31, so 40 to 49 cannot be mistaken for a real day.
TEST(DayCodec, PacksTwoDigitsADayAndReadsThemBack) {
    struct Case {
        const char* name;
        std::array<int, 6> dias;
        double numero;
    };
    // In the first case 5, 20, 0, 31, 1, 15 become 45 20 40 31 41 15, which read together are
    // 452040314115.
    const Case cases[] = {
        {"days of the example", {5, 20, 0, 31, 1, 15}, 452040314115.0},
        {"no day at all", {0, 0, 0, 0, 0, 0}, 404040404040.0},
        {"two-digit days", {10, 11, 28, 29, 30, 31}, 101128293031.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(empaquetarDias(c.dias), c.numero);
        EXPECT_EQ(desempaquetarDias(c.numero), c.dias);
    }
    // A stored number shorter than twelve digits is padded with zeros on the left.
    EXPECT_EQ(desempaquetarDias(1020304050.0), (std::array<int, 6>{0, 10, 20, 30, 0, 50}));
}

}  // namespace monthly_worksheet_test

namespace monthly_worksheet_test {

// The certificate worksheets' header: the line when there is one, else the back-page code.
TEST_F(MonthlyWorksheet, HeaderWithoutALineNamesTheBackPageCode) {
    static const DeclaracionHoja kHoja{
        .nombre = "Dbx020",
        .caption = "Certificados de Retención",
        .lugar = {0, 0, 6000, 2000},
        .encabezado = Encabezado::LineaOReverso,
    };
    struct Case {
        const char* name;
        int linea;
        const char* texto;
    };
    // With no line the header shows code 0 although gCodigoActual holds 1106, so that global is
    // not what the reverse header prints.
    const Case cases[] = {
        {"no line", -1, "Estamos en el Cód 0 Reverso"},
        {"a line", 18, "Estamos en la línea 18, Cód. 1106"},  // the line header's own text
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The window takes its header from the globals, so the line is set before the window is
        // built.
        gLineaActual = c.linea;
        Hoja h(kHoja);
        h.Show();
        EXPECT_EQ(h.linea->Caption(), QString::fromUtf8(c.texto));
        if (c.linea == -1) {
            EXPECT_EQ(h.TotLin->Caption(), " 3.000");
        }
        // The two header texts differ in length, so the amount's position has to follow the width
        // of the header label and cannot be fixed.
        EXPECT_GT(h.TotLin->Left(), h.linea->Left() + h.linea->Width()) << "placed after the header";
        if (c.linea == -1) {
            EXPECT_TRUE(testsupport::grabToPng(h, wf_test::pngPath(QStringLiteral("Dbx020_reverso"))));
        }
    }
}

}  // namespace monthly_worksheet_test

namespace monthly_worksheet_test {

// Fixture for a worksheet that holds several kinds of months at once. One row is stored on the
// historic basis (H) and the other as readjusted (A), so that loading has to convert in both
// directions.
class MonthlySets : public ::testing::Test {
protected:
    void SetUp() override {
        // With a factor of 2, amounts convert at a glance: historic 1000 is readjusted 2000, and
        // readjusted 4000 goes back to historic 2000. The loop also covers the indexes -1 and 12,
        // outside the twelve months.
        for (int m = -1; m <= 12; ++m) store::factorActualizacion(m) = 2.0;
        execSql(f.f22Path(),
                QStringLiteral("INSERT INTO EDA00 (TIVALMES, TVALOR, DETALLE, MES01, MES02) VALUES "
                               "('04MEAU', 'H', 1, 1000, 0), ('04MEAG', 'A', 1, 4000, 0)"));
    }
    testsupport::F22Fixture f;
};

// One set of boxes shows whichever kind the list has selected, while conjuntos holds the months of
// all kinds. The test goes through both kinds, edits one, leaves it, and saves both with a single
// Ok.
TEST_F(MonthlySets, EachKindOnItsBasisSwitchedByTheList) {
    Dbx008 h;
    h.Show();
    testsupport::FormDriver d(h);
    struct Case {
        const char* name;
        int kind;
        const char* hist0;
        const char* act0;
    };
    const Case cases[] = {
        {"gold, historic: readjusted computed", 0, "1.000", " 2.000"},
        {"silver, readjusted as stored: historic computed back", 1, "2.000", "4.000 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        d.select(*h.Metal, c.kind);
        EXPECT_EQ(h.conjuntos->actual(), c.kind);
        EXPECT_EQ(h.Hist(0).Text(), c.hist0);
        // The blank that pads an amount stands before it in one case and after it in the other, so
        // both sides are trimmed and only the amount is compared.
        EXPECT_EQ(h.Act(0).Text().trimmed(), QString::fromLatin1(c.act0).trimmed());
    }
    // Typing in silver's February, then leaving silver for gold: silver is kept historic, its
    // January as the historic amount shown, not the readjusted one stored.
    d.type(h.Hist(1), QStringLiteral("300"));
    // Moving to another box makes February leave, so the typed 300 is taken before the list
    // changes kind.
    d.focus(h.Hist(2));
    d.select(*h.Metal, 0);
    EXPECT_TRUE(h.conjuntos->historico(1));
    // The arguments are kind and month, both from 0. Silver's January is now 4000 / 2 = 2000, kept
    // as a historic amount.
    EXPECT_EQ(h.conjuntos->mes(1, 0), 2000);
    EXPECT_EQ(h.conjuntos->mes(1, 1), 300);
    EXPECT_TRUE(testsupport::grabToPng(h, wf_test::pngPath(QStringLiteral("Dbx008"))));
    wf_test::clic(h.boton(QStringLiteral("Ok")));
    // Silver's stored basis changes from A to H together with its amount. Writing 2000 and leaving
    // A would halve the amount again at the next load. Gold was not edited and keeps its 1000.
    EXPECT_EQ(rowsSql(f.f22Path(), QStringLiteral("SELECT TIVALMES, TVALOR, MES01, MES02 FROM EDA00 "
                                                  "WHERE TIVALMES LIKE '04%' ORDER BY TIVALMES")),
              (QStringList{"04MEAG|H|2000|300", "04MEAU|H|1000|0"}));
}

// The kinds' months may be boxes of a boxes part: their declared keyboard refuses what is not an
// amount, and the worksheet's step after a kind is shown runs on every change of kind.
inline const DeclaracionCajas kCajasMesesTipo = [] {
    DeclaracionCajas d;
    // The twelve Hist boxes go in first and take positions 0 to 11, which the leave step of the
    // window below relies on. The Act boxes come after them.
    for (int i = 0; i < 12; ++i)
        d.cajas.push_back({.nombre = "Hist",
                           .indice = i,
                           .lugar = {1200, 780 + i * 300, 1500, 285},
                           .tipo = TipoCaja::Monto,
                           .tabIndex = i,
                           .teclado = Teclado::Monto});
    agregarCajasMes(d, "Act", {3000, 780, 1500, 285}, 300, {.tipo = TipoCaja::MontoLibre});
    return d;
}();
// A window whose months are declared boxes. The boxes part handles typing and leaving, and
// ConjuntosMes keeps the months by kind; the two meet in salirCaja, which hands over a month once
// its box has accepted the text.
class MesesEnCajas : public HojaCajas {
public:
    MesesEnCajas() : HojaCajas(kHojaDbx008, kCajasMesesTipo) {
        // The list has to exist before the sets are built, since they are given a reference to it.
        Metal = poner<ComboBox>("Metal", {1200, 120, 2000, 315});
        conjuntos = std::make_unique<ConjuntosMes>(*Metal, CajasDeMes{*this, "Hist"}, Act);
        // The order of these calls gives the kinds their numbers: gold is 0 and silver 1, as used
        // by mostrar, mes and the list selection.
        conjuntos->agregar(QStringLiteral("Oro"), {QStringLiteral("04MEAU")});
        conjuntos->agregar(QStringLiteral("Plata"), {QStringLiteral("04MEAG")});
        // Notes the kind after each display, so a test can check both how often the step ran and
        // for which kind.
        conjuntos->trasMostrar = [this] { mostrados << conjuntos->actual(); };
    }
    ComboBox* Metal = nullptr;
    CajasDeMes Act{*this, "Act"};
    // Declared after Metal and Act, which it is built from. Members are destroyed in reverse
    // order, so the sets go before the Act accessor.
    std::unique_ptr<ConjuntosMes> conjuntos;
    QList<int> mostrados;

protected:
    void cargar() override {
        // The rows of both kinds are read first, then kind 0 is displayed, and only then are the
        // sets marked as loaded.
        conjuntos->leer(conexionF22(), kFilaDbx008);
        conjuntos->mostrar(0);
        conjuntos->setCargado();
    }
    bool salirCaja(int i) override {
        // The rule of the box's type comes first. When it refuses the text, the leave is refused
        // as well and the month kept for the kind stays unchanged.
        if (!cajas()->salirPorTipo(i)) return false;
        // Positions from 12 on belong to the Act boxes and are not taken as months. The month
        // passed on is the declared index of the box, not its position in the list.
        if (i < 12) conjuntos->tomarMes(cajas()->declaracion(i).indice);
        return true;
    }
};

TEST_F(MonthlySets, MonthsAsBoxesOfABoxesPart) {
    MesesEnCajas h;
    h.Show();
    testsupport::FormDriver d(h);
    // One entry, so opening the window displays the first kind once and not a second time when
    // loading ends.
    EXPECT_EQ(h.mostrados, QList<int>{0});
    TextBox& feb = *h.cajaDe("Hist", 1);
    d.focus(feb);
    d.typeText(QStringLiteral("3a0"));
    EXPECT_EQ(feb.Text(), "30") << "a key that is not a digit is refused";
    // Moving the focus to the list leaves February through salirCaja, and that is what brings the
    // 30 into the set of kind 0.
    d.focus(*h.Metal);
    EXPECT_EQ(h.conjuntos->mes(0, 1), 30);
    d.select(*h.Metal, 1);
    EXPECT_EQ(h.mostrados, (QList<int>{0, 1}));
    EXPECT_EQ(h.cajaDe("Hist", 0)->Text(), "2.000") << "silver's readjusted January computed back";
}

}  // namespace monthly_worksheet_test

namespace monthly_worksheet_test {

// The same packing as the days, with two pairs: a count below ten is written as 40 plus the count.
// So 1 and 0 give 41 40, read as 4140, while 12 and 2 give 12 42.
TEST(InstalmentCodec, PacksTheYearAndLateCountsIntoFourDigits) {
    struct Case {
        int delAnio, atrasadas;
        double codigo;
    };
    const Case cases[] = {{1, 0, 4140}, {0, 0, 4040}, {12, 2, 1242}, {3, 11, 4311}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(empaquetarCuotas(c.delAnio, c.atrasadas), c.codigo);
        EXPECT_EQ(desempaquetarCuotas(c.codigo), (std::array<int, 2>{c.delAnio, c.atrasadas}));
    }
    // Packing two zeros gives 4040, but a column that was never filled may hold 0, and that must
    // read as no instalments too.
    EXPECT_EQ(desempaquetarCuotas(0), (std::array<int, 2>{0, 0})) << "no code: no instalments";
}

// The count boxes beside each month follow the month rows through the switch, keep what they hold
// while hidden, and reach the row in both modes.
TEST_F(MonthlyWorksheet, ExtraBoxesPerMonthSwitchWithTheMonthsAndRoundTrip) {
    // Both cases open a window without a row, switch to detail and type January's count. The
    // totalised case then switches back before December is filled in and the window is saved.
    struct Case {
        const char* name;
        bool totalizado;
        const char* fila;  // DETALLE|MES01|MES12|PPM01|PPM02|PPM12
    };
    const Case cases[] = {
        {"monthly entry", false, "1|1000|5000|4140|4040|1242"},
        {"totalised entry: the hidden counts are stored as well", true, "0|0|5000|4140|4040|1242"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        execSql(f.f22Path(), QStringLiteral("DELETE FROM EDA00 WHERE TIVALMES = 'DFL200'"));
        {
            Dbx129 h;
            h.Show();
            EXPECT_TRUE(h.modo->totalizado()) << "no row: totalised entry";
            EXPECT_FALSE(h.CuoAnio(0).isVisible());
            // In totalised entry the December counts stand on the same line as the December
            // amount, which serves as the total.
            EXPECT_EQ(h.CuoAnio(11).Top(), h.Hist(11).Top());
            wf_test::clic(h.cmdDetalle);
            ASSERT_FALSE(h.modo->totalizado());
            EXPECT_TRUE(h.CuoAnio(0).isVisible());
            EXPECT_TRUE(h.CuoAtr(5).isVisible());
            // Typed while January is visible. In the totalised case this is the count that has to
            // survive being hidden.
            h.CuoAnio(0).setText(QStringLiteral("01"));
            if (c.totalizado) {
                // Counts alone do not refuse the switch; they stay in their hidden boxes.
                wf_test::clic(h.cmdDetalle);
                ASSERT_TRUE(h.modo->totalizado());
                EXPECT_FALSE(h.CuoAnio(0).isVisible());
                EXPECT_FALSE(h.CuoAtr(0).isVisible());
                EXPECT_EQ(h.CuoAnio(0).Text(), "01");
                EXPECT_TRUE(h.CuoAtr(11).isVisible());
                EXPECT_EQ(h.CuoAtr(11).Top(), h.Hist(11).Top()) << "on the total's line";
                // January's hidden box keeps its place in the first row, so comparing with it
                // shows that December has moved up there.
                EXPECT_EQ(h.CuoAtr(11).Top(), h.CuoAnio(0).Top());
            } else {
                h.Hist(0).setText(QStringLiteral("1.000"));
            }
            h.Hist(11).setText(QStringLiteral("5.000"));
            h.CuoAnio(11).setText(QStringLiteral("12"));
            h.CuoAtr(11).setText(QStringLiteral("2"));
            h.Calc();
            // 1 from January plus 12 from December. The sum is 13 in both cases, so a hidden count
            // still enters the total.
            EXPECT_EQ(h.TotAnio->Caption(), "13 ");
            EXPECT_TRUE(
                testsupport::grabToPng(h, wf_test::pngPath(c.totalizado ? QStringLiteral("Dbx129_totalizado")
                                                                        : QStringLiteral("Dbx129"))));
            wf_test::clic(h.boton("Ok"));
        }
        // January's 01 with an empty late count packs to 4140, February's two empty boxes to 4040,
        // and December's 12 and 2 to 1242. The two modes differ in DETALLE and MES01 only.
        EXPECT_EQ(
            rowsSql(f.f22Path(), QStringLiteral("SELECT DETALLE, MES01, MES12, PPM01, PPM02, PPM12 FROM "
                                                "EDA00 WHERE TIVALMES = 'DFL200' AND NUMITEM = '001'")),
            QStringList{QString::fromLatin1(c.fila)});
        Dbx129 h;
        h.Show();
        EXPECT_EQ(h.modo->totalizado(), c.totalizado) << "reopened in the stored mode";
        EXPECT_EQ(h.CuoAnio(0).Text(), "01");
        // A stored count of zero comes back as an empty box, while the 2 typed for December comes
        // back with two digits as 02.
        EXPECT_EQ(h.CuoAtr(0).Text(), "");
        EXPECT_EQ(h.CuoAnio(11).Text(), "12");
        EXPECT_EQ(h.CuoAtr(11).Text(), "02");
        EXPECT_EQ(ValorMonto(h.Hist(11).Text()), 5000);
        EXPECT_EQ(h.CuoAnio(0).isVisible(), !c.totalizado);
    }
}

}  // namespace monthly_worksheet_test

namespace monthly_worksheet_test {

// The institution pick: the institution shown is saved through the worksheet's whole save first,
// then the list; a choice loads the chosen institution's row.
TEST_F(MonthlyWorksheet, InstitutionPickSavesTheShownOneFirst) {
    // The pick opens its list by name, so the window is registered under that name first, and
    // taken out again at the end so that it does not stay registered for other tests.
    registrarHoja<Dbx099>(QStringLiteral("Dbx099"));
    struct Case {
        const char* name;
        const char* itemInicial;  // the institution shown
        bool rechaza;             // the worksheet's checks refuse the save
        int lista;                // 0 not opened, 1 a choice, 2 cancelled
        const char* guardado001;  // MES12 of institution 001 afterwards ("" no row)
        const char* item;         // the institution afterwards
        bool abierta;             // the worksheet still open
    };
    // The list must not open when the save is refused, because the amounts on screen would be lost
    // once another institution was loaded. With no institution shown there is nothing to save, and
    // cancelling leaves the worksheet nothing to show, so it closes.
    const Case cases[] = {
        {"a choice: saved, then the chosen one loaded", "001", false, 1, "5000", "002", true},
        {"a refused save stops before the list", "001", true, 0, "", "001", true},
        {"a cancelled list keeps the institution, saved", "001", false, 2, "5000", "001", true},
        {"none shown: nothing saved, a cancelled list closes", "", false, 2, "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        execSql(f.f22Path(), QStringLiteral("DELETE FROM EDA00 WHERE TIVALMES = 'DFL200'"));
        // Institution 002 has its own row: 700 in January, and 4341, which unpacks to 3 and 1.
        execSql(f.f22Path(), QStringLiteral("INSERT INTO EDA00 (TIVALMES, NUMITEM, DETALLE, MES01, PPM01) "
                                            "VALUES ('DFL200', '002', 1, 700, 4341)"));
        Dbx129 h;
        h.Show();
        // The institution is set by hand after the window is shown, so each case starts from the
        // one it names.
        h.institucion.item = QString::fromLatin1(c.itemInicial);
        h.Hist(11).setText(QStringLiteral("5.000"));
        h.rechazar = c.rechaza;
        QString tipo;
        if (c.lista)
            f.services.expectModal<Dbx099>([&](Dbx099& w) {
                tipo = w.propiedad(QStringLiteral("TipoLista")).toString();
                // The code and the name are given with stray blanks, which must be gone from what
                // the worksheet keeps: "002" and "Banco Dos".
                if (c.lista == 1)
                    w.elegir(QStringLiteral(" 002"), QStringLiteral("Banco Dos "));
                else
                    wf_test::clic(w.boton(QStringLiteral("Cancel")));
            });
        EXPECT_EQ(h.institucion.elegir(), c.lista == 1);
        if (c.lista) {
            EXPECT_EQ(tipo, "C740") << "the declared list";
        }
        // Joining the rows turns no row at all into an empty text, which is how a case says that
        // nothing was saved.
        EXPECT_EQ(
            rowsSql(f.f22Path(),
                    QStringLiteral("SELECT MES12 FROM EDA00 WHERE TIVALMES = 'DFL200' AND NUMITEM = '001'"))
                .join(u','),
            QString::fromLatin1(c.guardado001));
        EXPECT_EQ(h.institucion.item, c.item);
        EXPECT_EQ(h.isVisible(), c.abierta);
        if (c.lista == 1) {
            EXPECT_EQ(h.Company->Text(), "Banco Dos") << "trimmed";
            EXPECT_FALSE(h.modo->totalizado()) << "the chosen row's mode";
            EXPECT_EQ(h.Hist(0).Text(), "700");
            // The 5.000 typed for institution 001 must not remain in a month that the row of 002
            // does not fill.
            EXPECT_EQ(h.Hist(11).Text(), "") << "the screen emptied before the load";
            EXPECT_EQ(h.CuoAnio(0).Text(), "03");
        }
        f.services.clearRecord();
    }
    pages::quitarHoja(QStringLiteral("Dbx099"));
}

}  // namespace monthly_worksheet_test

namespace monthly_worksheet_test {

// Readjusted months shown as labels: the shared procedures still work on the boxes, the labels show
// what they write and follow the layouts.
TEST_F(MonthlyWorksheet, ReadjustedMonthsShownAsLabels) {
    // A factor of 2 for all months makes each readjusted amount twice the historic one.
    for (int m = -1; m <= 12; ++m) store::factorActualizacion(m) = 2.0;
    Dbx040 h;
    h.Show();
    struct Case {
        int mes;
        const char* hist;
        const char* etiqueta;
    };
    // February is given 250 and then emptied, so the label has to clear as well. January and
    // December are left as loaded, and their readjusted amounts make the total 2000 + 4000 = 6000.
    const Case cases[] = {{0, "1.000", " 2.000"}, {1, "250", " 500"}, {1, "", ""}, {11, "2.000", " 4.000"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mes);
        h.Hist(c.mes).setText(QString::fromLatin1(c.hist));
        // The procedure is given the Act box and knows nothing of the label. The label must pick
        // up the new text from the box by itself.
        ActualizarMontoCaja(h.Act(c.mes), h.Hist(c.mes), c.mes);
        EXPECT_EQ(h.ActEtiq(c.mes).Caption().trimmed(), QString::fromLatin1(c.etiqueta).trimmed());
        EXPECT_EQ(h.ActEtiq(c.mes).Caption(), h.Act(c.mes).Text()) << "the box's text as it stands";
    }
    h.Calc();
    EXPECT_EQ(ValorMonto(h.TotAct->Caption()), 6000) << "the totals read the boxes";
    for (int m = 0; m < 12; ++m) {
        EXPECT_FALSE(h.Act(m).isVisible());
        EXPECT_TRUE(h.ActEtiq(m).isVisible());
        EXPECT_EQ(h.ActEtiq(m).Top(), h.Hist(m).Top());
    }
    EXPECT_TRUE(testsupport::grabToPng(h, wf_test::pngPath(QStringLiteral("Dbx040_etiquetas"))));
    h.Hist(0).setText(QString());
    ActualizarMontoCaja(h.Act(0), h.Hist(0), 0);
    h.Calc();
    // With no refusal test set the switch goes through, although December still holds 2.000.
    h.bloqueo = nullptr;
    wf_test::clic(h.cmdDetalle);
    ASSERT_TRUE(h.modo->totalizado());
    EXPECT_FALSE(h.ActEtiq(0).isVisible());
    EXPECT_TRUE(h.ActEtiq(11).isVisible());
    EXPECT_EQ(h.ActEtiq(11).Top(), h.Hist(11).Top()) << "moved up with December";
    EXPECT_FALSE(h.Act(11).isVisible()) << "a layout never shows the boxes";
}

}  // namespace monthly_worksheet_test

namespace monthly_worksheet_test {

// Thirteen months: both families round-trip in MES01..MES13 and PPM01..PPM13; totalised entry keeps
// the thirteenth row, moved up and captioned as the total, its amount stored in MES13.
TEST_F(MonthlyWorksheet, ThirteenMonthsRoundTripInBothModes) {
    // One query for both modes: the first, twelfth and last month, and three of the marks.
    const QString sel = QStringLiteral(
        "SELECT DETALLE, MES01, MES12, MES13, PPM01, PPM02, PPM13 FROM EDA00 WHERE TIVALMES = 'DPPM38'");
    {
        Dbx071 h;
        h.Show();
        // Amounts run from 100 to 1300, and the marks alternate starting with 1, so months 1 and
        // 13 are marked and month 2 is not. The stored row must then read 100, 1200, 1300 and 1,
        // 0, 1.
        for (int i = 0; i < 13; ++i) {
            h.Hist(i).setText(QString::number((i + 1) * 100));
            h.Rel(i).setValue(i % 2 == 0 ? 1 : 0);
        }
        EXPECT_TRUE(testsupport::grabToPng(h, wf_test::pngPath(QStringLiteral("Dbx071"))));
        wf_test::clic(h.boton(QStringLiteral("Ok")));
    }
    EXPECT_EQ(rowsSql(f.f22Path(), sel), QStringList{QStringLiteral("1|100|1200|1300|1|0|1")});
    {
        Dbx071 h;
        h.Show();
        EXPECT_FALSE(h.modo->totalizado());
        EXPECT_EQ(h.Hist(12).Text(), "1.300");
        EXPECT_EQ(h.Rel(12).Value(), 1);
        EXPECT_EQ(h.Rel(1).Value(), 0);
        const int arriba = h.Hist(0).Top();
        // The amounts are emptied so that the switch is not refused. The marks are left alone, and
        // the row saved below shows that they are kept.
        for (int i = 0; i < 13; ++i) h.Hist(i).setText(QString());
        wf_test::clic(h.cmdDetalle);
        ASSERT_TRUE(h.modo->totalizado());
        for (int i = 0; i < 12; ++i) EXPECT_FALSE(h.Hist(i).isVisible()) << i;
        EXPECT_TRUE(h.Hist(12).isVisible());
        EXPECT_EQ(h.Hist(12).Top(), arriba) << "the thirteenth row takes the first row's place";
        // These captions are numbered from 1, so the thirteenth row is Index 13 and not 12.
        const auto titulo = h.findChildren<Label*>(QStringLiteral("Label6"));
        const auto ultimo =
            std::find_if(titulo.begin(), titulo.end(), [](Label* l) { return l->Index() == 13; });
        ASSERT_NE(ultimo, titulo.end());
        EXPECT_EQ((*ultimo)->Caption(), " Total Pago Provisionales Mensuales");
        EXPECT_TRUE((*ultimo)->isVisible());
        h.Hist(12).setText(QStringLiteral("5.000"));
        EXPECT_TRUE(testsupport::grabToPng(h, wf_test::pngPath(QStringLiteral("Dbx071_totalizado"))));
        wf_test::clic(h.boton(QStringLiteral("Ok")));
    }
    // For this kind the unused months are stored as Null, not as 0, and the total 5000 takes the
    // thirteenth month's own column.
    EXPECT_EQ(rowsSql(f.f22Path(), sel), QStringList{QStringLiteral("0|NULL|NULL|5000|1|0|1")})
        << "the annual amount in MES13; the paid marks in both modes";
    Dbx071 h;
    h.Show();
    EXPECT_TRUE(h.modo->totalizado());
    EXPECT_EQ(h.Hist(12).Text(), "5.000");
    EXPECT_EQ(h.Rel(0).Value(), 1);
}

// A month row beside another worksheet's "-00" row of the same kind: the read never takes it, and
// each save replaces only the worksheet's own row.
TEST_F(MonthlyWorksheet, MonthRowKeepsOutTheExcludedItem) {
    // NUMITEM is an extra here and not part of the key, so the kind alone would also match the -00
    // row. The exclusion is what keeps that row out of the read and out of the delete made by each
    // save.
    const DeclaracionFilaMes d{
        .claves = {"TIVALMES"}, .familias = {{"MES", 1}}, .extras = {"NUMITEM"}, .excluirNumItem = "-00"};
    execSql(f.f22Path(), QStringLiteral("INSERT INTO EDA00 (TIVALMES, NUMITEM, DETALLE, MES01) "
                                        "VALUES ('APCVOL', '-00', 1, 99)"));
    const QVariantList clave{QStringLiteral("APCVOL")};
    EXPECT_FALSE(leerFilaMes(gConexionF22, d, clave)) << "the -00 row is not the worksheet's";
    FilaMes fila;
    // Only January is given; the rest of the array is filled with zeros.
    fila.meses = {std::array<double, 12>{10}};
    fila.extras = {QStringLiteral("003")};
    ASSERT_TRUE(escribirFilaMes(gConexionF22, d, clave, fila));
    // A second save with another amount shows that the worksheet's own row is replaced: one 003
    // row with 20 remains, beside the untouched 99.
    fila.meses[0][0] = 20;
    ASSERT_TRUE(escribirFilaMes(gConexionF22, d, clave, fila));
    EXPECT_EQ(
        rowsSql(f.f22Path(), QStringLiteral("SELECT NUMITEM, MES01 FROM EDA00 WHERE TIVALMES = 'APCVOL' "
                                            "ORDER BY NUMITEM")),
        (QStringList{"-00|99", "003|20"}));
    const auto leida = leerFilaMes(gConexionF22, d, clave);
    ASSERT_TRUE(leida);
    EXPECT_EQ(leida->meses[0][0], 20);
}

// A payer's month row among many rows of its kind is found by its kind and item through the index in the
// rows' order, and it is the row a walk of the table finds: the first written of its key (kind and item
// compared without regard to case). A key of the kind alone reads as it always did.
TEST_F(MonthlyWorksheet, APayersMonthRowIsTheFirstWrittenOfItsKey) {
    // The items are written from 300 down to 001, so the order of writing is the reverse of the
    // order of items, and the first row written differs from the lowest item.
    QStringList filas;
    for (int i = 300; i >= 1; --i) filas << QStringLiteral("('EM10', '%1', 1, %2)").arg(i, 3, 10, QLatin1Char('0')).arg(i);
    // Two rows are added last: a second 007 whose kind differs only in case, and one with a Null
    // item. A lookup that ignored the order of writing could return 1007 in place of 7.
    filas << QStringLiteral("('em10', '007', 1, 1007)") << QStringLiteral("('EM10', NULL, 1, 9999)");
    execSql(f.f22Path(), QStringLiteral("INSERT INTO EDA00 (TIVALMES, NUMITEM, DETALLE, MES01) VALUES ") + filas.join(u", "));
    const DeclaracionFilaMes porItem{.claves = {"TIVALMES", "NUMITEM"}, .familias = {{"MES", 1}}};
    const DeclaracionFilaMes porTipo{.claves = {"TIVALMES"}, .familias = {{"MES", 1}}};
    // Item 007 must give 7 under either spelling of the kind, and item 301 gives no row. AFP015
    // has its 1000 in MES00, but this declaration starts at MES01, so January reads as 0. The kind
    // alone gives 300, the first row written, and that read does not use the index.
    const struct {
        const DeclaracionFilaMes* d;
        QVariantList clave;
        double enero;  // -1: no row
        bool porIndice;
    } casos[] = {
        {&porItem, {"EM10", "007"}, 7, true},  {&porItem, {"em10", "007"}, 7, true},
        {&porItem, {"EM10", "300"}, 300, true}, {&porItem, {"EM10", "301"}, -1, true},
        {&porItem, {"AFP015", "001"}, 0, true}, {&porTipo, {"EM10"}, 300, false},
        {&porTipo, {"em10"}, 300, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE((c.clave.value(0).toString() + u' ' + c.clave.value(1).toString()).toStdString());
        QStringList leidas;
        // Captures the text of the statement that the read really runs, so the plan is asked for
        // that statement and not for a copy written in the test.
        gConexionF22.setStatementObserver([&](const platform::db::StatementRun& r) { leidas << r.text; });
        const auto fila = leerFilaMes(gConexionF22, *c.d, c.clave);
        // The observer is removed before the plan is queried. It refers to leidas, which ends with
        // this round, and it would otherwise record the EXPLAIN statement as well.
        gConexionF22.setStatementObserver({});
        EXPECT_EQ(fila ? fila->meses[0][0] : -1, c.enero);
        ASSERT_EQ(leidas.size(), 1) << leidas.join(u'\n').toStdString();
        QStringList plan;
        // The same key is bound, since the statement text still holds its parameters. In SQLite's
        // output for EXPLAIN QUERY PLAN, field 3 is the readable description of the step.
        for (auto rs = gConexionF22.query(QStringLiteral("EXPLAIN QUERY PLAN ") + leidas[0], c.clave); !rs.eof();
             rs.moveNext())
            plan << rs.field(3).toString();
        EXPECT_EQ(plan.join(u' ').contains(QLatin1String("IX_EDA00_TIVALMES_NUMITEM_ORDEN")), c.porIndice)
            << plan.join(u' ').toStdString();
    }
}

// A worksheet may declare another institutions list: the pick opens it and loads its choice.
TEST_F(MonthlyWorksheet, InstitutionPickOpensTheDeclaredList) {
    static const DeclaracionInstitucion kDbx127{.tipoLista = "C740", .lista = "Dbx127"};
    registrarHoja<Dbx127>(QStringLiteral("Dbx127"));
    execSql(f.f22Path(), QStringLiteral("INSERT INTO EDA00 (TIVALMES, NUMITEM, DETALLE, MES01) "
                                        "VALUES ('DFL200', '002', 1, 700)"));
    Dbx129 h(nullptr, kDbx127);
    h.Show();
    // With no institution shown the pick has nothing to save first and goes straight to the list.
    h.institucion.item.clear();
    f.services.expectModal<Dbx127>(
        [](Dbx127& w) { w.elegir(QStringLiteral("002"), QStringLiteral("Banco Dos")); });
    EXPECT_TRUE(h.institucion.elegir());
    EXPECT_EQ(h.institucion.item, "002");
    EXPECT_EQ(h.Company->Text(), "Banco Dos");
    EXPECT_EQ(h.Hist(0).Text(), "700");
    pages::quitarHoja(QStringLiteral("Dbx127"));
}

}  // namespace monthly_worksheet_test

namespace monthly_worksheet_test {

// The declared month part: the load reads the row of the key, lays out its mode (the declared one
// without a row) with the window's layout step, fills the declared columns, runs the window's fill
// step, and the frame computes once.
TEST_F(MonthlyWorksheet, MonthPartLoadsTheRowThenComputesOnce) {
    // Each case changes the stored row, opens the window once and compares the steps it recorded,
    // in order.
    struct Case {
        const char* name;
        const char* sql;  // run before the opening
        QStringList pasos;
        bool totalizado;
        const char* enero;
        const char* total;
    };
    // The statements build on each other: the second changes only DETALLE, so the certificate and
    // the mark set by the first are still there when the totalised row is loaded. Without a row
    // the fill step does not run, but the layout step and the one Calc do.
    const Case cases[] = {
        {"a detail row",
         "UPDATE EDA00 SET NUMCERTI = 'C1', PPM04 = 1 WHERE TIVALMES = 'AFP015'",
         {"detalle", "llenar", "Calc"},
         false,
         "1.000",
         "3.000 "},
        {"a totalised row",
         "UPDATE EDA00 SET DETALLE = 0 WHERE TIVALMES = 'AFP015'",
         {"totalizado", "llenar", "Calc"},
         true,
         "1.000",
         "3.000 "},
        {"no row: the declared layout",
         "DELETE FROM EDA00 WHERE TIVALMES = 'AFP015'",
         {"totalizado", "Calc"},
         true,
         "",
         "0 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        execSql(f.f22Path(), QString::fromLatin1(c.sql));
        wf_mes::Dbx071 h;
        h.Show();
        EXPECT_EQ(h.pasos.join(u','), c.pasos.join(u','));
        EXPECT_EQ(h.calculos, 1);
        EXPECT_EQ(h.modo->totalizado(), c.totalizado);
        EXPECT_EQ(h.hist(0)->Text(), c.enero);
        EXPECT_EQ(h.etiquetaMes("TotHist")->Caption(), c.total);
        // The checks that follow concern values read from a row, so the case without a row ends
        // here.
        if (QString::fromLatin1(c.enero).isEmpty()) continue;
        // The expected text is worked out with the factor in force, so the check does not depend
        // on a particular factor.
        EXPECT_EQ(h.act(0)->Caption(), textoMontoEtiqueta(ActualizarValor(1000, 0))) << "readjusted at load";
        EXPECT_EQ(h.hist(1)->Text(), "") << "an empty month stays empty";
        EXPECT_EQ(h.act(1)->Caption(), "");
        EXPECT_EQ(h.rel(3)->Value(), 1) << "the marks are kept in both modes";
        EXPECT_EQ(h.certificado, "C1");
    }
}

// A month box left, the calculator over the box last entered and a mark clicked: each one leave
// step (the window's rule, then one Calc); the switch lays out and computes once.
TEST_F(MonthlyWorksheet, MonthPartLeavesTheCalculatorAndTheSwitchComputeOnce) {
    execSql(f.f22Path(), QStringLiteral("DELETE FROM EDA00 WHERE TIVALMES = 'AFP015'"));
    execSql(f.f22Path(),
            QStringLiteral("INSERT INTO EDA00 (TIVALMES, NUMITEM, TVALOR, DETALLE, MES00, MES11) "
                           "VALUES ('AFP015', '001', 'H', 1, 1000, 2000)"));
    wf_mes::Dbx071 h;
    h.Show();
    testsupport::FormDriver drv(h);
    const auto pasos = [&h] { return h.pasos.join(u','); };
    // The focus is moved before the record is cleared, so steps caused by entering the box do not
    // count as steps of the typing.
    drv.focus(*h.hist(1));
    h.pasos.clear();
    drv.type(*h.hist(1), QStringLiteral("500"));
    // Three keys give three Calcs and no trasAceptar. The rule may refuse or change a value, and
    // it must not act on a half-typed amount such as 50.
    EXPECT_EQ(pasos(), "Calc,Calc,Calc") << "each key followed: the rule waits for the leave";
    EXPECT_EQ(h.etiquetaMes("TotHist")->Caption(), "3.500 ") << "the total follows the typing";
    h.pasos.clear();
    drv.pressTab();
    EXPECT_EQ(pasos(), "trasAceptar 1,Calc");
    EXPECT_EQ(h.etiquetaMes("TotHist")->Caption(), "3.500 ") << "the one Calc sums the value just accepted";
    EXPECT_EQ(h.mesActual, 2) << "Tab went on to March";

    h.pasos.clear();
    // The handler writes into March as the calculator would. March is the box last entered, since
    // Tab went there, so the leave that follows is for month 2.
    f.services.expectModal<Calcul>([&](Calcul&) { h.hist(2)->setText(QStringLiteral("700")); });
    wf_test::clic(h.botonDelMes("Calculadora"));
    EXPECT_EQ(pasos(), "trasAceptar 2,Calc") << "what the calculator wrote is taken as typed";
    EXPECT_EQ(h.hist(2)->Text(), "700");
    EXPECT_EQ(h.act(2)->Caption(), textoMontoEtiqueta(ActualizarValor(700, 2)));

    h.pasos.clear();
    drv.click(*h.rel(5));
    EXPECT_EQ(pasos(), "trasAceptar 2,Calc,Calc") << "the focused box leaves, then the mark computes";

    h.pasos.clear();
    // The months still hold amounts, so this first click is refused. The standing answer is
    // withdrawn afterwards, and the boxes are emptied to let the second click through.
    f.services.answerAllMessages(platform::vbOK);
    wf_test::clic(h.botonDelMes("cmdDetalle"));
    EXPECT_TRUE(h.pasos.isEmpty()) << "a refused switch lays out nothing and computes nothing";
    f.services.answerAllMessages(std::nullopt);
    for (int m = 0; m < 12; ++m) h.hist(m)->setText(QString());
    wf_test::clic(h.botonDelMes("cmdDetalle"));
    EXPECT_TRUE(h.modo->totalizado());
    EXPECT_EQ(pasos(), "totalizado,Calc");
    EXPECT_EQ(h.botonDelMes("BtElim")->Top(), h.boton(QStringLiteral("Ok"))->Top()) << "moved up together";
}

// The save writes the declared families, the annual amount and the window's extras; Eliminar
// empties the screen at once (No, the default, keeps it), and the row goes only at the save.
TEST_F(MonthlyWorksheet, MonthPartSavesTheRowAndEliminarDeletesItAtTheSave) {
    // The column order matters for reading the expected rows: mode, basis, three months, two marks
    // and the certificate.
    const QString sel = QStringLiteral(
        "SELECT DETALLE, TVALOR, MES00, MES01, MES11, PPM01, PPM04, NUMCERTI FROM EDA00 "
        "WHERE TIVALMES = 'AFP015'");
    {
        wf_mes::Dbx071 h;
        h.Show();
        testsupport::FormDriver drv(h);
        drv.enter(*h.hist(1), QStringLiteral("500"));
        drv.click(*h.rel(3));
        // The certificate has no box in this test. It is a member of the window that goes into the
        // row as one of its extras.
        h.certificado = QStringLiteral("C9");
        wf_test::clic(h.boton(QStringLiteral("Ok")));
    }
    EXPECT_EQ(rowsSql(f.f22Path(), sel), QStringList{"1|H|1000|500|2000|0|1|C9"});
    struct Case {
        const char* name;
        int respuesta;
        const char* cierre;
        QStringList filas;
    };
    // The three cases work on the same stored row and depend on their order: the first two must
    // leave it as it was, and the last removes it.
    const Case cases[] = {
        {"No keeps the screen", platform::vbNo, "Ok", {"1|H|1000|500|2000|0|1|C9"}},
        {"Yes, then Cancel keeps the row", platform::vbYes, "Cancel", {"1|H|1000|500|2000|0|1|C9"}},
        {"Yes, then Aceptar deletes it", platform::vbYes, "Ok", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wf_mes::Dbx071 h;
        h.Show();
        h.pasos.clear();
        f.services.expectMessage(c.respuesta, QStringLiteral("¿Está seguro que desea eliminar los datos?"));
        wf_test::clic(h.botonDelMes("BtElim"));
        const bool si = c.respuesta == platform::vbYes;
        // Clearing runs the window's own step and then one Calc; answering No runs neither.
        EXPECT_EQ(h.pasos.join(u','), si ? "eliminar,Calc" : "");
        EXPECT_EQ(h.hist(0)->Text(), si ? "" : "1.000");
        EXPECT_EQ(h.act(0)->Caption(), si ? QString() : textoMontoEtiqueta(ActualizarValor(1000, 0)));
        EXPECT_EQ(h.rel(3)->Value(), si ? 0 : 1);
        // After No the total is still 1000 + 500 + 2000 = 3500.
        EXPECT_EQ(h.etiquetaMes("TotHist")->Caption(), si ? "0 " : "3.500 ");
        EXPECT_EQ(h.mesActual, -1);
        // The closing button decides what happens to the row: after Yes the screen is empty in
        // both cases, yet Cancel leaves the row stored and Ok deletes it.
        wf_test::clic(h.boton(QString::fromLatin1(c.cierre)));
        EXPECT_EQ(rowsSql(f.f22Path(), sel), c.filas);
    }
    EXPECT_EQ(scalarSql(f.f22Path(), QStringLiteral("SELECT COUNT(*) FROM EDA00 WHERE TIVALMES = 'ISAPRE'")),
              1)
        << "another kind's row untouched";
}

}  // namespace monthly_worksheet_test

namespace monthly_worksheet_test {

// Carriers shown as labels by the part: the labels stand in the carriers' places and show their
// text; the layouts move the labels and the window's declared captions and total, never the
// carriers; a caption first in its row sets the row's top.
TEST_F(MonthlyWorksheet, MonthPartShowsCarriersAsLabelsAndMovesDeclaredCaptions) {
    // A carrier is a hidden box that holds a month's value while a label in the same place shows
    // it. Code that works on the boxes goes on using the carriers, and the layouts must move and
    // show the labels alone.
    wf_mes::MesesPortadores h;
    h.Show();
    for (int m = 0; m < 12; ++m) {
        SCOPED_TRACE(m);
        ASSERT_NE(h.actEtiq.at(m), nullptr);
        EXPECT_FALSE(h.act(m).isVisible());
        EXPECT_EQ(h.actEtiq(m).objectName(), "Act");
        EXPECT_EQ(h.actEtiq(m).geometry(), h.act(m).geometry());
        EXPECT_EQ(h.actEtiq(m).frameShape(), QFrame::Box) << "bordered";
    }
    h.act(11).setText(QStringLiteral("1.234"));
    EXPECT_EQ(h.actEtiq(11).Caption(), "1.234") << "the label follows its carrier";
    // These captions are numbered from 1, so December is 12, while the boxes and labels of the
    // months count from 0.
    Label& enero = *h.etiqueta("lblMes", 1);
    Label& diciembre = *h.etiqueta("lblMes", 12);
    const int topEnero = enero.Top(), topTotal = h.etiqueta("TotAct")->Top();
    // The distance from December's row to January's, which is how far the totalised layout has to
    // lift December and what stands below it.
    const int subir = diciembre.Top() - topEnero;
    struct Case {
        const char* name;
        ModoEntrada modo;
        bool mesesVisibles;
        int subido;
    };
    // Totalised comes first and detail second, so the second case also proves that the positions
    // return to where they were and that a lift is not applied twice.
    const Case cases[] = {{"totalised", ModoEntrada::Totalizado, false, subir},
                          {"detail", ModoEntrada::Detalle, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        h.modo->disponer(c.modo);
        EXPECT_EQ(enero.isVisible(), c.mesesVisibles);
        EXPECT_EQ(h.actEtiq(0).isVisible(), c.mesesVisibles);
        EXPECT_TRUE(h.actEtiq(11).isVisible());
        EXPECT_FALSE(h.act(11).isVisible()) << "a layout never shows a carrier";
        // topEnero + subir is December's place as opened. The totalised case takes subir away
        // again, which leaves it level with January.
        EXPECT_EQ(diciembre.Top(), topEnero + subir - c.subido);
        EXPECT_EQ(h.actEtiq(11).Top(), h.cajaDe("Hist", 11)->Top());
        EXPECT_EQ(h.etiqueta("TotAct")->Top(), topTotal - c.subido);
    }
}

// A window that keeps its own load and save registers its rows by declaration: declared boxes,
// declared captions and the labels of an array it made move with the layouts.
TEST_F(MonthlyWorksheet, RowsOfAWindowOfItsOwnRegisteredByDeclaration) {
    wf_mes::FilasPropias h;
    h.Show();
    // The part that runs the layouts must exist once the window is shown, before its rows can be
    // laid out.
    ASSERT_TRUE(h.modo);
    const int topTotal = h.etiqueta("TotAct")->Top(), topOk = h.boton(QStringLiteral("Ok"))->Top();
    const int subir = h.cajaDe("Hist", 11)->Top() - h.cajaDe("Hist", 0)->Top();
    // December's caption stands as far below its boxes' top as January's (level with their text), in
    // either layout: put at the boxes' top, it stood higher than the other months.
    const auto bajoLaCaja = [&](int m) {
        // The distance between caption and box in the same row. Captions count from 1 and boxes
        // from 0, hence m + 1.
        return h.etiqueta("lblMes", m + 1)->Top() - h.cajaDe("Hist", m)->Top();
    };
    // If captions and boxes shared the same top, the comparisons below would hold even for a
    // caption put at the wrong height, so the difference is checked first.
    ASSERT_NE(bajoLaCaja(0), 0) << "this window's captions stand lower than their boxes";
    EXPECT_EQ(bajoLaCaja(11), bajoLaCaja(0)) << "as opened";
    h.modo->disponer(ModoEntrada::Totalizado);
    EXPECT_EQ(bajoLaCaja(11), bajoLaCaja(0)) << "totalised";
    EXPECT_FALSE(h.cajaDe("Hist", 0)->isVisible());
    EXPECT_FALSE(h.histAct(0).isVisible());
    EXPECT_FALSE(h.etiqueta("lblMes", 1)->isVisible());
    EXPECT_TRUE(h.histAct(11).isVisible());
    // January's label is hidden but keeps its place, so it still marks the first row.
    EXPECT_EQ(h.histAct(11).Top(), h.histAct(0).Top()) << "December's label moved up to the first row";
    EXPECT_EQ(h.etiqueta("TotAct")->Top(), topTotal - subir);
    EXPECT_EQ(h.boton(QStringLiteral("Ok"))->Top(), topOk - subir);
    EXPECT_EQ(h.declarado<CommandButton>("cmdDetalle")->Caption(), "Detalle <<<");
    // Going back to detail must restore the rows and the total to the positions measured when the
    // window was opened.
    h.modo->disponer(ModoEntrada::Detalle);
    EXPECT_EQ(bajoLaCaja(11), bajoLaCaja(0)) << "detail";
    EXPECT_TRUE(h.histAct(0).isVisible());
    EXPECT_EQ(h.etiqueta("TotAct")->Top(), topTotal);
}

}  // namespace monthly_worksheet_test
