#include "worksheets/net_saving/FrmMsg1APV.h"

#include <QApplication>
#include <QStyle>

#include "common/BtnZK.h"
#include "common/GLFRM32.h"
#include "platform/forms/Colocar.h"

bool gNoMostrarAvisoApv = false;

// A notice, not a worksheet: it stands on the bare form (no worksheet frame, no load, nothing stored),
// so it makes its picture, text, check box and button itself.
FrmMsg1APV::FrmMsg1APV(QWidget* owner) : Form(owner) {
    using namespace platform::forms;
    setObjectName(QStringLiteral("FrmMsg1APV"));
    setCaption(QStringLiteral("Advertencia"));
    setWidth(6300);
    setHeight(2700);
    Picture1 = poner<Image>(this, nullptr, {240, 240, 480, 480});
    Picture1->setPicture(QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    Label1 = ponerEtiqueta(this, {.nombre = "Label1",
                                  .caption = "Sr. Usuario: A fin de determinar el Tope Global de 600 UF por "
                                             "contribuyente recuerde registrar los APV efectuados como "
                                             "Independiente en la Línea 7.",
                                  .lugar = {960, 240, 5040, 900},
                                  .ajustada = true});
    Check1 = poner<CheckBox>(this, "Check1", {960, 1440, 3300, 300});
    Check1->setCaption(QStringLiteral("No volver a mostrar este mensaje"));
    Check1->setValue(0);
    Check1->Click = [this] { Check1_Click(); };
    Command1 = poner<BtnZK>(this, "Command1", {4560, 1380, 1215, 420},
                            BtnZK::Properties{QStringLiteral("Aceptar"), true, 0});
    Command1->Click = [this] { Command1_Click(); };
    // Enter answers the notice from its check box too; Escape closes it as its close box does.
    setDefaultButton(Command1);
}

void FrmMsg1APV::Form_Load() { CentrarFormulario(*this, 2); }

void FrmMsg1APV::Check1_Click() { gNoMostrarAvisoApv = Check1->Value() == 1; }

void worksheets::reiniciarAvisoApv() { gNoMostrarAvisoApv = false; }
