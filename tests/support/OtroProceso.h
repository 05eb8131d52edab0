#pragma once
// Statements run on a database file by another program, as a second copy of the program or another
// program writing the taxpayer's file does: the sqlite3 shell, a process of its own with a handle of
// its own. Not a fork of the test: a fork would inherit SQLite's record of this process's locks and
// take them for its own, so it would not meet the locks as another program does. The shell has
// SQLite's own NOCASE and none of the program's functions: statements name plain values only.
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <optional>

#include "platform/db/Almacen.h"

namespace testsupport {

// What the sqlite3 shell prints for a script read on its input, run on the file at `ruta` (which
// must exist: the shell would make a missing one); nothing when it could not run or a statement
// failed (it stops at the first).
// On an installation on a server the other program is the server's own shell (psql), on the schema the
// path maps to, a connection of its own; a statement must then be one the server reads as it is.
inline std::optional<QString> ejecutarEnServidor(const QString& esquema, const QByteArray& guion) {
    QProcess shell;
    shell.start(QStringLiteral("psql"), {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-A"),
                                         QStringLiteral("-t"), QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"),
                                         platform::db::conninfoServidor()});
    if (!shell.waitForStarted(30000)) return std::nullopt;
    shell.write("SET search_path TO \"" + esquema.toUtf8() + "\", qnf22;\n" + guion);
    shell.closeWriteChannel();
    if (!shell.waitForFinished(30000) || shell.exitStatus() != QProcess::NormalExit || shell.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(shell.readAllStandardOutput()).trimmed();
}

inline std::optional<QString> ejecutarEnOtroPrograma(const QString& ruta, const QByteArray& guion) {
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
    const QString esquema = platform::db::esquemaDe(ruta);
    if (!esquema.isEmpty()) {
        const auto salida =
            ejecutarEnServidor(esquema, "WITH cambio AS (" + sentencia.toUtf8() + " RETURNING 1) SELECT count(*) FROM cambio;\n");
        return salida && salida->section(u'\n', -1).trimmed().toInt() > 0;
    }
    const auto salida =
        ejecutarEnOtroPrograma(ruta, ".timeout 5000\n" + sentencia.toUtf8() + ";\nSELECT changes();\n");
    return salida && salida->section(u'\n', -1).trimmed().toInt() > 0;
}

// What a query of one value answers in another program, which opens the file, reads
// and closes it; nothing when the query failed there. That close folds the log into the file and
// removes it when it takes the file for unused.
inline std::optional<QString> leerDesdeOtroPrograma(const QString& ruta, const QString& consulta) {
    const QString esquema = platform::db::esquemaDe(ruta);
    if (!esquema.isEmpty()) return ejecutarEnServidor(esquema, consulta.toUtf8() + ";\n");
    return ejecutarEnOtroPrograma(ruta, consulta.toUtf8() + ";\n");
}

}  // namespace testsupport
