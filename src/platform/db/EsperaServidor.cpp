#include "platform/db/EsperaServidor.h"
#include "platform/db/RolesServidor.h"

#include <poll.h>
#include <sys/socket.h>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QHash>
#include <QPointer>
#include <QThread>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <mutex>
#include <vector>

namespace platform::db::servidor {

namespace {

using Reloj = std::chrono::steady_clock;

// What one user action learnt of a server: a cut (a wait or a connection that ran out of time) and the
// texts said for its failures. An action is what the event loop dispatched: it ends when the loop it ran
// in (at its level or one below) waits for the next event. Made where no event loop runs (the program's
// start, a console, a test), it lasts kSinBucle at most.
struct EnAccion {
    QString texto;
    int nivel = 0;
    Reloj::time_point cuando;
};
constexpr auto kSinBucle = std::chrono::seconds(10);

std::mutex gMutex;
QHash<QString, EnAccion>& cortes() {
    static auto* c = new QHash<QString, EnAccion>();
    return *c;
}
QHash<QString, EnAccion>& dichas() {
    static auto* d = new QHash<QString, EnAccion>();
    return *d;
}

int nivelAhora() {
    return QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread()
               ? QThread::currentThread()->loopLevel()
               : 0;
}

bool vigente(const EnAccion& e) { return e.nivel > 0 || Reloj::now() - e.cuando < kSinBucle; }

// Drops what the actions that ended learnt (under gMutex).
void acabarHasta(int nivel) {
    for (auto* h : {&cortes(), &dichas()})
        for (auto it = h->begin(); it != h->end();)
            it = it->nivel >= nivel ? h->erase(it) : std::next(it);
}

// The main thread's event loop ends an action when it waits again at the level the action ran at.
void vigilarAcciones() {
    static QPointer<QAbstractEventDispatcher> vigilado;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread()) return;
    QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance(app->thread());
    if (!d || d == vigilado) return;
    vigilado = d;
    QObject::connect(d, &QAbstractEventDispatcher::aboutToBlock, d, [] {
        const int nivel = QThread::currentThread()->loopLevel();
        std::lock_guard<std::mutex> l(gMutex);
        acabarHasta(nivel);
    });
}

void anotar(QHash<QString, EnAccion>& h, const QString& clave, const QString& texto) {
    vigilarAcciones();
    std::lock_guard<std::mutex> l(gMutex);
    h.insert(clave, {texto, nivelAhora(), Reloj::now()});
}

QString leer(QHash<QString, EnAccion>& h, const QString& clave) {
    std::lock_guard<std::mutex> l(gMutex);
    const auto it = h.constFind(clave);
    if (it == h.constEnd()) return {};
    if (!vigente(*it)) {
        h.erase(it);
        return {};
    }
    return it->texto;
}

// The server a connection reaches: its host (or socket folder) and port, whatever its database.
QString servidorDe(PGconn* c) {
    return QString::fromUtf8(PQhost(c)) + QLatin1Char(':') + QString::fromUtf8(PQport(c));
}

// The server a connection text names, as servidorDe names it once connected.
QString servidorDe(const QByteArray& conninfo) {
    char* error = nullptr;
    PQconninfoOption* o = PQconninfoParse(conninfo.constData(), &error);
    PQfreemem(error);
    if (!o) return {};
    QString host, puerto;
    for (PQconninfoOption* p = o; p->keyword; ++p) {
        if (!p->val) continue;
        if (!std::strcmp(p->keyword, "host")) host = QString::fromUtf8(p->val);
        if (!std::strcmp(p->keyword, "hostaddr") && host.isEmpty()) host = QString::fromUtf8(p->val);
        if (!std::strcmp(p->keyword, "port")) puerto = QString::fromUtf8(p->val);
    }
    PQconninfoFree(o);
    // Without a host or a port (a service, the environment's defaults) the server is known once connected.
    if (host.isEmpty() || puerto.isEmpty() || host.contains(u',')) return {};
    return host + QLatin1Char(':') + puerto;
}

bool esPlazo(const QString& causa) {
    return causa.contains(QLatin1String("timeout expired"), Qt::CaseInsensitive) ||
           causa.contains(QLatin1String("timed out"), Qt::CaseInsensitive);
}

// Whether the server still works on `c`'s statement: empty when it does (a new connection, with c's own
// settings and a short connect_timeout, finds c's process running it), else why not.
QString sondear(PGconn* c) {
    PQconninfoOption* o = PQconninfo(c);
    if (!o) return {};
    std::vector<const char*> claves, valores;
    for (PQconninfoOption* p = o; p->keyword; ++p) {
        if (!p->val || !std::strcmp(p->keyword, "connect_timeout")) continue;
        claves.push_back(p->keyword);
        valores.push_back(p->val);
    }
    claves.push_back("connect_timeout");
    valores.push_back(kSondaSegundos);
    claves.push_back(nullptr);
    valores.push_back(nullptr);
    PGconn* s = PQconnectdbParams(claves.data(), valores.data(), 0);
    PQconninfoFree(o);
    QString causa;
    if (!s || PQstatus(s) != CONNECTION_OK) {
        causa = QStringLiteral("sin respuesta en %1 s, y una conexión nueva: %2")
                    .arg(kSilencioMs / 1000)
                    .arg(s ? QString::fromUtf8(PQerrorMessage(s)).trimmed() : QStringLiteral("sin memoria"));
    } else {
        // The server is reachable: is it working on this connection's statement? A process that waits for
        // the statement (it never arrived) or whose answer went (and never came) is a connection lost on
        // the way, which only the deadline ends.
        const QByteArray pid = QByteArray::number(PQbackendPID(c));
        const char* v[] = {pid.constData()};
        PGresult* r = PQexecParams(s, "SELECT state FROM pg_catalog.pg_stat_activity WHERE pid = $1::integer", 1,
                                   nullptr, v, nullptr, nullptr, 0);
        if (PQresultStatus(r) == PGRES_TUPLES_OK) {
            const QString estado = PQntuples(r) == 1 ? QString::fromUtf8(PQgetvalue(r, 0, 0)) : QStringLiteral("ninguno");
            if (estado != QLatin1String("active"))
                causa = QStringLiteral("sin respuesta en %1 s, y el servidor no atiende esta conexión (estado: %2)")
                            .arg(kSilencioMs / 1000)
                            .arg(estado);
        }
        PQclear(r);
    }
    PQfinish(s);
    return causa;
}

// Closes the connection under way: libpq finds it ended at its next read (CONNECTION_BAD), and every
// result it still waited for fails.
void cortar(PGconn* c) {
    if (PQsocket(c) >= 0) ::shutdown(PQsocket(c), SHUT_RDWR);
    PQconsumeInput(c);
}

PGresult* fallido(PGconn* c) { return PQmakeEmptyPGresult(c, PGRES_FATAL_ERROR); }

// PQexec's gathering of a command's results: the last one, or the first fatal one among several.
PGresult* ultimoResultado(PGconn* c) {
    PGresult* ultimo = nullptr;
    while (PGresult* r = tomarResultado(c)) {
        PQclear(ultimo);
        ultimo = r;
        const ExecStatusType e = PQresultStatus(r);
        if (e == PGRES_COPY_IN || e == PGRES_COPY_OUT || e == PGRES_COPY_BOTH || PQstatus(c) == CONNECTION_BAD) break;
    }
    return ultimo ? ultimo : fallido(c);
}

// What a command left unread before another is sent (as PQexec drops it).
void descartar(PGconn* c) {
    while (PGresult* r = tomarResultado(c)) {
        const ExecStatusType e = PQresultStatus(r);
        PQclear(r);
        if (e == PGRES_COPY_IN || e == PGRES_COPY_OUT || e == PGRES_COPY_BOTH || PQstatus(c) == CONNECTION_BAD) break;
    }
}

}  // namespace

