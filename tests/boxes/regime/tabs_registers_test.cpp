// The regime forms' register tabs with the real register windows behind them: each tab opens its
// register over the form, what is typed there is stored, and the strip comes back on the box before.
#include <gtest/gtest.h>

#include "boxes/Form22_L51_2021.h"
#include "boxes/Form22_Recuadros14D_2021.h"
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
        // Box 15 shows the RAI of the year in its own cell; the pass, not the register, stores the copy.
        if (c.pestana == 6 && c.regimen == 1) {
            EXPECT_EQ(almacenado(1205), std::nullopt);
        }
        f->Unload();
    }
}

// A register reads the figures of the form that opened it as that form shows them: box 15's RAI of the
// year is box 13's, which the 14 A form computes from what was just typed and no pass has stored yet.
// The register's own balances count it, and neither is stored.
TEST_F(RegisterTabs, ARegisterReadsTheFiguresItsFormShows) {
    vaciar();
    gTipoRegimen = 1;
    Form22_Rec14A_2021 f;
    f.Show();
    testsupport::FormDriver d(f);
    regimen_test::mostrarCaja(f, 28);
    d.enter(f.linea(28), QStringLiteral("2000000"));
    ASSERT_EQ(mostrado(f, 1199), 2'000'000);
    QString rai, saldo;
    svc.expectModal([&](QWidget& w) {
        auto* r = dynamic_cast<RegistroRecuadro*>(&w);
        ASSERT_NE(r, nullptr);
        rai = r->linea(r->celdaDe(1205)).Text();
        saldo = r->linea(r->celdaDe(1210)).Text();
    });
    f.SSTab1->setTab(6);
    EXPECT_EQ(rai, QStringLiteral("2.000.000"));
    EXPECT_EQ(saldo, QStringLiteral("2.000.000"));
    for (const int codigo : {1199, 1205, 1210}) EXPECT_FALSE(almacenado(codigo)) << codigo;
    f.Unload();
}

// Ctrl+Tab and Ctrl+Shift+Tab pass through every tab and register window of a box form once, in
// order, from its first box round to it again: a register window a tab opens passes the key on to the
// form's next (or previous) tab, so box 16 is reached after box 15 by Ctrl+Tab, not only by wrapping
// backwards. Each stop is written as the outer tab, ".inner" for the tabs inside a tab, and a register
// by its window caption.
TEST_F(RegisterTabs, CtrlTabVisitsEveryTabAndRegisterWindowOnceInOrder) {
    struct Case {
        const char* nombre;
        int regimen;
        std::function<std::unique_ptr<boxes::FormularioRecuadro>()> crear;
        std::vector<const char*> adelante;  // the stops from the first box, by Ctrl+Tab, round to it
    };
    const Case cases[] = {
        {"14 A",
         1,
         [] { return std::unique_ptr<boxes::FormularioRecuadro>(std::make_unique<Form22_Rec14A_2021>()); },
         {"0", "1.0", "1.1", "2", "3", "4", "5", "[Recuadro 15: RRE y STUT]", "[Recuadro 16: SAC]", "0"}},
        {"Pro Pyme",
         2,
         [] { return std::unique_ptr<boxes::FormularioRecuadro>(std::make_unique<Form22_Rec14D3_2021>()); },
         {"0", "1", "2", "3", "4", "5", "6", "[RECUADRO N° 21: REGISTRO SAC ]", "0"}},
        {"14 G",
         1,
         [] {
             return std::unique_ptr<boxes::FormularioRecuadro>(std::make_unique<boxes::Form22_L51_2021>());
         },
         {"1.0", "1.1", "2", "3", "4", "1.0"}},  // its first tab is shut for the regime
        {"14 D N°8",
         3,
         [] {
             return std::unique_ptr<boxes::FormularioRecuadro>(
                 std::make_unique<boxes::Form22_Recuadros14D_2021>());
         },
         {"0", "1", "2", "0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        gTipoRegimen = c.regimen;
        for (const bool adelante : {true, false}) {
            SCOPED_TRACE(adelante ? "Ctrl+Tab" : "Ctrl+Shift+Tab");
            std::unique_ptr<boxes::FormularioRecuadro> f = c.crear();
            f->Show();
            testsupport::FormDriver d(*f);
            // The outermost tabs.
            platform::forms::TabbedDialog* tabs = nullptr;
            for (QWidget* w : f->findChildren<QWidget*>()) {
                auto* t = dynamic_cast<platform::forms::TabbedDialog*>(w);
                if (!t) continue;
                bool dentro = false;
                for (QWidget* w = t->parentWidget(); w && w != f.get(); w = w->parentWidget())
                    dentro = dentro || dynamic_cast<platform::forms::TabbedDialog*>(w);
                if (!dentro) tabs = t;
            }
            ASSERT_NE(tabs, nullptr);
            const auto parada = [&] {
                QString p = QString::number(tabs->Tab());
                for (QWidget* w : tabs->page(tabs->Tab())->findChildren<QWidget*>())
                    if (auto* interior = dynamic_cast<platform::forms::TabbedDialog*>(w))
                        p += u'.' + QString::number(interior->Tab());
                return p;
            };
            const auto pulsar = [adelante](testsupport::FormDriver& dr) {
                if (adelante)
                    dr.key(Qt::Key_Tab, QString(), Qt::ControlModifier);
                else
                    dr.key(Qt::Key_Backtab, QString(), Qt::ControlModifier | Qt::ShiftModifier);
            };
            QStringList paradas{parada()};
            QStringList esperado;
            for (const char* p : c.adelante) esperado << QString::fromUtf8(p);
            const int ventanas = int(esperado.filter(QStringLiteral("[")).size());
            for (int v = 0; v < ventanas; ++v)
                svc.expectModal([&](QWidget& w) {
                    auto* r = dynamic_cast<RegistroRecuadro*>(&w);
                    ASSERT_NE(r, nullptr);
                    paradas << u'[' + r->Caption() + u']';
                    testsupport::FormDriver dr(*r);
                    pulsar(dr);
                    EXPECT_FALSE(r->isVisible());
                });
            const int pasos = int(esperado.size()) - 1 - ventanas;
            for (int paso = 0; paso < pasos; ++paso) {
                ASSERT_NE(d.focused(), nullptr);
                pulsar(d);
                paradas << parada();
                // The focus rests on the tab shown.
                EXPECT_TRUE(d.focused() && tabs->page(tabs->Tab())->isAncestorOf(d.focused()))
                    << paradas.join(u' ').toStdString();
            }
            if (!adelante) std::reverse(esperado.begin(), esperado.end());
            // Backwards into a tab that holds tabs, its inner tabs are passed from the last.
            EXPECT_EQ(paradas.join(u'|').toStdString(), esperado.join(u'|').toStdString());
            f->Unload();
        }
    }
}

}  // namespace
