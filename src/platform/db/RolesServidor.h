#pragma once
// The server roles of an installation's users. On a server every program user logs in to PostgreSQL as a
// role of their own, "<database>_<login>" in small letters, whose password is the user's own (the server
// keeps its SCRAM verifier, computed here: the clear password is never in a statement). What a role
// reaches follows the program's rights:
// - an administrator's role is a member of the installation's owner (the role that owns its database) and
//   works as it (the role's setting "role" in that database): everything, as the desks' one role did;
// - another user's role belongs to the group "<database>_USUARIOS" (capitals, which no user's role has),
//   which reads the shared schemas (the parameters and catalogues, the help, the blank return), writes the
//   marks and its own sessions, and of the users' table reads its own row alone and none of its password
//   columns; and it reaches the schemas of the taxpayers assigned to that user, and no other.
// The installation's schema qnf22 records which user each role is (qnf22.roles_usuarios) and which
// taxpayers' folders each role was given (qnf22.asignaciones), so that a return made later on the server
// is given to its users as it is made (qnf22.conceder_esquema).
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QtGlobal>

struct pg_conn;
struct pg_result;

namespace platform::db::roles {

// The role of the user `login` (as the login compares it) on the installation's database `base`:
// "<base>_<login>" in small letters. A name past PostgreSQL's 63 bytes keeps its first bytes (never half a
// character), "_" and 12 hex digits of the SHA-1 of the whole name.
QString nombreRol(const QString& base, const QString& login);
// The group of the users' roles that are not administrators.
QString grupoUsuarios(const QString& base);

// The credentials the process's connections to the installation's server use from now on (a user's role
// and the password typed at the login), held in memory only; the installation's connection string then
// names that role (conninfoServidor). Empty: none (libpq's own: its environment, service file or
// ~/.pgpass).
void usarCredenciales(const QString& rol, const QString& clave);
void olvidarCredenciales();
QString rolCredenciales();
// Whether the credentials in use are those of a user who is no administrator: the users' table then shows
// only the user's own row and none of its password columns (its own password's hash through
// qnf22.clave_propia). Asked of the server when the credentials are set.
bool restringida();
// Whether the server takes the credentials in use (a connection to the installation's server made with
// them); *error says why not.
bool probarCredenciales(QString* error = nullptr);

// The hash of the own password of the user whose credentials are in use, as the users' table of the
// administration's schema `esquemaAdmin` keeps it (qnf22.clave_propia); empty when none.
QString clavePropia(const QString& esquemaAdmin);

// A connection to `conninfo` with the credentials applied and, besides, the keys and values given
// (application_name, options...): libpq's PQconnectdbParams, the connection string expanded first.
pg_conn* conectar(const QByteArray& conninfo, const QList<QPair<QByteArray, QByteArray>>& claves = {});

// Whether a statement was refused for want of a right (SQLSTATE 42501).
bool sinPermiso(const pg_result* r);
// Has the installation's owner make the schema of a taxpayer assigned to the user whose role `pg` is
// connected as (a user's role may not make schemas), given to that taxpayer's users: the result, refused
// for any other schema.
pg_result* crearEsquema(pg_conn* pg, const QString& esquema);

// Whether the server `conninfo` names asks this desk for a password it does not have: the desk must then
// ask the user's login and password (the role they map to is the server's to check). *base: the
// database, as libpq resolved it (a service, the environment). False when it connects, or fails for
// another cause (*error then says it).
bool pideClave(const QString& conninfo, QString* base, QString* error = nullptr);

// What a user is on the server, for Gestor::asegurar.
struct Cuenta {
    qint64 id = 0;
    QString login;      // as the login compares it (admin::credenciales::formaLogin)
    bool administrador = false;
    bool activa = false;
    QString clave;      // a new password, as the desk sends it (admin::credenciales::formaClave); empty keeps the role's
    QStringList carpetas;  // the folders (first eight characters of the RUT) of the taxpayers assigned
};

// The roles and grants of one installation, through a connection of its own to the installation's
// server (as the process connects: its credentials, or libpq's). Every change is made in one transaction.
class Gestor {
public:
    Gestor() = default;
    ~Gestor();
    Gestor(const Gestor&) = delete;
    Gestor& operator=(const Gestor&) = delete;

    // Connects to `conninfo` (the installation's, by default) and reads its database and owner.
    bool abrir(const QString& conninfo = {});
    QString error() const { return error_; }
    QString base() const { return base_; }
    QString dueno() const { return dueno_; }
    // Whether this connection may make roles and grant (the owner with CREATEROLE, a superuser, or an
    // administrator's role working as the owner).
    bool puedeGestionar() const { return gestiona_; }
    // Whether the installation's owner is a superuser of the server: its users then have no roles of their
    // own (an administrator's, working as the owner, would be a superuser too); the connections stay the
    // desks' one role, as before the users' roles.
    bool duenoSuperusuario() const { return duenoSuperusuario_; }

    // The group, the shared schemas' grants, the users' table's row security and qnf22's records and
    // functions; again from scratch each time (a schema made since is granted). `esquemaAdmin`: the
    // administration database's schema.
    bool preparar(const QString& esquemaAdmin);
    // Whether preparar ever ran on this installation (its records are there).
    bool preparada();
    // Makes or brings the user's role up to what the account says: its name (a role of the same user under
    // another name is renamed), LOGIN or NOLOGIN, an administrator's or the group's, its password when
    // given, its record, and the taxpayers' schemas it reaches (granted and revoked). *creado: the role
    // was made now.
    bool asegurar(const Cuenta& c, bool* creado = nullptr);
    // The role recorded for the user (empty: none).
    QString rolDe(qint64 idUsuario);
    // Whether the role of the user has a password set by the program.
    bool conClave(qint64 idUsuario);
    // Drops the user's role (what it owned goes to the installation's owner) and its records.
    bool eliminar(qint64 idUsuario);
    // The users with a role (id, role).
    QList<QPair<qint64, QString>> roles();

private:
    bool correr(const QByteArray& sql, const QList<QByteArray>& valores = {}, QList<QStringList>* filas = nullptr);
    QByteArray ident(const QString& nombre) const;
    QByteArray literal(const QString& texto) const;
    bool otorgarCarpetas(const QString& rol, const QStringList& carpetas);

    pg_conn* pg_ = nullptr;
    QString error_, base_, dueno_;
    bool gestiona_ = false;
    bool duenoSuperusuario_ = false;
};

}  // namespace platform::db::roles
