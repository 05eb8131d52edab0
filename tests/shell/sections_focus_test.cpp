// Choosing a section puts the focus on the first box of the page that takes a typed amount, so the
// user types at once; a page whose boxes are all computed or locked leaves the focus alone. The
// sections are reached by keys alone: F6 between the page and the selector, the arrows through the
// selector's list, Enter or the closing of the list to show the entry; F9 recalculates.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>

#include "boxes/Form22_Recuadros14D_2021.h"
#include "engine/InicializaGlobalesF22.h"
#include "engine/RecalculoF22.h"
#include "pages/PaginaF22.h"
#include "pages/PaginasFixture.h"
#include "pages/Recalculo.h"
#include "pages/SeccionesPaginas.h"
#include "platform/forms/Toolbar.h"
#include "shell/MDIMain.h"
#include "store/DetailValues.h"
#include "store/GlobalF22.h"
#include "store/Guardado.h"
#include "support/FormDriver.h"
#include "support/TraspasoFixture.h"
#include "transfer/OrigenesTraspaso.h"
#include "transfer/wizard/frmWizard.h"

namespace {

class SectionFocus : public pagestest::PaginasTest {
protected:
    void SetUp() override {
        PaginasTest::SetUp();
        ASSERT_TRUE(SembrarDetalleCod());
        InicializaGlobalesF22();  // the bank list, as the start-up leaves it
        pages::registrarSecciones();
        gTipoContribuyente = 7;
        gTipoRegimen = 0;
        gTributaComoPersona = 1;
    }
};

bool digitada(const pages::Casilla& c) {
    return c.entrada == pages::Entrada::Digitada || c.entrada == pages::Entrada::SoloDigitos;
}

TEST_F(SectionFocus, TheFirstTypedBoxOfEachPage) {
    MDIMain w;
    w.show();
    w.LlenaComboF22();
    int paginasConCaja = 0;
    for (int i = 0; i < w.Form22->ListCount(); ++i) {
        const int n = int(w.Form22->ItemData(i));
        SCOPED_TRACE(n);
        testsupport::FormDriver::settle();
        w.Form22->setListIndex(i);
        testsupport::FormDriver::settle();
        auto* pagina = dynamic_cast<pages::PaginaF22*>(w.CurFrm());
        if (!pagina) continue;
        // The open typed boxes of the page, by tab order.
        const platform::forms::TextBox* esperada = nullptr;
        for (const pages::Casilla& c : pagina->casillas()) {
            if (!digitada(c) || !pagina->linea.exists(c.indice)) continue;
            const auto& caja = pagina->linea(c.indice);
            if (caja.isEnabled() && !caja.Locked() && caja.isVisibleTo(pagina) &&
                (!esperada || caja.TabIndex() < esperada->TabIndex()))
                esperada = &caja;
        }
        QWidget* foco = pagina->focusWidget();
        if (!esperada) {
            EXPECT_FALSE(foco && qobject_cast<QLineEdit*>(foco) &&
                         !static_cast<QLineEdit*>(foco)->isReadOnly());
            continue;
        }
        ++paginasConCaja;
        EXPECT_EQ(foco, esperada) << (foco ? foco->objectName().toStdString() : "none");
    }
    // Pages 1 to 3 of a person have typed boxes.
    EXPECT_GE(paginasConCaja, 3);
    w.Unload();
}

// The section number of a selector entry.
int seccion(MDIMain& w, int entrada) { return int(w.Form22->ItemData(entrada)); }

bool dentroDe(const QWidget* w, const QWidget* contenedor) {
    return w && contenedor && (w == contenedor || contenedor->isAncestorOf(w));
}

// At 1280 x 800 the 14 D N°8 boxes stand in an area shorter than they are. Tab to box 22's last typed
// box (1628) and an amount typed there show the totals the form computes right below it (1629 and the
// result 1630), which Tab passes over, moving as the amount is typed.
TEST_F(SectionFocus, TheTotalsBelowABoxShowWithItAtASmallScreensSize) {
    gTipoRegimen = 3;
    gRutCarpeta = QStringLiteral("12345678");
    MDIMain w;
    w.QWidget::show();
    w.resize(MDIMain::tamanoInicial(QRect(0, 0, 1280, 800)));
    testsupport::FormDriver::settle();
    w.LlenaComboF22();
    for (int i = 0; i < w.Form22->ListCount(); ++i)
        if (w.Form22->ItemData(i) == 16) w.Form22->setListIndex(i);
    testsupport::FormDriver::settle();
    auto* f = dynamic_cast<boxes::Form22_Recuadros14D_2021*>(w.CurFrm());
    ASSERT_NE(f, nullptr);
    f->SSTab1->setTab(1);
    testsupport::FormDriver d(w);
    QWidget& vista = *w.area()->viewport();
    const auto aLaVista = [&](QWidget& caja) {
        return vista.rect().contains(QRect(caja.mapTo(&vista, QPoint(0, 0)), caja.size()));
    };
    d.focus(f->linea(28));
    ASSERT_FALSE(aLaVista(f->linea(58)));
    d.focus(f->linea(55));
    d.pressTab();
    ASSERT_EQ(d.focused(), &f->linea(56));
    d.typeText(QStringLiteral("1000"));
    for (int i : {56, 57, 58}) EXPECT_TRUE(aLaVista(f->linea(i))) << i;
    // The totals follow the typing: no leave was needed.
    EXPECT_EQ(f->linea(57).Text(), "1.000");
    EXPECT_EQ(f->linea(58).Text(), "(1.000)");
    QDir().mkpath(QStringLiteral(QNF22_BINARY_DIR "/test-output/shell"));
    EXPECT_TRUE(
        w.grab().save(QStringLiteral(QNF22_BINARY_DIR "/test-output/shell/totales_14d8_1280x800.png")));
    w.Unload();
}

// The section is shown again after the transfer wizard, cancelled or finished, with the focus on the
// box that had it, not on its first box.
TEST_F(SectionFocus, AfterTheTransferWizardTheFocusIsWhereItStood) {
    struct Case {
        const char* name;
        std::vector<int> botones;  // the wizard's buttons pressed
    };
    const Case cases[] = {
        {"cancelled", {1}},
        {"finished", {3, 4}},
    };
    testsupport::registrarContribuyente(f22.env);
    testsupport::plantillaTraspaso(f22.env);
    testsupport::instalarProductos(f22.env, {QStringLiteral("BIN/QNCER22.exe")});
    transfer::OrigenesTraspaso origenes;
    origenes.disponibleCertificados = [](int, const QString&, QString&, QString&) { return true; };
    origenes.cargaEmpresasCert = [](int, int detalle, const QString&) { return detalle == 7; };
    transfer::setOrigenesTraspaso(&origenes);
    svc.answerAllMessages(platform::vbOK);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MDIMain w;
        w.show();
        w.LlenaComboF22();
        testsupport::FormDriver d(w);
        ASSERT_NE(w.CurFrm(), nullptr);
        QWidget* primera = d.focused();
        ASSERT_TRUE(dentroDe(primera, w.CurFrm()));
        d.pressTab();
        d.pressTab();
        const platform::forms::ControlBase* antes = platform::forms::ControlBase::of(d.focused());
        ASSERT_TRUE(antes);
        ASSERT_NE(d.focused(), primera);
        const QString nombre = antes->widget()->objectName();
        const int indice = antes->Index();
        int abierto = 0;
        svc.expectModal<transfer::frmWizard>([&](transfer::frmWizard& f) {
            ++abierto;
            for (int b : c.botones) f.cmdNav_Click(b);
        });
        w.MNUTRASCER_Click();
        testsupport::FormDriver::settle();
        ASSERT_EQ(abierto, 1);
        ASSERT_NE(w.CurFrm(), nullptr);
        const platform::forms::ControlBase* despues = platform::forms::ControlBase::of(w.CurFrm()->focusWidget());
        ASSERT_TRUE(despues);
        EXPECT_EQ(despues->widget()->objectName(), nombre);
        EXPECT_EQ(despues->Index(), indice);
        w.Unload();
    }
    transfer::setOrigenesTraspaso(nullptr);
}

