#include "platform/db/ReservaContribuyente.h"

#include <libpq-fe.h>

#include <QCryptographicHash>
#include <QtEndian>
#include <cstdlib>

#include "platform/db/Almacen.h"

namespace platform::db {

namespace reserva {

const QByteArray kPrefijo = "qnf22 ";

// A connection to the installation's server, with the desk's name; nullptr with the cause in *error.
PGconn* conectar(const QString& conninfo, const QByteArray& aplicacion, QString* error) {
    const QByteArray cadena = conninfoNormal(conninfo).toUtf8();
    // The connection string expanded first; the name given after it wins over one it carries.
    // A desk that loses the network sends nothing more: the server probes the idle connection and ends
    // it (dropping the desk's hold) within about a minute, not the system's default two hours. Over a
    // Unix socket these settings do nothing.
    const char* claves[] = {"dbname", "application_name", "connect_timeout", "options", nullptr};
    const char* valores[] = {cadena.constData(), aplicacion.constData(), "10",
                             "-c tcp_keepalives_idle=30 -c tcp_keepalives_interval=10 -c tcp_keepalives_count=3",
                             nullptr};
    PGconn* c = PQconnectdbParams(claves, valores, 1);
    if (c && PQstatus(c) == CONNECTION_OK) return c;
    if (error) *error = c ? QString::fromUtf8(PQerrorMessage(c)).trimmed() : QStringLiteral("sin memoria");
    PQfinish(c);
    return nullptr;
}

// The two halves of the lock's 64-bit key, from the taxpayer's schema (the server shows them in
// pg_locks as classid and objid).
std::pair<quint32, quint32> clave(const QString& esquema) {
    const QByteArray h = QCryptographicHash::hash(esquema.toUtf8(), QCryptographicHash::Sha1);
    return {qFromBigEndian<quint32>(h.constData()), qFromBigEndian<quint32>(h.constData() + 4)};
}

}  // namespace reserva

using namespace reserva;

ReservaContribuyente::~ReservaContribuyente() { soltar(); }

void ReservaContribuyente::soltar() {
    if (!conexion_) return;
    // The server lets a closed connection's locks go only once its process has ended, after PQfinish
    // returns: a hold let go on purpose is let go first, so that whoever asks next (this desk
    // reopening the taxpayer, or another) finds it free.
    PQclear(PQexec(conexion_, "SELECT pg_advisory_unlock_all()"));
    PQfinish(conexion_);
    conexion_ = nullptr;
}

ReservaContribuyente::Resultado ReservaContribuyente::tomar(const QString& rutaBase, const QString& usuario) {
    soltar();
    titular_.clear();
    error_.clear();
    const QString esquema = esquemaDe(rutaBase);
    if (esquema.isEmpty()) return Resultado::Tomada;
    PGconn* c = conectar(conninfoServidor(), nombreAplicacion(usuario), &error_);
    if (!c) return Resultado::Fallo;
    const auto [alta, baja] = clave(esquema);
    const QByteArray a = QByteArray::number(alta), b = QByteArray::number(baja);
    const QByteArray llave = QByteArray::number((static_cast<qint64>(alta) << 32) | baja);
    // The bigint key as the two halves the server shows: the high one is classid, the low one objid.
    const char* p1[] = {llave.constData()};
    PGresult* r = PQexecParams(c, "SELECT pg_try_advisory_lock($1::bigint)", 1, nullptr, p1, nullptr, nullptr, 0);
    if (PQresultStatus(r) != PGRES_TUPLES_OK || PQntuples(r) != 1) {
        error_ = QString::fromUtf8(PQerrorMessage(c)).trimmed();
        PQclear(r);
        PQfinish(c);
        return Resultado::Fallo;
    }
    const bool tomada = QByteArray(PQgetvalue(r, 0, 0)) == "t";
    PQclear(r);
    if (tomada) {
        conexion_ = c;
        return Resultado::Tomada;
    }
    const char* p2[] = {a.constData(), b.constData()};
    r = PQexecParams(c,
                     "SELECT a.application_name FROM pg_locks l JOIN pg_stat_activity a ON a.pid = l.pid "
                     "WHERE l.locktype = 'advisory' AND l.granted AND l.objsubid = 1 "
                     "AND l.database = (SELECT oid FROM pg_database WHERE datname = current_database()) "
                     "AND l.classid = $1::bigint::oid AND l.objid = $2::bigint::oid LIMIT 1",
                     2, nullptr, p2, nullptr, nullptr, 0);
    if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1)
        titular_ = usuarioDeAplicacion(QByteArray(PQgetvalue(r, 0, 0)));
    PQclear(r);
    PQfinish(c);
    return Resultado::Ocupada;
}

