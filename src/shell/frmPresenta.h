#pragma once
// The splash window: the product title and version, shown modally while the program prepares its
// state. Its load creates one administration table when missing and sets the folder paths; its timer
// seeds and upgrades the tax parameters and closes it.
#include "platform/forms/Forms.h"

namespace shell {
// The splash's time on screen in milliseconds: -1 (the default) takes gDuracionPresentacion steps of
// 600 ms; 0 runs the splash's work at once without showing it (tests and the start-up probe).
void setDuracionPresentacionMs(int ms);
int duracionPresentacionMs();
}  // namespace shell

// Places a form slightly below the centre of the screen.
void CentraFormularioInicio(platform::forms::Form& form);

// Sets gTituloPresentacion, gDuracionPresentacion and gVersionPresentacion and shows the splash
// modally; returns when it has closed.
void MuestraPresentacion();

class frmPresenta : public platform::forms::Form {
public:
    explicit frmPresenta(QWidget* owner = nullptr);

    platform::forms::PictureBox* Image1;
    platform::forms::Label* lblProducto;
    platform::forms::Label* lblVersion;
    platform::forms::Label* lblProteccion;
    platform::forms::Label* lblWeb;
    platform::forms::Timer* tmrPresenta;

    void Form_Load() override;
    void tmrPresenta_Timer();
};

namespace shell {
// Back to the run's start: the splash lasts what the settings say.
void reiniciarPresentacion();
}  // namespace shell
