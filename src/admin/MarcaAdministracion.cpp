#include "admin/MarcaAdministracion.h"

#include <sys/stat.h>

#include <QCoreApplication>
#include <QFile>
#include <QString>

#include "admin/MarcaCompartida.h"
#include "admin/RetenidaHastaElFin.h"
#include "platform/db/Almacen.h"
#include "platform/db/Db.h"
#include "platform/files/Files.h"

namespace marca_administracion_detail {

struct Vigia {
    platform::db::Connection conexion;
    QString cadena;     // the connection text it was opened with
    QByteArray nativo;  // the file it opened, to tell a file put in its place
    dev_t dispositivo = 0;
    ino_t nodo = 0;
};

void cerrar();

// Closed when the application object ends (and at the run's start).
Vigia& vigia() { return admin::datadetail::retenidaHastaElFin<Vigia, cerrar>(); }

void cerrar() {
    Vigia& v = vigia();
    v.conexion.close();
    v.cadena.clear();
    v.nativo.clear();
    v.dispositivo = 0;
    v.nodo = 0;
}

}  // namespace marca_administracion_detail

namespace admin {

std::optional<quint64> marcaAdministracion(const QString& cadena) {
    namespace d = marca_administracion_detail;
    d::Vigia& v = d::vigia();
    if (v.cadena != cadena) {
        const QByteArray nativo = QFile::encodeName(platform::files::nativePath(platform::db::dataSourceOf(cadena)));
        // A look at a file that is gone (what was read from a root since left) answers so without
        // closing the connection kept on the file watched: its mark still counts there, and the next
        // look at that file opens nothing again.
        struct stat st {};
        if (v.conexion.isOpen() && platform::db::esquemaDe(QFile::decodeName(nativo)).isEmpty() &&
            ::stat(nativo.constData(), &st) != 0)
            return std::nullopt;
        v.conexion.close();
        v.cadena = cadena;
        v.nativo = nativo;
    }
    static const int clave = platform::db::tableKey(QStringLiteral("ADM_PARAMETRO"));
    // On the installation's server the database is a schema, no file to look at: the connection's own
    // mark follows every desk's writes there, to any of its tables (the taxpayers' constants as the
    // parameters), and a schema made again under its name.
    if (!platform::db::esquemaDe(QFile::decodeName(v.nativo)).isEmpty()) {
        // On the main thread the connection the operations share looks, with the writes it made itself
        // counted as changes: a connection kept only to look would be a server process more for the desk
        // (one more at each start). Elsewhere, or where it does not serve, one of its own.
        if (const std::optional<quint64> m = admin::datadetail::marcaEnCompartida(cadena)) {
            v.conexion.close();
            return m;
        }
        if (!v.conexion.isOpen() && !v.conexion.open(cadena)) {
            v.conexion.close();
            return platform::db::databaseExists(cadena) ? std::optional<quint64>(0) : std::nullopt;
        }
        return v.conexion.tableMark(-1);
    }
    struct stat st {};
    if (::stat(v.nativo.constData(), &st) != 0) {
        v.conexion.close();
        return std::nullopt;
    }
    if (!v.conexion.isOpen() || st.st_dev != v.dispositivo || st.st_ino != v.nodo) {
        // Looked at before the open: a file put in its place in between is seen at the next look.
        v.conexion.close();
        v.dispositivo = st.st_dev;
        v.nodo = st.st_ino;
        if (!v.conexion.open(cadena)) {
            v.conexion.close();
            return 0;
        }
    }
    // The connection writes nothing: its mark of any table moves only when the file changes.
    return v.conexion.tableMark(clave);
}

void reiniciarMarcaAdministracion() { marca_administracion_detail::cerrar(); }

}  // namespace admin