TEST_F(SectionFocus, SectionsByKeysAlone) {
    MDIMain w;
    w.show();
    w.LlenaComboF22();
    testsupport::FormDriver d(w);
    ASSERT_EQ(gSeccionF22, 1);
    platform::forms::Form* pagina1 = w.CurFrm();
    ASSERT_TRUE(pagina1);
    ASSERT_TRUE(dentroDe(d.focused(), pagina1));
    // The keys are told where the user looks for them.
    EXPECT_TRUE(w.Label1->ToolTipText().contains("F6"));
    EXPECT_TRUE(w.Form22->ToolTipText().contains("F6"));
    EXPECT_EQ(w.Label1->Caption(), "Form 22 :");

    // F6 from a box of the page to the selector and back to that same box.
    d.pressTab();
    d.pressTab();
    QWidget* caja = d.focused();
    ASSERT_TRUE(dentroDe(caja, pagina1));
    d.key(Qt::Key_F6);
    EXPECT_EQ(d.focused(), w.Form22);
    d.key(Qt::Key_F6);
    EXPECT_EQ(d.focused(), caja);

    // The arrows walk the list without leaving it and without showing a section.
    d.key(Qt::Key_F6);
    d.key(Qt::Key_Down);
    d.key(Qt::Key_Down);
    EXPECT_EQ(d.focused(), w.Form22);
    EXPECT_EQ(w.Form22->ListIndex(), 2);
    EXPECT_EQ(gSeccionF22, 1);
    EXPECT_EQ(w.CurFrm(), pagina1);
    d.key(Qt::Key_Up);
    d.key(Qt::Key_Down);
    EXPECT_EQ(gSeccionF22, 1);
    // Enter shows the entry walked to and takes the focus into it.
    d.pressEnter();
    EXPECT_EQ(gSeccionF22, seccion(w, 2));
    EXPECT_TRUE(dentroDe(d.focused(), w.CurFrm()));

    // Where the focus is once the user left.
    enum class Foco { Seccion, Selector, Cualquiera };
    struct Case {
        const char* name;
        std::function<void()> salida;  // how the user leaves the selector after one Down
        bool muestra;                  // the entry walked to is shown
        Foco foco;
    };
    // Opens the list with Alt+Down and closes it with the key given.
    const auto cerrarLista = [&](int tecla, Qt::KeyboardModifiers mods) {
        return [&, tecla, mods] {
            d.key(Qt::Key_Down, {}, Qt::AltModifier);
            ASSERT_TRUE(w.Form22->view()->isVisible());
            d.key(tecla, {}, mods);
            EXPECT_FALSE(w.Form22->view()->isVisible());
        };
    };
    const Case cases[] = {
        {"Esc puts the entry on screen back and goes back to the page", [&] { d.pressEscape(); }, false,
         Foco::Seccion},
        {"F6 back to the page puts it back", [&] { d.key(Qt::Key_F6); }, false, Foco::Seccion},
        {"Tab puts it back", [&] { d.pressTab(); }, false, Foco::Cualquiera},
        {"closing the open list with Alt+Down shows it", cerrarLista(Qt::Key_Down, Qt::AltModifier), true,
         Foco::Cualquiera},
        {"closing the open list with Alt+Up shows it", cerrarLista(Qt::Key_Up, Qt::AltModifier), true,
         Foco::Cualquiera},
        {"closing the open list with F4 shows it", cerrarLista(Qt::Key_F4, Qt::NoModifier), true,
         Foco::Cualquiera},
        {"Esc in the open list closes it and puts the entry on screen back",
         cerrarLista(Qt::Key_Escape, Qt::NoModifier), false, Foco::Selector},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        d.key(Qt::Key_F6);
        ASSERT_EQ(d.focused(), w.Form22);
        const int antes = w.Form22->ListIndex();
        const int seccionAntes = gSeccionF22;
        d.key(Qt::Key_Down);
        ASSERT_EQ(w.Form22->ListIndex(), antes + 1);
        c.salida();
        d.settle();
        if (c.muestra) {
            EXPECT_EQ(w.Form22->ListIndex(), antes + 1);
            EXPECT_EQ(gSeccionF22, seccion(w, antes + 1));
        } else {
            EXPECT_EQ(w.Form22->ListIndex(), antes);
            EXPECT_EQ(gSeccionF22, seccionAntes);
        }
        if (c.foco == Foco::Seccion) {
            EXPECT_TRUE(dentroDe(d.focused(), w.CurFrm()));
        }
        if (c.foco == Foco::Selector) {
            EXPECT_EQ(d.focused(), w.Form22);
        }
        if (d.focused() == w.Form22) d.key(Qt::Key_F6);
        EXPECT_TRUE(dentroDe(d.focused(), w.CurFrm()));
    }

    // Enter on the section on screen goes into it.
    d.key(Qt::Key_F6);
    const int mostrada = gSeccionF22;
    d.pressEnter();
    EXPECT_EQ(gSeccionF22, mostrada);
    EXPECT_TRUE(dentroDe(d.focused(), w.CurFrm()));
    // A pick with the mouse shows the section at once.
    d.select(*w.Form22, 0);
    EXPECT_EQ(gSeccionF22, 1);
    w.Unload();
}

