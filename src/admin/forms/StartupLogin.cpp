#include "admin/forms/StartupLogin.h"

#include "admin/Usuario.h"
#include "admin/forms/frmUsuario.h"
#include "platform/forms/Services.h"
#include "shell/Global.h"
#include "store/modTraBd.h"

bool admin::logInAtStartup() {
    Usuario usuario;
    const qint64 total = usuario.TotalUsr();
    if (total == 0) {
        platform::Beep();
        platform::MsgBox(QStringLiteral("No existen usuarios. Verifique en la Consola de Administración."),
                         platform::vbExclamation);
        store::terminarPrograma(QStringLiteral("No existen usuarios"));
        return false;
    }
    if (total == 1) {
        // The one account logs in with its stored login and password. The check's result does not
        // decide: the one account is the program's user; without a session row gIdSesion stays 0
        // and the logout at exit stamps nothing.
        if (gIdUsuario == 0) gIdUsuario = usuario.IdUnicoUsuario();
        usuario.Id_Usuario = gIdUsuario;
        usuario.Traer();
        gLoginUsuario = usuario.USR_LOGIN;
        usuario.Login(usuario.USR_LOGIN, usuario.USR_CLAVE, gIdProducto);
        gIdSesion = usuario.Id_Sesion_Asignado;
        return gIdUsuario >= 1;
    }
    gLoginUsuario.clear();
    frmUsuario dialogo;
    dialogo.Show(platform::forms::vbModal);
    return gIdUsuario >= 1;
}
