#pragma once
// "Impresión": the advice shown before a form family prints, recommending the printer configuration
// tests; it can be told not to come back for the family (section "ConfigMsgImpre32" of QNPRTIMP.ini).
#include "platform/forms/Forms.h"

class BtnZK;

namespace print {

class PrtMsgCng : public platform::forms::Form {
public:
    explicit PrtMsgCng(QWidget* owner = nullptr);

    platform::forms::Label* LblMsg;
    platform::forms::PictureBox* Picture;
    platform::forms::CheckBox* chkMsg;
    BtnZK* cmdAceptar;

    void Form_Load() override;
    void cmdAceptar_Click();
};

// The family's advice switch: "NO" silences the advice; absent reads "SI".
QString interruptorAviso(const QString& familia);
// The advice text for a family code.
QString textoAviso(const QString& familia);

}  // namespace print
