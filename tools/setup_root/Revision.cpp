// qnf22-setup-root --root R --check: the installation's check (shell/RevisionInstalacion.h), its option
// read apart from the tool's others.
#include <QStringList>
#include <cstdio>

#include "platform/files/Files.h"
#include "shell/RevisionInstalacion.h"

namespace setup_root {

// Answers --check: reads its arguments strictly, runs the comparison on the chosen root and turns
// the result into printed lines and an exit status. The differences go to stdout, one per line,
// followed by a summary; errors go to stderr. A caller has to tell the -1 of "not asked for" from
// the real statuses 0, 1 and 2.
void usageCheck(FILE* out) {
    std::fputs(
        "       qnf22-setup-root [--root R] --check\n"
        "Checks the installation R (on files, or on the server its CONFIG/Config.ini names): SQLite's integrity\n"
        "check of every file, every sum and total a pass kept in a return compared with its rows, the server's\n"
        "installation schema and the triggers that mark each table's writes for the desks. Names each difference\n"
        "found; writes nothing. Exit status: 0 none found, 1 differences found (or the check could not run),\n"
        "2 wrong arguments.\n",
        out);
}

// -1 when the arguments ask for no check; else the tool's exit status.
int revisarSiSePide(const QStringList& args) {
    if (!args.contains(QLatin1String("--check"))) return -1;
    QString root;
    for (qsizetype i = 0; i < args.size(); ++i) {
        // --check may stand anywhere in the list, before or after --root, so it is skipped here
        // instead of being expected first.
        if (args[i] == QLatin1String("--check")) continue;
        // A --root that ends the list fails this test and falls through to the error below.
        if (args[i] == QLatin1String("--root") && i + 1 < args.size()) {
            root = args[++i];
            continue;
        }
        std::fprintf(stderr, "qnf22-setup-root: --check goes alone, with --root R at most ('%s')\n", qPrintable(args[i]));
        return 2;
    }
    const QString raiz = root.isEmpty() ? platform::files::installRoot() : platform::files::nativePath(root);
    shell::revision::Resultado r;
    QString error;
    const bool corrio = shell::revision::revisar(raiz, &r, &error);
    // Printed before corrio is looked at, so whatever differences were gathered still show when
    // the check couldn't finish.
    for (const QString& d : r.diferencias) std::printf("%s\n", qPrintable(d));
    if (!corrio) {
        std::fprintf(stderr, "qnf22-setup-root: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("%s\n", qPrintable(shell::revision::textoResultado(r)));
    // Status 1 covers both differences and a check that didn't run; the summary line on stdout
    // appears only in the former case.
    return r.diferencias.isEmpty() ? 0 : 1;
}

}  // namespace setup_root
