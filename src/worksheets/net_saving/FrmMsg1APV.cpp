#include "worksheets/net_saving/FrmMsg1APV.h"

#include <QApplication>
#include <QStyle>

#include "common/BtnZK.h"
#include "common/GLFRM32.h"
#include "platform/forms/Colocar.h"

bool gNoMostrarAvisoApv = false;

namespace worksheets::frmmsg1apvdetail {
using namespace platform::forms;
// The notice's picture, text, check box and button at their places (twips), in the tab order.
constexpr Twips kPicture1{240, 240, 480, 480};
const Etiqueta kLabel1{.nombre = "Label1",
                       .caption =
                           "Sr. Usuario: A fin de determinar el Tope Global de 600 UF por contribuyente "
                           "recuerde registrar los APV efectuados como Independiente en la Línea 7.",
                       .lugar = {960, 240, 5040, 900},
                       .ajustada = true};
const Eleccion kCheck1{.nombre = "Check1",
                       .tipo = TipoEleccion::Marca,
                       .lugar = {960, 1440, 3300, 300},
                       .caption = "No volver a mostrar este mensaje"};
constexpr Twips kCommand1{4560, 1380, 1215, 420};
}  // namespace worksheets::frmmsg1apvdetail

// A notice, not a worksheet: it stands on the bare form (no worksheet frame, no load, nothing stored),
// so it places its picture, text, check box and button itself.
FrmMsg1APV::FrmMsg1APV(QWidget* owner) : Form(owner) {
    using namespace platform::forms;
    namespace d = worksheets::frmmsg1apvdetail;
    setObjectName(QStringLiteral("FrmMsg1APV"));
    setCaption(QStringLiteral("Advertencia"));
    setWidth(6300);
    setHeight(2700);
    Picture1 = poner<Image>(this, nullptr, d::kPicture1);
    Picture1->setPicture(QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    Label1 = ponerEtiqueta(this, d::kLabel1);
    Check1 = static_cast<CheckBox*>(ponerEleccion(this, d::kCheck1));
    Check1->setValue(0);
    Check1->Click = [this] { Check1_Click(); };
    Command1 =
        poner<BtnZK>(this, "Command1", d::kCommand1, BtnZK::Properties{QStringLiteral("Aceptar"), true, 0});
    Command1->Click = [this] { Command1_Click(); };
    // Enter answers the notice from its check box too; Escape closes it as its close box does.
    setDefaultButton(Command1);
}

void FrmMsg1APV::Form_Load() { CentrarFormulario(*this, 2); }

void FrmMsg1APV::Check1_Click() { gNoMostrarAvisoApv = Check1->Value() == 1; }

void worksheets::reiniciarAvisoApv() { gNoMostrarAvisoApv = false; }
