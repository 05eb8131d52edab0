/*
 * Gives each user of a server installation a PostgreSQL role and makes the process connect with
 * it. usarCredenciales leaves the role and password in globals guarded by gMutex, and conectar
 * puts them into each connection it opens, so they must be set before a session is to work as that
 * user. Gestor administers the roles over one connection of its own: abrir decides whether its
 * role may manage others, preparar lays down the tables, functions and group, and asegurar and
 * eliminar then change one user per transaction. The SQL blocks take their arguments from settings
 * local to the transaction, so they run only after the set_config that precedes them. Which
 * schemas a role reaches follows from the folders recorded in qnf22.asignaciones.
 */
#include "platform/db/RolesServidor.h"

#include <libpq-fe.h>

#include <QCryptographicHash>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/db/Almacen.h"

namespace platform::db::roles {

namespace {

// Guards the three values below. It is not recursive, and conectar, restringida and
// rolCredenciales lock it themselves, so none of them may be called while it is held.
std::mutex gMutex;
// Empty means that no user's credentials are in force: conectar then leaves the user and password
// to the conninfo.
QString gRol;
QByteArray gClave;
// What the server answered in usarCredenciales, kept so that restringida needs no round trip.
bool gRestringida = false;

// What qnf22 keeps of the roles, and the function a session that makes a taxpayer's schema calls so that
// the users of that taxpayer reach it. Run by the owner (or an administrator working as it).
constexpr const char* kRegistros = R"sql(
CREATE TABLE IF NOT EXISTS qnf22.roles_usuarios (id_usuario bigint PRIMARY KEY, rol text NOT NULL UNIQUE,
  con_clave boolean NOT NULL DEFAULT false);
CREATE TABLE IF NOT EXISTS qnf22.asignaciones (rol text NOT NULL, carpeta text NOT NULL, PRIMARY KEY (rol, carpeta));
REVOKE ALL ON qnf22.roles_usuarios, qnf22.asignaciones FROM PUBLIC;
CREATE OR REPLACE FUNCTION qnf22.usuario_propio() RETURNS bigint LANGUAGE sql STABLE SECURITY DEFINER
  SET search_path = pg_catalog, pg_temp AS
$f$ SELECT id_usuario FROM qnf22.roles_usuarios WHERE rol = session_user $f$;
CREATE OR REPLACE FUNCTION qnf22.clave_propia(esquema text) RETURNS text LANGUAGE plpgsql STABLE SECURITY DEFINER
  SET search_path = pg_catalog, pg_temp AS $f$
DECLARE h text;
BEGIN
  IF to_regclass(format('%I.adm_usuario', esquema)) IS NULL THEN RETURN NULL; END IF;
  EXECUTE format('SELECT usr_clave_hash FROM %I.adm_usuario WHERE id_usuario = $1', esquema) INTO h
    USING qnf22.usuario_propio();
  RETURN h;
END $f$;
-- One role and one taxpayer's schema: given (suya) or taken. What a user's role makes in a schema is its own
-- (PostgreSQL has no other way), so the roles of that taxpayer's users and the owner reach it through the
-- default privileges of each maker; the owner, a member of every user's role, reaches it anyway. A role
-- that loses the schema gives what it made there to the owner.
CREATE OR REPLACE FUNCTION qnf22.conceder(r text, esquema text, suya boolean) RETURNS void LANGUAGE plpgsql AS $f$
DECLARE d text := (SELECT pg_catalog.pg_get_userbyid(datdba) FROM pg_catalog.pg_database
                   WHERE datname = current_database());
  x text; o record;
BEGIN
  IF suya THEN
    EXECUTE format('GRANT USAGE, CREATE ON SCHEMA %I TO %I', esquema, r);
    EXECUTE format('GRANT ALL ON ALL TABLES IN SCHEMA %I TO %I', esquema, r);
    EXECUTE format('GRANT ALL ON ALL SEQUENCES IN SCHEMA %I TO %I', esquema, r);
  ELSIF EXISTS (SELECT FROM pg_catalog.pg_namespace n, aclexplode(n.nspacl) a WHERE n.nspname = esquema
               AND a.grantee = (SELECT oid FROM pg_catalog.pg_roles WHERE rolname = r)) THEN
    FOR o IN SELECT c.relname, c.relkind FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n
             ON n.oid = c.relnamespace WHERE n.nspname = esquema AND c.relkind IN ('r', 'S', 'v')
             AND pg_catalog.pg_get_userbyid(c.relowner) = r LOOP
      EXECUTE format('ALTER %s %I.%I OWNER TO %I', CASE o.relkind WHEN 'S' THEN 'SEQUENCE' WHEN 'v' THEN 'VIEW'
                     ELSE 'TABLE' END, esquema, o.relname, d);
    END LOOP;
    EXECUTE format('REVOKE ALL ON ALL TABLES IN SCHEMA %I FROM %I', esquema, r);
    EXECUTE format('REVOKE ALL ON ALL SEQUENCES IN SCHEMA %I FROM %I', esquema, r);
    EXECUTE format('REVOKE ALL ON SCHEMA %I FROM %I', esquema, r);
  ELSE
    RETURN;
  END IF;
  FOR x IN SELECT d UNION SELECT a.rol FROM qnf22.asignaciones a JOIN pg_catalog.pg_roles p ON p.rolname = a.rol
           WHERE starts_with(esquema, 'q_ruts_' || a.carpeta || '_') AND a.rol <> r LOOP
    -- (Each maker's defaults are set through the owner's membership in its role: an administrator's is
    -- none, and makes as the owner.)
    CONTINUE WHEN NOT pg_has_role(x, 'MEMBER') OR NOT pg_has_role(r, 'MEMBER');
    IF suya THEN
      EXECUTE format('ALTER DEFAULT PRIVILEGES FOR ROLE %I IN SCHEMA %I GRANT ALL ON TABLES TO %I', x, esquema, r);
      EXECUTE format('ALTER DEFAULT PRIVILEGES FOR ROLE %I IN SCHEMA %I GRANT ALL ON SEQUENCES TO %I', x, esquema, r);
      IF x <> d THEN
        EXECUTE format('ALTER DEFAULT PRIVILEGES FOR ROLE %I IN SCHEMA %I GRANT ALL ON TABLES TO %I', r, esquema, x);
        EXECUTE format('ALTER DEFAULT PRIVILEGES FOR ROLE %I IN SCHEMA %I GRANT ALL ON SEQUENCES TO %I', r, esquema, x);
      END IF;
    ELSE
      EXECUTE format('ALTER DEFAULT PRIVILEGES FOR ROLE %I IN SCHEMA %I REVOKE ALL ON TABLES FROM %I', x, esquema, r);
      EXECUTE format('ALTER DEFAULT PRIVILEGES FOR ROLE %I IN SCHEMA %I REVOKE ALL ON SEQUENCES FROM %I', x, esquema, r);
      IF x <> d THEN
        EXECUTE format('ALTER DEFAULT PRIVILEGES FOR ROLE %I IN SCHEMA %I REVOKE ALL ON TABLES FROM %I', r, esquema, x);
        EXECUTE format('ALTER DEFAULT PRIVILEGES FOR ROLE %I IN SCHEMA %I REVOKE ALL ON SEQUENCES FROM %I', r, esquema, x);
      END IF;
    END IF;
  END LOOP;
END $f$;
REVOKE ALL ON FUNCTION qnf22.conceder(text, text, boolean) FROM PUBLIC;
-- A taxpayer's schema made now: the roles of its users reach it.
CREATE OR REPLACE FUNCTION qnf22.conceder_esquema(esquema text) RETURNS void LANGUAGE plpgsql AS $f$
DECLARE r text;
BEGIN
  FOR r IN SELECT DISTINCT a.rol FROM qnf22.asignaciones a JOIN pg_catalog.pg_roles p ON p.rolname = a.rol
           WHERE starts_with(esquema, 'q_ruts_' || a.carpeta || '_') LOOP
    PERFORM qnf22.conceder(r, esquema, true);
  END LOOP;
END $f$;
REVOKE ALL ON FUNCTION qnf22.conceder_esquema(text) FROM PUBLIC;
-- A user's role may not make schemas: the schema of a taxpayer assigned to that user is made by the owner
-- for it (the taxpayer's return opened the first time at a user's desk), and no other.
CREATE OR REPLACE FUNCTION qnf22.crear_esquema(esquema text) RETURNS void LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = pg_catalog, pg_temp AS $f$
BEGIN
  IF NOT EXISTS (SELECT FROM qnf22.asignaciones a WHERE a.rol = session_user
                 AND starts_with(esquema, 'q_ruts_' || a.carpeta || '_')) THEN
    RAISE EXCEPTION 'permiso denegado para crear el esquema %', esquema USING ERRCODE = '42501';
  END IF;
  EXECUTE format('CREATE SCHEMA %I', esquema);
  PERFORM qnf22.conceder_esquema(esquema);
END $f$;
REVOKE ALL ON FUNCTION qnf22.crear_esquema(text) FROM PUBLIC;
)sql";

// The group's rights: qnf22 read and its marks written, the shared schemas read, of the administration's
// schema the users' table's own row (no password column) and the sessions' tables written. The group and
// the administration's schema come as the settings qnf22.grupo and qnf22.admin of the transaction.
constexpr const char* kGrupo = R"sql(
DO $$
DECLARE g text := current_setting('qnf22.grupo'); a text := current_setting('qnf22.admin'); s text; t text;
  cols text;
BEGIN
  IF NOT EXISTS (SELECT FROM pg_catalog.pg_roles WHERE rolname = g) THEN
    EXECUTE format('CREATE ROLE %I NOLOGIN', g);
  END IF;
  EXECUTE format('GRANT USAGE ON SCHEMA qnf22 TO %I', g);
  EXECUTE format('GRANT EXECUTE ON FUNCTION qnf22.crear_esquema(text) TO %I', g);
  EXECUTE format('GRANT SELECT ON ALL TABLES IN SCHEMA qnf22 TO %I', g);
  EXECUTE format('GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA qnf22 TO %I', g);
  EXECUTE format('REVOKE ALL ON qnf22.roles_usuarios, qnf22.asignaciones FROM %I', g);
  FOR t IN SELECT c.relname FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace
           WHERE n.nspname = 'qnf22' AND c.relkind = 'r' AND c.relname IN ('marcas', 'versiones', 'sqlite_sequence') LOOP
    EXECUTE format('GRANT INSERT, UPDATE, DELETE ON qnf22.%I TO %I', t, g);
  END LOOP;
  FOR s IN SELECT nspname FROM pg_catalog.pg_namespace WHERE nspname LIKE 'q\_%' AND nspname NOT LIKE 'q\_ruts\_%' LOOP
    EXECUTE format('GRANT USAGE ON SCHEMA %I TO %I', s, g);
    EXECUTE format('GRANT SELECT ON ALL TABLES IN SCHEMA %I TO %I', s, g);
    EXECUTE format('GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA %I TO %I', s, g);
    EXECUTE format('ALTER DEFAULT PRIVILEGES IN SCHEMA %I GRANT SELECT ON TABLES TO %I', s, g);
  END LOOP;
  IF to_regclass(format('%I.adm_usuario', a)) IS NOT NULL THEN
    EXECUTE format('REVOKE ALL ON %I.adm_usuario FROM %I', a, g);
    SELECT string_agg(quote_ident(attname), ', ') INTO cols FROM pg_catalog.pg_attribute
      WHERE attrelid = format('%I.adm_usuario', a)::regclass AND attnum > 0 AND NOT attisdropped
        AND attname NOT IN ('usr_clave', 'usr_respuesta', 'usr_clave_hash', 'usr_respuesta_hash');
    EXECUTE format('GRANT SELECT (%s) ON %I.adm_usuario TO %I', cols, a, g);
    EXECUTE format('ALTER TABLE %I.adm_usuario ENABLE ROW LEVEL SECURITY', a);
    EXECUTE format('DROP POLICY IF EXISTS qnf22_propia ON %I.adm_usuario', a);
    EXECUTE format('CREATE POLICY qnf22_propia ON %I.adm_usuario FOR SELECT TO %I '
                   'USING (id_usuario = qnf22.usuario_propio())', a, g);
    FOREACH t IN ARRAY ARRAY['adm_usuario_sesion', 'adm_usuario_prod_sesion', 'adm_ncontrib_sesion',
                             'adm_ncontrib_sesion_historico'] LOOP
      IF to_regclass(format('%I.%I', a, t)) IS NOT NULL THEN
        EXECUTE format('GRANT INSERT, UPDATE, DELETE ON %I.%I TO %I', a, t, g);
      END IF;
    END LOOP;
  END IF;
END $$;
)sql";

