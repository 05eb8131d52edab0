#pragma once
// Statements run on a database file by another program, as a second copy of the program or another
// program writing the taxpayer's file does: the sqlite3 shell, a process of its own with a handle of
// its own. Not a fork of the test: a fork would inherit SQLite's record of this process's locks and
// take them for its own, so it would not meet the locks as another program does. The shell has
// SQLite's own NOCASE and none of the program's functions: statements name plain values only.
//
// On the server's runs the database is a schema: the other program is psql, a process and a connection
// of its own on the test's database, with that schema as its search path.
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/db/Almacen.h"
#include "support/ServidorPostgres.h"

namespace testsupport {

// The script run by psql on the schema of `ruta` (the sqlite3 shell's dot commands left out).
inline std::optional<QString> ejecutarEnElServidor(const QString& ruta, const QString& guion) {
    QString base;
    for (const QString& parte : platform::db::conninfoServidor().split(u' ', Qt::SkipEmptyParts))
        if (parte.startsWith(u"dbname=")) base = parte.mid(7);
    QStringList lineas;
    for (const QString& linea : guion.split(u'\n'))
        if (!linea.trimmed().startsWith(u'.')) lineas << linea;
    return servidorCompartido().psql(
        QStringLiteral("SET search_path TO \"%1\";\n").arg(platform::db::esquemaDe(ruta)) + lineas.join(u'\n'), base);
}

// What the sqlite3 shell prints for a script read on its input, run on the file at `ruta` (which
// must exist: the shell would make a missing one); nothing when it could not run or a statement
// failed (it stops at the first).
inline std::optional<QString> ejecutarEnOtroPrograma(const QString& ruta, const QByteArray& guion) {
    if (!platform::db::esquemaDe(ruta).isEmpty()) return ejecutarEnElServidor(ruta, QString::fromUtf8(guion));
    if (!QFileInfo(ruta).isFile()) return std::nullopt;
    QProcess shell;
    shell.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), QStringLiteral("-bail"), ruta});
    if (!shell.waitForStarted(30000)) return std::nullopt;
    shell.write(guion);
    shell.closeWriteChannel();
    if (!shell.waitForFinished(30000) || shell.exitStatus() != QProcess::NormalExit || shell.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(shell.readAllStandardOutput()).trimmed();
}

// True when the statement ran in the other program and changed at least one row. The program waits
// for a lock as the program does (5 seconds), then gives up.
inline bool escribirDesdeOtroProceso(const QString& ruta, const QString& sentencia) {
    if (!platform::db::esquemaDe(ruta).isEmpty()) {
        const auto filas = ejecutarEnElServidor(
            ruta, QStringLiteral("WITH cambio AS (%1 RETURNING 1) SELECT count(*) FROM cambio;").arg(sentencia));
        return filas && filas->toInt() > 0;
    }
    const auto salida =
        ejecutarEnOtroPrograma(ruta, ".timeout 5000\n" + sentencia.toUtf8() + ";\nSELECT changes();\n");
    return salida && salida->section(u'\n', -1).trimmed().toInt() > 0;
}

// What a query of one value answers in another program, which opens the file, reads
// and closes it; nothing when the query failed there. That close folds the log into the file and
// removes it when it takes the file for unused.
inline std::optional<QString> leerDesdeOtroPrograma(const QString& ruta, const QString& consulta) {
    return ejecutarEnOtroPrograma(ruta, consulta.toUtf8() + ";\n");
}

}  // namespace testsupport
