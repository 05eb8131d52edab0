#include "platform/db/ReservaContribuyente.h"

#include <libpq-fe.h>
#include <poll.h>

#include <QCryptographicHash>
#include <QFileInfo>
#include <QtEndian>
#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>
#include <chrono>
#include <cstdlib>

#include "platform/db/Almacen.h"
#include "platform/db/Db.h"
#include "platform/db/ErroresServidor.h"
#include "platform/db/EsperaServidor.h"
#include "platform/db/Servidor.h"

namespace platform::db {

namespace reserva {

const QByteArray kPrefijo = "qnf22 ";

// A connection to the installation's server, with the desk's name; nullptr with the cause in *error.
// With the program's settings for a network that freezes (servidor::conninfoLibpq): among them the
// server's probes of an idle connection, so that a desk that loses the network, holding a taxpayer, has
// its connection ended by the server (and its hold with it) within about half a minute, not the
// system's default two hours.
PGconn* conectar(const QString& conninfo, const QByteArray& aplicacion, QString* error) {
    // The name given after the connection text wins over one it carries.
    QString causa;
    PGconn* c = servidor::conectarPlazo(servidor::conninfoLibpq(conninfoNormal(conninfo)), aplicacion.constData(), &causa);
    if (!c && error) *error = causa;
    return c;
}

// The two halves of the lock's 64-bit key, from the taxpayer's schema (the server shows them in
// pg_locks as classid and objid).
std::pair<quint32, quint32> clave(const QString& esquema) {
    const QByteArray h = QCryptographicHash::hash(esquema.toUtf8(), QCryptographicHash::Sha1);
    return {qFromBigEndian<quint32>(h.constData()), qFromBigEndian<quint32>(h.constData() + 4)};
}

}  // namespace reserva

using namespace reserva;

namespace reserva {

// The holds of this process, for a session that reconnects to make sure of them.
std::mutex gMutex;
std::vector<ReservaContribuyente*>& vivas() {
    static std::vector<ReservaContribuyente*> v;
    return v;
}

// The connection of a hold let go, kept for the next hold of the process: a connection costs a server
// process there (a wait of its own, tens of milliseconds on a busy server), a lock a round trip. It holds
// no lock and is named after no user while kept: a desk that ends takes nothing of it along, and the
// server's list of desks names only those that hold a taxpayer.
struct Libre {
    QString conninfo;
    PGconn* c = nullptr;
};
// Never destroyed: a hold kept in a static object lets go at the program's end, after other statics went.
Libre& libre() {
    static Libre& l = *new Libre;
    return l;
}

// Runs `sql` (without values; null: nothing) on a connection done with its hold and keeps it as the
// process's spare, or closes it when the server did not answer so (a connection lost, a lock it could not
// let go).
void guardarLibre(PGconn* c, const char* sql, const QString& conninfo = conninfoServidor()) {
    bool sana = PQstatus(c) == CONNECTION_OK;
    if (sql && sana) {
        PGresult* r = servidor::execPlazo(c, sql);
        sana = PQresultStatus(r) == PGRES_TUPLES_OK;
        PQclear(r);
    }
    sana = sana && PQstatus(c) == CONNECTION_OK && PQtransactionStatus(c) == PQTRANS_IDLE;
    PGconn* fuera = c;
    if (sana) {
        std::lock_guard<std::mutex> l(gMutex);
        std::swap(fuera, libre().c);
        libre().conninfo = conninfoNormal(conninfo);
    }
    PQfinish(fuera);
}

// The spare connection to the installation's server, when one is kept and the server did not end it
// meanwhile (null otherwise: a new one is made).
PGconn* tomarLibre() {
    PGconn* c = nullptr;
    QString conninfo;
    {
        std::lock_guard<std::mutex> l(gMutex);
        std::swap(c, libre().c);
        conninfo = libre().conninfo;
    }
    if (c && !conninfo.isEmpty() && conninfo == conninfoServidor() && PQstatus(c) == CONNECTION_OK && !conexionConAviso(c)) return c;
    PQfinish(c);
    return nullptr;
}

}  // namespace reserva

ReservaContribuyente::ReservaContribuyente() {
    std::lock_guard<std::mutex> l(gMutex);
    vivas().push_back(this);
}

ReservaContribuyente::~ReservaContribuyente() {
    soltar();
    std::lock_guard<std::mutex> l(gMutex);
    std::erase(vivas(), this);
}

void ReservaContribuyente::soltar() {
    esquema_.clear();
    prefijo_.clear();
    if (!conexion_) return;
    // The server lets a closed connection's locks go only once its process has ended: a hold let go on
    // purpose is let go here first, so that whoever asks next (this desk reopening the taxpayer, or
    // another) finds it free. The connection, holding nothing and named after no user, serves the next
    // hold (see libre()).
    guardarLibre(conexion_, "SELECT pg_advisory_unlock_all(), set_config('application_name', 'qnf22', false)");
    conexion_ = nullptr;
}

ReservaContribuyente::Resultado ReservaContribuyente::tomar(const QString& rutaBase, const QString& usuario) {
    soltar();
    titular_.clear();
    error_.clear();
    esquema_.clear();
    prefijo_.clear();
    const QString esquema = esquemaDe(rutaBase);
    if (esquema.isEmpty()) return Resultado::Tomada;
    esquema_ = esquema;
    usuario_ = usuario;
    // The taxpayer's folder (two above its return database) names the schemas of all its databases.
    const QString carpeta = QFileInfo(QFileInfo(QString(rutaBase).replace(u'\\', u'/')).absolutePath()).absolutePath();
    const QString muestra = esquemaDe(carpeta + QStringLiteral("/_.mdb"));
    prefijo_ = muestra.endsWith(QLatin1String("___mdb")) ? muestra.chopped(5) : esquema;
    const Resultado r = intentar();
    if (r != Resultado::Tomada) {
        esquema_.clear();
        prefijo_.clear();
    }
    return r;
}

ReservaContribuyente::Resultado ReservaContribuyente::reafirmar() {
    titular_.clear();
    error_.clear();
    if (esquema_.isEmpty()) return Resultado::Tomada;
    if (conexion_) {
        PGresult* r = servidor::execPlazo(conexion_, "SELECT 1");
        const bool viva = PQresultStatus(r) == PGRES_TUPLES_OK;
        PQclear(r);
        if (viva) return Resultado::Tomada;
        // The server dropped the hold with its connection.
        PQfinish(conexion_);
        conexion_ = nullptr;
    }
    return intentar();
}

bool conexionConAviso(PGconn* c) {
    pollfd p{PQsocket(c), POLLIN, 0};
    return p.fd < 0 || ::poll(&p, 1, 0) != 0;
}

bool ReservaContribuyente::enDuda() const { return !esquema_.isEmpty() && (!conexion_ || conexionConAviso(conexion_)); }

ReservaContribuyente::Resultado ReservaContribuyente::intentar() {
    const auto [alta, baja] = clave(esquema_);
    const QByteArray a = QByteArray::number(alta), b = QByteArray::number(baja);
    const QByteArray llave = QByteArray::number((static_cast<qint64>(alta) << 32) | baja);
    const QByteArray nombre = nombreAplicacion(usuario_);
    // The desk's name first, the lock after it in the same statement: whoever finds the taxpayer held
    // learns who holds it. The bigint key as the two halves the server shows: the high one is classid,
    // the low one objid.
    const char* p1[] = {nombre.constData(), llave.constData()};
    const char* const kTomar = "SELECT set_config('application_name', $1, false), pg_try_advisory_lock($2::bigint)";
    PGconn* c = tomarLibre();
    PGresult* r = nullptr;
    if (c) {
        r = servidor::execParamsPlazo(c, kTomar, 2, nullptr, p1, nullptr, nullptr, 0);
        // The spare connection ended while kept (the server restarted, an administrator ended it): a new one.
        if (PQresultStatus(r) != PGRES_TUPLES_OK && PQstatus(c) != CONNECTION_OK) {
            PQclear(r);
            r = nullptr;
            PQfinish(c);
            c = nullptr;
        }
    }
    if (!c) {
        c = conectar(conninfoServidor(), nombre, &error_);
        if (!c) return Resultado::Fallo;
        r = servidor::execParamsPlazo(c, kTomar, 2, nullptr, p1, nullptr, nullptr, 0);
    }
    if (PQresultStatus(r) != PGRES_TUPLES_OK || PQntuples(r) != 1) {
        error_ = servidor::causaDe(c);
        PQclear(r);
        PQfinish(c);
        return Resultado::Fallo;
    }
    const bool tomada = QByteArray(PQgetvalue(r, 0, 1)) == "t";
    PQclear(r);
    if (tomada) {
        conexion_ = c;
        return Resultado::Tomada;
    }
    // Who holds it, the connection named after nobody again in the same round trip: it holds nothing and
    // is kept for the next hold.
    const char* p2[] = {a.constData(), b.constData()};
    r = servidor::execParamsPlazo(c,
                     "SELECT (SELECT a.application_name FROM pg_locks l JOIN pg_stat_activity a ON a.pid = l.pid "
                     "WHERE l.locktype = 'advisory' AND l.granted AND l.objsubid = 1 "
                     "AND l.database = (SELECT oid FROM pg_database WHERE datname = current_database()) "
                     "AND l.classid = $1::bigint::oid AND l.objid = $2::bigint::oid LIMIT 1), "
                     "set_config('application_name', 'qnf22', false)",
                     2, nullptr, p2, nullptr, nullptr, 0);
    const bool nombrada = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1;
    if (nombrada && !PQgetisnull(r, 0, 0)) titular_ = usuarioDeAplicacion(QByteArray(PQgetvalue(r, 0, 0)));
    PQclear(r);
    // Kept only when it is named after nobody again.
    if (nombrada)
        guardarLibre(c, nullptr);
    else
        PQfinish(c);
    return Resultado::Ocupada;
}

QString reafirmarReservas(const QString& esquema) {
    std::vector<ReservaContribuyente*> suyas;
    {
        std::lock_guard<std::mutex> l(gMutex);
        for (ReservaContribuyente* r : vivas())
            if (r->tomada() || r->reservado()) suyas.push_back(r);
    }
    for (ReservaContribuyente* r : suyas) {
        if (!r->abarca(esquema)) continue;
        switch (r->reafirmar()) {
        case ReservaContribuyente::Resultado::Tomada:
            break;
        case ReservaContribuyente::Resultado::Ocupada:
            return QStringLiteral("Se perdió la conexión con el servidor de la instalación y, entretanto, el "
                                  "contribuyente quedó abierto por el usuario '%1' en otro puesto: en este no se "
                                  "guardará nada de él. Ciérrelo y vuelva a abrirlo cuando el otro puesto lo deje.")
                .arg(r->titular());
        case ReservaContribuyente::Resultado::Fallo:
            return QStringLiteral("Se perdió la conexión con el servidor de la instalación y no se pudo volver a "
                                  "reservar el contribuyente: %1")
                .arg(r->error());
        }
    }
    return {};
}

bool reservasEnDuda(const QString& esquema) {
    std::lock_guard<std::mutex> l(gMutex);
    return std::any_of(vivas().begin(), vivas().end(),
                       [&](const ReservaContribuyente* r) { return r->abarca(esquema) && r->enDuda(); });
}

namespace reserva {

// A check begun ahead (anticiparComprobacion), and what it found once done.
struct Comprobacion {
    QString conninfo;
    std::mutex m;
    std::condition_variable hecha;
    bool terminada = false;
    QString causa, direccion, base, rol;
    int version = 0;
};
// The one begun and not taken yet (under gMutex). Never destroyed: its thread may outlive the program's
// statics.
std::shared_ptr<Comprobacion>& anticipada() {
    static auto* a = new std::shared_ptr<Comprobacion>();
    return *a;
}

QString comprobar(const QString& conninfo, QString* direccion, QString* base, QString* rol, int* version) {
    QString error;
    PGconn* c = conectar(conninfo, kPrefijo.trimmed(), &error);
    if (!c) return error.isEmpty() ? QStringLiteral("sin respuesta") : error;
    if (direccion)
        *direccion = QString::fromUtf8(PQhost(c)) + QLatin1Char(':') + QString::fromUtf8(PQport(c));
    if (base) *base = QString::fromUtf8(PQdb(c));
    if (rol) *rol = QString::fromUtf8(PQuser(c));
    if (version) {
        PGresult* r = servidor::execPlazo(c, "SELECT max(version::integer) FROM qnf22.instalacion WHERE version ~ '^[0-9]+$'");
        *version = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1 && !PQgetisnull(r, 0, 0)
                       ? std::atoi(PQgetvalue(r, 0, 0))
                       : 0;
        PQclear(r);
    }
    // The check is the desk's first connection to the server: kept, the taxpayer's hold takes it.
    guardarLibre(c, nullptr, conninfo);
    return {};
}

}  // namespace reserva

void anticiparComprobacion(const QString& conninfo) {
    auto c = std::make_shared<Comprobacion>();
    c->conninfo = conninfoNormal(conninfo);
    {
        std::lock_guard<std::mutex> l(gMutex);
        anticipada() = c;
    }
    std::thread([c] {
        QString direccion, base, rol;
        int version = 0;
        const QString causa = comprobar(c->conninfo, &direccion, &base, &rol, &version);
        std::lock_guard<std::mutex> l(c->m);
        c->causa = causa;
        c->direccion = direccion;
        c->base = base;
        c->rol = rol;
        c->version = version;
        c->terminada = true;
        c->hecha.notify_all();
    }).detach();
}

void olvidarComprobacionAnticipada() {
    std::lock_guard<std::mutex> l(gMutex);
    anticipada().reset();
}

QString problemaServidor(const QString& conninfo, QString* direccion, QString* base, QString* rol, int* version) {
    std::shared_ptr<Comprobacion> c;
    {
        std::lock_guard<std::mutex> l(gMutex);
        if (anticipada() && anticipada()->conninfo == conninfoNormal(conninfo)) c.swap(anticipada());
    }
    if (!c) return comprobar(conninfo, direccion, base, rol, version);
    std::unique_lock<std::mutex> l(c->m);
    c->hecha.wait(l, [&] { return c->terminada; });
    // As a check made now: nothing found is given when the server did not answer.
    if (!c->causa.isEmpty()) return c->causa;
    if (direccion) *direccion = c->direccion;
    if (base) *base = c->base;
    if (rol) *rol = c->rol;
    if (version) *version = c->version;
    return c->causa;
}

bool alinearNumeracion(const QString& conninfo, const QString& esquema, QString* error) {
    PGconn* c = conectar(conninfo, kPrefijo.trimmed(), error);
    if (!c) return false;
    const QByteArray nombre = esquema.toUtf8();
    const char* p[] = {nombre.constData()};
    PGresult* r = servidor::execParamsPlazo(
        c,
        "SELECT setval(pg_get_serial_sequence(format('%I.%I', n.nspname, t.relname), a.attname), m.valor) "
        "FROM pg_class t JOIN pg_namespace n ON n.oid = t.relnamespace "
        "JOIN pg_attribute a ON a.attrelid = t.oid AND a.attidentity <> '' "
        "CROSS JOIN LATERAL (SELECT (xpath('/row/m/text()', query_to_xml(format('SELECT max(%I) AS m FROM %I.%I', "
        "a.attname, n.nspname, t.relname), false, true, '')))[1]::text::bigint AS valor) m "
        "WHERE n.nspname = $1 AND t.relkind = 'r' AND m.valor IS NOT NULL",
        1, nullptr, p, nullptr, nullptr, 0);
    const bool ok = PQresultStatus(r) == PGRES_TUPLES_OK;
    if (!ok && error) *error = textoFalloServidor(c, r, AccionServidor::Guardar);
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

bool reservasAjenas(Connection& c, const QStringList& esquemas, QHash<QString, QString>* titulares, QString* error) {
    titulares->clear();
    QHash<QPair<quint32, quint32>, QString> porClave;
    for (const QString& e : esquemas) {
        const auto [alta, baja] = clave(e);
        porClave.insert({alta, baja}, e);
    }
    // Every session lock of one 64-bit key held in this database by another connection: the holds are
    // such locks, and the few others the program takes (a transaction's, on other keys) match no schema.
    Recordset rs = c.query(QStringLiteral(
        "SELECT CAST(l.classid AS BIGINT), CAST(l.objid AS BIGINT), a.application_name FROM pg_locks l "
        "LEFT JOIN pg_stat_activity a ON a.pid = l.pid WHERE l.locktype = 'advisory' AND l.granted "
        "AND l.objsubid = 1 AND l.pid <> pg_backend_pid() "
        "AND l.database = (SELECT oid FROM pg_database WHERE datname = current_database())"));
    if (!rs.isOpen()) {
        if (error) *error = c.errorDescription();
        return false;
    }
    for (; !rs.eof(); rs.moveNext()) {
        const auto it = porClave.constFind({quint32(rs.field(0).toLongLong()), quint32(rs.field(1).toLongLong())});
        if (it != porClave.constEnd())
            titulares->insert(it.value(), usuarioDeAplicacion(rs.field(2).toString().toUtf8()));
    }
    return true;
}

QString usuarioDeAplicacion(const QByteArray& nombre) {
    if (!nombre.startsWith(kPrefijo)) return {};
    return QString::fromUtf8(QByteArray::fromPercentEncoding(nombre.mid(kPrefijo.size())));
}


namespace reserva {

// The taxpayers' return databases among the schemas of the server, by the key of their holds.
bool esquemasPorClave(PGconn* c, QHash<QPair<quint32, quint32>, QString>* porClave, QString* error) {
    PGresult* r = PQexec(c, "SELECT nspname FROM pg_namespace WHERE nspname LIKE 'q\\_ruts\\_%'");
    if (PQresultStatus(r) != PGRES_TUPLES_OK) {
        if (error) *error = textoFalloServidor(c, r, AccionServidor::Leer);
        PQclear(r);
        return false;
    }
    for (int i = 0; i < PQntuples(r); ++i) {
        const QString e = QString::fromUtf8(PQgetvalue(r, i, 0));
        const auto [alta, baja] = clave(e);
        porClave->insert({alta, baja}, e);
    }
    PQclear(r);
    return true;
}

const char* const kReservasDelServidor =
    "SELECT CAST(l.classid AS BIGINT), CAST(l.objid AS BIGINT), a.application_name, "
    "CASE WHEN a.client_addr IS NULL AND a.backend_start IS NOT NULL THEN 'local' "
    "ELSE COALESCE(host(a.client_addr), '') END, "
    "CAST(floor(extract(epoch FROM a.query_start) * 1000) AS BIGINT), l.pid FROM pg_locks l "
    "LEFT JOIN pg_stat_activity a ON a.pid = l.pid WHERE l.locktype = 'advisory' AND l.granted "
    "AND l.objsubid = 1 AND l.pid <> pg_backend_pid() "
    "AND l.database = (SELECT oid FROM pg_database WHERE datname = current_database()) ORDER BY l.pid";

bool leerReservas(PGconn* c, QList<ReservaVista>* reservas, QString* error) {
    reservas->clear();
    QHash<QPair<quint32, quint32>, QString> porClave;
    if (!esquemasPorClave(c, &porClave, error)) return false;
    PGresult* r = PQexec(c, kReservasDelServidor);
    if (PQresultStatus(r) != PGRES_TUPLES_OK) {
        if (error) *error = textoFalloServidor(c, r, AccionServidor::Leer);
        PQclear(r);
        return false;
    }
    for (int i = 0; i < PQntuples(r); ++i) {
        const auto it = porClave.constFind({quint32(QByteArray(PQgetvalue(r, i, 0)).toLongLong()),
                                            quint32(QByteArray(PQgetvalue(r, i, 1)).toLongLong())});
        if (it == porClave.constEnd()) continue;
        ReservaVista v;
        v.esquema = it.value();
        v.usuario = usuarioDeAplicacion(QByteArray(PQgetvalue(r, i, 2)));
        v.puesto = QString::fromUtf8(PQgetvalue(r, i, 3));
        if (!PQgetisnull(r, i, 4))
            v.desde = QDateTime::fromMSecsSinceEpoch(QByteArray(PQgetvalue(r, i, 4)).toLongLong());
        v.proceso = QByteArray(PQgetvalue(r, i, 5)).toLongLong();
        reservas->append(v);
    }
    PQclear(r);
    return true;
}

}  // namespace reserva

bool reservasDelServidor(const QString& conninfo, QList<ReservaVista>* reservas, QString* error) {
    PGconn* c = conectar(conninfo, kPrefijo.trimmed(), error);
    if (!c) return false;
    const bool ok = leerReservas(c, reservas, error);
    PQfinish(c);
    return ok;
}

bool terminarReserva(const QString& conninfo, qint64 proceso, QString* error) {
    PGconn* c = conectar(conninfo, kPrefijo.trimmed(), error);
    if (!c) return false;
    // Only a process that holds a taxpayer of this installation now: a number read a while ago may name
    // another session since.
    QList<ReservaVista> reservas;
    bool ok = leerReservas(c, &reservas, error);
    if (ok && std::none_of(reservas.begin(), reservas.end(), [&](const ReservaVista& v) { return v.proceso == proceso; })) {
        if (error) *error = QStringLiteral("el proceso %1 del servidor ya no tiene ningún contribuyente abierto").arg(proceso);
        ok = false;
    }
    if (ok) {
        const QByteArray p = QByteArray::number(proceso);
        const char* v[] = {p.constData()};
        PGresult* r = PQexecParams(c, "SELECT pg_terminate_backend($1::integer)", 1, nullptr, v, nullptr, nullptr, 0);
        ok = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1 && QByteArray(PQgetvalue(r, 0, 0)) == "t";
        if (!ok && error)
            *error = PQresultStatus(r) == PGRES_TUPLES_OK ? QStringLiteral("el servidor no terminó el proceso %1").arg(proceso)
                                                          : textoFalloServidor(c, r, AccionServidor::Guardar);
        PQclear(r);
    }
    if (ok) {
        // The server lets the locks go once the process has ended: wait for that (a few seconds at most),
        // so that whoever asks next finds the taxpayer free.
        const QByteArray p = QByteArray::number(proceso);
        const char* v[] = {p.constData()};
        for (int i = 0; i < 100; ++i) {
            PGresult* r = PQexecParams(c, "SELECT count(*) FROM pg_locks WHERE pid = $1::integer", 1, nullptr, v, nullptr,
                                       nullptr, 0);
            const bool libre = PQresultStatus(r) == PGRES_TUPLES_OK && QByteArray(PQgetvalue(r, 0, 0)) == "0";
            PQclear(r);
            if (libre) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    PQfinish(c);
    return ok;
}

}  // namespace platform::db
