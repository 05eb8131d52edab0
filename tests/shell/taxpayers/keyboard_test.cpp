// The taxpayer dialog by keys alone: a search that leaves one row has chosen it, so Enter opens it; the
// search finds a part of the name (a surname); Down goes from the search to the list; Enter on the list
// opens the row chosen; Tab reaches "Seleccionar" (leaving the search box goes there) and "Cerrar",
// Enter or Space presses them; Escape is "Cerrar".
#include <QApplication>

#include "TaxpayersFixture.h"
#include "common/BtnZK.h"
#include "platform/forms/Controls.h"
#include "support/FormDriver.h"

using namespace taxtest;

namespace {

struct KeyboardTest : TaxpayersFixture {
    void SetUp() override {
        TaxpayersFixture::SetUp();
        addTaxpayer("12345678-5", "JUAN PEREZ");
        addTaxpayer("76543210-3", "EMPRESA SPA");
    }
};

TEST_F(KeyboardTest, EveryWayOutByKeys) {
    enum Paso {
        EnterEnBusqueda,
        Apellido,
        AbajoALaLista,
        EnterEnLista,
        TabHastaSeleccionar,
        EspacioEnSeleccionar,
        TabHastaCerrar,
        Escape
    };
    struct Case {
        const char* name;
        std::vector<Paso> pasos;
        const char* rutAbierto;  // "" when the dialog closes with no taxpayer
    };
    const Case cases[] = {
        {"Enter on the search box", {EnterEnBusqueda}, "76.543.210-3"},
        {"a surname, Enter", {Apellido}, "12.345.678-5"},
        {"Down from the search box to the list, Down, Enter", {AbajoALaLista}, "76.543.210-3"},
        {"Enter on the list", {EnterEnLista}, "76.543.210-3"},
        {"Tab to Seleccionar, Enter", {TabHastaSeleccionar}, "12.345.678-5"},
        {"Tab to Seleccionar, Space", {EspacioEnSeleccionar}, "12.345.678-5"},
        {"Tab to Cerrar, Enter", {TabHastaCerrar}, ""},
        {"Escape", {Escape}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        admin::CerrarContribuyenteActual();
        FrmContrib f;
        testsupport::FormDriver d(f);
        ASSERT_TRUE(f.Loaded());
        ASSERT_EQ(f.List1->ListCount(), 2);
        // The dialog opens on the search box.
        EXPECT_EQ(d.focused(), f.txtRut);
        for (Paso p : c.pasos) switch (p) {
                case EnterEnBusqueda:
                    d.typeText("765");
                    ASSERT_EQ(f.List1->ListCount(), 1);
                    d.pressEnter();
                    break;
                case Apellido:
                    d.typeText("perez");
                    ASSERT_EQ(f.List1->ListCount(), 1);
                    d.pressEnter();
                    break;
                case AbajoALaLista:
                    d.key(Qt::Key_Down);
                    ASSERT_EQ(d.focused(), f.List1);
                    EXPECT_EQ(f.List1->ListIndex(), 0);
                    d.key(Qt::Key_Down);
                    d.pressEnter();
                    break;
                case EnterEnLista:
                    d.pressTab();
                    d.key(Qt::Key_Backtab, QString(), Qt::ShiftModifier);
                    ASSERT_EQ(d.focused(), f.List1);
                    d.key(Qt::Key_Down);
                    d.pressEnter();
                    break;
                case TabHastaSeleccionar:
                case EspacioEnSeleccionar:
                    d.pressTab();
                    ASSERT_EQ(d.focused(), f.Ok);
                    if (p == TabHastaSeleccionar)
                        d.pressEnter();
                    else
                        d.key(Qt::Key_Space, QStringLiteral(" "));
                    break;
                case TabHastaCerrar:
                    d.pressTab();
                    d.pressTab();
                    ASSERT_EQ(d.focused(), f.Cancel);
                    d.pressEnter();
                    break;
                case Escape:
                    d.pressEscape();
                    break;
            }
        EXPECT_FALSE(f.Loaded());
        EXPECT_EQ(gRutContribuyente, QString::fromLatin1(c.rutAbierto));
        EXPECT_TRUE(svc.messages().empty());
    }
}

}  // namespace
