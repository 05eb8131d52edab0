#pragma once
// The tab chain of a shown form as the user walks it: from the control with the focus (the one the
// form opened on), each control taking Tab that is shown and enabled, once round the cycle, as
// "Name" or "Name(index)".
#include <QStringList>
#include <QWidget>

#include "platform/forms/Control.h"
#include "platform/forms/Form.h"

namespace testsupport {

// A control as the tab walks name it: "Name", or "Name(index)" inside a control array.
inline QString nombreEnTab(const platform::forms::ControlBase& c) {
    const QString nombre = c.widget()->objectName();
    return c.Index() >= 0 ? QStringLiteral("%1(%2)").arg(nombre).arg(c.Index()) : nombre;
}

inline QStringList cadenaTab(platform::forms::Form& f) {
    using platform::forms::ControlBase;
    QStringList nombres;
    QList<const ControlBase*> vistos;
    QWidget* inicio = f.focusWidget() ? f.focusWidget() : &f;
    QWidget* w = inicio;
    for (int paso = 0; paso < 10000; ++paso) {
        if (paso > 0) w = w->nextInFocusChain();
        if (!w || (paso > 0 && w == inicio)) break;
        const ControlBase* c = ControlBase::of(w);
        if (!c || c->form() != &f || vistos.contains(c)) continue;
        QWidget* cw = c->widget();
        if (!(cw->focusPolicy() & Qt::TabFocus) || !cw->isVisibleTo(&f) || !cw->isEnabled()) continue;
        vistos << c;
        nombres << nombreEnTab(*c);
    }
    return nombres;
}

}  // namespace testsupport
