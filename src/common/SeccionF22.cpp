/*
 * Closes the section on screen and writes the return's result on the main window, which it reaches
 * through the callbacks of one stored link. Each callback is tested before it is called, so an
 * empty link is accepted.
 */
#include "common/SeccionF22.h"

#include <QPointer>

#include "common/Conv32.h"
#include "platform/basic/Basic.h"
#include "platform/forms/Form.h"
#include "store/Global.h"
#include "store/GlobalF22.h"

namespace engine::seccionf22detail {
SectionLink link;
// A QPointer turns null by itself when the form is destroyed elsewhere, so later tests of it do
// not meet a dangling pointer.
QPointer<platform::forms::Form> curFrm;
}  // namespace engine::seccionf22detail

namespace engine {

void setSectionLink(SectionLink l) { seccionf22detail::link = std::move(l); }
void enableMainToolButton(const QString& key, bool enabled) {
    if (seccionf22detail::link.enableToolButton) seccionf22detail::link.enableToolButton(key, enabled);
}
void selectFirstMainSection() {
    if (seccionf22detail::link.selectFirstSection) seccionf22detail::link.selectFirstSection();
}
platform::forms::Form* currentSectionForm() { return seccionf22detail::curFrm.data(); }
void setCurrentSectionForm(platform::forms::Form* form) { seccionf22detail::curFrm = form; }

}  // namespace engine

void DescargaSeccionF22() {
    namespace d = engine::seccionf22detail;
    if (d::curFrm || gSeccionF22 != -1) {
        if (d::curFrm) d::curFrm->Unload();
        d::curFrm = nullptr;
    }
    // Leaving here keeps gSeccionF22 as it was; below, the reset to -1 comes last because
    // loadedSectionForm still needs the old index.
    if (!d::link.selectorHasSelection || !d::link.selectorHasSelection()) return;
    if (d::link.loadedSectionForm) {
        if (platform::forms::Form* f = d::link.loadedSectionForm(gSeccionF22)) f->Unload();
    }
    gSeccionF22 = -1;
}

QString MuestraResultadoF22() {
    namespace d = engine::seccionf22detail;
    // The format's second part shows a negative amount in parentheses instead of with a minus
    // sign: -500 gives (500).
    const auto monto = [](double codigo) {
        return platform::basic::Format(ValorMonto(TraerCodigo(codigo)), u"#,##0;(#,##0)");
    };
    const QString caption = ValorMonto(TraerCodigo(305)) >= 0
                                ? QStringLiteral("Impuesto a pagar: $") + monto(91)
                                : QStringLiteral("Devolución $") + monto(87);
    if (d::link.setResultCaption) d::link.setResultCaption(caption);
    return caption;
}

void engine::reiniciarSeccionF22() {
    // Deleting null does nothing, and the QPointer clears itself after a real delete.
    delete seccionf22detail::curFrm.data();
    seccionf22detail::link = {};
}
