#include "platform/forms/Colocar.h"

namespace platform::forms {

Label* ponerEtiqueta(QWidget* padre, const Etiqueta& e) {
    auto* l = poner<Label>(padre, e.nombre, e.lugar);
    if (e.ajustada) l->setWordWrap(true);
    l->setCaption(QString::fromUtf8(e.caption ? e.caption : ""));
    return l;
}

}  // namespace platform::forms
