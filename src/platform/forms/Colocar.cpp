#include "platform/forms/Colocar.h"

namespace platform::forms {

Label* ponerEtiqueta(QWidget* padre, const Etiqueta& e) {
    auto* l = poner<Label>(padre, e.nombre, e.lugar);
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
    return l;
}

}  // namespace platform::forms