bool esperarRespuesta(PGconn* c) {
    if (!c || PQstatus(c) == CONNECTION_BAD) return true;
    // What was sent and not flushed yet goes first (libpq's blocking wait does the same).
    while (PQflush(c) > 0) {
        pollfd p{PQsocket(c), POLLOUT, 0};
        if (::poll(&p, 1, kSilencioMs) == 0) break;
    }
    if (!PQisBusy(c)) return true;
    const QString servidor = servidorDe(c);
    // A server found cut in this action is not waited for again: only what already arrived is read.
    const bool cortado = !leer(cortes(), servidor).isEmpty();
    auto limite = Reloj::now() + std::chrono::milliseconds(cortado ? 0 : kSilencioMs);
    while (PQisBusy(c) && PQstatus(c) != CONNECTION_BAD) {
        const auto resta = std::chrono::duration_cast<std::chrono::milliseconds>(limite - Reloj::now()).count();
        pollfd p{PQsocket(c), POLLIN, 0};
        const int n = ::poll(&p, 1, resta > 0 ? int(resta) : 0);
        if (n < 0 && errno == EINTR) continue;
        if (n > 0) {
            if (!PQconsumeInput(c)) return true;  // the connection ended: its result says so
            limite = Reloj::now() + std::chrono::milliseconds(cortado ? 0 : kSilencioMs);
            continue;
        }
        if (n < 0) {
            cortar(c);
            return true;
        }
        // Silent for the whole span: is the server reachable at all?
        QString causa = cortado ? leer(cortes(), servidor) : QString();
        if (causa.isEmpty()) {
            const QString sonda = sondear(c);
            if (sonda.isEmpty()) {
                // It is: a long statement. Waited for again.
                limite = Reloj::now() + std::chrono::milliseconds(kSilencioMs);
                continue;
            }
            causa = sonda;
            anotar(cortes(), servidor, causa);
        }
        cortar(c);
        return false;
    }
    return true;
}

