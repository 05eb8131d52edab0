/*
 * Turns the declared rows of a window (captions, frames, choices) into live controls. Each
 * function makes its control through poner, which names and places it, then applies the fields
 * that differ from the defaults, and returns the control for the window to keep using. No click
 * handler is connected here, and the row's marco and tabIndex are not read, so the caller picks
 * the parent and the tab order.
 */
#include "platform/forms/Colocar.h"

namespace platform::forms {

Label* ponerEtiqueta(QWidget* padre, const Etiqueta& e) {
    auto* l = poner<Label>(padre, e.nombre, e.lugar);
    // Index 0 is a real array element; only a negative number means no array.
    if (e.indice >= 0) l->setIndex(e.indice);
    if (e.ajustada) l->setWordWrap(true);
    if (e.negrita) l->setFontBold(true);
    if (e.alineacion != vbLeftJustify) l->setAlignment(e.alineacion);
    if (e.borde) l->setBorderStyle(1);
    if (e.encabezado) {
        l->setBackColor(kColorEncabezado);
        l->setForeColor(kColorTextoEncabezado);
    }
    l->setCaption(QString::fromUtf8(e.caption ? e.caption : ""));
    if (!e.visible) l->setVisible(false);
    return l;
}

Frame* ponerMarco(QWidget* padre, const Marco& m) {
    auto* f = poner<Frame>(padre, m.nombre, m.lugar);
    if (m.indice >= 0) f->setIndex(m.indice);
    if (m.caption) f->setCaption(QString::fromUtf8(m.caption));
    return f;
}

namespace {
template <class C>
C* conCaption(C* c, const char* caption) {
    // nullptr leaves the control's caption untouched, whereas "" would set an empty one.
    if (caption) c->setCaption(QString::fromUtf8(caption));
    return c;
}
}  // namespace

ControlBase* ponerEleccion(QWidget* padre, const Eleccion& e) {
    ControlBase* c = nullptr;
    switch (e.tipo) {
        case TipoEleccion::Marca:
            c = conCaption(poner<CheckBox>(padre, e.nombre, e.lugar), e.caption);
            break;
        case TipoEleccion::Opcion:
            c = conCaption(poner<OptionButton>(padre, e.nombre, e.lugar), e.caption);
            break;
        case TipoEleccion::Combo:
        case TipoEleccion::ComboFijo: {
            // Both combo kinds share this branch and differ only in the style passed to the
            // constructor.
            auto* l = poner<ComboBox>(
                padre, e.nombre, e.lugar,
                e.tipo == TipoEleccion::ComboFijo ? ComboBox::DropdownList : ComboBox::DropdownCombo);
            if (e.caption) l->setPlaceholderText(QString::fromUtf8(e.caption));
            for (const char* item : e.items) l->AddItem(QString::fromUtf8(item));
            c = l;
            break;
        }
        case TipoEleccion::Lista: {
            auto* l = poner<ListBox>(padre, e.nombre, e.lugar);
            for (const char* item : e.items) l->AddItem(QString::fromUtf8(item));
            c = l;
            break;
        }
    }
    // Each kind above sets c; a new TipoEleccion without its own case would reach this line with a
    // null pointer.
    if (e.indice >= 0) c->setIndex(e.indice);
    if (!e.visible) c->widget()->setVisible(false);
    return c;
}

}  // namespace platform::forms
