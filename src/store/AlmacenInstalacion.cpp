/*
 * Chooses between database files and a PostgreSQL server from one configuration value, and
 * remembers that value and the server reached. A start may call anticiparAlmacen first, so that
 * connections are under way when configurarAlmacen makes the check that decides the store. Later,
 * instalacionTrasladada reads the configuration again and compares it with the remembered value to
 * notice a move.
 */
#include "store/AlmacenInstalacion.h"

#include <optional>

#include "platform/db/Almacen.h"
#include "platform/db/CausaConexion.h"
#include "platform/db/Db.h"
#include "platform/db/ReservaContribuyente.h"
#include "platform/ini/Ini.h"
#include "store/ActParam.h"

namespace store {

namespace almacen_instalacion {
// Filled by the server check and emptied again on failure; servidorInstalacion hands out a
// reference to this very object, so its holders see later changes.
ServidorInstalacion gServidor;
// The configuration's server as configurarAlmacen read it (empty on files); unset before it runs.
std::optional<QString> gConfigurada;
}  // namespace almacen_instalacion

namespace {
// The server the configuration names, as written ([Servidor] Conexion); empty on files.
QString conexionConfigurada() {
    // A value of blanks alone trims to empty and therefore means files.
    return platform::ini::GetPrivateProfileString(QStringLiteral("Servidor"), QStringLiteral("Conexion"), QString(),
                                                  4096, configIniPath())
        .trimmed();
}
}  // namespace

void anticiparAlmacen(int sesiones) {
    namespace db = platform::db;
    const QString conexion = conexionConfigurada();
    // Gives up silently on a connection text with a password; configurarAlmacen meets the same
    // condition and reports it.
    if (conexion.isEmpty() || db::conninfoConClave(conexion)) return;
    db::anticiparComprobacion(conexion);
    db::anticiparSesiones(conexion, sesiones);
}

bool configurarAlmacen(QString* problema) {
    namespace db = platform::db;
    using almacen_instalacion::gServidor;
    gServidor = {};
    const QString conexion = conexionConfigurada();
    // Remembered before the checks, so a later move is noticed even if this server is refused.
    almacen_instalacion::gConfigurada = conexion;
    if (conexion.isEmpty()) {
        db::usarArchivos();
        return true;
    }
    // Files stay the store while the server is checked, so each failure return below leaves them
    // in place; usarServidor comes last.
    db::usarArchivos();
    const QString visible = db::conninfoVisible(conexion);
    if (db::conninfoConClave(conexion)) {
        if (problema)
            *problema = QStringLiteral(
                            "La conexión con el servidor de la instalación (%1) lleva una contraseña en %2; "
                            "la contraseña va en el archivo de contraseñas de PostgreSQL (~/.pgpass), "
                            "en su archivo de servicios o en su entorno, nunca en la configuración.")
                            .arg(visible, configIniPath());
        return false;
    }
    // Only a schema version above kVersionEsquemaServidor is refused below; an equal or lower one
    // passes.
    int version = 0;
    const QString causa =
        db::problemaServidor(conexion, &gServidor.direccion, &gServidor.base, &gServidor.rol, &version);
    if (!causa.isEmpty()) {
        db::olvidarSesionesAnticipadas();
        // Clears whatever the check had already written before it failed.
        gServidor = {};
        if (problema) {
            // The cause in plain words first, libpq's own text after it for whoever mends the server.
            const QString dicha = db::causaConexion(causa);
            *problema = QStringLiteral("No se puede conectar con el servidor de la instalación (%1).\n%2%3")
                            .arg(visible, dicha.isEmpty() ? QString() : dicha + u'\n', causa);
        }
        return false;
    }
    // A program older than the server's schema writes nothing there: the desk is told before it starts.
    if (version > db::kVersionEsquemaServidor) {
        db::olvidarSesionesAnticipadas();
        gServidor = {};
        if (problema) *problema = db::textoVersionServidor(visible, version);
        return false;
    }
    db::usarServidor(configuredRoot(), conexion);
    return true;
}

QString instalacionTrasladada() {
    const auto& alEmpezar = almacen_instalacion::gConfigurada;
    if (!alEmpezar) return {};
    const QString ahora = conexionConfigurada();
    // The texts are compared exactly, so the same server written another way also counts as a
    // move.
    if (ahora == *alEmpezar) return {};
    const QString cierre = QStringLiteral(" mientras este programa estaba abierto. Ciérrelo y vuelva a abrirlo para "
                                          "trabajar donde la instalación está ahora.");
    return ahora.isEmpty() ? QStringLiteral("La instalación se trasladó del servidor a sus archivos") + cierre
                           : QStringLiteral("La instalación se trasladó al servidor %1")
                                     .arg(platform::db::conninfoVisible(ahora)) +
                                 cierre;
}

const ServidorInstalacion& servidorInstalacion() { return almacen_instalacion::gServidor; }

QString textoServidorInstalacion() {
    const ServidorInstalacion& s = almacen_instalacion::gServidor;
    // Both conditions are needed: the server must be the store in use and its address known.
    if (!platform::db::enServidor() || s.direccion.isEmpty()) return {};
    return QStringLiteral("Servidor: %1, base %2, rol %3").arg(s.direccion, s.base, s.rol);
}

void reiniciarAlmacenInstalacion() {
    platform::db::olvidarSesionesAnticipadas();
    almacen_instalacion::gServidor = {};
    // With no remembered value, instalacionTrasladada answers empty until configurarAlmacen runs
    // again.
    almacen_instalacion::gConfigurada.reset();
    platform::db::usarArchivos();
}

}  // namespace store
