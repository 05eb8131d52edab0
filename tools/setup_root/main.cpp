// qnf22-setup-root: makes or completes an installation root (see shell/InstallRoot.h).
#include <QCoreApplication>
#include <QStringList>
#include <csignal>
#include <cstdio>

#include "platform/db/Almacen.h"
#include "platform/files/Files.h"
#include "shell/InstallRoot.h"

namespace setup_root {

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
        "libpq's password file (~/.pgpass), service file or environment give it.\n",
        out);
}

}  // namespace setup_root

int main(int argc, char** argv) {
    // Past the size limit a write fails and is reported; the setup is not killed halfway.
    std::signal(SIGXFSZ, SIG_IGN);
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    QString install, root;
    shell::install::SetupOptions options;
    bool loginGiven = false, passwordGiven = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            setup_root::usage(stdout);
            return 0;
        }
        if (a == QLatin1String("--print-root")) {
            std::printf("%s\n", qPrintable(platform::files::installRoot()));
            return 0;
        }
        const bool takesValue = a == QLatin1String("--install") || a == QLatin1String("--root") ||
                                a == QLatin1String("--login") || a == QLatin1String("--password") ||
                                a == QLatin1String("--server");
        if (!takesValue || i + 1 >= args.size()) {
            std::fprintf(stderr, "qnf22-setup-root: unexpected argument '%s'\n", qPrintable(a));
            setup_root::usage(stderr);
            return 2;
        }
        const QString v = args[++i];
        if (a == QLatin1String("--install"))
            install = v;
        else if (a == QLatin1String("--root"))
            root = v;
        else if (a == QLatin1String("--server"))
            options.servidor = v;
        else if (a == QLatin1String("--login")) {
            options.login = v;
            loginGiven = true;
        } else {
            options.password = v;
            passwordGiven = true;
        }
    }
    if (install.isEmpty()) {
        setup_root::usage(stderr);
        return 2;
    }
    if (loginGiven && !passwordGiven) {
        std::fprintf(stderr, "qnf22-setup-root: --login needs --password\n");
        return 2;
    }
    if (options.login.trimmed().isEmpty() || options.password.trimmed().isEmpty()) {
        std::fprintf(stderr, "qnf22-setup-root: the login and the password must not be empty\n");
        return 2;
    }
    QString error;
    if (!shell::install::setupRoot(install, root, options, &error)) {
        std::fprintf(stderr, "qnf22-setup-root: %s\n", qPrintable(error));
        return 1;
    }
    const QString r = root.isEmpty() ? platform::files::installRoot() : platform::files::nativePath(root);
    std::printf("Installation root ready: %s (Kestrim.ini in %s)\n", qPrintable(r),
                qPrintable(platform::files::windowsFolder()));
    if (!options.servidor.trimmed().isEmpty())
        std::printf("Its databases are on the server %s\n",
                    qPrintable(platform::db::conninfoVisible(options.servidor)));
    return 0;
}
