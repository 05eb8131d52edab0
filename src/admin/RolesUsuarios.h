#pragma once
// The server roles of the installation's users (platform/db/RolesServidor.h) kept as the accounts and
// their assignments say: made, renamed, locked and dropped with the user, given and taken the taxpayers'
// schemas as the console assigns them. On files there are none: every call answers true and does nothing.
// Each call works through a connection of its own, after the administration database committed.
#include <QHash>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace admin::roles {

// Brings the user's role up to the account (login, administrator or not, active or not, the taxpayers
// assigned); with `clave` (as typed), its password too. False with *error when the server refused.
bool asegurarRolUsuario(qint64 idUsuario, const QString& clave, QString* error);
// Every user's role up to its assignments (after a taxpayer's users changed).
bool asegurarAsignaciones(QString* error);
// Drops the user's role (before the account goes: its record names it).
bool eliminarRolUsuario(qint64 idUsuario, QString* error);
// The role of each user that has one (empty on files). *usa: whether the installation keeps users' roles
// (on a server whose owner is no superuser).
QHash<qint64, QString> rolesUsuarios(bool* usa = nullptr);

// An installation whose users have no roles yet (made before this build, its desks on one shared role):
// the group, the grants and every user's role, the password of the administrator who logs in (`idUsuario`,
// `clave` as typed: empty when none was typed). Also, for any user who logs in with a password while
// their role has none, that password. *hechos: what was made, as the user reads it (empty when nothing).
// Nothing where the connection may not make roles (a user's own role). False with *error on a refusal.
bool prepararRoles(qint64 idUsuario, const QString& clave, QStringList* hechos, QString* error);

// A desk that keeps no password for the server (libpq has none of its own: no ~/.pgpass, service file or
// environment that gives one): the user's own login and password typed at the login are its credentials.
// Whether this desk needs them now (on a server, none in use, and the server asks for a password).
bool pideCredenciales();
// Connects with the credentials of `login` and `clave` as typed (the user's role and password). True when
// the server took them: they stay the process's credentials, and the login and password stay in memory
// for the program's own login (ingresoTecleado), which checks the account. False, with nothing kept, when
// the server refused them (*error says why).
bool entrarConCredenciales(const QString& login, const QString& clave, QString* error = nullptr);
// The login and password entrarConCredenciales kept, handed once (then forgotten). False when none.
bool ingresoTecleado(QString* login, QString* clave);

}  // namespace admin::roles
