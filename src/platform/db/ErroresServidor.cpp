/*
 * Turns PostgreSQL failures into Spanish sentences for the user and into SQLite result codes for
 * callers that reason in those. A SQLSTATE is matched to a cause, and a heading chosen by the
 * action goes before it. The entry that takes a libpq connection and result sorts out lost
 * connections first, then the known conditions, and last falls back to the server's own first
 * line. Where a sentence replaces the server's text, that text goes to the log, so the technical
 * detail is kept.
 */
#include "platform/db/ErroresServidor.h"

#include <libpq-fe.h>
#include <sqlite3.h>

#include <QLoggingCategory>
#include <QRegularExpression>

#include "platform/db/CausaConexion.h"

namespace platform::db {

namespace {
Q_LOGGING_CATEGORY(lcServidor, "qnf22.servidor")

QString encabezado(AccionServidor accion) {
    switch (accion) {
    case AccionServidor::Leer:
        return QStringLiteral("No se pudieron leer los datos");
    case AccionServidor::Guardar:
        return QStringLiteral("No se guardaron los cambios");
    case AccionServidor::Abrir:
        return QStringLiteral("No se pudo abrir la base de datos en el servidor");
    }
    // Reached only by a value that matches no case above.
    return {};
}

// " en la tabla X" where the condition names one.
QString enTabla(const DetalleServidor& d) {
    // The space at the front belongs to the result: the templates set their marker right against
    // the previous word, so without a table the sentence closes with no gap.
    return d.tabla.isEmpty() ? QString() : QStringLiteral(" en la tabla %1").arg(d.tabla);
}

// What the server lacked or undid, and what to do, for the conditions a user can meet; empty otherwise.
QString causa(const QByteArray& s, AccionServidor accion, const DetalleServidor& d) {
    const bool escribe = accion == AccionServidor::Guardar;
    // Only a save has something to lose, so a read or an open leaves this empty and the marker
    // vanishes from the sentence.
    const QString nada = escribe ? QStringLiteral(" y no se guardó nada de ella") : QString();
    // Exact codes must be tested before the prefix of their class: with "40", "53" or "23" moved
    // up, the general sentence would hide the particular ones.
    if (s == "40001")
        return QStringLiteral("otro puesto cambió los mismos datos al mismo tiempo, y el servidor deshizo esta "
                              "operación entera%1. Vuelva a intentarlo.")
            .arg(nada);
    if (s == "40P01")
        return QStringLiteral("esta operación y la de otro puesto esperaban cada una datos que la otra tenía "
                              "tomados, y el servidor deshizo esta para destrabarlas%1. Vuelva a intentarlo.")
            .arg(nada);
    if (s.startsWith("40"))
        return QStringLiteral("el servidor deshizo la operación entera%1. Vuelva a intentarlo.").arg(nada);
    if (s == "55P03" || s == "55006")
        return QStringLiteral("otro puesto tiene tomados esos datos%1. Vuelva a intentarlo en unos momentos.")
            .arg(enTabla(d));
    if (s == "53100")
        return QStringLiteral("el disco del servidor de base de datos está lleno%1. Pida al administrador del "
                              "servidor que libere espacio en su disco y vuelva a intentarlo.")
            .arg(nada);
    // This refusal comes while connecting, before there is any operation to undo, so the text has
    // no marker for lost changes.
    if (s == "53300")
        return QStringLiteral("el servidor de base de datos no admite más conexiones por ahora. Cierre el "
                              "programa en los puestos que no lo usan, o pida al administrador del servidor que "
                              "admita más conexiones, y vuelva a intentarlo.");
    if (s.startsWith("53"))
        return QStringLiteral("al servidor de base de datos le faltó memoria u otro recurso%1. Vuelva a "
                              "intentarlo en unos momentos; si se repite, avise al administrador del servidor.")
            .arg(nada);
    if (s == "57014")
        return QStringLiteral("la operación tardó más de lo que el servidor permite a cada sentencia "
                              "(statement_timeout) y el servidor la canceló%1. Vuelva a intentarlo; si se "
                              "repite, pida al administrador del servidor que revise ese límite.")
            .arg(nada);
    if (s == "25P03" || s == "25P04")
        return QStringLiteral("la transacción esperó más de lo que el servidor permite y el servidor la "
                              "terminó%1. Vuelva a intentarlo.")
            .arg(nada);
    if (s == "23505")
        return QStringLiteral("ya existe un registro con la misma clave%1. Revise los datos: cambie la clave, o "
                              "modifique el registro que ya existe.")
            .arg(enTabla(d));
    // PostgreSQL gives the same code for a row that points to a missing one and for deleting a row
    // others still point to, so the sentence covers both.
    if (s == "23503")
        return QStringLiteral("el registro se refiere a otro que no existe, o hay otros que se refieren a él%1. "
                              "Revise los datos relacionados.")
            .arg(enTabla(d));
    // The parentheses make the closing advice follow either branch. With column "rut" and table
    // "clientes" it reads "falta el dato obligatorio rut en la tabla clientes. Complételo y vuelva
    // a intentarlo."
    if (s == "23502")
        return (d.columna.isEmpty()
                    ? QStringLiteral("falta un dato obligatorio%1. ").arg(enTabla(d))
                    : QStringLiteral("falta el dato obligatorio %1%2. ").arg(d.columna, enTabla(d))) +
               QStringLiteral("Complételo y vuelva a intentarlo.");
    // What is left of the class, such as a failed CHECK (23514).
    if (s.startsWith("23"))
        return QStringLiteral("los datos no cumplen una regla de la base de datos%1. Revise los datos y vuelva a "
                              "intentarlo.")
            .arg(enTabla(d));
    if (s == "42501")
        return (d.rol.isEmpty() ? QStringLiteral("el usuario con que este puesto se conecta al servidor")
                                : QStringLiteral("el usuario '%1' del servidor").arg(d.rol)) +
               QStringLiteral(" no tiene permiso para hacerlo%1. Pida al administrador del servidor que le dé ese "
                              "permiso.")
                   .arg(enTabla(d));
    if (s == "25006")
        return QStringLiteral("el servidor de base de datos solo admite lecturas ahora (se está recuperando, es "
                              "una réplica o su administrador lo dejó así). Avise al administrador del servidor.");
    // Class 58 is system errors such as failed input or output; XX001 and XX002 report corrupted
    // data and a corrupted index. Other XX codes get no sentence.
    if (s.startsWith("58") || s == "XX001" || s == "XX002")
        return QStringLiteral("el servidor de base de datos no pudo leer o escribir sus propios archivos%1. "
                              "Avise al administrador del servidor: el detalle quedó en su registro.")
            .arg(nada);
    // Empty is a signal, not a failure: it passes through textoErrorServidor and makes
    // textoFalloServidor use the server's words.
    return {};
}
}  // namespace

// "23505" on a save with table "clientes" gives "No se guardaron los cambios: ya existe un
// registro con la misma clave en la tabla clientes." and then the advice. An unknown code gives an
// empty string, never a heading alone.
QString textoErrorServidor(const QByteArray& sqlstate, AccionServidor accion, const DetalleServidor& detalle) {
    const QString c = causa(sqlstate, accion, detalle);
    return c.isEmpty() ? QString() : encabezado(accion) + QStringLiteral(": ") + c;
}

int numeroErrorServidor(const QByteArray& s) {
    if (esConexionPerdida(s)) return SQLITE_CANTOPEN;
    // P0001 is what RAISE EXCEPTION yields by default in PL/pgSQL; it maps to the code SQLite
    // itself gives when a trigger calls RAISE(ABORT).
    if (s.startsWith("23") || s == "P0001") return SQLITE_CONSTRAINT;
    // Conflicts with other sessions that may pass on a new attempt, which is what SQLITE_BUSY
    // tells a caller.
    if (s == "40001" || s == "40P01" || s == "55P03") return SQLITE_BUSY;
    if (s == "25006") return SQLITE_READONLY;
    if (s == "53100") return SQLITE_FULL;
    if (s == "22P02" || s == "42804") return SQLITE_MISMATCH;
    return SQLITE_ERROR;
}

// Class 08 is connection failures; the 57P codes are a shutdown, a crash and a server not yet
// accepting connections. The whole class 57 can't be taken, since 57014 only cancels a statement
// and leaves the connection alive.
bool esConexionPerdida(const QByteArray& s) {
    return s.startsWith("08") || s == "57P01" || s == "57P02" || s == "57P03";
}

QString textoConexionPerdida(const QString& direccion, const QString& causaLibpq, bool enTransaccion) {
    registrarErrorServidor("08006", causaLibpq);
    const QString llana = causaConexion(causaLibpq);
    // The cause as the system gave it ("could not receive data from server: Connection timed out" gives
    // "Connection timed out"), for whoever mends the network; never one kept from an earlier failure (the
    // caller gives this action's). libpq's own sentences ("server closed the connection unexpectedly")
    // carry no system cause and are left to the log.
    const QString primera = causaLibpq.section(u'\n', 0, 0).trimmed();
    // The last colon counts, so nested prefixes fall away, and it needs a space after it, so
    // "db1:5432" is not split. "FATAL:  terminating connection" has two spaces there, hence the
    // trim of what remains.
    const qsizetype dosPuntos = primera.lastIndexOf(QStringLiteral(": "));
    const QString sistema = dosPuntos < 0 ? QString() : primera.mid(dosPuntos + 2).trimmed();
    // The three values go in with one call, so a percent sign inside one is not taken for a
    // marker. The plain cause brings its own trailing space, which keeps the sentence right when
    // there is none.
    QString texto =
        QStringLiteral("Se perdió la conexión con el servidor de base de datos '%1'%2. %3Revise que el servidor "
                       "esté en marcha y que este puesto llegue a él por la red, y vuelva a intentarlo.")
            .arg(direccion,
                 enTransaccion ? QStringLiteral(" durante la operación: no se guardó nada de ella") : QString(),
                 llana.isEmpty() ? QString() : llana + u' ');
    if (!sistema.isEmpty()) texto += QStringLiteral(" Causa según el sistema: %1").arg(sistema);
    return texto;
}

QString textoSinConexion(const QString& direccion, const QString& causaLibpq) {
    registrarErrorServidor("08001", causaLibpq);
    const QString llana = causaConexion(causaLibpq);
    // Where libpq went and what the system answered there (its first line: "connection to server on
    // socket \"...\" failed: No such file or directory"), so that whoever mends it sees which socket or
    // address was tried and why it failed; the hints libpq adds after it are left to the log.
    QString lugar, sistema = causaLibpq.section(u'\n', 0, 0).trimmed();
    // Compiled once, on the first call. Group 1 is the socket path; 2, 3 and 4 are the host, the
    // optional address in parentheses and the port; 5 is the reason. A line of another shape
    // doesn't match and is shown whole as the system cause, with no place.
    static const QRegularExpression kIntento(QStringLiteral(
        R"re(^connection to server (?:on socket "([^"]+)"|at "([^"]+)"(?: \(([^)]+)\))?, port (\d+)) failed: (.+)$)re"));
    if (const QRegularExpressionMatch m = kIntento.match(sistema); m.hasMatch()) {
        // 'connection to server at "db1", port 5432 failed: Connection refused' gives the place
        // "db1, puerto 5432" and the cause "Connection refused".
        lugar = !m.captured(1).isEmpty()
                    ? QStringLiteral("socket %1").arg(m.captured(1))
                    : QStringLiteral("%1%2, puerto %3")
                          .arg(m.captured(2),
                               m.captured(3).isEmpty() ? QString() : QStringLiteral(" (%1)").arg(m.captured(3)),
                               m.captured(4));
        sistema = m.captured(5).trimmed();
    }
    QString texto = QStringLiteral("No se puede conectar con el servidor de base de datos '%1'").arg(direccion);
    if (!lugar.isEmpty()) texto += QStringLiteral(" (%1)").arg(lugar);
    // Here the plain cause takes the place of the general advice; in textoConexionPerdida it goes
    // before it.
    texto += QStringLiteral(". ") +
             (llana.isEmpty() ? QStringLiteral("Revise que el servidor esté en marcha, que este puesto llegue a él por "
                                               "la red y la configuración de la conexión.")
                              : llana);
    if (!sistema.isEmpty()) texto += QStringLiteral(" Causa según el sistema: %1").arg(sistema);
    return texto;
}

void registrarErrorServidor(const QByteArray& sqlstate, const QString& textoServidor) {
    // Blank text would log a line with a code and nothing to read, so callers may pass whatever
    // libpq gave.
    if (textoServidor.trimmed().isEmpty()) return;
    qCWarning(lcServidor).noquote() << QStringLiteral("servidor [%1]: %2")
                                           .arg(QString::fromLatin1(sqlstate), textoServidor.trimmed());
}

// Either pointer may be null: without a connection the failure counts as a lost one with an empty
// address, and without a result the connection's message stands in for the result's.
QString textoFalloServidor(pg_conn* c, const pg_result* r, AccionServidor accion) {
    const QString libpq = QString::fromUtf8(c ? PQerrorMessage(c) : "").trimmed();
    QString direccion;
    if (c) {
        const QString host = QString::fromUtf8(PQhost(c));
        direccion = QStringLiteral("%1:%2/%3").arg(host, QString::fromUtf8(PQport(c)), QString::fromUtf8(PQdb(c)));
    }
    // Checked before the SQLSTATE because a dropped connection may leave no result, or one without
    // a code. A save is what counts as being inside a transaction.
    if (!c || PQstatus(c) == CONNECTION_BAD) return textoConexionPerdida(direccion, libpq, accion == AccionServidor::Guardar);
    const char* estado = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
    const QByteArray s(estado ? estado : "");
    const QString servidor = r ? QString::fromUtf8(PQresultErrorMessage(r)).trimmed() : libpq;
    // The server can announce its shutdown in a result while libpq still holds the connection as
    // good; then only the code tells.
    if (esConexionPerdida(s)) return textoConexionPerdida(direccion, servidor, accion == AccionServidor::Guardar);
    // The server fills in the table and column for some errors only; libpq returns null for an
    // absent field, which becomes an empty string and drops out of the sentence.
    const QString tabla = r ? QString::fromUtf8(PQresultErrorField(r, PG_DIAG_TABLE_NAME)) : QString();
    const QString columna = r ? QString::fromUtf8(PQresultErrorField(r, PG_DIAG_COLUMN_NAME)) : QString();
    if (const QString dicho = textoErrorServidor(s, accion, {tabla, columna, QString::fromUtf8(PQuser(c))});
        !dicho.isEmpty()) {
        // The sentence leaves out the server's detail, so it is logged before returning.
        registrarErrorServidor(s, servidor);
        return dicho;
    }
    // Conditions without a sentence, among them the P0001 of a RAISE, reach the user in the
    // server's words; the lines after the first, such as DETAIL or HINT, are cut.
    return servidor.section(u'\n', 0, 0);
}

}  // namespace platform::db
