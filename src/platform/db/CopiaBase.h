#pragma once
// Copying one database whole into another, whichever store each is on (a file, a schema of the
// installation's server): its tables with their columns, its rows, then its indexes and triggers and
// where each autonumber stands, in one transaction of the target. The move of an installation between
// its stores copies each database so, and a return replaced on the server is copied so into its schema.
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace platform::db {

class Connection;

// A name as a statement writes it: bare when it is a plain identifier, quoted otherwise or when it is
// a word the server reserves.
QString nombreSql(const QString& nombre);
QString listaColumnas(const QStringList& columnas);

// On a file, the columns of a table (in small letters) the server keeps as bytes (a declared BLOB): a
// text there travels as the bytes it is, whatever they are.
QSet<QString> columnasDeBytes(Connection& cn, const QString& tabla);

// What a database holds besides its rows, as its store keeps it (either store answers sqlite_master).
struct DefinicionBase {
    QString tipo, nombre, tabla, sql;
};
// Its tables first, then views, indexes and triggers; false with the cause in *error.
bool leerDefiniciones(Connection& cn, QList<DefinicionBase>* defs, QString* error);

// Copies every table of `origen` into `destino` (tables it lacks are made) in one transaction of the
// target (joining one already open). *filas: rows copied. False with the cause in *error.
bool copiarBase(Connection& origen, Connection& destino, qint64* filas, QString* error);
// Once the transaction that held a copy onto a server committed: the tables it made and filled, which
// have no statistics yet, analysed by the server (one round trip; nothing on files or inside a
// transaction). copiarBase does it itself when no transaction of the caller's holds it.
void analizarCopiadas(Connection& destino);

// Every table of the installation's schemas on a server read whole, over a connection's session
// outside a transaction: the tables and columns of every schema in one question (leerCatalogo, again
// after schemas were made or dropped), then the rows of all the tables of one schema in one round trip
// and one snapshot. For what reads a whole installation (a move's comparison and digests), where a
// statement a table costs its round trips a table.
class LectorServidor {
public:
    explicit LectorServidor(Connection& cn) : cn_(cn) {}
    // Of one schema alone when soloEsquema is given.
    bool leerCatalogo(QString* error, const QString& soloEsquema = QString());
    struct Tabla {
        QString nombre;           // as the store lists it (Connection::tables)
        QString relacion;         // its name on the server
        QStringList columnas;     // its columns (Connection::columns), in small letters, in their order
        QList<QVariantList> filas;  // each row's values in the columns' order, as a record set gives them
        bool numerada = false;      // it keeps the server's row number: its rows come in that order
    };
    // The schema's tables with their rows, in no particular order; false with the cause in *error.
    bool leer(const QString& esquema, QList<Tabla>* tablas, QString* error);

private:
    Connection& cn_;
    QHash<QString, QList<Tabla>> catalogo_;  // by schema, the tables without rows
};

}  // namespace platform::db
