// Tab in reading order follows the boxes as they are when the key is pressed: a box an answer locks,
// unlocks, shows or hides while the focus stays where it is (the user pressed nothing but Tab since) is
// taken or left by that very Tab, forward and back.
#include <gtest/gtest.h>

#include <functional>

#include "common/OrdenLectura.h"
#include "platform/forms/Forms.h"
#include "support/FormDriver.h"
#include "support/TestEnv.h"

namespace reading_order_test {

using platform::forms::Form;
using platform::forms::TextBox;

// Two columns of three boxes, made and numbered row by row from the right: the form's own order goes
// back left in every row, so Tab takes the reading order, the left column down, then the right one.
class DosColumnas : public Form {
public:
    DosColumnas() {
        setWidth(6000);
        setHeight(2400);
        int n = 0;
        for (int fila = 0; fila < 3; ++fila)
            for (const int col : {1, 0}) {
                TextBox* t = new TextBox(this);
                t->Move(120 + col * 3000, 120 + fila * 600, 1500, 300);
                t->setTabIndex(n++);
                caja[col][fila] = t;
            }
        new OrdenDeLectura(*this);
    }
    TextBox* caja[2][3] = {};
};

TEST(ReadingOrder, TabTakesTheBoxesAsTheyAreWhenItIsPressed) {
    testsupport::TestEnv env;
    struct Caso {
        const char* nombre;
        std::function<void(DosColumnas&)> antes;    // as the form shows when the focus arrives
        std::function<void(DosColumnas&)> despues;  // changed while it stays
        int desde;                                  // the left column's box with the focus
        bool atras;                                 // Shift+Tab
        int llega;                                  // the left column's box Tab lands on
    };
    const auto bloquear = [](bool b) { return [b](DosColumnas& f) { f.caja[0][1]->setLocked(b); }; };
    const auto mostrar = [](bool b) { return [b](DosColumnas& f) { f.caja[0][1]->setVisible(b); }; };
    const Caso casos[] = {
        {"nothing changed", [](DosColumnas&) {}, [](DosColumnas&) {}, 0, false, 1},
        {"the box below unlocked", bloquear(true), bloquear(false), 0, false, 1},
        {"the box above unlocked, Shift+Tab", bloquear(true), bloquear(false), 2, true, 1},
        {"the box below locked", bloquear(false), bloquear(true), 0, false, 2},
        {"the box below shown", mostrar(false), mostrar(true), 0, false, 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        DosColumnas f;
        c.antes(f);
        testsupport::FormDriver d(f);
        d.focus(*f.caja[0][c.desde]);
        ASSERT_EQ(d.focused(), f.caja[0][c.desde]);
        c.despues(f);
        d.key(c.atras ? Qt::Key_Backtab : Qt::Key_Tab, QString(), c.atras ? Qt::ShiftModifier : Qt::NoModifier);
        EXPECT_EQ(d.focused(), f.caja[0][c.llega]);
    }
}

}  // namespace reading_order_test
