#pragma once
// The program's statements (SQLite's dialect) as PostgreSQL reads them with the same effect: this
// layer's own use, once per statement text (the translation is kept with the prepared statement).
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

namespace platform::db::servidor {

// What the translation asks of the server's catalogue (names in small letters).
struct Catalogo {
    // The columns of the table's first primary key or unique constraint; empty when it has none.
    std::function<QStringList(const QString& tabla)> claveUnica;
    // The table's columns in order (its own rowid column included).
    std::function<QStringList(const QString& tabla)> columnas;
    // The column that numbers the table's rows (an identity column); empty when none.
    std::function<QString(const QString& tabla)> identidad;
    // The table a trigger belongs to; empty when there is no such trigger.
    std::function<QString(const QString& disparador)> tablaDeDisparador;
    // The schema an alias of attach() names; empty when the alias is not attached.
    std::function<QString(const QString& alias)> esquemaDeAlias;
};

struct Traduccion {
    QString texto;
    // Several statements without values, run as one script (a table with its spelling kept, a trigger
    // with its function).
    bool script = false;
    // Nothing to run on the server (a pragma, VACUUM): answered as done, without rows.
    bool nada = false;
    // A transaction statement written in the text (BEGIN, COMMIT, ROLLBACK, and SAVEPOINT, RELEASE and
    // ROLLBACK TO of the savepoint named in punto, in small letters): run through the session's own calls.
    enum Control { Ninguno, Comenzar, Confirmar, Deshacer, Guardar, Liberar, DeshacerHasta } control = Ninguno;
    QString punto;
    // The column RETURNING gives back for the connection's last insert id ("" none).
    QString devuelve;
    // The insert writes that column itself: its table (as the server names it), for the numbering to be
    // brought past the numbers written.
    QString tablaNumerada;
    // The spelling of the names the statement gives its columns (AS ...), by their small letters: the
    // server answers them in small letters.
    QHash<QString, QString> nombres;
    int parametros = 0;
    // The statement changes the schema (what the catalogue answered before may be stale).
    bool cambiaEsquema = false;
    // ... only the session's own temporary tables (made or dropped): those named in escribe.
    bool temporal = false;
    // The tables it reads and writes (names in small letters, as written), and whether its answer may
    // be kept under their marks: it reads only tables of the connection's own schema and calls no
    // function whose answer changes by itself (the time, a random number).
    QStringList lee, escribe;
    bool lectura = false;  // a SELECT (or WITH ... SELECT)
    // A read with values that stops at its first rows (LIMIT, EXISTS): planned for each run's values. A
    // plan kept for any values takes the rows of a value as the table's average, and a read that stops
    // at its first row then looks cheapest walking the table, to its end for a value no row holds,
    // where the plan for the value at hand reads an index.
    bool planPorValores = false;
    bool guardable = true;
    QString error;
    // A trigger's: the statement that makes the installation's function its body runs in, when missing
    // (the same text for every trigger of that body: a script makes it once).
    QString funcion;
};

Traduccion traducir(const QString& sql, const Catalogo& catalogo);

// The type PostgreSQL gets for a column type of SQLite's dialect ("" for a type to keep as written).
QString tipoServidor(const QString& tipo);

// The statements of a script, each without its semicolon (a trigger's body stays whole).
QStringList dividir(const QString& guion);

// A text as a string literal of PostgreSQL.
QString literal(const QString& texto);

}  // namespace platform::db::servidor
