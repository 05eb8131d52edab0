#include "admin/forms/frmUsuario.h"

#include "admin/AdminData.h"
#include "admin/RolesUsuarios.h"
#include "admin/Usuario.h"
#include "common/CR_PRINT.h"
#include "platform/xbase/Xbase.h"
#include "store/Global.h"
#include "store/modTraBd.h"

using namespace platform::forms;

namespace {
// On a server whose users have no roles of their own yet (an installation made before them, its desks on
// one shared role), the first administrator who logs in makes them and is told what was made; a user who
// logs in while their role has no password gives it theirs. Nothing on files, nor where the desk's
// connection may not make roles.
void prepararRolesDelServidor(qint64 idUsuario, const QString& clave) {
    QStringList hechos;
    QString error;
    if (!admin::roles::prepararRoles(idUsuario, clave, &hechos, &error))
        platform::MsgBox(QStringLiteral("No se pudieron preparar los roles de los usuarios en el servidor: ") + error,
                         platform::vbExclamation);
    else if (!hechos.isEmpty())
        platform::MsgBox(hechos.join(u'\n'), platform::vbInformation);
}
}  // namespace

frmUsuario::frmUsuario(QWidget* owner, Acceso acceso) : Form(owner), acceso_(acceso) {
    setObjectName(QStringLiteral("frmUsuario"));
    setCaption(acceso == Acceso::Administrador ? QStringLiteral("Consola de Administración")
                                               : QStringLiteral("Usuario de Quillon"));
    Move(0, 0, 4200, 2700);

    Label1 = new Label(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setCaption(acceso == Acceso::Administrador ? QStringLiteral("Datos de Acceso del Administrador")
                                                       : QStringLiteral("Datos de Acceso"));
    Label1->setFontBold(true);
    Label1->Move(240, 120, 3600, 255);

    lblUsuario = new Label(this);
    lblUsuario->setObjectName(QStringLiteral("lblUsuario"));
    lblUsuario->setCaption(QStringLiteral("Usuario:"));
    lblUsuario->Move(240, 480, 3600, 255);
    txtUsuario = new TextBox(this);
    txtUsuario->setObjectName(QStringLiteral("txtUsuario"));
    txtUsuario->Move(240, 735, 3600, 315);
    txtUsuario->setTabIndex(0);

    lblClave = new Label(this);
    lblClave->setObjectName(QStringLiteral("lblClave"));
    lblClave->setCaption(QStringLiteral("Clave:"));
    lblClave->Move(240, 1140, 3600, 255);
    txtClave = new TextBox(this);
    txtClave->setObjectName(QStringLiteral("txtClave"));
    txtClave->setPasswordChar(QStringLiteral("*"));
    txtClave->Move(240, 1395, 3600, 315);
    txtClave->setTabIndex(1);

    cmdAceptar = new CommandButton(this);
    cmdAceptar->setObjectName(QStringLiteral("cmdAceptar"));
    cmdAceptar->setCaption(QStringLiteral("&Aceptar"));
    cmdAceptar->Move(240, 1860, 1695, 375);
    cmdAceptar->setTabIndex(2);
    cmdAceptar->setDefault(true);
    cmdCancelar = new CommandButton(this);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    cmdCancelar->setCaption(QStringLiteral("&Cancelar"));
    cmdCancelar->Move(2145, 1860, 1695, 375);
    cmdCancelar->setTabIndex(3);
    cmdCancelar->setCancel(true);

    cmdAceptar->Click = [this] { cmdAceptar_Click(); };
    cmdCancelar->Click = [this] { cmdCancelar_Click(); };
}

void frmUsuario::Form_Load() {
    Usuario usuario;
    // Nothing can be read on the server before it took the credentials.
    if (acceso_ == Acceso::Servidor) {
        CentraFormulario(*this);
        return;
    }
    if (acceso_ == Acceso::Administrador) {
        if (usuario.TotalUsrADMActivos() == 0) {
            platform::MsgBox(QStringLiteral("No hay un administrador activo: la consola no puede abrirse. Active uno "
                                            "con la línea de comandos (QNAdmCtr22EXT --edit-user LOGIN --active)."),
                             platform::vbExclamation);
            Unload();
            return;
        }
        CentraFormulario(*this);
        return;
    }
    if (usuario.TotalUsrActivos(gIdProducto, gIdUsuario) == 0) {
        platform::MsgBox(
            QStringLiteral("Utilice la Consola de Administración para crear Usuarios que puedan utilizar "
                           "este producto."),
            platform::vbExclamation);
        store::terminarPrograma(QStringLiteral("Sin usuarios activos para el producto"));
        Unload();
        return;
    }
    // The first window of the program opens in the middle of the screen.
    CentraFormulario(*this);
}

void frmUsuario::Form_QueryUnload(int& Cancel, int UnloadMode) {
    (void)Cancel;
    if (acceso_ != Acceso::Producto) return;
    if (UnloadMode == vbFormControlMenu) {
        gIdUsuario = 0;
        gLoginUsuario.clear();
    }
}

void frmUsuario::Form_Unload(int& Cancel) {
    (void)Cancel;
    platform::xbase::sx_CloseAll();
}

void frmUsuario::cmdAceptar_Click() {
    Usuario usuario;
    const int fallasAntes = admin::fallas();
    if (acceso_ == Acceso::Servidor) {
        if (admin::roles::entrarConCredenciales(txtUsuario->Text(), txtClave->Text())) {
            idIngresado_ = 1;
            Unload();
            return;
        }
        ++intentos_;
        platform::MsgBox(QStringLiteral("Su usuario y clave NO son válidos en el servidor, o el usuario está inactivo."),
                         platform::vbInformation);
        if (intentos_ > 2) Unload();
        return;
    }
    if (acceso_ == Acceso::Administrador) {
        if (usuario.LoginAdministrador(txtUsuario->Text(), txtClave->Text())) {
            idIngresado_ = usuario.Id_Usuario;
            sesionIngresada_ = usuario.Id_Sesion_Asignado;
            prepararRolesDelServidor(usuario.Id_Usuario, txtClave->Text());
            Unload();
            return;
        }
        if (admin::fallas() != fallasAntes) return;
        ++intentos_;
        platform::MsgBox(
            QStringLiteral("Su usuario y clave NO son válidos, está inactivo o no es administrador."),
            platform::vbInformation);
        if (intentos_ > 2) Unload();
        return;
    }
    if (usuario.Login(txtUsuario->Text(), txtClave->Text(), gIdProducto)) {
        gIdSesion = usuario.Id_Sesion_Asignado;
        gIdUsuario = usuario.Id_Usuario;
        usuario.Traer();
        gLoginUsuario = usuario.USR_LOGIN;
        prepararRolesDelServidor(usuario.Id_Usuario, txtClave->Text());
        Unload();
        return;
    }
    // The database could not be asked (the installation's server out of reach, a damaged file): its
    // own error was shown, and neither the login nor the password was judged. The user may try again
    // once it answers, without that counting as a rejected attempt.
    if (admin::fallas() != fallasAntes) return;
    ++intentos_;
    platform::MsgBox(
        QStringLiteral("Su usuario y clave NO son válidos, está inactivo o no tiene privilegios para "
                       "utilizar este Producto."),
        platform::vbInformation);
    if (intentos_ > 2) {
        store::terminarPrograma(QStringLiteral("Tres intentos de ingreso rechazados"));
        Unload();
    }
}

void frmUsuario::cmdCancelar_Click() {
    if (acceso_ != Acceso::Producto) {
        Unload();
        return;
    }
    gIdUsuario = 0;
    gLoginUsuario.clear();
    Unload();
}
