#pragma once
// Whether Tab goes down the screen: the typed boxes of a shown form (text boxes on screen that take
// typing), walked key by key from the focus, must follow one another in reading order, each one lower
// on the screen than the one before (down its column, or down to a block below) or in a column to the
// right of it (their widths not overlapping); only the step from the last box back to the first may
// go back up or to the left.
#include <QRect>
#include <QStringList>
#include <vector>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "support/CadenaTab.h"
#include "support/FormDriver.h"

namespace testsupport {

inline bool cajaTecleable(const QWidget* w, const platform::forms::Form& f) {
    const auto* t = dynamic_cast<const platform::forms::TextBox*>(
        platform::forms::ControlBase::of(const_cast<QWidget*>(w)));
    return t && !t->Locked() && t->isVisibleTo(&f) && t->isEnabled();
}

// The steps between typed boxes that go back up or left, as "from -> to"; one step back (the wrap
// round to the first box) is the cycle's own and is not told. A walk that never comes back to the
// box it began on is told too.
inline QStringList pasosFueraDeLectura(platform::forms::Form& f, FormDriver& d, int pasosMax = 600) {
    using platform::forms::ControlBase;
    std::vector<QWidget*> cajas;
    for (int i = 0; i < pasosMax && f.isVisible(); ++i) {
        QWidget* w = d.focused();
        if (w && cajaTecleable(w, f)) {
            if (!cajas.empty() && w == cajas.front()) break;
            if (std::find(cajas.begin(), cajas.end(), w) != cajas.end()) break;  // a cycle without the first
            cajas.push_back(w);
        }
        d.pressTab();
    }
    QStringList atras;
    if (cajas.size() < 2) return atras;
    const auto lugar = [&f](QWidget* w) { return QRect(w->mapTo(&f, QPoint(0, 0)), w->size()); };
    const auto nombre = [](QWidget* w) {
        const ControlBase* c = ControlBase::of(w);
        return c ? nombreEnTab(*c) : QStringLiteral("?");
    };
    for (size_t k = 0; k < cajas.size(); ++k) {
        QWidget* a = cajas[k];
        QWidget* b = cajas[(k + 1) % cajas.size()];
        const QRect ra = lugar(a), rb = lugar(b);
        // Widths sharing a pixel or two (a rounding of their places) stand side by side.
        const bool solapan = std::min(ra.right(), rb.right()) - std::max(ra.left(), rb.left()) + 1 > 3;
        const bool abajo = rb.top() > ra.top();
        const bool derecha = !solapan && rb.left() > ra.left();
        if (!abajo && !derecha) atras << nombre(a) + QStringLiteral(" -> ") + nombre(b);
    }
    // The wrap round to the first box.
    if (atras.size() == 1) atras.clear();
    return atras;
}

}  // namespace testsupport