QString problemaServidor(const QString& conninfo, QString* direccion, QString* base, QString* rol, int* version) {
    QString error;
    PGconn* c = conectar(conninfo, kPrefijo.trimmed(), &error);
    if (!c) return error.isEmpty() ? QStringLiteral("sin respuesta") : error;
    if (direccion)
        *direccion = QString::fromUtf8(PQhost(c)) + QLatin1Char(':') + QString::fromUtf8(PQport(c));
    if (base) *base = QString::fromUtf8(PQdb(c));
    if (rol) *rol = QString::fromUtf8(PQuser(c));
    if (version) {
        PGresult* r = PQexec(c, "SELECT max(version::integer) FROM qnf22.instalacion WHERE version ~ '^[0-9]+$'");
        *version = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1 && !PQgetisnull(r, 0, 0)
                       ? std::atoi(PQgetvalue(r, 0, 0))
                       : 0;
        PQclear(r);
    }
    PQfinish(c);
    return {};
}

bool alinearNumeracion(const QString& conninfo, const QString& esquema, QString* error) {
    PGconn* c = conectar(conninfo, kPrefijo.trimmed(), error);
    if (!c) return false;
    const QByteArray nombre = esquema.toUtf8();
    const char* p[] = {nombre.constData()};
    PGresult* r = PQexecParams(
        c,
        "SELECT setval(pg_get_serial_sequence(format('%I.%I', n.nspname, t.relname), a.attname), m.valor) "
        "FROM pg_class t JOIN pg_namespace n ON n.oid = t.relnamespace "
        "JOIN pg_attribute a ON a.attrelid = t.oid AND a.attidentity <> '' "
        "CROSS JOIN LATERAL (SELECT (xpath('/row/m/text()', query_to_xml(format('SELECT max(%I) AS m FROM %I.%I', "
        "a.attname, n.nspname, t.relname), false, true, '')))[1]::text::bigint AS valor) m "
        "WHERE n.nspname = $1 AND t.relkind = 'r' AND m.valor IS NOT NULL",
        1, nullptr, p, nullptr, nullptr, 0);
    const bool ok = PQresultStatus(r) == PGRES_TUPLES_OK;
    if (!ok && error) *error = QString::fromUtf8(PQerrorMessage(c)).trimmed();
    PQclear(r);
    PQfinish(c);
    return ok;
}

QByteArray nombreAplicacion(const QString& usuario) {
    // Printable ASCII only reaches the other desks: the rest travels percent-encoded.
    QByteArray nombre = kPrefijo + usuario.toUtf8().toPercentEncoding(" ");
    if (nombre.size() > 63) {
        nombre.truncate(63);
        // Never half an escape.
        const qsizetype pct = nombre.lastIndexOf('%');
        if (pct >= nombre.size() - 2) nombre.truncate(pct);
    }
    return nombre;
}

QString usuarioDeAplicacion(const QByteArray& nombre) {
    if (!nombre.startsWith(kPrefijo)) return {};
    return QString::fromUtf8(QByteArray::fromPercentEncoding(nombre.mid(kPrefijo.size())));
}

}  // namespace platform::db
