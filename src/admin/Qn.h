#pragma once
// Start-up upgrade of the administration database (module qn): it removes surplus legal-representative
// constants, creates the tables later code relies on, extends CONFIG_CORREO, keeps the users' passwords
// only as hashes (an installation that kept them in clear is upgraded), and checks the mark with
// which the administration console says it has prepared the tax year. The flag it raises,
// gRequiereAdministrador, is the run state's (store/Global.h): when it is 1 after ActualizaBDAdmin the
// main window ends the program.
#include <QString>
#include <functional>

#include "common/Version.h"

namespace admin {
// The program's title and major version (common/Version.h).
inline const QString& kTituloPrograma = shell::kTituloPrograma;
inline constexpr int kVersionMayor = shell::versionMayor();

// The upgrade for a given major version (the program calls ActualizaBDAdmin, which passes its own).
void actualizaBDAdmin(int versionMayor);

// The yearly roll-over of the catalogues, run by the upgrade of a build whose major version is not
// the tax year 2022; the catalogue code installs it. Unset, such a build rolls nothing over.
void setYearlyRollOver(std::function<void()> rollOver);

// Sets the installation's store from its configuration (store/AlmacenInstalacion.h), first of all the
// start: an installation on a server that cannot be reached (or whose configuration carries a
// password) is said, naming the server and the cause, and the start ends as a failure (false;
// gRequiereAdministrador is 1 and inicioFallido() true).
bool conectarAlmacen();

// Whether the last upgrade ended on a fatal message ("El programa se cerrará": the database or
// Config.ini cannot be read); the program then exits with a non-zero status.
bool inicioFallido();

// Makes the login (trimmed, without regard to case) and the RUT of live taxpayers (without dots,
// blanks or leading zeros, upper case) unique in the administration database. Where rows repeating
// one exist already they are kept and only new repetitions are refused; the answer then names them,
// once: at later calls those keys are guarded already and the answer is "". Failures to reach the
// database are left to the caller's next operation.
QString asegurarClavesUnicas();

// Gives the administration database the indexes of the taxpayers' relations it lacks (a database made
// before them). Failures are left to the caller's next operation.
void asegurarIndices();

// Keeps the users' passwords and security answers of the administration database only as hashes: an
// installation an earlier build made (which kept them in clear) is upgraded, every account in one
// transaction (admin/Credenciales.h). Nothing is written when nothing is in clear. False with *error
// when the database could not be read or refused the change.
bool cifrarClavesGuardadas(QString* error = nullptr);

// Whether the administration database can be opened and holds the administration tables. On false,
// *error says why (the file, and the database's own description; with no installation root configured,
// that, and where the root is looked for).
bool adminDatabaseAvailable(QString* error = nullptr);
}  // namespace admin

// The upgrade, called once by the main window's load after it has set gAnioTributario and cleared
// gRequiereAdministrador. A database that is missing or cannot be opened gives one message and
// gRequiereAdministrador = 1, so that the program ends cleanly.
void ActualizaBDAdmin();
// Creates ADM_REP_CONTRIB_LEGAL when missing; any failure is ignored (the splash window's load).
void CreaTablaRepContribLegal();
// True when the database has a table of type TABLE with exactly this name (case included). False as
// well when the database cannot be asked.
bool ExisteTablaAdmin(const QString& nombre);
// The value of a key of section QNACT of Config.ini ("" when absent).
QString LeeMarcaActualizacion(const QString& clave);
// Writes a key of section QNACT of Config.ini; non-zero on success, 0 on failure.
int GrabaMarcaActualizacion(const QString& clave, const QString& valor);
