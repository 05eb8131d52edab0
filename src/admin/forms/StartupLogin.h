#pragma once
// The login step of the start-up, run once gIdProducto is known: no account ends the program (beep
// and warning); exactly one account is logged in without a dialog (Usuario::LoginCuentaUnica);
// several show the login dialog (frmUsuario) modally. True when a user is logged in
// (gIdUsuario 1 or more); on false the caller unloads its main window, which ends the program.
// On a server whose desk keeps no password, the program's login uses the login and password typed for
// the server (ingresarAlServidor) without asking again.
namespace admin {
bool logInAtStartup();
// Before anything is read on the installation's server: when the desk keeps no password for it, the
// login window asks the user's login and password and the server checks them (admin/RolesUsuarios.h).
// True when nothing needed asking or the server took them; false when the user gave up or the third
// attempt was refused.
bool ingresarAlServidor();
}
