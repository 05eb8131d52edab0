#pragma once
// What the units of a Connection's session on a PostgreSQL server (Servidor*.cpp) share: the waits for
// the server's answer and the counts of statements and round trips, the sessions holding writes sent
// ahead, the statements more than one unit sends, and the session's own parts (a prepared statement,
// its values, a lot, a result). This layer's own use: nothing outside src/platform/db includes it.
#include <libpq-fe.h>

#include <QByteArray>
#include <QString>
#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/db/EsperaServidor.h"
#include "platform/db/Servidor.h"

namespace platform::db {
namespace dbimpl {
quint64 nextStamp();
int stampingEvent(const QString& sql, const QString& stampsTable);
extern std::atomic<unsigned> schemaGeneration;
}  // namespace dbimpl

namespace servidor {

inline constexpr unsigned kBytea = 17;

// The server's address as the user reads it: host (or socket folder), port and database; never a
// password.
inline QString direccionDe(const QByteArray& conninfo) {
    char* error = nullptr;
    PQconninfoOption* opciones = PQconninfoParse(conninfo.constData(), &error);
    PQfreemem(error);
    if (!opciones) return QStringLiteral("?");
    QString host, puerto, base, servicio;
    for (PQconninfoOption* o = opciones; o->keyword; ++o) {
        if (!o->val) continue;
        const QString v = QString::fromUtf8(o->val);
        if (!std::strcmp(o->keyword, "host") || (!std::strcmp(o->keyword, "hostaddr") && host.isEmpty())) host = v;
        if (!std::strcmp(o->keyword, "port")) puerto = v;
        if (!std::strcmp(o->keyword, "dbname")) base = v;
        if (!std::strcmp(o->keyword, "service")) servicio = v;
    }
    PQconninfoFree(opciones);
    QString d = servicio.isEmpty() ? QString() : QStringLiteral("service=%1 ").arg(servicio);
    d += host.isEmpty() ? QStringLiteral("localhost") : host;
    if (!puerto.isEmpty()) d += u':' + puerto;
    if (!base.isEmpty()) d += u'/' + base;
    return d.trimmed();
}

inline QString mensaje(const char* texto) { return QString::fromUtf8(texto ? texto : "").trimmed(); }

inline void callar(void*, const char*) {}

// The statements this process sent to the server, by any of its sessions: a look at the marks stands
// for the next mark asked only while this count stays (see Sesion::miradaReciente).
inline std::atomic<quint64> gEnviadas{0};
inline void enviada() { gEnviadas.fetch_add(1, std::memory_order_relaxed); }
// Every wait of this process for the server's answer (a statement, or a flight of them read at its sync):
// the round trips that set the server's time, counted where they happen (vueltasServidor).
inline std::atomic<quint64> gVueltas{0};
inline void vuelta() { gVueltas.fetch_add(1, std::memory_order_relaxed); }
// The session whose open transaction, begun trusting its marks, checks other sessions' marks for them
// (Sesion::avalar; the number of that vouching and the thread it runs on: see ServidorMarcas.cpp). A
// session is used by one thread at a time: another thread's session looks for itself.
inline std::atomic<Sesion*> gAvalista{nullptr};
// The session a trusting transaction last checked the marks of (avalar): the next such transaction of
// the thread that asked checks them with its own at BEGIN, before the session asks again.
inline std::atomic<Sesion*> gUltimaAvalada{nullptr};
// The sessions whose connection has writes sent ahead, not read yet (Sesion::ejecutar): a call that waits
// for the server on that connection reads them first (libpq runs no such call in pipeline mode).
inline std::mutex gAdelantadasMutex;
inline std::unordered_map<PGconn*, Sesion*>& conAdelantadas() {
    static auto* m = new std::unordered_map<PGconn*, Sesion*>();
    return *m;
}
inline void antesDeEsperar(PGconn* c) {
    if (PQpipelineStatus(c) == PQ_PIPELINE_OFF) return;
    Sesion* s = nullptr;
    {
        std::lock_guard<std::mutex> l(gAdelantadasMutex);
        const auto it = conAdelantadas().find(c);
        if (it != conAdelantadas().end()) s = it->second;
    }
    if (s) s->recogerAdelantadas();
}
inline PGresult* esperarExec(PGconn* c, const char* sql) {
    antesDeEsperar(c);
    vuelta();
    return execPlazo(c, sql);
}
inline PGresult* esperarParams(PGconn* c, const char* sql, int n, const unsigned* tipos, const char* const* valores,
                               const int* largos, const int* formatos, int formato) {
    antesDeEsperar(c);
    vuelta();
    return execParamsPlazo(c, sql, n, tipos, valores, largos, formatos, formato);
}
inline PGresult* esperarPreparada(PGconn* c, const char* nombre, int n, const char* const* valores, const int* largos,
                                  const int* formatos, int formato) {
    antesDeEsperar(c);
    vuelta();
    return execPreparadaPlazo(c, nombre, n, valores, largos, formatos, formato);
}
inline PGresult* esperarPreparar(PGconn* c, const char* nombre, const char* sql, int n, const unsigned* tipos) {
    antesDeEsperar(c);
    vuelta();
    return prepararPlazo(c, nombre, sql, n, tipos);
}
// Reads a pipeline's results up to its `sincronias` sync points, handing each to tomar(r, sincronia,
// consulta), which owns it: the sync points and the queries already passed. Each query's results end with a
// null and each sync's point comes as a result of its own; two nulls in a row: nothing more is coming (a
// message that could not be sent).
template <class Tomar>
void leerTubo(PGconn* c, int sincronias, Tomar&& tomar) {
    bool nulo = false;
    int consulta = 0;
    for (int sincronia = 0; sincronia < sincronias && PQstatus(c) != CONNECTION_BAD;) {
        PGresult* r = tomarResultado(c);
        if (!r) {
            if (nulo) break;
            nulo = true;
            ++consulta;
            continue;
        }
        nulo = false;
        if (PQresultStatus(r) == PGRES_PIPELINE_SYNC) {
            PQclear(r);
            ++sincronia;
            continue;
        }
        tomar(r, sincronia, consulta);
    }
}
// The writes a transaction sends ahead before their answers are read: their answers wait on the socket
// meanwhile, a few bytes each, far below what it holds.
inline constexpr size_t kAdelantadas = 200;
// One snapshot for a whole transaction: what it reads stays as it read it, as under SQLite's write lock.
inline constexpr const char* kComienzo = "BEGIN ISOLATION LEVEL REPEATABLE READ";

// The schema's tables found as sqlite_master finds them (what depends on the schema), not by a scan of
// every schema's pg_class ($1 the schema; see Sesion::tablas).
inline constexpr const char* kTablasDelEsquema =
    "SELECT coalesce(nullif(split_part(d.description, E'\\n', 1), ''), c.relname) FROM pg_depend n "
    "JOIN pg_class c ON c.oid = n.objid AND c.relkind IN ('r', 'p') "
    "LEFT JOIN pg_description d ON d.objoid = c.oid AND d.classoid = 'pg_class'::regclass AND d.objsubid = 0 "
    "WHERE n.refclassid = 'pg_namespace'::regclass AND n.refobjid = to_regnamespace(quote_ident($1)) "
    "AND n.classid = 'pg_class'::regclass AND n.objsubid = 0";
// What columnasServidor and ortografiaTabla ask table by table, for every table of the schema at once
// (each table's description joined once, not looked up once a column; $1 the schema).
inline constexpr const char* kColumnasDelEsquema =
    "SELECT c.oid, c.relname::text, d.description, a.attnum, a.attname::text, "
    "format_type(a.atttypid, a.atttypmod), a.attidentity <> '', a.attisdropped FROM pg_class c "
    "JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 "
    "LEFT JOIN pg_description d ON d.objoid = c.oid AND d.classoid = 'pg_catalog.pg_class'::regclass AND d.objsubid = 0 "
    "WHERE c.relnamespace = to_regnamespace(quote_ident($1)) AND c.relkind IN ('r', 'p') "
    // A temporary table of the session hides the schema's table of its name (the server looks in the
    // session's temporary schema first): that name is left to be asked as it would be.
    "AND NOT EXISTS (SELECT FROM pg_class t WHERE t.relname = c.relname AND t.relnamespace = pg_my_temp_schema()) "
    "ORDER BY 1, 4";

// The installation's recorded version as it stands: every row's text of qnf22.instalacion, as a JSON array
// ("[]" without a row; a statement that reads it fails where the table is missing). Read by
// versionInstalacion, strictly.
#define QNF22_VERSION_LEIDA "coalesce((SELECT json_agg(version) FROM qnf22.instalacion)::text, '[]')"
inline constexpr const char* kVersionLeida = QNF22_VERSION_LEIDA;

// What a reading of the installation's version gives (versionInstalacion).
struct VersionInstalacion {
    bool leida = false;  // a reading was had (the installation's table is there)
    int version = -1;    // the version recorded, when it is one row of a whole number; -1 otherwise
    QString leido;       // what was read, as the user is told it ("'abc'", "NULL", "ninguna fila", ...)
    // Whether this program may write there: a whole number, not newer than its own.
    bool escribible() const;
};
// The reading of kVersionLeida's answer (`json`; null: none was had).
VersionInstalacion versionInstalacion(const char* json);
// The check sent with a transaction (kVersionVigente) raises its error with this text before what it read.
inline constexpr const char* kAvisoVersion = "qnf22-version ";
// A check's error text (of kVersionVigente, or of the transaction's trust check) read as what it found;
// not leida when the error is another.
VersionInstalacion versionEnAviso(const QString& mensaje);
// The check a transaction sends with its commit (see Sesion::confirmar): fails, with kAvisoVersion and what
// it read, where the installation's version no longer lets this program write.
const char* versionVigente();
// The condition under which the installation's version lets this program write, in SQL.
const QByteArray& condicionVersionEscribible();
// What the desk is told where the installation's version does not let it write: `alTrabajar`, found by a
// transaction of a session at work (the operation was not kept).
QString textoVersion(const QString& direccion, const VersionInstalacion& v, bool alTrabajar);

// A new session's first round trip ($1 the search path, $2 the schema; see Sesion::conectar). It leaves
// synchronous_commit as the server, the database or the role set it: a commit the desk was told was kept
// stays kept through a crash of the server's machine unless the administrator chose otherwise.
inline constexpr const char* kPuestaEnMarcha =
    "SELECT pg_catalog.set_config('search_path', $1, false), pg_catalog.set_config('extra_float_digits', '3', false), "
    "pg_catalog.set_config('DateStyle', 'ISO, YMD', false), pg_catalog.set_config('TimeZone', 'UTC', false), "
    QNF22_VERSION_LEIDA ", "
    "(SELECT count(*) FROM pg_catalog.pg_namespace WHERE nspname = $2), "
    // The schema's digest as the short look reads it (qnf22.vistazo_breve, named here by the schema
    // itself: the search path set beside it is not yet the one the statement runs with), read before
    // anything of the catalogue is: a catalogue the session reads before its first look is then known
    // to stand while a look finds that digest. Null without the server's event triggers.
    "CASE WHEN (SELECT count(*) FROM pg_catalog.pg_event_trigger WHERE evtname IN ('qnf22_esquemas', "
    "'qnf22_quitados') AND evtenabled <> 'D') = 2 THEN 'v' || to_regnamespace(quote_ident($2))::oid || '.' || "
    "coalesce((SELECT sum(v.version) FROM qnf22.versiones v WHERE v.esquema = $2), 0) END";

// The connection begun ahead for `conninfo` (see ServidorConexionesAnticipadas.cpp), or null.
PGconn* tomarAnticipada(const QString& conninfo);

struct Sesion::Preparada {
    QByteArray nombre;  // empty: not prepared on the server (nothing to run, a script, a transaction word)
    QByteArray texto;   // what the server was given to prepare
    StatementInfo info;
    Traduccion t;
    unsigned generacion = 0;
    std::vector<unsigned> tipos;
    std::vector<unsigned> servidor;  // the type the server gave each value
    std::shared_ptr<const Recordset::Columns> columnas;
    // The server's fields shown, by their number in its answer (of campos fields): the row number that stands
    // for SQLite's rowid is left out of "SELECT *", as SQLite leaves its rowid out.
    std::vector<int> mostrados;
    int campos = -1;
    bool sinTablas = false;  // a query that reads no table at all (no FROM anywhere)
    // The write as sent ahead (see Sesion::ejecutar): its rows counted by the server, which fails it when
    // they are not the rows the caller knew (prepared at its first such run; empty: not yet, or it
    // cannot be sent so).
    QByteArray adelantada;
    bool adelantadaIntentada = false;
    // The same write for many runs at once (see Sesion::prepararLote; empty: it cannot go so).
    QByteArray lote;
    bool loteIntentado = false;
    // When the session last ran it (see Sesion::preparar: the least used go first when too many are kept).
    quint64 uso = 0;
    // A read outside a transaction after which the session asked for marks, nothing sent in between: its
    // runs take the look along in their round trip (see Sesion::consultar). enviadasAlLeer: the count of
    // statements sent (gEnviadas) as its last run ended.
    mutable bool miradaDespues = false;
    quint64 enviadasAlLeer = 0;
};

// The order of the runs of prepared statements, any session's: only which came later matters.
inline std::atomic<quint64> gUsos{0};
inline quint64 usoAhora() { return gUsos.fetch_add(1, std::memory_order_relaxed) + 1; }

struct Sesion::Valores {
    std::vector<QByteArray> textos;
    std::vector<const char*> punteros;
    std::vector<int> largos;
    std::vector<int> formatos;
};

struct Sesion::Lote {
    std::shared_ptr<const Preparada> p;
    // Each value's array literal over the runs, in the order of the statement's values, then the rows each
    // run was to change and whether more were allowed.
    std::vector<QByteArray> arreglos;
    int corridas = 0;
    // The first run as given: a lot of one run goes as that run alone.
    Valores primera;
    long long filas = 0;
    bool oMas = false;
    // The write whose runs follow each other now (nothing else sent since its first), and how many of its
    // runs went each alone (see juntarEnLote).
    const Preparada* serie = nullptr;
    int sueltas = 0;
};

struct Sesion::Resultado {
    PGresult* r = nullptr;
    ~Resultado() { PQclear(r); }
};

}  // namespace servidor
}  // namespace platform::db
