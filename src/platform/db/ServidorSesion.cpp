// A Connection's session on a PostgreSQL server: taken again from those kept, opened, connected (its
// first round trip), closed and given back; its failures said in SQLite's numbers and the user's words,
// and the check every call makes first (listo) that the session can go on.
#include "platform/db/Servidor.h"
#include "platform/db/CausaConexion.h"
#include "platform/db/ErroresServidor.h"

#include <sqlite3.h>

#include <QHash>
#include <QList>
#include <algorithm>
#include <cstring>
#include <mutex>

#include "platform/db/ReservaContribuyente.h"
#include "platform/db/RolesServidor.h"
#include "platform/db/ServidorInterno.h"

namespace platform::db {
namespace servidor {

namespace {

// A statement prepared and run in one round trip (the preparation, the run and their end sent together):
// the run's result, and in *preparada whether the server took the preparation (refused, the run is not
// made: its result says so, and the statement is not prepared). Without the pipeline, one after the other.
PGresult* prepararYEjecutar(PGconn* c, const char* nombre, const char* sql, int n, const char* const* valores,
                            bool* preparada) {
    antesDeEsperar(c);
    if (PQpipelineStatus(c) != PQ_PIPELINE_OFF || !PQenterPipelineMode(c)) {
        PGresult* p = esperarPreparar(c, nombre, sql, n, nullptr);
        *preparada = PQresultStatus(p) == PGRES_COMMAND_OK;
        PQclear(p);
        return *preparada ? esperarPreparada(c, nombre, n, valores, nullptr, nullptr, 0) : nullptr;
    }
    vuelta();
    PQsendPrepare(c, nombre, sql, n, nullptr);
    PQsendQueryPrepared(c, nombre, n, valores, nullptr, nullptr, 0);
    PQpipelineSync(c);
    PGresult* preparacion = nullptr;
    PGresult* corrida = nullptr;
    leerTubo(c, 1, [&](PGresult* r, int, int) {
        PGresult*& destino = !preparacion ? preparacion : corrida;
        if (!destino)
            destino = r;
        else
            PQclear(r);
    });
    PQexitPipelineMode(c);
    *preparada = preparacion && PQresultStatus(preparacion) == PGRES_COMMAND_OK;
    PQclear(preparacion);
    return corrida;
}
}  // namespace

QByteArray conninfoLibpq(const QString& conninfo) {
    // The installation's text read into its keys (a URI or key=value pairs), and written back as pairs
    // with the program's own settings for the keys it does not set: an office may set any of them itself.
    const QByteArray dado = conninfo.trimmed().toUtf8();
    char* error = nullptr;
    PQconninfoOption* opciones = PQconninfoParse(dado.constData(), &error);
    PQfreemem(error);
    // Unreadable: as given, for libpq to say why when it connects.
    if (!opciones) return dado;
    QList<std::pair<QByteArray, QByteArray>> claves;
    for (PQconninfoOption* o = opciones; o->keyword; ++o)
        if (o->val) claves.append(std::pair<QByteArray, QByteArray>(o->keyword, o->val));
    PQconninfoFree(opciones);
    const auto fijada = [&](const char* k) {
        return std::any_of(claves.begin(), claves.end(), [&](const auto& c) { return c.first == k; });
    };
    // A network that freezes is found by the desk in seconds, not the system's minutes: connecting
    // gives up after connect_timeout; an idle connection is probed (keepalives: after 3 s of silence,
    // every second, three probes unanswered end it); data sent and not acknowledged for 6 s ends it
    // (tcp_user_timeout, milliseconds). A wait for an answer has its own deadline too (EsperaServidor.h).
    // Over a Unix socket none of these does anything.
    const std::pair<const char*, const char*> propios[] = {
        {"application_name", "qnf22"}, {"connect_timeout", "4"},    {"keepalives", "1"},
        {"keepalives_idle", "3"},      {"keepalives_interval", "1"}, {"keepalives_count", "3"},
        {"tcp_user_timeout", "6000"},
    };
    for (const auto& [k, v] : propios)
        if (!fijada(k)) claves.append(std::pair<QByteArray, QByteArray>(k, v));
    // The server's side of the same: a desk gone silent (its network cut, its machine off) is probed by
    // the server after 15 s and given up after three probes 5 s apart, and with it the hold on its
    // taxpayer (ReservaContribuyente.h), which another desk may then take. Unless the installation's text
    // or the server's settings (the office's guide) say otherwise.
    const QByteArray servidor =
        "-c tcp_keepalives_idle=15 -c tcp_keepalives_interval=5 -c tcp_keepalives_count=3 -c tcp_user_timeout=30000";
    auto o = std::find_if(claves.begin(), claves.end(), [](const auto& c) { return c.first == "options"; });
    if (o == claves.end())
        claves.append(std::pair<QByteArray, QByteArray>("options", servidor));
    else if (!o->second.contains("tcp_keepalives") && !o->second.contains("tcp_user_timeout"))
        o->second += ' ' + servidor;
    QByteArray texto;
    for (const auto& [k, v] : claves) {
        QByteArray valor = v;
        valor.replace('\\', "\\\\").replace('\'', "\\'");
        texto += k + "='" + valor + "' ";
    }
    return texto.trimmed();
}

Sesion::Sesion() = default;
Sesion::~Sesion() { cerrar(); }

QString Sesion::direccion() const { return direccionDe(conninfoLibpq(conninfo_)); }

void Sesion::cerrar() {
    // A store sent ahead is read (its row inserted when it was gone) before the session goes: nobody is
    // left to say its failure.
    if (tienda_.enCamino && pg_ && !transaccion_ && PQstatus(pg_) == CONNECTION_OK) asentarTienda();
    tienda_ = {};
    comienzoEnCamino_ = false;
    soltarAval(false);
    // A session closed leaves the vouching of another's transaction (of its own thread: see avaladaAhora).
    if (Sesion* avalista = gAvalista.load(); avalada_ != 0 && avalista && avalista != this)
        std::erase(avalista->avaladas_, this);
    Sesion* yo = this;
    gUltimaAvalada.compare_exchange_strong(yo, nullptr);
    avalada_ = 0;
    olvidarAdelantadas();
    if (pg_) PQfinish(pg_);
    pg_ = nullptr;
    olvidarPreparadas();
    rechazadas_.clear();
    olvidarCatalogo();
    transaccion_ = perdida_ = false;
    alias_.clear();
    olvidarMarcas();
}

namespace {
std::mutex gGuardadasMutex;
// Never destroyed: the sessions kept at the program's end go with its process.
std::vector<std::unique_ptr<Sesion>>& guardadas() {
    static auto* g = new std::vector<std::unique_ptr<Sesion>>();
    return *g;
}
constexpr size_t kGuardadas = 4;
}  // namespace

std::unique_ptr<Sesion> Sesion::tomar(const QString& conninfo, const QString& esquema) {
    std::unique_ptr<Sesion> s;
    {
        std::lock_guard<std::mutex> lock(gGuardadasMutex);
        auto& g = guardadas();
        for (auto it = g.rbegin(); it != g.rend(); ++it)
            if ((*it)->conninfo_ == conninfo && (*it)->esquema_ == esquema) {
                s = std::move(*it);
                g.erase(std::next(it).base());
                break;
            }
    }
    if (!s) return nullptr;
    // One round trip tells that the server still answers and the schema is still there; otherwise the
    // caller opens the schema anew (and says why it cannot).
    const QByteArray e = esquema.toUtf8();
    const char* valores[] = {e.constData()};
    // A server a newer program prepared meanwhile is met as a new session meets it (read-only). The schema's
    // digest comes with it (a server prepared by an older program has no short look: asked without).
    const char* const kSirve = "SELECT (SELECT count(*) FROM pg_namespace WHERE nspname = $1), " QNF22_VERSION_LEIDA;
    // Prepared once for the session: a kept session is taken at each short task (a window, a return's
    // opening), and planned anew the question cost the server more than it runs.
    const QByteArray conResumen = QByteArray(kSirve) + ", (SELECT resumen FROM qnf22.vistazo_breve('') LIMIT 1)";
    // Its first time in the session, prepared in the round trip that runs it.
    PGresult* r = s->sirvePreparada_
                      ? esperarPreparada(s->pg_, "qnf22_sirve", 1, valores, nullptr, nullptr, 0)
                      : prepararYEjecutar(s->pg_, "qnf22_sirve", conResumen.constData(), 1, valores, &s->sirvePreparada_);
    // Not prepared (a server without the short look refuses it): asked without the digest, as before.
    if (!r || (PQresultStatus(r) != PGRES_TUPLES_OK && PQstatus(s->pg_) == CONNECTION_OK)) {
        if (r) PQclear(r);
        r = esperarParams(s->pg_, kSirve, 1, nullptr, valores, nullptr, nullptr, 0);
    }
    const bool sirve = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1 &&
                       std::strcmp(PQgetvalue(r, 0, 0), "1") == 0 &&
                       versionInstalacion(PQgetisnull(r, 0, 1) ? nullptr : PQgetvalue(r, 0, 1)).escribible() &&
                       PQtransactionStatus(s->pg_) == PQTRANS_IDLE;
    const QString resumen =
        sirve && PQnfields(r) > 2 && !PQgetisnull(r, 0, 2) ? QString::fromUtf8(PQgetvalue(r, 0, 2)) : QString();
    PQclear(r);
    if (!sirve) return nullptr;
    // What another desk changed meanwhile is read again: the marks always, the catalogue unless the schema
    // stands at the digest it was read under (any change of the schema by anyone moves it).
    if (resumen.isEmpty() || resumen != s->resumenCatalogo_) {
        s->olvidarCatalogo();
        s->leerEntero_ = true;
        s->resumenCatalogo_ = resumen;
    }
    s->olvidarMarcas();
    s->limpiarError();
    s->ultimoId_ = 0;
    return s;
}

void Sesion::devolver(std::unique_ptr<Sesion> s) {
    if (!s) return;
    s->serie_ = nullptr;
    if (s->tiendaPendiente() && !s->transaccion_) s->asentarTienda();
    // Only a session as a new one would be: idle, without another schema attached; its temporary tables
    // and its read-only setting go.
    if (!s->pg_ || s->perdida_ || s->transaccion_ || !s->alias_.isEmpty() || !s->soloLectura_.isEmpty() ||
        PQstatus(s->pg_) != CONNECTION_OK || PQtransactionStatus(s->pg_) != PQTRANS_IDLE)
        return;
    // Only a session that ran more than reads and writes of rows may hold either: the others are kept
    // without a round trip.
    if (s->ajustada_) {
        PGresult* r = esperarExec(s->pg_, "DISCARD TEMP; SET default_transaction_read_only = off");
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
        if (!ok) return;
        s->ajustada_ = false;
    }
    std::unique_ptr<Sesion> fuera;
    std::lock_guard<std::mutex> lock(gGuardadasMutex);
    auto& g = guardadas();
    if (g.size() >= kGuardadas) {
        fuera = std::move(g.front());
        g.erase(g.begin());
    }
    g.push_back(std::move(s));
}

namespace {
// What qnf22.juntar_marcas() does, in two plain statements (see Sesion::conectar).
constexpr const char* kJuntarMarcas =
    "WITH idas AS (DELETE FROM qnf22.marcas m WHERE m.esquema = current_schema() AND m.proceso <> 0 "
    "AND m.proceso NOT IN (SELECT a.pid FROM pg_catalog.pg_stat_get_activity(NULL) a WHERE a.pid IS NOT NULL) "
    "RETURNING m.tabla, m.marca) "
    "INSERT INTO qnf22.marcas AS k SELECT current_schema(), i.tabla, 0, sum(i.marca) FROM idas i GROUP BY i.tabla "
    "ON CONFLICT (esquema, tabla, proceso) DO UPDATE SET marca = k.marca + EXCLUDED.marca; "
    "WITH idas AS (DELETE FROM qnf22.versiones v WHERE v.esquema = current_schema() AND v.proceso <> 0 "
    "AND v.proceso NOT IN (SELECT a.pid FROM pg_catalog.pg_stat_get_activity(NULL) a WHERE a.pid IS NOT NULL) "
    "RETURNING v.version) "
    "INSERT INTO qnf22.versiones AS k SELECT current_schema(), 0, sum(i.version) FROM idas i HAVING count(*) > 0 "
    "ON CONFLICT (esquema, proceso) DO UPDATE SET version = k.version + EXCLUDED.version";
}  // namespace

namespace {
// A new session's first round trip with the fold of the marks of desks that ended (kJuntarMarcas) in the
// same statement, as data-modifying parts of it that name the session's schema ($2): one round trip where
// the set-up and the fold took two. The fold moves no sum, so the schema's digest the set-up reads beside
// it (in the statement's one snapshot, before the fold) is the one it would read after. Only where the
// installation's schema is not newer than this program's: an older program writes nothing there.
const QByteArray& puestaEnMarchaConJunta() {
    static const QByteArray texto =
        QByteArrayLiteral("WITH vigente AS (SELECT ") + condicionVersionEscribible() +
        QByteArrayLiteral(
            " AS si), "
            "marcas_idas AS (DELETE FROM qnf22.marcas m WHERE m.esquema = $2::text AND m.proceso <> 0 "
            "AND m.proceso NOT IN (SELECT a.pid FROM pg_catalog.pg_stat_get_activity(NULL) a WHERE a.pid IS NOT NULL) "
            "AND (SELECT si FROM vigente) RETURNING m.tabla, m.marca), "
            "marcas_juntas AS (INSERT INTO qnf22.marcas AS k SELECT $2::text, i.tabla, 0, sum(i.marca) "
            "FROM marcas_idas i GROUP BY i.tabla "
            "ON CONFLICT (esquema, tabla, proceso) DO UPDATE SET marca = k.marca + EXCLUDED.marca), "
            "versiones_idas AS (DELETE FROM qnf22.versiones v WHERE v.esquema = $2::text AND v.proceso <> 0 "
            "AND v.proceso NOT IN (SELECT a.pid FROM pg_catalog.pg_stat_get_activity(NULL) a WHERE a.pid IS NOT NULL) "
            "AND (SELECT si FROM vigente) RETURNING v.version), "
            "versiones_juntas AS (INSERT INTO qnf22.versiones AS k SELECT $2::text, 0, sum(i.version) "
            "FROM versiones_idas i HAVING count(*) > 0 "
            "ON CONFLICT (esquema, proceso) DO UPDATE SET version = k.version + EXCLUDED.version) ") +
        QByteArray(kPuestaEnMarcha);
    return texto;
}
}  // namespace

// What the loss of the connection to a server (by its address) was said with is said by every failure
// of the same user action on it (a connection attempt it does not answer, a statement of the lost
// transaction, a connection opened anew), so an action that fails at several steps tells the user once,
// in one text; the next action tries again and says what it meets then (dichaEnAccion).

bool Sesion::conectar() {
    comienzoEnCamino_ = false;
    olvidarAdelantadas();
    if (pg_) PQfinish(pg_);
    olvidarPreparadas();
    rechazadas_.clear();
    olvidarCatalogo();
    leerEntero_ = true;
    // A new connection knows nothing of what the old one looked at or ran.
    olvidarMarcas();
    pg_ = tomarAnticipada(conninfo_);
    QString causa;
    if (!pg_) pg_ = conectarPlazo(conninfoLibpq(conninfo_), nullptr, &causa);
    if (!pg_) {
        QString dicha = dichaEnAccion(direccion());
        if (dicha.isEmpty()) {
            dicha = textoSinConexion(direccion(), causa);
            decirEnAccion(direccion(), dicha);
        }
        fallar(SQLITE_CANTOPEN, dicha);
        return false;
    }
    olvidarDicha(direccion());
    PQsetNoticeProcessor(pg_, &callar, nullptr);
    // The schema first, then the installation's functions; pg_catalog is searched before both. With it,
    // in the same round trip, the server's ways aligned with what the program's values need (its
    // synchronous_commit left as the server sets it), the version of the installation's schema and whether the
    // session's schema is there: each round trip of a new session waits for a process that has just started.
    const QByteArray ruta = QStringLiteral("\"%1\", qnf22").arg(esquema_).toUtf8();
    const QByteArray nombre = esquema_.toUtf8();
    const char* valores[] = {ruta.constData(), nombre.constData()};
    esquemaContado_ = -1;
    // With the fold of the marks of desks that ended (puestaEnMarchaConJunta); where that statement fails
    // (a server prepared without those tables, a role that may not write them), a step at a time below.
    PGresult* r = esperarParams(pg_, puestaEnMarchaConJunta().constData(), 2, nullptr, valores, nullptr, nullptr, 0);
    bool ok = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1;
    const bool juntadas = ok;
    VersionInstalacion version;
    if (ok) {
        version = versionInstalacion(PQgetisnull(r, 0, 4) ? nullptr : PQgetvalue(r, 0, 4));
        esquemaContado_ = std::atoi(PQgetvalue(r, 0, 5));
        if (!PQgetisnull(r, 0, 6)) resumenCatalogo_ = QString::fromUtf8(PQgetvalue(r, 0, 6));
        PQclear(r);
    } else {
        // A server without the installation's table of versions (not prepared by this program), or one where
        // the fold beside the set-up failed (its tables missing, a role that may not write them, a lock): a
        // step at a time, the fold then alone.
        PQclear(r);
        const char* ruta1[] = {ruta.constData()};
        r = esperarParams(pg_, "SELECT pg_catalog.set_config('search_path', $1, false)", 1, nullptr, ruta1, nullptr,
                          nullptr, 0);
        ok = PQresultStatus(r) == PGRES_TUPLES_OK;
        if (!ok) fallo(r);
        PQclear(r);
        if (ok) {
            PQclear(esperarExec(pg_, "SET extra_float_digits = 3; SET DateStyle = 'ISO, YMD'; SET TimeZone = 'UTC'"));
            r = esperarExec(pg_, (QByteArray("SELECT ") + kVersionLeida).constData());
            // A server without the installation's table (not prepared by this program) has no version to read.
            version = versionInstalacion(PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1 && !PQgetisnull(r, 0, 0)
                                             ? PQgetvalue(r, 0, 0)
                                             : nullptr);
            PQclear(r);
        }
    }
    if (ok) {
        // A schema made by a newer program may hold what this one would write wrong, and a version that
        // does not read as a whole number tells nothing of who made it: every transaction of the session is
        // read-only, and a write fails saying why.
        soloLectura_.clear();
        soloLecturaPendiente_ = false;
        versionComprobada_ = version.leida;
        if (version.leida && !version.escribible()) {
            soloLectura_ = textoVersion(direccion(), version, false);
            PQclear(esperarExec(pg_, "SET default_transaction_read_only = on"));
        } else if (!juntadas) {
            // The marks of desks that ended, folded into one, as qnf22.juntar_marcas() folds them, in plain
            // statements: in a process that has just started the function's own compilation and the
            // server's view of its processes (joined to the catalogue of databases and roles) cost more
            // than the fold itself. The processes are asked of the server by number. Housekeeping only: a
            // statement that fails (a lock, a right, a server prepared before these tables) changes
            // nothing and says nothing.
            PQclear(esperarExec(pg_, kJuntarMarcas));
        }
    }
    return ok;
}

bool Sesion::abrir(const QString& conninfo, const QString& esquema, bool crear) {
    cerrar();
    limpiarError();
    conninfo_ = conninfo;
    esquema_ = esquema;
    if (!conectar()) return false;
    // Whether the schema is there came with the session's first round trip (asked now where it could not).
    bool existe = esquemaContado_ == 1;
    if (esquemaContado_ < 0) {
        const QByteArray e = esquema.toUtf8();
        const char* valores[] = {e.constData()};
        PGresult* r = esperarParams(pg_, "SELECT count(*) FROM pg_namespace WHERE nspname = $1", 1, nullptr, valores,
                                   nullptr, nullptr, 0);
        existe = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1 && std::strcmp(PQgetvalue(r, 0, 0), "1") == 0;
        if (PQresultStatus(r) != PGRES_TUPLES_OK) {
            fallo(r);
            PQclear(r);
            cerrar();
            return false;
        }
        PQclear(r);
    }
    if (crear && existe) {
        fallar(SQLITE_CANTOPEN, QStringLiteral("El esquema '%1' ya existe en el servidor '%2'.").arg(esquema, direccion()));
        cerrar();
        return false;
    }
    if (!crear && !existe) {
        fallar(SQLITE_CANTOPEN,
               QStringLiteral("No se encuentra el esquema '%1' en el servidor '%2'.").arg(esquema, direccion()));
        cerrar();
        return false;
    }
    if (crear) {
        PGresult* c = esperarExec(pg_, QStringLiteral("CREATE SCHEMA \"%1\"").arg(QString(esquema).replace(u'"', QStringLiteral("\"\""))).toUtf8().constData());
        // A user's own role may not make schemas: the owner makes that of a taxpayer assigned to the user.
        if (roles::sinPermiso(c)) {
            PQclear(c);
            c = roles::crearEsquema(pg_, esquema);
        }
        const bool ok = PQresultStatus(c) == PGRES_COMMAND_OK || PQresultStatus(c) == PGRES_TUPLES_OK;
        if (!ok) fallo(c);
        PQclear(c);
        if (!ok) {
            cerrar();
            return false;
        }
        // The users the taxpayer is assigned to reach the new schema (RolesServidor.h); on an installation
        // without users' roles the function is not there, and its failure changes nothing.
        const QByteArray e = esquema.toUtf8();
        const char* valores[] = {e.constData()};
        PQclear(esperarParams(pg_, "SELECT qnf22.conceder_esquema($1)", 1, nullptr, valores, nullptr, nullptr, 0));
    }
    return true;
}

void Sesion::fallo(PGresult* r) {
    const char* estado = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
    if (pg_ && PQstatus(pg_) == CONNECTION_BAD) {
        falloConexion();
        return;
    }
    // What failed the transaction before this statement, not the server's word that it is failed.
    if (transaccion_ && numeroAdelantada_ != 0) {
        fallar(numeroAdelantada_, causaAdelantada_);
        return;
    }
    // The server's own words for the condition, as SQLite gives its message alone.
    QString texto = r ? mensaje(PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY)) : QString();
    if (texto.isEmpty()) texto = r ? mensaje(PQresultErrorMessage(r)) : mensaje(pg_ ? PQerrorMessage(pg_) : nullptr);
    const QByteArray s(estado ? estado : "");
    // The installation's version moved past this program's while the desk worked (the transaction's check
    // found it): nothing more is written here, and the desk says why.
    if (const VersionInstalacion v = versionEnAviso(texto); v.leida) {
        soloLectura_ = textoVersion(direccion(), v, true);
        soloLecturaPendiente_ = true;
        fallar(SQLITE_READONLY, soloLectura_);
        return;
    }
    // A condition the user meets, in the user's words; the server's own text to the log.
    if (esConexionPerdida(s)) {
        registrarErrorServidor(s, texto);
        falloConexion();
        return;
    }
    const auto nombrado = [&](int campo) {
        QString n = r ? QString::fromUtf8(PQresultErrorField(r, campo)) : QString();
        if (!n.isEmpty() && deletreo_) n = deletreo_->value(n, n);
        return n;
    };
    const bool lee = !transaccion_ && corrida_ && corrida_->t.lectura && corrida_->t.escribe.isEmpty();
    const QString dicho = s == "25006" && !soloLectura_.isEmpty()
                              ? QString()
                              : textoErrorServidor(s, lee ? AccionServidor::Leer : AccionServidor::Guardar,
                                                   {nombrado(PG_DIAG_TABLE_NAME), nombrado(PG_DIAG_COLUMN_NAME),
                                                    pg_ ? QString::fromUtf8(PQuser(pg_)) : QString()});
    if (!dicho.isEmpty()) {
        registrarErrorServidor(s, r ? mensaje(PQresultErrorMessage(r)) : texto);
        fallar(numeroErrorServidor(s), dicho);
        return;
    }
    // A missing table or column in SQLite's words, under the name as the statement spells it: the
    // program's messages are made from them.
    if (r && (s == "42P01" || s == "42703")) {
        const QString primero = QString::fromUtf8(PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY));
        const qsizetype a = primero.indexOf(u'"');
        const qsizetype b = a >= 0 ? primero.indexOf(u'"', a + 1) : -1;
        if (b > a) {
            QString nombre = primero.mid(a + 1, b - a - 1);
            if (deletreo_) nombre = deletreo_->value(nombre, nombre);
            texto = (s == "42P01" ? QStringLiteral("no such table: ") : QStringLiteral("no such column: ")) + nombre;
        }
    }
    if (s == "25006" && !soloLectura_.isEmpty()) texto = soloLectura_;
    fallar(numeroErrorServidor(s), texto.isEmpty() ? QStringLiteral("Error del servidor de base de datos.") : texto);
}

