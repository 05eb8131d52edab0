#pragma once
// A backup of a whole installation and its restore (qnf22-setup-root --backup / --restore), into and from
// a folder of its own.
//
// On files: every database of the root copied through SQLite's online backup (each in one read
// transaction of its own, so a desk may keep working meanwhile), and the root's other files (INI files,
// DBF tables) as they are, the program's folder and logs aside. On a server: the installation's database
// in pg_dump's custom format, taken in one snapshot with the rows of each of its tables counted in that
// same snapshot, and the office's users' server roles (named "<database>_<login>") with their
// memberships as a script. Each backup is checked once written (every database copied read again against
// its source; the dump's contents listed by pg_restore against the tables counted) and only then given
// its name; a restore is checked against what the backup recorded (COPIA.txt) before it is reported.
#include <QString>
#include <functional>

namespace shell::copia {

using Informe = std::function<void(const QString& linea)>;

// Backs the installation at `raiz` up into the folder `destino` (which must not exist yet, or be empty).
// False with the cause in *error; nothing is left under `destino` then.
bool respaldar(const QString& raiz, const QString& destino, const Informe& informe, QString* error);

// Restores the backup in the folder `origen`. A backup of files goes into the root `raiz` (made when
// missing; its databases replaced, each whole, and its other files written over), refused while a
// taxpayer is open there. A backup of a server goes into the database `conninfo` names (empty: the one
// the root's configuration names), which must not hold an installation yet (a new database); the users'
// roles are made first. With `conninfo` given the root is then pointed at it. False with the cause in *error.
bool restaurar(const QString& raiz, const QString& origen, const QString& conninfo, const Informe& informe,
               QString* error);

// The users' server roles of the installation's database `base` (each "<base>_<login>") with their
// memberships, as a script of statements one to a line (pg_dumpall --roles-only, filtered; their
// passwords when the role may read them, else without: *aviso then says so). False with the cause.
bool guionRolesUsuarios(const QString& conninfo, const QString& base, QString* guion, QString* aviso, QString* error);
// Makes those roles on the server `conninfo` names for the database `baseNueva` (renamed
// "<baseNueva>_<login>"); a role that exists already is kept. *hechos: the roles made.
bool crearRolesUsuarios(const QString& conninfo, const QString& guion, const QString& base, const QString& baseNueva,
                        int* hechos, QString* error);

}  // namespace shell::copia
