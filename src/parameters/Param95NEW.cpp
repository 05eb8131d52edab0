/*
 * Hosts one parameter editor and a close button: loading the window configures and activates the
 * editor, and unloading it ends the editor, which saves what is pending.
 */
#include "parameters/Param95NEW.h"

#include "common/BtnZK.h"
#include "common/GLFRM32.h"
#include "parameters/ParamControlVRD21.h"
#include "parameters/ParametrosAnuales.h"

using namespace platform::forms;

Param95NEW::Param95NEW(QWidget* owner) : Form(owner) {
    setObjectName(QStringLiteral("Param95NEW"));
    setCaption(QStringLiteral("QN-Parámetros"));
    resize(toPixels(9060), toPixels(8190));
    setBorderStyle(vbFixedDialog);

    ParamControlVRD181 = new ParamControlVRD21(this);
    ParamControlVRD181->setObjectName(QStringLiteral("ParamControlVRD181"));
    // The editor fills the window's width: its title band runs from edge to edge.
    ParamControlVRD181->Move(0, -30, 9060, 7605);

    cmdCerrar = new BtnZK(this, BtnZK::Properties{QStringLiteral("Cerrar"), true, 1});
    cmdCerrar->setObjectName(QStringLiteral("cmdCerrar"));
    cmdCerrar->Move((9060 - 1455) / 2, 7605 - 30 + (8190 - 7575 - 540) / 2, 1455, 540);
    cmdCerrar->Click = [this] { cmdCerrar_Click(); };
}

Param95NEW::~Param95NEW() = default;

void Param95NEW::Form_Load() {
    // The product code has to be set before activation, which reads it to choose the period and
    // the type of factors.
    ParamControlVRD181->Codigo_Producto = 1;
    ParamControlVRD181->ActivarControl();
    // Reloaded after activation, which stores recomputed factors.
    CargarParametrosAnuales();
    CentrarFormulario(*this, 2);
}

void Param95NEW::Form_Unload(int& Cancel) {
    (void)Cancel;
    // Ending the editor here marks it as finished, so its destructor does not save a second time.
    ParamControlVRD181->UserControl_Terminate();
}

void Param95NEW::cmdCerrar_Click() { Unload(); }
