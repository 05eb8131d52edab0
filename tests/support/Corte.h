#pragma once
// Work on files cut short, as a kill or a power cut leaves it: the work runs in a forked child that is
// traced and killed just before one of its changes to the file system (a file or folder made, renamed,
// linked or removed), so that a test can go through the points at which the work can be cut and look at
// what the next run of the program makes of what was left.
//
//     QList<testsupport::Cambio> cambios;
//     testsupport::cortar(0, trabajo, &cambios);         // runs it whole, listing its changes
//     for (int n = 1; n <= cambios.size(); ++n) {
//         ...lay the files out again...
//         testsupport::cortar(n, trabajo);               // killed before its n-th change
//         ...
//     }
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace testsupport {

// One change the child was about to make: the call ("rename", "unlink", "mkdir", "create"...) and the
// paths it names, absolute.
struct Cambio {
    QString llamada;
    QStringList rutas;
};

enum class Corte {
    Cortado,      // killed before the change asked for
    Terminado,    // the work ended before reaching it (or none was asked for)
    Fallo,        // the child ended otherwise: it crashed, or the trace broke off (why says so)
    NoDisponible  // the child cannot be traced here (why says so)
};

// Runs trabajo in a forked child and kills it before its n-th change (from 1; 0 never); the changes
// seen up to then go to *cambios (when given).
Corte cortar(int n, const std::function<void()>& trabajo, QList<Cambio>* cambios = nullptr,
             QString* why = nullptr);

}  // namespace testsupport
