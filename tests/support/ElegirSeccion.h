#pragma once
// Puts a section of the main window's selector on screen, as a user picking its entry does.
#include "shell/MDIMain.h"

namespace testsupport {

// The form of the section on screen afterwards (nullptr when the selector does not offer it).
inline platform::forms::Form* elegirSeccion(MDIMain& w, int seccion) {
    for (int i = 0; i < w.Form22->ListCount(); ++i)
        if (int(w.Form22->ItemData(i)) == seccion) w.Form22->setListIndex(i);
    return w.CurFrm();
}

}  // namespace testsupport
