#pragma once
// The About box: the product, its version and the maker's contact data, with links that open the
// support mail and the maker's web site through the browser-link steps (frmDownFile.h).
#include "platform/forms/Forms.h"

// Set by the menu command before the box opens (module Acerca).
extern QString gProductoAcerca;  // "QN-Form 22"
extern QString gVersionAcerca;   // major.minor.revision ("2022.1.3")

namespace shell::acerca {
// The maker's data shown by the About box and the credits (one place to change them).
extern const QString kDerechos;
extern const QString kDireccion;
extern const QString kCorreoSoporte;
extern const QString kFono;
extern const QString kFax;
extern const QString kSitioWeb;
}  // namespace shell::acerca

class frmAcerca : public platform::forms::Form {
public:
    explicit frmAcerca(QWidget* owner = nullptr);

    platform::forms::Frame* Frame1;
    platform::forms::PictureBox* picLogo;
    platform::forms::Label* lblProducto;
    platform::forms::Label* lblVersion;
    platform::forms::Label* lblDerechos;
    platform::forms::Label* lblProteccion;
    platform::forms::Label* lblDireccion;
    platform::forms::Label* lblCasilla;
    platform::forms::Label* lblFono;
    platform::forms::Label* lblWeb;
    platform::forms::Label* lblWeb2;
    platform::forms::Label* Consultas;
    platform::forms::Label* lblBits;
    // The server the installation works on (address, database, role; never a password), when it is on one.
    platform::forms::Label* lblServidor;
    platform::forms::CommandButton* cmdAceptar;

    void Form_Load() override;
    void Consultas_Click();
    void lblCasilla_Click();
    void lblWeb_Click();
    void lblWeb2_Click();
    void cmdAceptar_Click() { Unload(); }
};

// The menu entry "Acerca de QN-Form 22...": sets gProductoAcerca and gVersionAcerca and shows the box
// modally.
void MuestraAcerca();

namespace shell {
// Back to the run's start: no product or version shown.
void reiniciarAcerca();
}  // namespace shell
