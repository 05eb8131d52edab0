// qnf22-setup-root's administrator's options, in a unit of their own: a desk pointed at the installation's
// new address (--server without --install), and the installation's backup and restore.
#include "Administrador.h"

#include <cstdio>

#include "platform/db/Almacen.h"
#include "platform/files/Files.h"
#include "shell/CopiaSeguridad.h"
#include "shell/DireccionServidor.h"

namespace setup_root {

// Reads and runs the options that work on an existing installation: a backup, a restore, or a
// change of server address. administrar first reads the whole argument list without acting on it,
// and hands the command line back untouched if it meets an option it doesn't know. Only when the
// list is its own does it settle the root folder and call one of the three operations, in the
// order backup, restore, address. Exit codes are 0 for done, 1 for a failed operation and 2 for
// options that don't go together.
void usoAdministrador(FILE* out) {
    std::fputs(
        "       qnf22-setup-root [--root R] --server CONNINFO\n"
        "On a root that works on a server already: points it at the installation's new address once the server\n"
        "there holds the same installation (its identity, which the root records).\n"
        "       qnf22-setup-root [--root R] --backup FOLDER\n"
        "       qnf22-setup-root [--root R] [--server CONNINFO] --restore FOLDER\n"
        "Backs the installation up into a new FOLDER, checked once written: on files every database (SQLite's\n"
        "online backup) and the root's other files; on a server the database (pg_dump, custom format) and the\n"
        "users' roles. A restore of files goes into R; one of a server into a new, empty database (CONNINFO, or\n"
        "the one R names), checked against the backup; with --server R then works there.\n",
        out);
}

// The return value means something only when *atendida is true; a 0 with *atendida false is no
// success, just "not mine", and the caller must go on with its own parsing.
int administrar(const QStringList& args, bool* atendida) {
    *atendida = false;
    QString root, server, backup, restore;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // Picks the variable the next argument goes into, so one loop serves all four options. For
        // "--restore /copias/c1", valor points at restore and the ++i below stores the path and
        // steps over it. An option given twice keeps its last value.
        QString* valor = a == QLatin1String("--root")      ? &root
                         : a == QLatin1String("--server")  ? &server
                         : a == QLatin1String("--backup")  ? &backup
                         : a == QLatin1String("--restore") ? &restore
                                                           : nullptr;
        // Anything else (--install, a move, --help) is the setup's own.
        if (!valor) return 0;
        // An option with no value after it is left to the caller too, whose own loop reports the
        // error.
        if (i + 1 >= args.size()) return 0;
        *valor = args[++i];
    }
    // With --root alone, or no arguments, nothing here was asked for.
    if (backup.isEmpty() && restore.isEmpty() && server.isEmpty()) return 0;
    *atendida = true;
    // --server has a meaning beside --restore (the database to restore into) but none beside
    // --backup.
    if (!backup.isEmpty() && (!restore.isEmpty() || !server.isEmpty())) {
        std::fprintf(stderr, "qnf22-setup-root: --backup goes alone (with --root)\n");
        return 2;
    }
    const QString raiz = root.isEmpty() ? platform::files::installRoot() : platform::files::nativePath(root);
    QString error;
    const auto informe = [](const QString& linea) { std::printf("%s\n", qPrintable(linea)); };
    if (!backup.isEmpty()) {
        if (!shell::copia::respaldar(raiz, backup, informe, &error)) {
            std::fprintf(stderr, "qnf22-setup-root: no se hizo la copia: %s\n", qPrintable(error));
            return 1;
        }
        std::printf("Copia de seguridad de %s en %s, comprobada.\n", qPrintable(raiz), qPrintable(backup));
        return 0;
    }
    if (!restore.isEmpty()) {
        if (!shell::copia::restaurar(raiz, restore, server, informe, &error)) {
            std::fprintf(stderr, "qnf22-setup-root: no se restauró: %s\n", qPrintable(error));
            return 1;
        }
        std::printf("Copia %s restaurada y comprobada.\n", qPrintable(restore));
        return 0;
    }
    // Only --server is left at this point, since the other two options have returned.
    QString mensaje;
    if (!shell::direccion::cambiarDireccion(raiz, server, &mensaje, &error)) {
        std::fprintf(stderr, "qnf22-setup-root: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("%s\n", qPrintable(mensaje));
    return 0;
}

}  // namespace setup_root
