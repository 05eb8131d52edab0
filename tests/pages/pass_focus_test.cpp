// A pass that changes the figure of the box with the focus shows it there at its end: the user, who
// typed an amount and pressed Tab, reads the new figure in the box Tab took them to without moving on.
#include <gtest/gtest.h>

#include <QApplication>
#include <optional>

#include "common/Conv32.h"
#include "common/RegistroSecciones.h"
#include "engine/AccesoMotor.h"
#include "pages/PaginaF22.h"
#include "pages/SeccionesFixture.h"
#include "shell/MDIMain.h"

namespace {

using PassFocus = pagestest::SeccionesTest;

// On every page, with the pass run as each change is stored: an amount typed into the page's first box
// that takes typing and Tab, whose pass (asked for by leaving the box) gives the code of the box the focus
// went to a figure of its own late in its run. At its end that box, with the focus, shows the figure.
TEST_F(PassFocus, APassThatChangesTheBoxWithTheFocusShowsItsFigureThere) {
    gModoRecalculo = 1;
    int comprobadas = 0;
    for (const shell::SeccionF22& s : shell::seccionesF22()) {
        if (!shell::fabricaSeccion(s.numero) || !pagestest::elegirContribuyente(s.numero)) continue;
        MDIMain w;
        w.show();
        w.LlenaComboF22();
        testsupport::FormDriver d(w);
        for (int i = 0; i < w.Form22->ListCount(); ++i)
            if (w.Form22->ItemData(i) == s.numero) w.Form22->setListIndex(i);
        testsupport::FormDriver::settle();
        auto* pagina = dynamic_cast<pages::PaginaF22*>(w.CurFrm());
        if (!pagina) continue;  // a box form
        SCOPED_TRACE(s.formulario.toStdString());
        const auto codigoDe = [pagina](const QWidget* caja) -> std::optional<double> {
            for (const pages::Casilla& c : pagina->casillas())
                if (c.entrada != pages::Entrada::Texto && pagina->linea.exists(c.indice) &&
                    &pagina->linea(c.indice) == caja)
                    return c.codigo;
            return std::nullopt;
        };
        platform::forms::TextBox* tecleada = nullptr;
        for (const pages::Casilla& c : pagina->casillas()) {
            if (!pagina->linea.exists(c.indice) || c.entrada == pages::Entrada::Texto) continue;
            platform::forms::TextBox& t = pagina->linea(c.indice);
            if (t.isEnabled() && !t.Locked() && t.isVisibleTo(pagina)) {
                tecleada = &t;
                break;
            }
        }
        if (!tecleada) continue;  // a page of computed boxes only
        const double figura = 7654321;
        QWidget* enfocada = nullptr;
        std::optional<double> codigo;
        engine::setObservadorPasos([&](const QString& paso) {
            if (paso != QLatin1String("FinRelojDeArena")) return;
            enfocada = QApplication::focusWidget();
            codigo = codigoDe(enfocada);
            if (codigo) GuardarCodigo(*codigo, 1, figura);
        });
        d.type(*tecleada, QStringLiteral("4321"));
        d.pressTab();
        engine::setObservadorPasos({});
        if (!codigo) continue;  // no pass asked for as the box was left, or the focus left the page's boxes
        ASSERT_NE(enfocada, tecleada);
        ASSERT_EQ(ValorMonto(TraerCodigo(*codigo)), figura) << "code " << *codigo;
        EXPECT_EQ(d.focused(), enfocada);
        EXPECT_EQ(static_cast<platform::forms::TextBox*>(enfocada)->Text(), textoMonto(figura)) << "code " << *codigo;
        ++comprobadas;
        w.Unload();
    }
    // Pages 3, 5 (sole taxes) and 6 ask for the pass as their first box is left; the first boxes of the
    // others ask for none (pages 7 and 8 have no box to type into).
    EXPECT_EQ(comprobadas, 3);
}

}  // namespace
