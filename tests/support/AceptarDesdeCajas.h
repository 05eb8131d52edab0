#pragma once
// The keys from each typed box of a shown worksheet to its accepting button: a digit typed, then
// Ctrl+Enter, one chord. The button's click is replaced by a counter while it walks, so nothing is
// saved and the window stays; its letter (Alt and it) is checked to be its own in the window.
#include <QStringList>
#include <functional>

#include "common/BtnZK.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "support/CadenaTab.h"
#include "support/FormDriver.h"

namespace testsupport {

// The boxes from which Ctrl+Enter did not press `aceptar` exactly once ("Name(index)"); `cajas` counts
// the typed boxes walked.
inline QStringList cajasSinAceptar(FormDriver& d, platform::forms::Form& f, BtnZK& aceptar, int& cajas) {
    using platform::forms::ControlBase;
    using platform::forms::TextBox;
    int pulsado = 0;
    std::function<void()> click = std::move(aceptar.Click);
    aceptar.Click = [&pulsado] { ++pulsado; };
    QStringList faltan;
    cajas = 0;
    for (ControlBase* c : f.Controls()) {
        auto* t = dynamic_cast<TextBox*>(c);
        if (!t || t->Locked() || !t->isVisibleTo(&f) || !t->isEnabled() || !(t->focusPolicy() & Qt::TabFocus))
            continue;
        ++cajas;
        d.focus(*t);
        d.typeText(QStringLiteral("1"));
        pulsado = 0;
        d.key(Qt::Key_Return, QStringLiteral("\r"), Qt::ControlModifier);
        if (pulsado != 1) faltan << nombreEnTab(*c);
    }
    aceptar.Click = std::move(click);
    // Alt and the button's letter: no other control of the window marks it.
    for (ControlBase* c : f.Controls()) {
        if (c == &aceptar) continue;
        QChar otra;
        if (auto* b = dynamic_cast<platform::forms::CommandButton*>(c)) otra = b->AccessKey();
        if (auto* b = dynamic_cast<BtnZK*>(c)) otra = b->AccessKey();
        if (!otra.isNull() && otra == aceptar.AccessKey())
            faltan << "Alt+" + QString(otra) + " " + nombreEnTab(*c);
    }
    if (aceptar.AccessKey().isNull()) faltan << QStringLiteral("sin letra");
    return faltan;
}

}  // namespace testsupport
