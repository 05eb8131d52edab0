// qnf22-setup-root: makes or completes an installation root (see shell/InstallRoot.h).
#include <QCoreApplication>
#include <QStringList>
#include <csignal>
#include <cstdio>

#include "Administrador.h"
#include "platform/db/Almacen.h"
#include "platform/files/Files.h"
#include "shell/InstallRoot.h"
#include "shell/MudanzaInstalacion.h"

namespace setup_root {

// The installation's check (Revision.cpp).
void usageCheck(FILE* out);
// Declared by hand because Revision.cpp has no header. Keep both declarations in step with their
// definitions: a changed parameter list shows up only when linking, and a changed return type may
// not show up at all.
int revisarSiSePide(const QStringList& args);

// Written to stdout for --help and to stderr for wrong arguments, hence the stream parameter.
void usage(FILE* out) {
    std::fputs(
        "usage: qnf22-setup-root --install <installdir> [--root R] [--login L --password P] [--server CONNINFO]\n"
        "       qnf22-setup-root --print-root   (prints the installation root the program uses)\n"
        "Makes or completes the installation root R (default: $QNF22_ROOT, else Key1 of Kestrim.ini in\n"
        "$QNF22_WINDIR when it names a root, else ~/.local/share/qnf22 when that folder is empty or a\n"
        "root) from <installdir>, and points Kestrim.ini at it. Never overwrites a database, a table or\n"
        "an INI value that exists; a damaged administration database is reported and left as it is.\n"
        "--login (with --password; neither empty) and --password name the first user of a new administration "
        "database\n"
        "(default admin / admin). What it makes is readable by its owner only.\n"
        "--server CONNINFO keeps the installation's databases on that PostgreSQL server (a libpq connection\n"
        "string or a service name), named in R/CONFIG/Config.ini [Servidor] Conexion; never with a password:\n"
        "libpq's password file (~/.pgpass), service file or environment give it.\n"
        "       qnf22-setup-root [--root R] --move-to-server CONNINFO\n"
        "       qnf22-setup-root [--root R] --move-to-files\n"
        "Moves every database of the installation R (users, taxpayers, parameters, returns) to the PostgreSQL\n"
        "server CONNINFO names (a libpq connection string or service=NAME, without a password: libpq's password\n"
        "or service file gives it), or back into R's files; prints what moved, compares every table of every\n"
        "database on both stores and only then switches R's CONFIG/Config.ini to the new store. Nothing is\n"
        "deleted at the source. A move cut short resumes where it stopped when run again.\n",
        out);
    // The check's text follows the setup's own; the administrator's options are added by main, for
    // --help only.
    usageCheck(out);
}

// The move of an installation between its files and a server: what moved and the comparison printed.
int mover(const QString& root, const QString& conninfo, bool aServidor) {
    using namespace shell::mudanza;
    // Everything trasladar needs travels in o: the root, the connection string, the direction and
    // the function that prints progress. For a move back to files main passes an empty conninfo.
    Opciones o;
    o.raiz = root.isEmpty() ? platform::files::installRoot() : platform::files::nativePath(root);
    o.conninfo = conninfo;
    o.destino = aServidor ? Destino::Servidor : Destino::Archivos;
    o.informe = [](const QString& linea) { std::printf("%s\n", qPrintable(linea)); };
    Resumen r;
    QString error;
    if (!trasladar(o, &r, &error)) {
        std::fprintf(stderr, "qnf22-setup-root: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("%s\n", qPrintable(textoResumen(r, o.destino)));
    return 0;
}

}  // namespace setup_root

// Offers the arguments to three readers in turn: administrar, then revisarSiSePide, then the loop
// below, which handles help, --print-root, moves and the setup. The order matters because --server
// and --root are shared: "--server X" alone is a change of address, while "--install D --server X"
// makes administrar step aside at --install and reaches the setup. Exit codes are 0 for success, 1
// for a failed operation and 2 for wrong arguments, with --check also giving 1 when it finds
// differences.
int main(int argc, char** argv) {
    // Past the size limit a write fails and is reported; the setup is not killed halfway.
    std::signal(SIGXFSZ, SIG_IGN);
    // Must exist before arguments() is called; mid(1) then drops the program's own name.
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    // The administrator's options (Administrador.cpp) and the check (Revision.cpp) before the setup's own.
    bool atendida = false;
    // The code is returned on atendida, not on its own value, since 0 also comes back when
    // administrar passes the arguments on.
    if (const int codigo = setup_root::administrar(args, &atendida); atendida) return codigo;
    // Help wins over the check: with "--check --help" the check would otherwise refuse --help as
    // an extra argument and return 2.
    if (!args.contains(QLatin1String("--help")) && !args.contains(QLatin1String("-h")))
        if (const int revision = setup_root::revisarSiSePide(args); revision >= 0) return revision;
    QString install, root, moveToServer;
    bool moveToFiles = false;
    shell::install::SetupOptions options;
    bool loginGiven = false, passwordGiven = false;
    // Arguments are taken from left to right, and --help and --print-root act as soon as they are
    // met. An unknown option before them therefore ends the run with 2 first, while one after them
    // is never looked at.
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            setup_root::usage(stdout);
            setup_root::usoAdministrador(stdout);
            return 0;
        }
        if (a == QLatin1String("--print-root")) {
            std::printf("%s\n", qPrintable(platform::files::installRoot()));
            return 0;
        }
        // Takes no value, so it is handled before the test below, which requires one.
        if (a == QLatin1String("--move-to-files")) {
            moveToFiles = true;
            continue;
        }
        const bool takesValue = a == QLatin1String("--install") || a == QLatin1String("--root") ||
                                a == QLatin1String("--login") || a == QLatin1String("--password") ||
                                a == QLatin1String("--server") || a == QLatin1String("--move-to-server");
        // One message serves both an unknown option and a known one that ends the list without its
        // value: "--install" alone is reported as unexpected.
        if (!takesValue || i + 1 >= args.size()) {
            std::fprintf(stderr, "qnf22-setup-root: unexpected argument '%s'\n", qPrintable(a));
            setup_root::usage(stderr);
            return 2;
        }
        // The next argument is taken as the value whatever it looks like, even when it starts with
        // "--".
        const QString v = args[++i];
        if (a == QLatin1String("--install"))
            install = v;
        else if (a == QLatin1String("--root"))
            root = v;
        else if (a == QLatin1String("--server"))
            options.servidor = v;
        else if (a == QLatin1String("--move-to-server"))
            moveToServer = v;
        else if (a == QLatin1String("--server"))
            options.servidor = v;
        else if (a == QLatin1String("--login")) {
            options.login = v;
            loginGiven = true;
        } else {
            // Only --password can reach this last branch: takesValue has already limited the
            // options, and the others are matched above.
            options.password = v;
            passwordGiven = true;
        }
    }
    // Moves are decided before the setup's checks because they need no --install; from here on the
    // two paths don't meet.
    if (!moveToServer.isEmpty() || moveToFiles) {
        // Refuses a move combined with the setup, and both directions at once.
        if (!install.isEmpty() || (!moveToServer.isEmpty() && moveToFiles)) {
            std::fprintf(stderr, "qnf22-setup-root: a move goes alone (one of --move-to-server, --move-to-files)\n");
            return 2;
        }
        // Checked before mover is called, so a refused string leaves the installation untouched. A
        // move to files has no string to check.
        if (!moveToServer.isEmpty()) {
            // No password is written into the root: libpq's password file, service file or environment give it.
            if (platform::db::conninfoConClave(moveToServer)) {
                std::fprintf(stderr, "qnf22-setup-root: the connection string carries a password; give it through "
                                     "libpq's password file (~/.pgpass), a service file or PGPASSWORD instead\n");
                return 2;
            }
        }
        // The third argument gives the direction: true to the server when a connection string was
        // given, false back to files.
        return setup_root::mover(root, moveToServer, !moveToServer.isEmpty());
    }
    // Reached with no arguments at all, or with setup options such as --login but no folder to
    // install from.
    if (install.isEmpty()) {
        setup_root::usage(stderr);
        return 2;
    }
    // The reverse is allowed: --password without --login changes the password and leaves the login
    // at its default.
    if (loginGiven && !passwordGiven) {
        std::fprintf(stderr, "qnf22-setup-root: --login needs --password\n");
        return 2;
    }
    // Runs whether or not the options were given, so the defaults in SetupOptions must not be
    // blank either. trimmed() makes a value of spaces only count as empty.
    if (options.login.trimmed().isEmpty() || options.password.trimmed().isEmpty()) {
        std::fprintf(stderr, "qnf22-setup-root: the login and the password must not be empty\n");
        return 2;
    }
    QString error;
    if (!shell::install::setupRoot(install, root, options, &error)) {
        std::fprintf(stderr, "qnf22-setup-root: %s\n", qPrintable(error));
        return 1;
    }
    // setupRoot is given root as typed, possibly empty, so the path for the message is worked out
    // here by the same rule mover uses.
    const QString r = root.isEmpty() ? platform::files::installRoot() : platform::files::nativePath(root);
    std::printf("Installation root ready: %s (Kestrim.ini in %s)\n", qPrintable(r),
                qPrintable(platform::files::windowsFolder()));
    // The line prints what conninfoVisible returns, never the raw string; keep it so, as a
    // connection string can carry a password.
    if (!options.servidor.trimmed().isEmpty())
        std::printf("Its databases are on the server %s\n",
                    qPrintable(platform::db::conninfoVisible(options.servidor)));
    return 0;
}
