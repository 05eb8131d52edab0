#pragma once
// The login step of the start-up, run once gIdProducto is known: no account ends the program (beep
// and warning); exactly one account is logged in without a dialog (Usuario::LoginCuentaUnica);
// several show the login dialog (frmUsuario) modally. True when a user is logged in
// (gIdUsuario 1 or more); on false the caller unloads its main window, which ends the program.
namespace admin {
bool logInAtStartup();
}