// F9 runs the toolbar's "ReCalc" from the box being typed into: the amount typed and not yet left is
// stored before the pass, the result label shows the pass, and the focus stays in the box. With
// automatic recalculation off, as at start, leaving a box does not move the result label: it shows
// the last pass, marked as waiting for F9, until one runs.
TEST_F(SectionFocus, F9RecalculatesWhatIsBeingTyped) {
    gUfCierre = 30991;
    gValorUta = 600000;
    MDIMain w;
    w.show();
    w.LlenaComboF22();
    testsupport::FormDriver d(w);
    ASSERT_TRUE(RecalculoF22(true, false));
    const QString antes = w.PagoImp->Caption();
    EXPECT_TRUE(w.tlbMenuf22->Buttons("ReCalc").ToolTipText().contains("F9"));
    // Page 4 by keys; line 56's base of the sole tax (code 77) is typed.
    d.key(Qt::Key_F6);
    for (int i = 0; i < 3; ++i) d.key(Qt::Key_Down);
    d.pressEnter();
    ASSERT_EQ(gSeccionF22, 4);
    auto* pagina = dynamic_cast<pages::PaginaF22*>(w.CurFrm());
    ASSERT_TRUE(pagina);
    platform::forms::TextBox& caja = pagina->linea(16);
    ASSERT_EQ(pagina->casilla(16)->codigo, 77);

    // Typed and left: stored; the label stays at the last pass, waiting for F9.
    d.type(caja, QStringLiteral("1000"));
    d.pressTab();
    EXPECT_EQ(codigo(77), "1.000");
    EXPECT_EQ(w.PagoImp->Caption(), antes + " (F9 para recalcular)");

    // Typed, not left, F9: the pass counts it. The sole tax is 40 % of 2.500, plus 4,2 %.
    QStringList alEmpezar;
    engine::setObservadorPasos([&](const QString& paso) {
        // A pass past its gate: the leave's own pass, which the option stops, computes nothing.
        if (paso == "TasaReajustePago") alEmpezar << codigo(77);
    });
    d.type(caja, QStringLiteral("2500"));
    d.key(Qt::Key_F9);
    engine::setObservadorPasos({});
    EXPECT_EQ(alEmpezar, QStringList{"2.500"});
    EXPECT_EQ(d.focused(), &caja);
    EXPECT_EQ(w.PagoImp->Caption(), "Impuesto a pagar: $1.042");

    // F9 in the selector recalculates as well and leaves the focus there.
    int pasadas = 0;
    engine::setObservadorPasos([&](const QString& paso) { pasadas += paso == "ExisteBaseF22"; });
    d.key(Qt::Key_F6);
    d.key(Qt::Key_F9);
    engine::setObservadorPasos({});
    EXPECT_EQ(pasadas, 1);
    EXPECT_EQ(d.focused(), w.Form22);
    w.Unload();
}