// The taxpayers' schemas of one role (qnf22.rol): those of its folders in qnf22.asignaciones given, those
// of any other folder it reached taken.
constexpr const char* kCarpetas = R"sql(
DO $$
DECLARE r text := current_setting('qnf22.rol'); s text;
BEGIN
  FOR s IN SELECT nspname FROM pg_catalog.pg_namespace WHERE starts_with(nspname, 'q_ruts_') LOOP
    PERFORM qnf22.conceder(r, s, EXISTS (SELECT FROM qnf22.asignaciones a WHERE a.rol = r
                                         AND starts_with(s, 'q_ruts_' || a.carpeta || '_')));
  END LOOP;
END $$;
)sql";

// libpq ends its messages with a newline, which the trim takes off; a null pointer, as
// PQresultErrorField gives for an absent field, becomes an empty string.
QString texto(const char* c) { return QString::fromUtf8(c ? c : "").trimmed(); }

}  // namespace

// PostgreSQL cuts identifiers at 63 bytes, so a longer name is shortened here to at most 50 bytes,
// an underscore and 12 hex digits: 50 + 1 + 12 = 63. The digest is of the whole lowercased name,
// so two long logins with the same beginning still get different roles. Changing this rule would
// make asegurar rename the existing roles it touches.
QString nombreRol(const QString& base, const QString& login) {
    const QString nombre = (base + u'_' + login).toLower();
    const QByteArray bytes = nombre.toUtf8();
    if (bytes.size() <= 63) return nombre;
    const QByteArray sha = QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex().left(12);
    // Whole characters only, the suffix after them.
    QString corto;
    // The limit is counted in UTF-8 bytes, not characters: a name of 40 accented letters of two
    // bytes each takes 80 and keeps only 25 of them.
    for (const QChar c : nombre) {
        if ((corto + c).toUtf8().size() > 50) break;
        corto += c;
    }
    // A character outside the basic plane is two QChars. With 47 bytes taken, its first half still
    // fits, but the whole pair needs 51 and ends the loop, so the lone half left at the end is
    // removed.
    if (!corto.isEmpty() && corto.back().isHighSurrogate()) corto.chop(1);
    return corto + u'_' + QString::fromLatin1(sha);
}

