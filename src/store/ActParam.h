#pragma once
// The ground every access to the administration database stands on: where the installation lives,
// the connection text of BD_QN_ADMIN.mdb, the Null rule of the data classes, and the user's choice of
// number notation in Config.ini. Nothing here keeps state: every call reads its INI files again, so
// a change of Kestrim.ini or Config.ini takes effect at the next operation.
#include <QString>
#include <QVariant>

// The installation root with exactly one trailing backslash ("\" alone when none is configured).
// QNF22_ROOT, when set, names the root; otherwise key Key1 of section Key of Kestrim.ini in the
// system folder (at most 99 characters of it, as the profile buffer holds).
QString RutaInstalacion();

// "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + root + "\PAR\BD_QN_ADMIN.mdb;Jet OLEDB:Database
// Password=915264kq;" with every pair of backslashes made single. The database layer opens the file
// named by Data Source.
QString CadenaConexionAdmin();

// The value unchanged; for a Null, the integer 0 when kind is 2 and the empty text otherwise.
QVariant ValorSinNulo(const QVariant& value, int kind);

// Config.ini [CFGREG] CFG: "ENG" means decimal point; anything else (or nothing) decimal comma.
QString LeeConfigRegional();
// Writes [CFGREG] CFG; non-zero when written, 0 when not.
int GrabaConfigRegional(const QString& value);

namespace store {
// The installation root as configured, without the trailing backslash and without the collapse of
// doubled backslashes ("" when none).
QString configuredRoot();
// root + "\CONFIG\Config.ini", doubled backslashes made single.
QString configIniPath();
// Replaces every pair of backslashes by one, left to right, pairs not overlapping.
QString collapseBackslashes(const QString& text);
}  // namespace store
