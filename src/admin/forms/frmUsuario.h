#pragma once
// The login dialog, shown when the administration database holds more than one account: a login
// name and a password checked against the accounts allowed to use this program's product
// (gIdProducto). A successful login sets gIdUsuario, gIdSesion (the open product session) and
// gLoginUsuario (the login as stored) and closes the window; Cancel sets gIdUsuario 0 and
// gLoginUsuario "" and closes it. The program ends from inside the dialog when no active user may
// use the product (at load) and after the third rejected attempt. A new window allows three attempts.
#include "platform/forms/Forms.h"

class frmUsuario : public platform::forms::Form {
public:
    explicit frmUsuario(QWidget* owner = nullptr);

    platform::forms::Label* Label1;
    platform::forms::Label* lblUsuario;
    platform::forms::TextBox* txtUsuario;
    platform::forms::Label* lblClave;
    platform::forms::TextBox* txtClave;
    platform::forms::CommandButton* cmdAceptar;
    platform::forms::CommandButton* cmdCancelar;

    void Form_Load() override;
    // Closing the window by its close box is a Cancel: the user id that loading put in gIdUsuario
    // must not let anyone in without a password.
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_Unload(int& Cancel) override;
    void cmdAceptar_Click();
    void cmdCancelar_Click();

    // The attempts made in this window.
    int Intentos() const { return intentos_; }

private:
    int intentos_ = 0;
};