// The capitals keep the group apart from the users' roles, which nombreRol lowercases entirely: a
// login "usuarios" gives base_usuarios, never base_USUARIOS. PostgreSQL folds unquoted names to
// lower case, so this one must be quoted wherever it is put into a statement.
QString grupoUsuarios(const QString& base) { return base.toLower() + QStringLiteral("_USUARIOS"); }

// The credentials are stored first because the check that follows connects through conectar, which
// reads them from the globals. The inner block ends before that call: conectar locks gMutex too,
// and holding it here would hang the thread.
void usarCredenciales(const QString& rol, const QString& clave) {
    // Connections begun ahead with other credentials are not this user's.
    olvidarSesionesAnticipadas();
    {
        std::lock_guard<std::mutex> l(gMutex);
        gRol = rol;
        gClave = clave.toUtf8();
        gRestringida = false;
    }
    // Whether the role works as the installation's owner (an administrator's) or is one of the group.
    pg_conn* c = conectar(conninfoNormal(conninfoServidor()).toUtf8(), {{"application_name", "qnf22"}});
    bool restringido = false;
    if (c && PQstatus(c) == CONNECTION_OK) {
        // Asks for current_user, not session_user: asegurar gives an administrator's role a
        // setting that makes its sessions work as the database's owner, so it shows here as the
        // owner and is not restricted. A role that is neither the owner nor a superuser is.
        PGresult* r = PQexec(c, "SELECT NOT (current_user = (SELECT pg_catalog.pg_get_userbyid(datdba) FROM "
                                "pg_catalog.pg_database WHERE datname = current_database()) OR "
                                "(SELECT rolsuper FROM pg_catalog.pg_roles WHERE rolname = current_user))");
        restringido = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1 && PQgetvalue(r, 0, 0)[0] == 't';
        PQclear(r);
    }
    PQfinish(c);
    std::lock_guard<std::mutex> l(gMutex);
    gRestringida = restringido;
}

