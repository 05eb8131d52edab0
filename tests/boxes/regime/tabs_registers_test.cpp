// The regime forms' register tabs with the real register windows behind them: each tab opens its
// register over the form, what is typed there is stored, and the strip comes back on the box before.
#include <gtest/gtest.h>

#include "boxes/RegistroRecuadros.h"
#include "boxes/regime/RegimenFixture.h"
#include "pages/SeccionesPaginas.h"
#include "support/Printers.h"

namespace {

using boxes::Form22_Rec14A_2021;
using boxes::Form22_Rec14D3_2021;
using boxes::RegistroRecuadro;

class RegisterTabs : public regimen_test::RegimenTest {
protected:
    void SetUp() override {
        RegimenTest::SetUp();
        pages::registrarSecciones();
    }
};

struct Caso {
    int regimen;
    int pestana;         // the tab that opens the register
    int vuelta;          // the tab the strip comes back on
    const char* titulo;  // the register's caption
    int codigoTecleado;  // a typed cell of the register
};

TEST_F(RegisterTabs, EachRegisterOpensFromItsTabStoresWhatIsTypedAndTheStripComesBack) {
    const Caso casos[] = {
        {1, 6, 5, "Recuadro 15: RRE y STUT", 1201},
        {1, 7, 5, "Recuadro 16: SAC", 1270},
        {2, 7, 6, "RECUADRO N° 21: REGISTRO SAC ", 1495},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.titulo);
        vaciar();
        gTipoRegimen = c.regimen;
        guardar(1199, 1000);
        bool visto = false;
        svc.expectModal([&](QWidget& w) {
            auto* r = dynamic_cast<RegistroRecuadro*>(&w);
            ASSERT_NE(r, nullptr);
            visto = true;
            EXPECT_EQ(r->Caption(), QString::fromUtf8(c.titulo));
            testsupport::FormDriver d(*r);
            d.enter(r->linea(r->celdaDe(c.codigoTecleado)), QStringLiteral("250"));
        });
        std::unique_ptr<platform::forms::Form> f;
        if (c.regimen == 1)
            f = std::make_unique<Form22_Rec14A_2021>();
        else
            f = std::make_unique<Form22_Rec14D3_2021>();
        f->Show();
        auto* tabs = c.regimen == 1 ? static_cast<Form22_Rec14A_2021*>(f.get())->SSTab1
                                    : static_cast<Form22_Rec14D3_2021*>(f.get())->SSTab1;
        tabs->setTab(c.pestana);
        EXPECT_TRUE(visto);
        EXPECT_EQ(tabs->Tab(), c.vuelta);
        EXPECT_EQ(almacenado(c.codigoTecleado), 250);
        // Box 15 carries the RAI of the financial result into its own cell when it opens.
        if (c.pestana == 6 && c.regimen == 1) {
            EXPECT_EQ(almacenado(1205), 1000);
        }
        f->Unload();
    }
}

}  // namespace
