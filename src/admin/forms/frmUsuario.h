#pragma once
// The login dialog, shown when the administration database holds more than one account: a login
// name and a password checked against the accounts allowed to use this program's product
// (gIdProducto). A successful login sets gIdUsuario, gIdSesion (the open product session) and
// gLoginUsuario (the login as stored) and closes the window; Cancel sets gIdUsuario 0 and
// gLoginUsuario "" and closes it. The program ends from inside the dialog when no active user may
// use the product (at load) and after the third rejected attempt. A new window allows three attempts.
//
// The administration console's window opens through the same dialog (Acceso::Administrador): only an
// active administrator gets in, with a user session; the dialog then touches none of the program's
// globals and ends nothing itself: it closes after the third rejected attempt, or at load when there is
// no active administrator, and IdIngresado() tells the console whom it let in (0: nobody).
//
// On a server whose desk keeps no password (Acceso::Servidor, before anything is read there), the login
// and password typed are the desk's credentials for the server (admin/RolesUsuarios.h): the server checks
// them (three attempts), and the program's own login then checks the account with what was typed.
// IdIngresado() is 1 when the server took them.
#include "platform/forms/Forms.h"

class frmUsuario : public platform::forms::Form {
public:
    enum class Acceso { Producto, Administrador, Servidor };
    explicit frmUsuario(QWidget* owner = nullptr, Acceso acceso = Acceso::Producto);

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
    // Acceso::Administrador: the administrator let in and the user session opened (0: none).
    qint64 IdIngresado() const { return idIngresado_; }
    qint64 SesionIngresada() const { return sesionIngresada_; }

private:
    Acceso acceso_;
    int intentos_ = 0;
    qint64 idIngresado_ = 0;
    qint64 sesionIngresada_ = 0;
};