// Tries the credentials now in force, so usarCredenciales comes first. The connection is closed
// again whatever the outcome; *error is written only on failure.
bool probarCredenciales(QString* error) {
    pg_conn* c = conectar(conninfoNormal(conninfoServidor()).toUtf8(), {{"connect_timeout", "10"}});
    const bool ok = c && PQstatus(c) == CONNECTION_OK;
    // libpq returns a null connection only when it cannot allocate one; any other failure comes as
    // a connection object that carries its message.
    if (!ok && error) *error = c ? texto(PQerrorMessage(c)) : QStringLiteral("sin memoria");
    PQfinish(c);
    return ok;
}

bool restringida() {
    std::lock_guard<std::mutex> l(gMutex);
    return gRestringida && !gRol.isEmpty();
}

// Sessions begun ahead are dropped too, since they were opened with the credentials being
// forgotten. Later calls of conectar use the conninfo's own user.
void olvidarCredenciales() {
    olvidarSesionesAnticipadas();
    std::lock_guard<std::mutex> l(gMutex);
    gRol.clear();
    // Overwritten before it is cleared, because clear alone would give the buffer back with the
    // password still in it.
    gClave.fill('\0');
    gClave.clear();
    gRestringida = false;
}

QString rolCredenciales() {
    std::lock_guard<std::mutex> l(gMutex);
    return gRol;
}

// The caller owns the connection returned and ends it with PQfinish, also when it failed: its
// status must be checked, and a null means no memory. `claves` adds libpq keywords, such as
// application_name, to those of the conninfo.
pg_conn* conectar(const QByteArray& conninfo, const QList<QPair<QByteArray, QByteArray>>& claves) {
    QByteArray rol, clave;
    {
        // Copied under the lock and used outside it, so a slow connection does not hold up other
        // threads that ask for the credentials.
        std::lock_guard<std::mutex> l(gMutex);
        rol = gRol.toUtf8();
        clave = gClave;
    }
    // The whole conninfo goes in as dbname, which libpq expands because the last argument of
    // PQconnectdbParams is 1. A later keyword overrides an earlier one, so the conninfo must stay
    // first for `claves` and the user's role to prevail over what it says.
    std::vector<const char*> k{"dbname"}, v{conninfo.constData()};
    for (const auto& [clave1, valor] : claves) {
        k.push_back(clave1.constData());
        v.push_back(valor.constData());
    }
    if (!rol.isEmpty()) {
        k.push_back("user");
        v.push_back(rol.constData());
        k.push_back("password");
        v.push_back(clave.constData());
    }
    // libpq reads both arrays up to a null keyword, so they must end together.
    k.push_back(nullptr);
    v.push_back(nullptr);
    pg_conn* c = PQconnectdbParams(k.data(), v.data(), 1);
    clave.fill('\0');
    return c;
}

// The group has no right to read the password columns of adm_usuario, so the hash comes from a
// function that runs with its owner's rights and looks up only the row of session_user. Empty when
// the role is not recorded for a user, when the table does not exist, or when the server cannot be
// asked.
QString clavePropia(const QString& esquemaAdmin) {
    pg_conn* c = conectar(conninfoNormal(conninfoServidor()).toUtf8(), {{"application_name", "qnf22"}});
    QString hash;
    if (c && PQstatus(c) == CONNECTION_OK) {
        const QByteArray e = esquemaAdmin.toUtf8();
        const char* v[] = {e.constData()};
        PGresult* r = PQexecParams(c, "SELECT qnf22.clave_propia($1)", 1, nullptr, v, nullptr, nullptr, 0);
        if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1 && !PQgetisnull(r, 0, 0))
            hash = QString::fromUtf8(PQgetvalue(r, 0, 0));
        PQclear(r);
    }
    PQfinish(c);
    return hash;
}

