#pragma once
// Who holds which taxpayer at which desk since when, and an administrator freeing the hold of a desk
// that is gone (the console's "Abiertos" tab, --list-holds and --free-hold).
//
// On a server the holds are the server's own: the session advisory locks the desks take on their
// taxpayers' return databases, named by their connections (application_name "qnf22 <user>", the address
// the server sees, the start of the hold's statement); freeing one ends that session
// (pg_terminate_backend), which drops the lock: the desk, should it still be there, finds its hold gone
// and writes nothing more. On files the hold is the taxpayer's lock table (PROTF22.DBF, held open
// exclusively), which the system lets go when the program that holds it ends; beside it the opening
// records who took it (PROTF22.TIT). Freeing there takes away what a desk that ended left recorded, and
// is refused while the table is held: only the program that holds it (or its end) lets it go.
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace admin::console {

struct Tenencia {
    QString carpeta;    // the taxpayer's folder (the first eight digits of its RUT, as RUTS names it)
    QString rut;        // its RUT as the console shows it, when the administration database knows it
    QString nombre;     // its short name, likewise
    QString usuario;    // who holds it ("" unknown)
    QString puesto;     // at which desk: its address (server) or machine name (files)
    QDateTime desde;    // since when (invalid: unknown)
    qint64 proceso = 0; // the server process of the hold (server) or the program's process (files)
};

// Every taxpayer held now, by folder; false with the cause in *error when they could not be asked.
bool tenencias(QList<Tenencia>* lista, QString* error);
// One line per hold: RUT|short name|user|desk|since (yyyy-MM-dd HH:mm:ss)|process.
QStringList lineasTenencias(const QList<Tenencia>& lista);
// Frees the hold on the taxpayer of `rut` (any accepted form, or its folder's eight digits). ok with what
// was done; refused with why.
struct Liberacion {
    bool ok = false;
    QString mensaje;
};
Liberacion liberarTenencia(const QString& rut);

// On files, the record beside a taxpayer's lock table of who took it, written by the opening once it
// holds the table (carpeta: the taxpayer's folder). Removed by quitarTitularBloqueo when it lets it go.
void anotarTitularBloqueo(const QString& carpeta, const QString& usuario);
void quitarTitularBloqueo(const QString& carpeta);

}  // namespace admin::console
