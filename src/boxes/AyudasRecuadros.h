#pragma once
// Small helpers the box forms share: the borderless frames their tabs hold and scrolling a frame taller
// than its tab. A form's steps run in one transaction through store::enUnaTransaccion.
#include <QScrollBar>
#include <QWidget>

#include "platform/forms/Controls.h"
#include "store/Guardado.h"

namespace boxes {

// A borderless frame at the given place (twips) inside `padre`; `blanco` fills it white.
inline platform::forms::Frame* marcoRecuadro(QWidget* padre, int izq, int arriba, int ancho, int alto,
                                             bool blanco = false) {
    auto* f = new platform::forms::Frame(padre);
    f->setBorderStyle(0);
    if (blanco) {
        f->setBackColor(platform::forms::vbWhite);
        f->setAutoFillBackground(true);
    }
    f->Move(izq, arriba, ancho, alto);
    return f;
}

// Puts a frame taller than its tab back at (60, arriba) and shows the scroll bar beside it, at 0: the
// bar's top is `base` plus the frame's top (twips), which is also its small step.
inline void mostrarDesplazamiento(QScrollBar& barra, platform::forms::Frame& marco, int arriba, int base) {
    barra.show();
    marco.setTop(arriba);
    marco.setLeft(60);
    barra.setRange(0, 3000);
    barra.setValue(0);
    const int tope = base + marco.Top();
    barra.move(barra.x(), platform::forms::toPixels(tope));
    barra.setSingleStep(tope);
    barra.setPageStep(300);
    barra.raise();
}

// The scroll bar moved: once its value passes the bar's own top the frame goes up by the value,
// otherwise it rests at `reposo` (twips).
inline void desplazar(const QScrollBar& barra, platform::forms::Frame& marco, int reposo) {
    const int arriba = platform::forms::toTwips(barra.y());
    marco.setTop(barra.value() > arriba ? -barra.value() : reposo);
}

}  // namespace boxes
