#pragma once
// Backspace in an amount box as a user presses it: the box holds `inicial` with the caret at `caret`
// (all selected when negative); after Backspace it shows `tras` and keeps the focus, and what is typed
// next makes `texto`. The rule is the frame's, so every kind of amount box answers the same cases.
#include <gtest/gtest.h>

#include <QString>

#include "platform/forms/Controls.h"
#include "support/FormDriver.h"

namespace testsupport {

struct BackspaceEnCaja {
    const char* nombre;
    const char* inicial;
    int caret;  // -1: the whole amount selected
    const char* tras;
    const char* tecleado;
    const char* texto;
};

inline void probarBackspace(FormDriver& d, platform::forms::TextBox& caja, const BackspaceEnCaja& c) {
    d.focus(caja);
    caja.setText(QString::fromUtf8(c.inicial));
    if (c.caret < 0)
        caja.selectAll();
    else
        caja.setCursorPosition(c.caret);
    d.pressBackspace();
    EXPECT_EQ(caja.Text(), QString::fromUtf8(c.tras));
    EXPECT_EQ(d.focused(), &caja);
    d.typeText(QString::fromUtf8(c.tecleado));
    EXPECT_EQ(caja.Text(), QString::fromUtf8(c.texto));
}

}  // namespace testsupport
