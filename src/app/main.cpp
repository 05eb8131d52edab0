// The program QNF2222.
#include <sys/stat.h>

#include <csignal>

#include <QApplication>

#include "app/Startup.h"
#include "platform/basic/Memoria.h"
#include "platform/forms/Services.h"

int main(int argc, char** argv) {
    // Folders, databases and INI files the program creates hold tax data: its owner's only.
    umask(077);
    // A file that grows past the process's size limit must fail its write (and be reported by the
    // checked writer), not end the program with the data half written.
    std::signal(SIGXFSZ, SIG_IGN);
    app::markProcessStart();
    // Before any thread: the heap's reserve is taken from its top.
    platform::basic::ajustarMemoriaDelProceso();
    // The server's processes start while the application is made (it needs none of them).
    app::beginServerConnections();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QNF2222"));
    // The standard dialogs in Spanish; without the translation they stay usable in English.
    platform::installQtSpanishTranslation();
    // The main window's unload ends the program, not the closing of its last window.
    QApplication::setQuitOnLastWindowClosed(false);
    return app::run(app);
}
