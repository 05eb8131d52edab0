#pragma once
// DBF tables made by an older version lack the fields a newer one reads. Making the missing tables
// (xbase::createMissingTables) never replaces one; here a table is replaced, and only while it holds
// no record: the installation's blank sets (NEW\FORM2209, NEW\FORM22yy) at setup and at start-up, and
// a taxpayer's F22 set when the taxpayer is opened. A table with records keeps its fields: a field it
// lacks reads as 0 or "".
#include <QString>

namespace store {

// The definitions of the blank F22 set that the program carries (the installation's definition files).
QString definicionesTablasF22();

// Every table of `carpeta` that a definition of the folder `definiciones` describes, that holds no
// record and whose fields differ from the definition is made again, blank, from the definition. False
// with *error at the first table that cannot be read or replaced (that table stays as it was).
bool renovarTablasEnBlanco(const QString& definiciones, const QString& carpeta, QString* error = nullptr);

// Start-up: the installation's blank sets (NEW\FORM2209 and NEW\FORM22yy below carpetaNew) renewed
// from the definitions the program carries; a missing folder is left alone.
bool renovarTablasEnBlancoInstalacion(const QString& carpetaNew, QString* error = nullptr);

// A taxpayer's set `carpeta`: every table that holds no record and lacks a field of the table of the
// same name in `blancos` is replaced by a copy of that blank. False with *error at the first failure.
bool completarCamposTablas(const QString& blancos, const QString& carpeta, QString* error = nullptr);

}  // namespace store
