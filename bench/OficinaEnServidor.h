#pragma once
// The same installation on both stores, for the benchmarks that time the administration and the start
// side by side: an installation made as files is copied whole into a folder of its own and the copy
// moved to a PostgreSQL server the run starts of its own (initdb in a temporary folder, a Unix socket,
// as the tests do), through the program's own move. Both hold the same users, taxpayers, parameters
// and returns, row for row; the original stays on files.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QString>

#include "platform/db/Almacen.h"
#include "platform/db/Db.h"
#include "shell/MudanzaInstalacion.h"
#include "support/ServidorPostgres.h"

namespace benchsupport {

// The server of these benchmarks, started at first use and stopped at the program's end.
inline testsupport::ServidorPostgres& servidorOficina() {
    static testsupport::ServidorPostgres propio;
    return propio;
}

// Whether the benchmarks run the files' side alone (QNF22_BENCH_SOLO=1: no server started).
inline bool soloArchivos() { return qEnvironmentVariableIntValue("QNF22_BENCH_SOLO") != 0; }

// What a server's own housekeeping does a minute or so after a bulk write (a move, a return filled at
// once), which a benchmark timed within seconds of it would otherwise meet midway, on its own cores (the
// run's server shares them): every table of the database conninfo names vacuumed and analysed, so that its
// pages are marked all visible. A vacuum marks a page so only once the commits of its rows are on disk,
// which the program's sessions do not wait for: a commit that waits goes first. False where it failed.
inline bool asentar(const testsupport::ServidorPostgres& servidor, const QString& conninfo) {
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("dbname=(\\S+)")).match(conninfo);
    return m.hasMatch() &&
           servidor.psql(QStringLiteral("SET synchronous_commit = on; CREATE TEMP TABLE escrito (); VACUUM (ANALYZE);"),
                         m.captured(1))
               .has_value();
}

// Copies a folder's whole content into destino (made when missing); false at the first file that
// could not be copied.
inline bool copiarCarpeta(const QString& origen, const QString& destino) {
    if (!QDir().mkpath(destino)) return false;
    QDirIterator it(origen, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    const QDir base(origen);
    while (it.hasNext()) {
        const QString ruta = it.next();
        const QString hacia = destino + u'/' + base.relativeFilePath(ruta);
        const QFileInfo info = it.fileInfo();
        if (info.isDir()) {
            if (!QDir().mkpath(hacia)) return false;
        } else if (!QFile::copy(ruta, hacia)) {
            return false;
        }
    }
    return true;
}

// The installation at `raiz` (files, closed: no connection of the process holds it) copied to `copia`
// and the copy moved to a new database of the run's server; its connection string in *conninfo. The
// program is left on files. False, with the reason in *error, when the server is missing or a step failed.
inline bool copiaEnServidor(const QString& raiz, const QString& copia, QString* conninfo, QString* error) {
    platform::db::usarArchivos();
    *conninfo = servidorOficina().baseNueva();
    if (conninfo->isEmpty()) {
        *error = servidorOficina().disponible() ? QStringLiteral("no database on the server")
                                                : QStringLiteral("no PostgreSQL server: ") + servidorOficina().razon();
        return false;
    }
    platform::db::checkpointConnections(raiz + QStringLiteral("/PAR/BD_QN_ADMIN.mdb"));
    if (!platform::db::prepararServidor(*conninfo, error)) return false;
    if (!copiarCarpeta(raiz, copia)) {
        *error = QStringLiteral("the installation could not be copied");
        return false;
    }
    shell::mudanza::Opciones o;
    o.raiz = copia;
    o.conninfo = *conninfo;
    o.destino = shell::mudanza::Destino::Servidor;
    shell::mudanza::Resumen r;
    const bool movida = shell::mudanza::trasladar(o, &r, error);
    platform::db::usarArchivos();
    if (!movida) return false;
    if (asentar(servidorOficina(), *conninfo)) return true;
    *error = QStringLiteral("the server's housekeeping failed");
    return false;
}

}  // namespace benchsupport
