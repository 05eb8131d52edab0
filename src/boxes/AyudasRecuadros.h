#pragma once
// Small helpers the box forms share: their tab strips, the borderless frames their tabs hold and
// scrolling a frame taller than its tab. A form's steps run in one transaction through
// store::enUnaTransaccion.
#include <QAbstractScrollArea>
#include <QPoint>
#include <QScrollBar>
#include <QTabBar>
#include <QWidget>
#include <algorithm>
#include <span>

#include "platform/forms/Controls.h"
#include "platform/forms/TabStrip.h"
#include "store/Guardado.h"

namespace boxes {

// A form's tab strip at the given place (twips) inside `padre`: one tab for each caption (UTF-8), in
// rows of `porFila`.
inline platform::forms::TabbedDialog* pestanasRecuadro(QWidget* padre, int izq, int arriba, int ancho,
                                                       int alto, int porFila,
                                                       std::span<const char* const> titulos) {
    auto* t = new platform::forms::TabbedDialog(padre, int(titulos.size()));
    t->Move(izq, arriba, ancho, alto);
    t->setTabsPerRow(porFila);
    for (size_t i = 0; i < titulos.size(); ++i) t->setTabCaption(int(i), QString::fromUtf8(titulos[i]));
    return t;
}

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

// The vertical scroll bar (285 twips wide) that moves a frame taller than its tab, at the given place
// (twips) inside `padre`, hidden until mostrarDesplazamiento shows it; the form's `alMover` runs as it
// moves.
template <class F>
QScrollBar* barraDesplazamiento(QWidget* padre, QObject* forma, int izq, int arriba, int alto, F alMover) {
    auto* b = new QScrollBar(Qt::Vertical, padre);
    b->setGeometry(platform::forms::toPixels(izq), platform::forms::toPixels(arriba),
                   platform::forms::toPixels(285), platform::forms::toPixels(alto));
    b->hide();
    QObject::connect(b, &QScrollBar::valueChanged, forma, alMover);
    return b;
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

// Whether `w` is the content a scroll area moves (the widget inside its viewport).
inline bool contenidoDeArea(const QWidget& w) {
    const QWidget* vista = w.parentWidget();
    const auto* area = qobject_cast<const QAbstractScrollArea*>(vista ? vista->parentWidget() : nullptr);
    return area && area->viewport() == vista;
}

// Whether the bar is one of a scroll area's own bars (which the area sets itself).
inline bool barraDeArea(const QScrollBar& b) {
    const QWidget* caja = b.parentWidget();
    const auto* area = qobject_cast<const QAbstractScrollArea*>(caja ? caja->parentWidget() : nullptr);
    return area && (area->verticalScrollBar() == &b || area->horizontalScrollBar() == &b);
}

// Scrolls the area so that `zona` of the box (its own coordinates) lies inside its viewport, `margen`
// beyond it when it lay outside.
inline void mostrarEnArea(QAbstractScrollArea& area, QWidget& caja, int margen, const QRect& zona) {
    QWidget* vista = area.viewport();
    const QPoint en = caja.mapTo(vista, zona.topLeft());
    QScrollBar* vertical = area.verticalScrollBar();
    if (en.y() + zona.height() > vista->height())
        vertical->setValue(vertical->value() + en.y() + zona.height() - vista->height() + margen);
    else if (en.y() < 0)
        vertical->setValue(vertical->value() + en.y() - margen);
    QScrollBar* horizontal = area.horizontalScrollBar();
    if (en.x() + zona.width() > vista->width())
        horizontal->setValue(horizontal->value() + en.x() + zona.width() - vista->width() + margen);
    else if (en.x() < 0)
        horizontal->setValue(horizontal->value() + en.x() - margen);
}

// A box taking the focus inside a frame taller than its tab, which a shown scroll bar of the form moves
// (desplazar): the bar is set so that the box shows, the frame resting where it rests when it shows
// there already. Nothing for a box whose frames all fit. Then the scroll areas that hold the form's
// content (a window larger than its screen) or the form itself (the main window's child windows) are
// scrolled so that the box shows. `zona` (the box's own coordinates, the box's rectangle when empty)
// is what is shown with it where it fits (the totals below the box), the box alone where it does not.
inline void mostrarEnfocada(QWidget& forma, QWidget& caja, QRect zona = {}) {
    const int margen = caja.height() / 2;
    if (!zona.isValid()) zona = caja.rect();
    const auto queCabe = [&](int alto) { return zona.height() + 2 * margen <= alto ? zona : caja.rect(); };
    // The frame that runs past the foot (or the head) of what holds it; a scroll area's content runs past
    // its viewport by design, and the area scrolls it below.
    QWidget* marco = nullptr;
    for (QWidget* w = caja.parentWidget(); w && w != &forma && !contenidoDeArea(*w); w = w->parentWidget())
        if (w->parentWidget() && (w->y() < 0 || w->y() + w->height() > w->parentWidget()->height())) {
            marco = w;
            break;
        }
    QScrollBar* barra = nullptr;
    for (QScrollBar* b : forma.findChildren<QScrollBar*>())
        if (b->isVisible() && !barraDeArea(*b)) barra = b;
    if (marco && barra) {
        QWidget& tab = *marco->parentWidget();
        const int alto = tab.height();
        // A tab's page spans its tab strip too, which is drawn over the page's head: what lies there is
        // hidden as what lies above the page is.
        int cabeza = 0;
        if (QWidget* pestanas = tab.parentWidget()) {
            for (QTabBar* t : pestanas->findChildren<QTabBar*>(Qt::FindDirectChildrenOnly))
                if (t->isVisibleTo(pestanas))
                    cabeza = std::max(cabeza, tab.mapFromGlobal(t->mapToGlobal(QPoint(0, t->height()))).y());
        }
        const QRect z = queCabe(alto - cabeza);
        const int y = caja.mapTo(marco, z.topLeft()).y();
        const int arriba = marco->y() + y;
        if (arriba < cabeza || arriba + z.height() > alto) {
            // The frame's top that shows the box: at the foot of the tab when it lay below, below the
            // tab's head when it lay above.
            const int tope = arriba < cabeza ? cabeza + margen - y : alto - y - z.height() - margen;
            // desplazar puts the frame at minus the bar's value once the value passes the bar's top, and
            // at its resting place below that: a box above that needs less is shown from the resting
            // place, which shows the head of the frame.
            int valor = platform::forms::toTwips(-tope);
            if (arriba < cabeza && valor <= platform::forms::toTwips(barra->y())) {
                barra->setValue(0);
            } else {
                valor = std::max(valor, platform::forms::toTwips(barra->y()) + 15);
                if (valor > barra->maximum()) barra->setMaximum(valor);
                barra->setValue(valor);
            }
        }
    }
    // The form's own scroll area first, then the area of child windows the form may stand in.
    for (QWidget* w = caja.parentWidget(); w; w = w->parentWidget()) {
        auto* area = qobject_cast<QAbstractScrollArea*>(w);
        if (!area || !area->viewport()->isAncestorOf(&caja)) continue;
        if (area->parentWidget() == &forma || area->isAncestorOf(&forma))
            mostrarEnArea(*area, caja, margen, queCabe(area->viewport()->height()));
    }
}

}  // namespace boxes