// 42501 is PostgreSQL's insufficient_privilege. qnf22.crear_esquema raises the same code for a
// taxpayer not assigned to the user, so both refusals are recognised here. A null result, or one
// without an error, gives false.
bool sinPermiso(const pg_result* r) {
    const char* estado = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
    return estado && std::strcmp(estado, "42501") == 0;
}

// Runs on the caller's connection and inside its transaction, if one is open. The schema is made
// with the function owner's rights and granted at once to the roles assigned to that taxpayer. The
// caller must PQclear the result, which also carries the error when the server refuses.
pg_result* crearEsquema(pg_conn* pg, const QString& esquema) {
    const QByteArray e = esquema.toUtf8();
    const char* v[] = {e.constData()};
    return PQexecParams(pg, "SELECT qnf22.crear_esquema($1)", 1, nullptr, v, nullptr, nullptr, 0);
}

// Tries the conninfo as it stands, without a user's role; once credentials are in force it answers
// false at once and leaves *base and *error untouched. True only when the server asked for a
// password and none was available, so an unreachable server gives false with its cause in *error.
bool pideClave(const QString& conninfo, QString* base, QString* error) {
    if (!rolCredenciales().isEmpty()) return false;
    pg_conn* c = conectar(conninfoNormal(conninfo).toUtf8(), {{"connect_timeout", "10"}});
    const bool pide = c && PQstatus(c) != CONNECTION_OK && PQconnectionNeedsPassword(c);
    // libpq knows the database's name from the conninfo or its defaults even when the connection
    // failed, so a login prompt can be given it.
    if (base && c) *base = texto(PQdb(c));
    if (error && c && PQstatus(c) != CONNECTION_OK) *error = texto(PQerrorMessage(c));
    PQfinish(c);
    return pide;
}

Gestor::~Gestor() {
    if (pg_) PQfinish(pg_);
}

// May be called again: the earlier connection is closed first. After a failure pg_ keeps the
// failed connection, which the next abrir or the destructor ends.
bool Gestor::abrir(const QString& conninfo) {
    if (pg_) PQfinish(pg_);
    const QString ci = conninfo.isEmpty() ? conninfoServidor() : conninfo;
    pg_ = conectar(conninfoNormal(ci).toUtf8(), {{"application_name", "qnf22 roles"}});
    if (!pg_ || PQstatus(pg_) != CONNECTION_OK) {
        error_ = pg_ ? texto(PQerrorMessage(pg_)) : QStringLiteral("sin memoria");
        return false;
    }
    // The statements below are written to be repeated, and each "already exists, skipping" notice
    // would otherwise go to stderr.
    PQsetNoticeProcessor(pg_, [](void*, const char*) {}, nullptr);
    QList<QStringList> f;
    // The third column is true for a superuser, or for the database's owner when it has
    // CREATEROLE; a role with CREATEROLE that is not the owner gets false. An administrator's role
    // passes as the owner, since its sessions work as it. The fourth tells whether the owner is a
    // superuser.
    if (!correr("SELECT current_database(), pg_catalog.pg_get_userbyid(d.datdba), "
                "(SELECT r.rolsuper OR r.rolcreaterole FROM pg_catalog.pg_roles r WHERE r.rolname = current_user) "
                "AND (current_user = pg_catalog.pg_get_userbyid(d.datdba) OR "
                "(SELECT r.rolsuper FROM pg_catalog.pg_roles r WHERE r.rolname = current_user)), "
                "(SELECT r.rolsuper FROM pg_catalog.pg_roles r WHERE r.oid = d.datdba) "
                "FROM pg_catalog.pg_database d WHERE d.datname = current_database()",
                {}, &f) ||
        f.isEmpty())
        return false;
    base_ = f[0][0];
    dueno_ = f[0][1];
    duenoSuperusuario_ = f[0][3] == QLatin1String("t");
    // An administrator's role works as the owner: were the owner a superuser, every administrator would
    // be one of the whole server. Such an installation keeps no users' roles.
    gestiona_ = f[0][2] == QLatin1String("t") && !duenoSuperusuario_;
    return true;
}

