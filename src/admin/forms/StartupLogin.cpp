#include "admin/forms/StartupLogin.h"

#include "admin/RolesUsuarios.h"
#include "admin/Usuario.h"
#include "admin/forms/frmUsuario.h"
#include "platform/forms/Services.h"
#include "store/Global.h"
#include "store/modTraBd.h"

bool admin::ingresarAlServidor() {
    if (!admin::roles::pideCredenciales()) return true;
    frmUsuario dialogo(nullptr, frmUsuario::Acceso::Servidor);
    dialogo.Show(platform::forms::vbModal);
    return dialogo.IdIngresado() == 1;
}

bool admin::logInAtStartup() {
    Usuario usuario;
    // Typed already for the server: the same login and password are the program's login.
    if (QString login, clave; admin::roles::ingresoTecleado(&login, &clave)) {
        gLoginUsuario.clear();
        if (usuario.Login(login, clave, gIdProducto)) {
            gIdSesion = usuario.Id_Sesion_Asignado;
            gIdUsuario = usuario.Id_Usuario;
            usuario.Traer();
            gLoginUsuario = usuario.USR_LOGIN;
            return true;
        }
        platform::MsgBox(QStringLiteral("Su usuario y clave NO son válidos, está inactivo o no tiene privilegios para "
                                        "utilizar este Producto."),
                         platform::vbInformation);
        gIdUsuario = 0;
        store::terminarPrograma(QStringLiteral("Ingreso rechazado"));
        return false;
    }
    const qint64 total = usuario.TotalUsr();
    if (total == 0) {
        platform::Beep();
        platform::MsgBox(QStringLiteral("No existen usuarios. Verifique en la Consola de Administración."),
                         platform::vbExclamation);
        store::terminarPrograma(QStringLiteral("No existen usuarios"));
        return false;
    }
    if (total == 1) {
        // The one account logs in without being asked (it has a login and a password; the password is
        // kept as its hash, so nothing is typed for it). An inactive account, or one without the right
        // to this product, cannot use it: the program ends as the login dialog ends it when no account
        // may use the product.
        if (gIdUsuario == 0) gIdUsuario = usuario.IdUnicoUsuario();
        usuario.Id_Usuario = gIdUsuario;
        usuario.Traer();
        gLoginUsuario = usuario.USR_LOGIN;
        if (!usuario.LoginCuentaUnica(gIdUsuario, gIdProducto)) {
            platform::Beep();
            platform::MsgBox(
                QStringLiteral("Utilice la Consola de Administración para crear Usuarios que puedan "
                               "utilizar este producto."),
                platform::vbExclamation);
            gIdUsuario = 0;
            gIdSesion = 0;
            store::terminarPrograma(QStringLiteral("El único usuario no puede usar el producto"));
            return false;
        }
        gIdSesion = usuario.Id_Sesion_Asignado;
        return gIdUsuario >= 1;
    }
    gLoginUsuario.clear();
    frmUsuario dialogo;
    dialogo.Show(platform::forms::vbModal);
    return gIdUsuario >= 1;
}
