#pragma once
// The check of an installation, on files or on the server its root names: what the desks trust without
// reading it again, read again and compared. A program that writes the installation past the desks (a
// tool on a file, a superuser on the server with its triggers off) leaves the sums a pass kept beside
// its rows, and the marks the desks follow, telling an older story; a file may be damaged on its disk.
// The check reads every database of the installation and names each thing it finds otherwise than the
// program keeps it: a file SQLite finds damaged, a sum or total kept in a return that its rows no longer
// give, the installation's schema on the server of another version than the program's, a table of the
// server that lost the trigger that marks its writes for the desks. It writes nothing.
#include <QString>
#include <QStringList>
#include <functional>

namespace shell::revision {

struct Resultado {
    int bases = 0;             // databases read
    int respuestas = 0;        // kept sums and totals compared with their rows
    QStringList diferencias;   // each difference found, in the user's words
};

// Checks the installation below raiz (on the server when its CONFIG/Config.ini names one). False only
// when the check itself could not run (the cause in *error); what it found is in *resultado.
// informe (when given) is told each database as it is read.
bool revisar(const QString& raiz, Resultado* resultado, QString* error,
             const std::function<void(const QString& linea)>& informe = {});

// What the check tells at its end: how much it read, and whether it found the installation as the
// program keeps it.
QString textoResultado(const Resultado& resultado);

}  // namespace shell::revision