// Runs one statement with parameters, or a text of one or more statements without them. On success
// error_ keeps its old value, and on failure *filas is left as it was. NULL cells arrive as empty
// strings, so callers cannot tell the two apart.
bool Gestor::correr(const QByteArray& sql, const QList<QByteArray>& valores, QList<QStringList>* filas) {
    if (!pg_) {
        error_ = QStringLiteral("sin conexión con el servidor");
        return false;
    }
    std::vector<const char*> v;
    // A null QByteArray is sent as SQL NULL, an empty one as an empty string. The pointers refer
    // to `valores`, which outlives the call.
    for (const QByteArray& x : valores) v.push_back(x.isNull() ? nullptr : x.constData());
    // PQexecParams accepts a single statement, so SQL blocks such as kRegistros, with many, must
    // go through PQexec and thus take no parameters.
    PGresult* r = valores.isEmpty() ? PQexec(pg_, sql.constData())
                                    : PQexecParams(pg_, sql.constData(), int(v.size()), nullptr, v.data(), nullptr,
                                                   nullptr, 0);
    const auto estado = PQresultStatus(r);
    const bool ok = estado == PGRES_COMMAND_OK || estado == PGRES_TUPLES_OK;
    // The primary message is the server's sentence alone, without severity or context. A lost
    // connection gives a result without that field, or none, and then the connection's own message
    // is used.
    if (!ok) error_ = texto(PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY)).isEmpty()
                          ? texto(PQerrorMessage(pg_))
                          : texto(PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY));
    if (ok && filas) {
        filas->clear();
        for (int i = 0; i < PQntuples(r); ++i) {
            QStringList fila;
            for (int j = 0; j < PQnfields(r); ++j) fila << QString::fromUtf8(PQgetvalue(r, i, j));
            filas->append(fila);
        }
    }
    PQclear(r);
    return ok;
}

// CREATE ROLE, GRANT and the like take no parameters, so names are quoted into their text. Quoting
// also keeps the capitals of the group's name. A name libpq cannot quote becomes an empty quoted
// identifier, which the server rejects, so the statement fails instead of touching another role.
QByteArray Gestor::ident(const QString& nombre) const {
    const QByteArray b = nombre.toUtf8();
    char* e = PQescapeIdentifier(pg_, b.constData(), size_t(b.size()));
    const QByteArray out(e ? e : "\"\"");
    PQfreemem(e);
    return out;
}

QByteArray Gestor::literal(const QString& t) const {
    const QByteArray b = t.toUtf8();
    char* e = PQescapeLiteral(pg_, b.constData(), size_t(b.size()));
    const QByteArray out(e ? e : "''");
    PQfreemem(e);
    return out;
}

// Can be repeated, and all of it takes effect or none. The advisory lock, with the key asegurar
// also takes, makes administrators at different desks wait for each other until the transaction
// ends. The schema qnf22 must exist already. kRegistros goes before kGrupo, which grants rights on
// its function and tables; the settings are local to the transaction because a DO block takes no
// parameters.
bool Gestor::preparar(const QString& esquemaAdmin) {
    if (!gestiona_) {
        error_ = QStringLiteral("el rol %1 no puede crear roles en el servidor").arg(rolCredenciales());
        return false;
    }
    const bool ok = correr("BEGIN") && correr("SELECT pg_advisory_xact_lock(2222023)") && correr(kRegistros) &&
                    correr("SELECT set_config('qnf22.grupo', $1, true), set_config('qnf22.admin', $2, true)",
                           {grupoUsuarios(base_).toUtf8(), esquemaAdmin.toUtf8()}) &&
                    correr(kGrupo) && correr("COMMIT");
    if (!ok) correr("ROLLBACK");
    return ok;
}

// Both are asked for because the tables alone are not enough: asegurar names the group in its
// GRANT and REVOKE and fails without it. to_regclass gives NULL for an absent table instead of an
// error.
bool Gestor::preparada() {
    QList<QStringList> f;
    return correr("SELECT to_regclass('qnf22.roles_usuarios') IS NOT NULL AND EXISTS (SELECT FROM "
                  "pg_catalog.pg_roles WHERE rolname = $1)",
                  {grupoUsuarios(base_).toUtf8()}, &f) &&
           !f.isEmpty() && f[0][0] == QLatin1String("t");
}

// Must run inside a transaction, as asegurar runs it: the setting kCarpetas reads would otherwise
// end with its own statement. `carpetas` is the complete list, so folders left out of it are taken
// from the role.
bool Gestor::otorgarCarpetas(const QString& rol, const QStringList& carpetas) {
    // As the folder is in a schema's name (platform/db/Almacen.h: nombreEsquema).
    QStringList minusculas;
    for (const QString& c : carpetas) {
        // The first two characters of the schema name are dropped because the SQL puts 'q_ruts_'
        // before the folder itself. It also adds an underscore after it, so a folder abc matches
        // q_ruts_abc_x but not q_ruts_abcd_x.
        const QString n = nombreEsquema(c.trimmed()).mid(2);
        if (!c.trimmed().isEmpty() && !minusculas.contains(n)) minusculas << n;
    }
    const QByteArray lista = QStringLiteral("{%1}").arg(minusculas.join(u',')).toUtf8();
    // An empty list gives {}, for which the condition holds on every row of the role: all its
    // folders go. That is how a user made administrator loses them.
    if (!correr("DELETE FROM qnf22.asignaciones WHERE rol = $1 AND NOT carpeta = ANY($2::text[])",
                {rol.toUtf8(), lista}))
        return false;
    if (!correr("INSERT INTO qnf22.asignaciones (rol, carpeta) SELECT $1, unnest($2::text[]) ON CONFLICT DO NOTHING",
                {rol.toUtf8(), lista}))
        return false;
    // Comes after the table is up to date, since kCarpetas grants or revokes each taxpayer's
    // schema by what qnf22.asignaciones then says.
    return correr("SELECT set_config('qnf22.rol', $1, true)", {rol.toUtf8()}) && correr(kCarpetas);
}

