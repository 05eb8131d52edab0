#pragma once
// Copying one database whole into another, whichever store each is on (a file, a schema of the
// installation's server): its tables with their columns, its rows, then its indexes and triggers and
// where each autonumber stands, in one transaction of the target. The move of an installation between
// its stores copies each database so, and a return replaced on the server is copied so into its schema.
#include <QList>
#include <QString>
#include <QStringList>

namespace platform::db {

class Connection;

// A name as a statement writes it: bare when it is a plain identifier, quoted otherwise or when it is
// a word the server reserves.
QString nombreSql(const QString& nombre);
QString listaColumnas(const QStringList& columnas);

// What a database holds besides its rows, as its store keeps it (either store answers sqlite_master).
struct DefinicionBase {
    QString tipo, nombre, tabla, sql;
};
// Its tables first, then views, indexes and triggers; false with the cause in *error.
bool leerDefiniciones(Connection& cn, QList<DefinicionBase>* defs, QString* error);

// Copies every table of `origen` into `destino` (tables it lacks are made) in one transaction of the
// target (joining one already open). *filas: rows copied. False with the cause in *error.
bool copiarBase(Connection& origen, Connection& destino, qint64* filas, QString* error);

}  // namespace platform::db