// With automatic recalculation off the result label says when it is behind the return: from the
// first change stored after a pass (a code, a detail value, a worksheet's save), through a pass the
// option stops, until one runs; a value stored again as it stood is no change. What a pass stores itself,
// after its result too, marks nothing; with the option on nothing is marked.
TEST_F(SectionFocus, TheResultWaitsForF9AfterAStoredChange) {
    gUfCierre = 30991;
    gValorUta = 600000;
    MDIMain w;
    struct Case {
        const char* name;
        std::function<bool()> cambio;
    };
    const Case cases[] = {
        {"a code", [] { return GuardarCodigo(77, 1, 2500); }},
        {"a detail value",
         [] { return GuardarDetalle(QStringLiteral("GARECH45"), 5, QStringLiteral("10"), 1); }},
        {"a worksheet's save",
         [] { return store::enUnaTransaccion([] { return GuardarCodigo(895, 1, 136364); }); }},
        // A window closed asks for its pass, which the option stops: its rows changed, say.
        {"a window's pass asked for",
         [] {
             pages::recalcular(false, false);
             return true;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gModoRecalculo = 0;
        ASSERT_TRUE(GuardarCodigo(77, 1, 0));
        ASSERT_TRUE(RecalculoF22(true, false));
        const QString antes = w.PagoImp->Caption();
        ASSERT_FALSE(antes.contains("F9"));
        // A value shown and stored again as it stood changes nothing (a box left as it was).
        EXPECT_EQ(TraerCodigo(77), "0");
        ASSERT_TRUE(GuardarCodigo(77, 1, 0));
        EXPECT_EQ(w.PagoImp->Caption(), antes);
        // A code without a row, first stored as 0, keeps the figure it read (a new return's page load).
        ASSERT_TRUE(store::enUnaTransaccion([] {
            return gConexionF22.execute(QStringLiteral("DELETE FROM Tablacodigo WHERE Cod = ?"), {79}) >= 0;
        }));
        ASSERT_TRUE(GuardarCodigo(79, 1, 0));
        EXPECT_EQ(w.PagoImp->Caption(), antes);
        ASSERT_TRUE(c.cambio());
        EXPECT_EQ(w.PagoImp->Caption(), antes + " (F9 para recalcular)");
        // A pass the option stops runs nothing: the label still waits.
        EXPECT_FALSE(RecalculoF22(false, false));
        EXPECT_EQ(w.PagoImp->Caption(), antes + " (F9 para recalcular)");
        // F9's pass: current again, whatever the pass stores after its result.
        bool trasResultado = false;
        engine::setObservadorPasos([&trasResultado](const QString& paso) {
            if (trasResultado) GuardarCodigo(77, 1, 0);
            trasResultado = trasResultado || paso == "MuestraResultadoF22";
        });
        EXPECT_TRUE(RecalculoF22(true, false));
        engine::setObservadorPasos({});
        EXPECT_TRUE(trasResultado);
        EXPECT_FALSE(w.PagoImp->Caption().contains("F9")) << w.PagoImp->Caption().toStdString();
        // With the option on, a change marks nothing.
        gModoRecalculo = -1;
        ASSERT_TRUE(c.cambio());
        EXPECT_FALSE(w.PagoImp->Caption().contains("F9")) << w.PagoImp->Caption().toStdString();
    }
    gModoRecalculo = 0;
}

// The main window loaded without its start-up: what the start-up loaded is the fixture's.
class VentanaSinArranque : public MDIMain {
public:
    void Form_Load() override {}
};

// However the main window is closed, the exit's pass runs on what was typed: the amount being typed
// into a box (not yet left) is stored first, then the return is recalculated, then the close sequence.
TEST_F(SectionFocus, EveryWayOfClosingRunsTheExitPassOnWhatIsBeingTyped) {
    gUfCierre = 30991;
    gValorUta = 600000;
    struct Case {
        const char* name;
        std::function<void(MDIMain&, testsupport::FormDriver&)> cierra;
    };
    const Case cases[] = {
        {"the close box", [](MDIMain& w, testsupport::FormDriver&) { EXPECT_TRUE(w.close()); }},
        {"Alt+F4", [](MDIMain&, testsupport::FormDriver& d) { d.key(Qt::Key_F4, {}, Qt::AltModifier); }},
        {"Contribuyente > Salir", [](MDIMain& w, testsupport::FormDriver&) { w.Exit->trigger(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(store::asegurarConexionF22());
        VentanaSinArranque w;
        w.Show();
        ASSERT_TRUE(w.Loaded());
        w.LlenaComboF22();
        testsupport::FormDriver d(w);
        int entrada = 0;
        while (entrada < w.Form22->ListCount() && seccion(w, entrada) != 4) ++entrada;
        ASSERT_LT(entrada, w.Form22->ListCount());
        w.Form22->setListIndex(entrada);
        d.settle();
        auto* pagina = dynamic_cast<pages::PaginaF22*>(w.CurFrm());
        ASSERT_TRUE(pagina);
        platform::forms::TextBox& caja = pagina->linea(16);
        ASSERT_EQ(pagina->casilla(16)->codigo, 77);
        d.type(caja, QStringLiteral("1000"));
        d.pressTab();
        ASSERT_EQ(codigo(77), "1.000");

        // Typed and not left when the window closes.
        QStringList alEmpezar;
        engine::setObservadorPasos([&](const QString& paso) {
            // A pass past its gate: the leave's own pass, which the option stops, computes nothing.
            if (paso == "TasaReajustePago") alEmpezar << codigo(77);
        });
        d.type(caja, QStringLiteral("2500"));
        c.cierra(w, d);
        d.settle();
        engine::setObservadorPasos({});
        EXPECT_EQ(alEmpezar, QStringList{"2.500"});
        EXPECT_FALSE(w.Loaded());
        EXPECT_EQ(w.cierres(), 1);
        // The pass's figures were stored: the sole tax is 40 % of 2.500, plus 4,2 %.
        ASSERT_TRUE(store::asegurarConexionF22());
        EXPECT_EQ(codigo(91), "1.042");
        EXPECT_TRUE(GuardarCodigo(77, 1, 0));
        EXPECT_TRUE(GuardarCodigo(91, 1, 0));
    }
}

}  // namespace
