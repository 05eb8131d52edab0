/*
 * Moves a root that already works on a server to another connection string, writing nothing until
 * the new server has been checked. cambiarDireccion compares installation identities first; only
 * when the root's own identity stays unknown does it fall back on esquemasQueFaltan, which
 * compares the databases found on disk with the schemas the server lists. Both ways leave a
 * non-empty identity in `nueva`, which is recorded beside the new address at the end. The order
 * matters: each refusal that says nothing was changed relies on coming before the first write.
 */
#include "shell/DireccionServidor.h"

#include <libpq-fe.h>

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include "platform/db/Almacen.h"
#include "platform/db/IdentidadInstalacion.h"
#include "platform/files/Files.h"
#include "platform/files/Privado.h"
#include "platform/ini/Ini.h"

namespace shell::direccion {

namespace {

// Returns false so that a caller can set the cause and leave in one statement; a null `error` is
// accepted and the text dropped.
bool falla(QString* error, const QString& texto) {
    if (error) *error = texto;
    return false;
}

QString archivoConfig(const QString& raiz) { return raiz + QStringLiteral("/CONFIG/Config.ini"); }

// The schemas of the databases the root knows of that the server lacks: the administration database's
// and the return of each taxpayer whose folder holds its F22 folder. Empty with *error when the server
// could not be asked.
QStringList esquemasQueFaltan(const QString& raiz, const QString& conninfo, QString* error) {
    // The administration database is always expected; a folder under RUTS counts only if it holds
    // FORM2222. So a folder RUTS/X with it adds RUTS/X/FORM2222/FORM2222.mdb, and one without it
    // adds nothing.
    QStringList rutas{QStringLiteral("PAR/BD_QN_ADMIN.mdb")};
    const QDir ruts(raiz + QStringLiteral("/RUTS"));
    for (const QString& rut : ruts.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        if (QFileInfo(ruts.filePath(rut) + QStringLiteral("/FORM2222")).isDir())
            rutas << QStringLiteral("RUTS/%1/FORM2222/FORM2222.mdb").arg(rut);
    // Kept in a named variable because `valores` holds only a pointer into its bytes, which must
    // live until the connection call returns.
    const QByteArray cadena = platform::db::conninfoNormal(conninfo).toUtf8();
    const char* claves[] = {"dbname", "application_name", "connect_timeout", nullptr};
    const char* valores[] = {cadena.constData(), "qnf22", "10", nullptr};
    // The final 1 makes libpq expand `dbname` as a whole connection string. Later entries win over
    // what that string says, so the ten-second limit and the application name hold whatever the
    // caller gave.
    PGconn* c = PQconnectdbParams(claves, valores, 1);
    QStringList faltan;
    PGresult* r = PQexec(c, "SELECT nspname FROM pg_namespace");
    // A failed connection is caught here too: PQexec on it gives no rows status, and
    // PQerrorMessage then tells why the connection failed. `error` must not be null in this
    // function.
    if (PQresultStatus(r) != PGRES_TUPLES_OK) {
        *error = QString::fromUtf8(PQerrorMessage(c)).trimmed();
    } else {
        QStringList hay;
        for (int i = 0; i < PQntuples(r); ++i) hay << QString::fromUtf8(PQgetvalue(r, i, 0));
        // Compared by schema name but returned as paths relative to the root, which is what the
        // refusal message shows.
        for (const QString& ruta : rutas)
            if (!hay.contains(platform::db::nombreEsquema(ruta))) faltan << ruta;
    }
    PQclear(r);
    // Needed even when the connection failed, since libpq still allocated the object.
    PQfinish(c);
    return faltan;
}

}  // namespace

bool cambiarDireccion(const QString& raizDada, const QString& conninfoDado, QString* mensaje, QString* error) {
    const QString raiz = QFileInfo(platform::files::nativePath(raizDada)).absoluteFilePath();
    const QString conninfo = platform::db::conninfoNormal(conninfoDado);
    const QString anterior = platform::ini::GetPrivateProfileString(QStringLiteral("Servidor"), QStringLiteral("Conexion"),
                                                                    QString(), 4096, archivoConfig(raiz))
                                 .trimmed();
    // The value was trimmed, so an entry of blanks counts as no server.
    if (anterior.isEmpty())
        return falla(error, QStringLiteral("la raíz %1 no trabaja en un servidor (guarda sus bases en sus archivos): para "
                                           "llevar la instalación a un servidor use --move-to-server")
                                .arg(raiz));
    if (platform::db::conninfoConClave(conninfo))
        return falla(error, QStringLiteral("la cadena de conexión lleva una clave; no se escribe en la raíz: dela en "
                                           "~/.pgpass, un archivo de servicio o PGPASSWORD"));
    const QString visible = platform::db::conninfoVisible(conninfo), visibleAnterior = platform::db::conninfoVisible(anterior);
    QString nueva, causa;
    bool hayInstalacion = false;
    // Success here may still leave `nueva` empty, so the existence of an installation is told by
    // `hayInstalacion` and the identity is tested apart.
    if (!platform::db::identidadServidor(conninfo, false, &nueva, &causa, &hayInstalacion))
        return falla(error, QStringLiteral("no se pudo conectar con el servidor %1: %2. No se cambió nada.").arg(visible, causa));
    if (!hayInstalacion)
        return falla(error, QStringLiteral("el servidor %1 no guarda ninguna instalación del programa (no tiene su esquema "
                                           "qnf22). No se cambió nada.")
                                .arg(visible));
    // The installation the root belongs to: as it recorded it, else as its present server says (when it answers).
    QString propia = platform::db::identidadRaiz(raiz);
    // The present server is asked only if its normalized address differs from the new one;
    // otherwise the server would be compared with itself. Its failure is not reported: with
    // `propia` still empty the schema check decides.
    if (propia.isEmpty() && platform::db::conninfoNormal(anterior) != conninfo)
        platform::db::identidadServidor(anterior, true, &propia, nullptr);
    QString comprobada;
    if (!propia.isEmpty()) {
        if (nueva.isEmpty())
            return falla(error, QStringLiteral("el servidor %1 guarda una instalación sin identidad, no la de esta raíz "
                                               "(identidad %2, servidor anterior %3). No se cambió nada.")
                                    .arg(visible, propia, visibleAnterior));
        if (nueva != propia)
            return falla(error, QStringLiteral("el servidor %1 guarda otra instalación (identidad %2); esta raíz es de la "
                                               "instalación %3 (servidor anterior %4). No se cambió nada.")
                                    .arg(visible, nueva, propia, visibleAnterior));
        comprobada = QStringLiteral("la misma instalación, identidad %1").arg(propia);
    } else {
        // Neither the root nor its old server can say: the new one must hold every database the root knows of.
        causa.clear();
        // An empty list means both "nothing missing" and "could not ask", so `causa` is cleared
        // beforehand and tested before the list.
        const QStringList faltan = esquemasQueFaltan(raiz, conninfo, &causa);
        if (!causa.isEmpty())
            return falla(error, QStringLiteral("no se pudo consultar el servidor %1: %2. No se cambió nada.").arg(visible, causa));
        if (!faltan.isEmpty())
            return falla(error, QStringLiteral("el servidor %1 no guarda la instalación de esta raíz: le faltan %2. No se "
                                               "cambió nada.")
                                    .arg(visible, faltan.join(QStringLiteral(", "))));
        // Asked only once the schemas match, and an empty answer is refused, because this identity
        // is what the root will record.
        if (!platform::db::identidadServidor(conninfo, true, &nueva, &causa) || nueva.isEmpty())
            return falla(error, QStringLiteral("no se pudo leer la identidad de la instalación en %1: %2").arg(visible, causa));
        comprobada = QStringLiteral("la raíz no registraba su instalación: el servidor tiene sus bases; identidad %1").arg(nueva);
    }
    // The address goes first; if that write fails, the || stops there and the identity is not
    // noted. The normalized string is what gets stored.
    if (!platform::ini::WritePrivateProfileString(QStringLiteral("Servidor"), QStringLiteral("Conexion"), conninfo,
                                                  archivoConfig(raiz)) ||
        !platform::db::anotarIdentidadRaiz(raiz, nueva))
        return falla(error, QStringLiteral("no se pudo escribir %1: %2").arg(archivoConfig(raiz), platform::ini::lastWriteError()));
    platform::files::makePrivate(archivoConfig(raiz));
    if (mensaje)
        *mensaje = QStringLiteral("La raíz %1 usa ahora el servidor %2 (%3); antes usaba %4.")
                       .arg(raiz, visible, comprobada, visibleAnterior);
    return true;
}

}  // namespace shell::direccion
