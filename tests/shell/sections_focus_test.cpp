// Choosing a section puts the focus on the first box of the page that takes a typed amount, so the
// user types at once; a page whose boxes are all computed or locked leaves the focus alone.
#include <gtest/gtest.h>

#include <QApplication>

#include "engine/InicializaGlobalesF22.h"
#include "pages/PaginaF22.h"
#include "pages/PaginasFixture.h"
#include "pages/SeccionesPaginas.h"
#include "shell/MDIMain.h"
#include "store/DetailValues.h"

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

}  // namespace