PGresult* tomarResultado(PGconn* c) {
    esperarRespuesta(c);
    return PQgetResult(c);
}

PGresult* execPlazo(PGconn* c, const char* sql) {
    // In pipeline mode libpq refuses a command that waits: refused as it refuses it.
    if (!c || PQpipelineStatus(c) != PQ_PIPELINE_OFF) return PQexec(c, sql);
    descartar(c);
    if (!PQsendQuery(c, sql)) return fallido(c);
    return ultimoResultado(c);
}

PGresult* execParamsPlazo(PGconn* c, const char* sql, int n, const unsigned* tipos, const char* const* valores,
                          const int* largos, const int* formatos, int formato) {
    if (!c || PQpipelineStatus(c) != PQ_PIPELINE_OFF)
        return PQexecParams(c, sql, n, tipos, valores, largos, formatos, formato);
    descartar(c);
    if (!PQsendQueryParams(c, sql, n, tipos, valores, largos, formatos, formato)) return fallido(c);
    return ultimoResultado(c);
}

PGresult* execPreparadaPlazo(PGconn* c, const char* nombre, int n, const char* const* valores, const int* largos,
                             const int* formatos, int formato) {
    if (!c || PQpipelineStatus(c) != PQ_PIPELINE_OFF)
        return PQexecPrepared(c, nombre, n, valores, largos, formatos, formato);
    descartar(c);
    if (!PQsendQueryPrepared(c, nombre, n, valores, largos, formatos, formato)) return fallido(c);
    return ultimoResultado(c);
}

PGresult* prepararPlazo(PGconn* c, const char* nombre, const char* sql, int n, const unsigned* tipos) {
    if (!c || PQpipelineStatus(c) != PQ_PIPELINE_OFF) return PQprepare(c, nombre, sql, n, tipos);
    descartar(c);
    if (!PQsendPrepare(c, nombre, sql, n, tipos)) return fallido(c);
    return ultimoResultado(c);
}

PGconn* conectarPlazo(const QByteArray& conninfo, const char* aplicacion, QString* causa) {
    const QString servidor = servidorDe(conninfo);
    if (!servidor.isEmpty()) {
        if (const QString corte = leer(cortes(), servidor); !corte.isEmpty()) {
            if (causa) *causa = corte;
            return nullptr;
        }
    }
    // As the user's role where the desk logged in with one (RolesServidor.h), else as libpq finds.
    QList<QPair<QByteArray, QByteArray>> claves;
    if (aplicacion) claves.append({QByteArray("application_name"), QByteArray(aplicacion)});
    PGconn* c = roles::conectar(conninfo, claves);
    if (c && PQstatus(c) == CONNECTION_OK) return c;
    const QString dicho = c ? QString::fromUtf8(PQerrorMessage(c)).trimmed() : QStringLiteral("sin memoria");
    // A server that let the time run out is not tried again in this action.
    if (!servidor.isEmpty() && esPlazo(dicho)) anotar(cortes(), servidor, dicho);
    if (causa) *causa = dicho;
    PQfinish(c);
    return nullptr;
}

QString causaCorte(PGconn* c) { return c ? leer(cortes(), servidorDe(c)) : QString(); }

QString causaDe(PGconn* c) {
    if (!c) return {};
    if (PQstatus(c) == CONNECTION_BAD)
        if (const QString corte = causaCorte(c); !corte.isEmpty()) return corte;
    return QString::fromUtf8(PQerrorMessage(c)).trimmed();
}

QString dichaEnAccion(const QString& clave) { return leer(dichas(), clave); }
void decirEnAccion(const QString& clave, const QString& texto) { anotar(dichas(), clave, texto); }
void olvidarDicha(const QString& clave) {
    std::lock_guard<std::mutex> l(gMutex);
    dichas().remove(clave);
}

void terminarAccionServidor() {
    std::lock_guard<std::mutex> l(gMutex);
    cortes().clear();
    dichas().clear();
}

}  // namespace platform::db::servidor
