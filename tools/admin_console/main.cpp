// QNAdmCtr22EXT: the administration console stand-in. With options (--add-user, --list-taxpayers...)
// it works on the command line and needs no display; otherwise it opens its window, on the user and
// taxpayer of the argument line "<user>|<taxpayer>|1" when given.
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

#include "admin/Qn.h"
#include "admin/console/Consola.h"
#include "admin/console/VentanaConsola.h"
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
    // A database made before the indexes of the taxpayers' relations gets them before an office's
    // list is read.
    admin::asegurarIndices();
    admin::console::VentanaConsola ventana(idUsuario, idContribuyente);
    if (const QScreen* pantalla = QGuiApplication::primaryScreen())
        ventana.ajustarAPantalla(pantalla->availableGeometry());
    ventana.show();
    // Started from the program over its window: without a window manager nobody else hands it the keys.
    ventana.raise();
    ventana.activateWindow();
    // Alt+F4 is the window manager's close where one answers it, and the console's own otherwise.
    QShortcut cerrar(QKeySequence(Qt::ALT | Qt::Key_F4), &ventana);
    QObject::connect(&cerrar, &QShortcut::activated, &ventana, &QWidget::close);
    return app.exec();
}
