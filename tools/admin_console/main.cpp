// QNAdmCtr22EXT: the administration console stand-in. With options (--add-user, --list-taxpayers...)
// it works on the command line and needs no display (on files as the installation's owner, who owns its
// files; on a server with the server login libpq gives it); otherwise an administrator logs in and it
// opens its window, on the user and taxpayer of the argument line "<user>|<taxpayer>|1" when given.
#include <sys/stat.h>

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QShortcut>
#include <QTextStream>
#include <csignal>
#include <cstdio>
#include <memory>

#include "admin/AdminData.h"
#include "admin/Qn.h"
#include "admin/Usuario.h"
#include "admin/console/Consola.h"
#include "admin/console/VentanaConsola.h"
#include "admin/forms/StartupLogin.h"
#include "common/IconoPrograma.h"
#include "store/AlmacenInstalacion.h"
#include "store/Global.h"

int main(int argc, char** argv) {
    // The administration database keeps passwords and tax data: what the console creates is its
    // owner's only.
    umask(077);
    // Past the size limit a write fails and is reported; the console is not killed halfway.
    std::signal(SIGXFSZ, SIG_IGN);
    gAnioTributario = admin::kVersionMayor;
    QStringList args;
    QString error;
    if (!admin::console::leerArgumentos(argc, argv, args, error)) {
        std::fprintf(stderr, "%s\n", error.toUtf8().constData());
        return 2;
    }

    // The installation's store (files, or its server) before any database is opened.
    if (QString problema; !store::configurarAlmacen(&problema)) {
        std::fprintf(stderr, "%s\n", problema.toUtf8().constData());
        return 1;
    }
    if (admin::console::esLineaDeComandos(args)) {
        QCoreApplication app(argc, argv);
        admin::console::mensajesAErrorEstandar();
        QTextStream out(stdout), err(stderr);
        const int codigo = admin::console::ejecutar(args, out, err);
        out.flush();
        err.flush();
        return codigo;
    }

    QApplication app(argc, argv);
    instalaIconoPrograma();
    qint64 idUsuario = 0, idContribuyente = 0;
    for (const QString& a : args)
        if (admin::console::leerLineaArgumentos(a, idUsuario, idContribuyente)) break;
    // On a server whose desk keeps no password, the administrator's own login reaches it first.
    if (!admin::ingresarAlServidor()) return 1;
    // A database made before the indexes of the taxpayers' relations gets them before an office's
    // list is read; one that kept the passwords in clear, their hashes before anyone logs in.
    admin::asegurarIndices();
    if (QString causa; !admin::cifrarClavesGuardadas(&causa)) {
        admin::mostrarError(QStringLiteral("No se pudieron cifrar las claves de los usuarios: ") + causa);
        return 1;
    }
    // The window is the administration's: an administrator logs in first, as in the program.
    qint64 sesion = 0;
    const qint64 administrador = admin::console::ingresarAdministrador(&sesion);
    if (administrador < 1) return 1;
    admin::console::VentanaConsola ventana(idUsuario, idContribuyente, nullptr, administrador);
    if (const QScreen* pantalla = QGuiApplication::primaryScreen())
        ventana.ajustarAPantalla(pantalla->availableGeometry());
    ventana.show();
    // Started from the program over its window: without a window manager nobody else hands it the keys.
    ventana.raise();
    ventana.activateWindow();
    // Alt+F4 is the window manager's close where one answers it, and the console's own otherwise.
    QShortcut cerrar(QKeySequence(Qt::ALT | Qt::Key_F4), &ventana);
    QObject::connect(&cerrar, &QShortcut::activated, &ventana, &QWidget::close);
    const int codigo = app.exec();
    Usuario().Logout(sesion, 0);
    return codigo;
}