// Brings the server's role into line with the account, whether it is new, renamed, deactivated or
// changed in kind; repeating it changes nothing more. preparar must have made the group before.
// Everything is in one transaction, so a failure at any step leaves the role as it was.
bool Gestor::asegurar(const Cuenta& c, bool* creado) {
    if (creado) *creado = false;
    if (!gestiona_) {
        error_ = QStringLiteral("el rol con que se conectó no puede crear roles en el servidor");
        return false;
    }
    const QString rol = nombreRol(base_, c.login);
    const QByteArray id = QByteArray::number(c.id);
    if (!correr("BEGIN") || !correr("SELECT pg_advisory_xact_lock(2222023)") || !correr(kRegistros)) {
        correr("ROLLBACK");
        return false;
    }
    // A ROLLBACK that succeeds does not touch error_, so the caller still reads the cause of the
    // step that failed.
    const auto fallar = [&] {
        correr("ROLLBACK");
        return false;
    };
    QList<QStringList> f;
    // One row always comes back: the role recorded for this user, the user recorded for the wanted
    // name, whether a role of that name exists on the server, and whether the recorded role still
    // does. A subquery without a row reads as an empty string.
    if (!correr("SELECT (SELECT rol FROM qnf22.roles_usuarios WHERE id_usuario = $1::bigint), "
                "(SELECT id_usuario FROM qnf22.roles_usuarios WHERE rol = $2), "
                "EXISTS (SELECT FROM pg_catalog.pg_roles WHERE rolname = $2), "
                "EXISTS (SELECT FROM pg_catalog.pg_roles r, qnf22.roles_usuarios u WHERE u.id_usuario = $1::bigint "
                "AND r.rolname = u.rol)",
                {id, rol.toUtf8()}, &f))
        return fallar();
    const QString anterior = f[0][0], duenoDelNombre = f[0][1];
    bool existe = f[0][2] == QLatin1String("t");
    const bool anteriorExiste = f[0][3] == QLatin1String("t");
    // Logins that differ only in case lead to the same role name: with "Ana" recorded for one
    // user, a second user "ana" is refused here.
    if (!duenoDelNombre.isEmpty() && duenoDelNombre != QString::number(c.id)) {
        error_ = QStringLiteral("el rol %1 del servidor es de otro usuario").arg(rol);
        return fallar();
    }
    if (existe && duenoDelNombre.isEmpty() && anterior != rol) {
        // A role of the server's that the program did not make: never taken over (its password, its rights).
        error_ = QStringLiteral("ya existe en el servidor un rol %1 que no es de este usuario").arg(rol);
        return fallar();
    }
    // The login changed. For ana become eva, base_ana is renamed to base_eva and keeps its rights,
    // its memberships and what it owns; a SCRAM password survives too, as it does not depend on
    // the role's name. qnf22.asignaciones is keyed by that name and must follow;
    // qnf22.roles_usuarios is brought up to date by the upsert below. When the recorded role is
    // gone from the server, a new one is created instead.
    if (!existe && !anterior.isEmpty() && anterior != rol && anteriorExiste) {
        if (!correr("ALTER ROLE " + ident(anterior) + " RENAME TO " + ident(rol)) ||
            !correr("UPDATE qnf22.asignaciones SET rol = $2 WHERE rol = $1", {anterior.toUtf8(), rol.toUtf8()}))
            return fallar();
        existe = true;
    }
    if (!existe) {
        if (!correr("CREATE ROLE " + ident(rol) + " NOLOGIN")) return fallar();
        if (creado) *creado = true;
    }
    const QByteArray r = ident(rol), d = ident(dueno_), g = ident(grupoUsuarios(base_)), b = ident(base_);
    // An inactive account keeps its role, rights and folders and only loses the login, so
    // activating it again restores it whole.
    if (!correr("ALTER ROLE " + r + (c.activa ? " LOGIN" : " NOLOGIN"))) return fallar();
    // An administrator's role works as the owner; the owner is a member of every other user's role, so
    // that it (and the administrators) reach what those roles make. Never both ways at once.
    if (c.administrador) {
        // The REVOKE goes first because PostgreSQL refuses circular memberships, as for a user who
        // has just become administrator. Revoking a membership that is not there draws only a
        // warning, so a new role passes too. The role setting applies from the next login and
        // changes current_user alone: session_user stays the user's own role, by which
        // qnf22.usuario_propio finds the row.
        if (!correr("REVOKE " + r + " FROM " + d) || !correr("GRANT " + d + " TO " + r) ||
            !correr("ALTER ROLE " + r + " IN DATABASE " + b + " SET role = " + literal(dueno_)) ||
            !correr("REVOKE " + g + " FROM " + r))
            return fallar();
    } else {
        // The way back, in the same order for the same reason. The owner's membership in the role
        // must be in place before otorgarCarpetas: qnf22.conceder skips the default privileges of
        // any pair of roles of which the session is not a member.
        if (!correr("REVOKE " + d + " FROM " + r) || !correr("ALTER ROLE " + r + " IN DATABASE " + b + " RESET role") ||
            !correr("GRANT " + g + " TO " + r) || !correr("GRANT " + r + " TO " + d))
            return fallar();
    }
    bool conClaveNueva = false;
    // An empty password means that it is not being changed: the role keeps the one it has.
    if (!c.clave.isEmpty()) {
        // The verifier is computed here: the password itself never travels in a statement.
        const QByteArray clave = c.clave.toUtf8();
        char* verificador = PQencryptPasswordConn(pg_, clave.constData(), rol.toUtf8().constData(), "scram-sha-256");
        if (!verificador) {
            error_ = texto(PQerrorMessage(pg_));
            return fallar();
        }
        const QByteArray v(verificador);
        PQfreemem(verificador);
        if (!correr("ALTER ROLE " + r + " PASSWORD " + literal(QString::fromUtf8(v)))) return fallar();
        conClaveNueva = true;
    }
    // con_clave only ever goes from false to true here: a user saved with a password and later
    // edited without one gives true OR false, which stays true.
    if (!correr("INSERT INTO qnf22.roles_usuarios (id_usuario, rol, con_clave) VALUES ($1::bigint, $2, $3::boolean) "
                "ON CONFLICT (id_usuario) DO UPDATE SET rol = EXCLUDED.rol, "
                "con_clave = roles_usuarios.con_clave OR EXCLUDED.con_clave",
                {id, rol.toUtf8(), conClaveNueva ? "t" : "f"}))
        return fallar();
    // An administrator gets no folders of its own, since it reaches every taxpayer's schema as the
    // owner.
    if (!otorgarCarpetas(rol, c.administrador ? QStringList() : c.carpetas)) return fallar();
    if (!correr("COMMIT")) return fallar();
    return true;
}

