#pragma once
// qnf22-setup-root's administrator's options: --server on an existing root, --backup, --restore.
#include <QStringList>
#include <cstdio>

namespace setup_root {

// Runs the administrator's option the arguments ask for (*atendida true, the exit code returned);
// *atendida false when they ask for something else (the setup, a move).
int administrar(const QStringList& args, bool* atendida);
void usoAdministrador(FILE* out);

}  // namespace setup_root