void Sesion::falloEnvio() {
    if (PQstatus(pg_) == CONNECTION_BAD) {
        falloConexion();
        return;
    }
    condenar(SQLITE_ERROR, mensaje(PQerrorMessage(pg_)));
    fallar(numeroAdelantada_, causaAdelantada_);
}

void Sesion::falloConexion() {
    perdida_ = true;
    nuevaEpoca();
    QString dicha = dichaEnAccion(direccion());
    if (dicha.isEmpty()) {
        // (Not "nothing was kept": a commit whose answer was lost may have been kept.)
        dicha = textoConexionPerdida(direccion(), causaDe(pg_), false);
        decirEnAccion(direccion(), dicha);
    }
    fallar(SQLITE_CANTOPEN, dicha);
}

bool Sesion::listo(bool dejarTienda) {
    limpiarError();
    recibirComienzo();
    // The installation's version moved past this program's during a transaction: from its end on, the
    // session writes nothing (what the next write is refused with says why).
    if (soloLecturaPendiente_ && !transaccion_ && pg_ && PQstatus(pg_) == CONNECTION_OK &&
        PQtransactionStatus(pg_) == PQTRANS_IDLE && adelantadas_.empty()) {
        PGresult* r = esperarExec(pg_, "SET default_transaction_read_only = on");
        if (PQresultStatus(r) == PGRES_COMMAND_OK) soloLecturaPendiente_ = false;
        PQclear(r);
    }
    // A store sent ahead answers before anything else uses the session, but for the transaction trusting
    // the marks that follows it, which sends its own statements behind it.
    if (!transaccion_ && tiendaPendiente() &&
        !(dejarTienda && tienda_.enCamino && !tienda_.insertar && tienda_.numero == 0 && pg_ &&
          PQstatus(pg_) == CONNECTION_OK) &&
        !asentarTienda())
        return false;
    // A write sent ahead failed the open transaction: nothing more of it runs.
    if (transaccion_ && numeroAdelantada_ != 0 && !perdida_) {
        fallar(numeroAdelantada_, causaAdelantada_);
        return false;
    }
    if (!pg_ && !perdida_) {
        fallar(ErrObjectClosed, QStringLiteral("La operación no está permitida si el objeto está cerrado."));
        return false;
    }
    // Idle between actions, a connection hears nothing of a server that restarted or of an administrator
    // who ended its session until it reads: their notice waits on the socket. Read it before an action
    // begins, so that the action reconnects instead of failing on a connection already gone (inside a
    // transaction the loss is the action's, and the way below says it).
    // (The answer of a store sent ahead is no such notice: it is read with the flight behind it.)
    if (pg_ && !perdida_ && !transaccion_ && !tienda_.enCamino && conexionConAviso(pg_)) {
        for (int i = 0; i < 4 && PQstatus(pg_) == CONNECTION_OK && conexionConAviso(pg_); ++i)
            if (!PQconsumeInput(pg_)) break;
        if (PQstatus(pg_) == CONNECTION_BAD) nuevaEpoca();
    }
    if (perdida_ || (pg_ && PQstatus(pg_) == CONNECTION_BAD)) {
        perdida_ = true;
        if (transaccion_) {
            // The server dropped the transaction with the connection: what the action wrote is gone,
            // so the action fails whole until the caller ends it (said as the loss was).
            const QString dicha = dichaEnAccion(direccion());
            fallar(SQLITE_CANTOPEN, !dicha.isEmpty() ? dicha : textoConexionPerdida(direccion(), {}, true));
            return false;
        }
        if (!conectar()) return false;
        // The hold on the taxpayer went with the lost connections: taken again, or nothing is written
        // where another desk works now (the session stays lost, and says so at each call).
        if (const QString causa = reafirmarReservas(esquema_); !causa.isEmpty()) {
            fallar(SQLITE_BUSY, causa);
            return false;
        }
        perdida_ = false;
    } else if (reservasEnDuda(esquema_) && !conexionConAviso(pg_)) {
        // The server ended the hold's own connection, or it was not taken again, while this session's
        // stayed (idle between calls, it heard nothing from the server: one ended with the hold's fails
        // its statement and takes the way above at the next call): the same rule as above.
        if (const QString causa = reafirmarReservas(esquema_); !causa.isEmpty()) {
            fallar(SQLITE_BUSY, causa);
            return false;
        }
    }
    return true;
}

}  // namespace servidor

quint64 vueltasServidor() { return servidor::gVueltas.load(std::memory_order_relaxed); }
quint64 sentenciasServidor() { return servidor::gEnviadas.load(std::memory_order_relaxed); }

}  // namespace platform::db
