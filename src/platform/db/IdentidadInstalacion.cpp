/*
 * Keeps one identity text per installation in a PostgreSQL table, and a copy of it in the
 * Config.ini under a root folder. The server side opens a connection of its own for each call,
 * looks for the tables first, and creates the identity only when asked. The ini side reads and
 * writes the copy, and does not contact the server.
 */
#include "platform/db/IdentidadInstalacion.h"

#include <libpq-fe.h>

#include <QUuid>

#include "platform/db/Almacen.h"
#include "platform/files/Files.h"
#include "platform/files/Privado.h"
#include "platform/ini/Ini.h"

namespace platform::db {

namespace {

QString causa(PGconn* c, PGresult* r = nullptr) {
    return QString::fromUtf8(r ? PQresultErrorMessage(r) : PQerrorMessage(c)).trimmed();
}

QString configuracion(const QString& raiz) {
    return platform::files::nativePath(raiz + QStringLiteral("/CONFIG/Config.ini"));
}

}  // namespace

// True with an empty identidad is a valid outcome: no installation there, or no identity yet and
// crear false. Callers must therefore test the text as well as the return value.
bool identidadServidor(const QString& conninfo, bool crear, QString* identidad, QString* error, bool* hayInstalacion) {
    identidad->clear();
    if (hayInstalacion) *hayInstalacion = false;
    const QByteArray cadena = conninfoNormal(conninfo).toUtf8();
    // The connection text goes in as dbname and is expanded; the entries after it override the
    // same settings inside it.
    const char* claves[] = {"dbname", "application_name", "connect_timeout", nullptr};
    const char* valores[] = {cadena.constData(), "qnf22", "10", nullptr};
    PGconn* c = PQconnectdbParams(claves, valores, 1);
    if (!c || PQstatus(c) != CONNECTION_OK) {
        if (error) *error = c ? causa(c) : QStringLiteral("sin memoria");
        PQfinish(c);
        return false;
    }
    // With salida the caller owns the result and must clear it, even after a failure.
    const auto correr = [&](const char* sql, PGresult** salida = nullptr) {
        PGresult* r = PQexec(c, sql);
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
        if (!ok && error) *error = causa(c, r);
        if (salida)
            *salida = r;
        else
            PQclear(r);
        return ok;
    };
    PGresult* r = nullptr;
    // to_regclass yields NULL for a missing table instead of an error, so a database without the
    // installation reads as "f" and ok stays true.
    bool ok = correr("SELECT to_regclass('qnf22.instalacion') IS NOT NULL, to_regclass('qnf22.identidad') IS NOT NULL", &r);
    const bool instalacion = ok && QByteArray(PQgetvalue(r, 0, 0)) == "t";
    const bool tabla = ok && QByteArray(PQgetvalue(r, 0, 1)) == "t";
    PQclear(r);
    if (hayInstalacion) *hayInstalacion = instalacion;
    if (ok && instalacion && tabla) {
        ok = correr("SELECT identidad FROM qnf22.identidad ORDER BY creada LIMIT 1", &r);
        if (ok && PQntuples(r) == 1) *identidad = QString::fromUtf8(PQgetvalue(r, 0, 0));
        PQclear(r);
    }
    if (ok && instalacion && crear && identidad->isEmpty()) {
        // Made once: desks setting up at once take turns (the installation's preparation takes the same lock).
        const QByteArray nueva = QUuid::createUuid().toString(QUuid::WithoutBraces).toUtf8();
        const QByteArray guion =
            "BEGIN; SELECT pg_advisory_xact_lock(2222022);"
            "CREATE TABLE IF NOT EXISTS qnf22.identidad (identidad text NOT NULL, creada timestamptz NOT NULL DEFAULT now());"
            "INSERT INTO qnf22.identidad (identidad) SELECT '" + nueva + "' WHERE NOT EXISTS (SELECT 1 FROM qnf22.identidad);"
            "COMMIT;";
        ok = correr(guion.constData());
        // A statement that fails after BEGIN leaves the transaction open and aborted. When this
        // succeeds, the first failure's text stays in error.
        if (!ok) correr("ROLLBACK");
        // Read back instead of taking nueva: if another desk inserted first, NOT EXISTS skipped
        // this insert and that desk's identity is the one that counts.
        if (ok) ok = correr("SELECT identidad FROM qnf22.identidad ORDER BY creada LIMIT 1", &r);
        if (ok && PQntuples(r) == 1) *identidad = QString::fromUtf8(PQgetvalue(r, 0, 0));
        if (ok) PQclear(r);
    }
    PQfinish(c);
    return ok;
}

QString identidadRaiz(const QString& raiz) {
    return platform::ini::GetPrivateProfileString(QStringLiteral("Servidor"), QStringLiteral("Identidad"), QString(), 256,
                                                  configuracion(raiz))
        .trimmed();
}

bool anotarIdentidadRaiz(const QString& raiz, const QString& identidad) {
    const QString archivo = configuracion(raiz);
    if (!platform::ini::WritePrivateProfileString(QStringLiteral("Servidor"), QStringLiteral("Identidad"), identidad,
                                                  archivo))
        return false;
    platform::files::makePrivate(archivo);
    // Compared with the trimmed text read back, so an identity with outer spaces returns false.
    return identidadRaiz(raiz) == identidad;
}

}  // namespace platform::db
