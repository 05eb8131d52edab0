#pragma once
// The real message box (or input box) a test meets on screen: found among the top-level windows once it
// shows, then handed to the test, which answers it. The box's own event loop runs the search, so a test
// arranges the answer first and then calls what shows the box:
//
//     testsupport::alAparecer<QMessageBox>([&](QMessageBox& box) { titulo = box.windowTitle(); box.done(0); });
//     platform::qtServices().msgBox(...);
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace testsupport {

// The visible top-level window of class Caja (the last one when there are several); nullptr for none.
template <class Caja = QMessageBox>
Caja* cajaVisible() {
    Caja* caja = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* c = qobject_cast<Caja*>(w); c && c->isVisible()) caja = c;
    return caja;
}

namespace caja_en_pantalla_detail {
// Looks again every 10 ms of the event loop until the box shows. A box that never shows fails the test
// that waited for it, after some thousand looks, instead of leaving a search that would answer the
// next test's box.
template <class Caja>
void buscar(std::function<void(Caja&)> hacer, int vez) {
    if (Caja* caja = cajaVisible<Caja>()) {
        hacer(*caja);
        return;
    }
    if (vez >= 1000) {
        ADD_FAILURE() << "no box came on screen";
        return;
    }
    QTimer::singleShot(10, [hacer = std::move(hacer), vez]() mutable {
        buscar<Caja>(std::move(hacer), vez + 1);
    });
}
}  // namespace caja_en_pantalla_detail

// Runs `hacer` on the box of class Caja once it is on screen.
template <class Caja = QMessageBox>
void alAparecer(std::function<void(Caja&)> hacer) {
    QTimer::singleShot(0, [hacer = std::move(hacer)]() mutable {
        caja_en_pantalla_detail::buscar<Caja>(std::move(hacer), 1);
    });
}

}  // namespace testsupport
