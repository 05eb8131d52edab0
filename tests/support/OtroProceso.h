#pragma once
// A statement run on a database file by another process, as a second copy of the program or another
// program writing the taxpayer's file does: a handle of its own with the program's collation and
// functions.
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QString>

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

}  // namespace testsupport
