#pragma once
// A statement run on a database file by another process, as a second copy of the program or another
// program writing the taxpayer's file does: a handle of its own with the program's collation and
// functions.
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QProcess>
#include <QString>
#include <optional>

#include "platform/db/SqlFunctions.h"

namespace testsupport {

// True when the statement ran in the other process and changed at least one row.
inline bool escribirDesdeOtroProceso(const QString& ruta, const QString& sentencia) {
    const QByteArray archivo = QFile::encodeName(ruta);
    const QByteArray texto = sentencia.toUtf8();
    const pid_t hijo = ::fork();
    if (hijo < 0) return false;
    if (hijo == 0) {
        sqlite3* h = nullptr;
        const bool ok = sqlite3_open_v2(archivo.constData(), &h, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
                        sqlite3_busy_timeout(h, 5000) == SQLITE_OK &&
                        platform::db::registerSqlFunctions(h) == SQLITE_OK &&
                        sqlite3_exec(h, texto.constData(), nullptr, nullptr, nullptr) == SQLITE_OK &&
                        sqlite3_changes(h) > 0;
        sqlite3_close_v2(h);
        ::_exit(ok ? 0 : 1);
    }
    int estado = -1;
    return ::waitpid(hijo, &estado, 0) == hijo && WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
}

// The first column of the first row a query answers in another program (the sqlite3 shell), which opens
// the file, reads and closes it; nothing when the query failed there. That close folds the log into
// the file and removes it when it takes the file for unused. A program of its own, not a fork of this
// one: a fork would inherit SQLite's record of this process's locks, and take them for its own.
inline std::optional<QString> leerDesdeOtroPrograma(const QString& ruta, const QString& consulta) {
    QProcess shell;
    shell.start(QStringLiteral("sqlite3"),
                {QStringLiteral("-batch"), QStringLiteral("-bail"), ruta, consulta});
    if (!shell.waitForFinished(30000) || shell.exitStatus() != QProcess::NormalExit || shell.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(shell.readAllStandardOutput()).trimmed();
}

}  // namespace testsupport