// Empty when the user has no role recorded, which eliminar takes as nothing to remove.
QString Gestor::rolDe(qint64 idUsuario) {
    QList<QStringList> f;
    if (!correr("SELECT rol FROM qnf22.roles_usuarios WHERE id_usuario = $1::bigint AND "
                "to_regclass('qnf22.roles_usuarios') IS NOT NULL",
                {QByteArray::number(idUsuario)}, &f) ||
        f.isEmpty())
        return {};
    return f[0][0];
}

bool Gestor::conClave(qint64 idUsuario) {
    QList<QStringList> f;
    return correr("SELECT con_clave FROM qnf22.roles_usuarios WHERE id_usuario = $1::bigint",
                  {QByteArray::number(idUsuario)}, &f) &&
           !f.isEmpty() && f[0][0] == QLatin1String("t");
}

QList<QPair<qint64, QString>> Gestor::roles() {
    QList<QPair<qint64, QString>> out;
    QList<QStringList> f;
    QList<QStringList> hay;
    // Asked in a statement of its own because PostgreSQL resolves table names before running
    // anything: a SELECT naming an absent table fails whatever its conditions. An installation
    // without roles thus gives an empty list.
    if (!correr("SELECT to_regclass('qnf22.roles_usuarios') IS NOT NULL", {}, &hay) || hay.isEmpty() ||
        hay[0][0] != QLatin1String("t"))
        return out;
    if (!correr("SELECT id_usuario, rol FROM qnf22.roles_usuarios ORDER BY id_usuario", {}, &f)) return out;
    for (const QStringList& fila : f) out.append({fila[0].toLongLong(), fila[1]});
    return out;
}

// Removes the role and its records together or not at all. A user without a role is a success, so
// it can be called for any user being deleted.
bool Gestor::eliminar(qint64 idUsuario) {
    if (!gestiona_) {
        error_ = QStringLiteral("el rol con que se conectó no puede quitar roles en el servidor");
        return false;
    }
    const QString rol = rolDe(idUsuario);
    if (rol.isEmpty()) return true;
    const auto fallar = [&] {
        correr("ROLLBACK");
        return false;
    };
    QList<QStringList> f;
    if (!correr("BEGIN") || !correr("SELECT EXISTS (SELECT FROM pg_catalog.pg_roles WHERE rolname = $1)",
                                    {rol.toUtf8()}, &f))
        return fallar();
    // A role already dropped on the server by other means skips this block, and only its records
    // are deleted.
    if (f[0][0] == QLatin1String("t")) {
        const QByteArray r = ident(rol), d = ident(dueno_);
        // What the role made goes to the owner (REASSIGN asks to be a member of both), its rights go, then it.
        if (!correr("GRANT " + r + " TO " + d) || !correr("REASSIGN OWNED BY " + r + " TO " + d) ||
            !correr("DROP OWNED BY " + r) || !correr("DROP ROLE " + r))
            return fallar();
    }
    if (!correr("DELETE FROM qnf22.asignaciones WHERE rol = $1", {rol.toUtf8()}) ||
        !correr("DELETE FROM qnf22.roles_usuarios WHERE id_usuario = $1::bigint", {QByteArray::number(idUsuario)}) ||
        !correr("COMMIT"))
        return fallar();
    return true;
}

}  // namespace platform::db::roles
