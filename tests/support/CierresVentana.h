#pragma once
// The ways a user closes a window of its own without pressing one of its buttons: its close box (a
// window manager's, or the close asked of the window), Escape and Alt+F4, each with its name for a
// test's trace.
#include <QWidget>
#include <functional>
#include <vector>

#include "support/FormDriver.h"

namespace testsupport {

struct CierreVentana {
    const char* nombre;
    std::function<void(FormDriver&, QWidget&)> cerrar;
};

inline std::vector<CierreVentana> cierresVentana() {
    return {
        {"close box", [](FormDriver&, QWidget& w) { w.close(); }},
        {"Escape", [](FormDriver& d, QWidget&) { d.pressEscape(); }},
        {"Alt+F4", [](FormDriver& d, QWidget&) { d.key(Qt::Key_F4, QString(), Qt::AltModifier); }},
    };
}

}  // namespace testsupport
