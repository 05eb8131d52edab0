// The run's PostgreSQL server, as ctest's fixture: "iniciar" before the entries on the server,
// "detener" after them (see testsupport::servidorDeCorrida).
#include <QCoreApplication>

#include <cstdio>

#include "support/ServidorPostgres.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        fprintf(stderr, "usage: %s iniciar|detener\n", argv[0]);
        return 2;
    }
    return testsupport::servidorDeCorrida(QString::fromLocal8Bit(argv[1]));
}
