// The run's PostgreSQL server, as ctest's fixture: "iniciar" before the entries on the server,
// "detener" after them (see testsupport::servidorDeCorrida). At the start it also makes the installations
// the tests' fixtures copy (F22Fixture::prepararRecetas), as a test program would make them.
#include <QApplication>

#include <cstdio>

#include "admin/Credenciales.h"
#include "shell/ReinicioCorrida.h"
#include "support/F22Fixture.h"
#include "support/ServidorPostgres.h"
#include "support/IteracionesPrueba.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: %s iniciar|detener\n", argv[0]);
        return 2;
    }
    if (!qEnvironmentVariable("QT_QPA_PLATFORM").startsWith(QLatin1String("offscreen")))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    shell::registrarReinicios();
    // The installations it makes for the tests hash their passwords as the tests' own (TestEnv.h).
    admin::credenciales::pruebas::usarIteraciones(testsupport::kIteracionesDePrueba);
    return testsupport::servidorDeCorrida(QString::fromLocal8Bit(argv[1]), &testsupport::F22Fixture::prepararRecetas);
}
