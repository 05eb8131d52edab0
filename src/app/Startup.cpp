#include "app/Startup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>

#include "admin/Qn.h"
#include "platform/forms/Services.h"
#include "shell/MDIMain.h"
#include "shell/ProbeServices.h"
#include "shell/frmPresenta.h"
#include "store/AlmacenInstalacion.h"

namespace app::startupdetail {

QElapsedTimer& reloj() {
    static QElapsedTimer t;
    return t;
}

}  // namespace app::startupdetail

namespace app {

void markProcessStart() {
    startupdetail::reloj().start();
    shell::marcarInicioProceso();
}

void beginServerConnections() {
    // On an installation kept on a server, the start's check and the connections of the two sessions it
    // opens (the administration's operations and the taxpayer's return; the check's connection serves the
    // taxpayer's hold) are on their way while the application and the window are built: each is a new
    // process of the server.
    store::anticiparAlmacen(2);
}

int run(QApplication& app) {
    namespace d = startupdetail;
    if (!d::reloj().isValid()) d::reloj().start();
    const bool probe = qEnvironmentVariableIntValue("QNF22_STARTUP_PROBE") == 1;
    shell::ProbeServices probeServices;
    if (probe) {
        platform::setServices(&probeServices);
        shell::setDuracionPresentacionMs(0);
    }
    shell::faseArranque("qt");
    MDIMain ventana;
    shell::faseArranque("ventana");
    if (!shell::iniciarPrograma(ventana)) {
        platform::setServices(nullptr);
        // An end after a fatal message is a failure for whoever started the program.
        return admin::inicioFallido() ? 1 : 0;
    }
    ventana.Show();
    if (probe) {
        QTimer::singleShot(0, &ventana, [&ventana] {
            std::fprintf(stderr, "startup-ms %lld\n", static_cast<long long>(d::reloj().elapsed()));
            ventana.Unload();
        });
    }
    const int rc = app.exec();
    if (ventana.Loaded()) ventana.Unload();
    platform::setServices(nullptr);
    return rc;
}

}  // namespace app
