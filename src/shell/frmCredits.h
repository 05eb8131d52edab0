#pragma once
// The credits window: the people who made the product, shown with a small animation (each tick of
// timReloj works on one name: they appear, flash bold, grow italic and shrink back, then disappear).
#include "platform/forms/Forms.h"

class frmCredits : public platform::forms::Form {
public:
    explicit frmCredits(QWidget* owner = nullptr);

    platform::forms::ControlArray<platform::forms::Label> lblTexto{QStringLiteral("lblTexto")};
    platform::forms::ControlArray<platform::forms::Label> lblNombre{QStringLiteral("lblNombre")};
    platform::forms::ControlArray<platform::forms::Label> lblDatos{QStringLiteral("lblDatos")};
    platform::forms::Frame* Frame1;
    platform::forms::PictureBox* Picture1;
    platform::forms::CommandButton* cmdAcepter;
    platform::forms::Timer* timReloj;

    void timReloj_Timer();
    void cmdAcepter_Click() { Unload(); }

    int indice() const { return indice_; }
    int fase() const { return fase_; }

private:
    int indice_ = 0;
    int fase_ = -1;
};
