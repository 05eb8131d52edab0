/*
 * Builds a small wait dialog with a fixed message, an initially empty information label and a
 * cancel button, and handles pending events once on loading.
 */
#include "print/Espere.h"

#include <QCoreApplication>

#include "common/GLFRM32.h"
#include "platform/forms/Colocar.h"
#include "platform/forms/Services.h"

namespace print {

using namespace platform::forms;

Espere::Espere(QWidget* owner) : Form(owner) {
    setObjectName(QStringLiteral("Espere"));
    setCaption(QStringLiteral("Imprimiendo"));
    setWidth(5100 + 120);
    setHeight(1800 + 405);
    Panel3D1 = ponerEtiqueta(this, {"Panel3D1", "Formulario 22: Generando Impresión...", {240, 240, 4575, 855}});
    Panel3D1->setFontName(QStringLiteral("Times New Roman"));
    Panel3D1->setFontSize(13.5);
    Info = ponerEtiqueta(this, {"Info", nullptr, {240, 1320, 4575, 315}});
    Cancel = poner<CommandButton>(this, "Cancel", {1920, 1860, 1215, 375});
    Cancel->setCaption(QStringLiteral("Cancelar"));
    Cancel->Click = [this] { Cancel_Click(); };
}

void Espere::Form_Load() {
    CentrarFormulario(*this, 2);
    // Lets pending events, painting among them, run before the caller goes on with work that may
    // keep the event loop waiting.
    QCoreApplication::processEvents();
}

void Espere::Cancel_Click() {
    platform::Beep();
    // The second button, No, is the default, so Enter alone does not answer yes.
    platform::MsgBox(QStringLiteral("¿ Desea cancelar la Impresión ?"),
                     platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2);
}

}  // namespace print
