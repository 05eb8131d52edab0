#pragma once
// Typing followed key by key: each character of `teclas` typed into the focused control ('\b' presses
// Backspace), and after each one `verificar(k)` (k counting from 0) checks what the window shows for
// the text typed so far.
#include <gtest/gtest.h>

#include <QString>
#include <functional>

#include "support/FormDriver.h"

namespace testsupport {

inline void teclaATecla(FormDriver& d, const QString& teclas, const std::function<void(int)>& verificar) {
    for (qsizetype k = 0; k < teclas.size(); ++k) {
        SCOPED_TRACE(::testing::Message() << "after key " << k << " of " << teclas.toStdString());
        if (teclas.at(k) == u'\b')
            d.pressBackspace();
        else
            d.typeText(teclas.mid(k, 1));
        verificar(int(k));
    }
}

}  // namespace testsupport
