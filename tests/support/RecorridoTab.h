#pragma once
// The controls Tab reaches, key by key, as the user walks them: from the control with the focus,
// `pasos` presses of Tab, each control as "Name" or "Name(index)". Where a compound control (a
// picture button) makes the widgets' focus chain differ from what Tab does, this is what Tab does.
#include <QStringList>

#include "platform/forms/Control.h"
#include "support/CadenaTab.h"
#include "support/FormDriver.h"

namespace testsupport {

inline QStringList recorridoTab(FormDriver& d, int pasos) {
    using platform::forms::ControlBase;
    QStringList nombres;
    for (int i = 0; i < pasos; ++i) {
        d.pressTab();
        const ControlBase* c = ControlBase::of(d.focused());
        nombres << (c ? nombreEnTab(*c) : QString());
    }
    return nombres;
}

}  // namespace testsupport
