// main() of every test program: an offscreen QApplication and the services the program installs at
// start (the recalculation's notices), then GoogleTest. A program runs many tests in one process, so
// each test starts from the run's start state: every module's reset runs before it, and the windows a
// test left for deferred deletion are gone by then.
#include <gtest/gtest.h>

#include <QApplication>

#include "admin/Credenciales.h"
#include "platform/basic/Reinicio.h"
#include "shell/Avisos.h"
#include "shell/ReinicioCorrida.h"
#include "support/IteracionesPrueba.h"

namespace {

class ReinicioPorPrueba : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        platform::reiniciarEstadoCorrida();
    }
};

}  // namespace

int main(int argc, char** argv) {
    // Offscreen always; a test that needs a screen of another size runs the program again on an
    // offscreen screen it configures (offscreen:configfile=...).
    if (!qEnvironmentVariable("QT_QPA_PLATFORM").startsWith(QLatin1String("offscreen")))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InstalaAvisos();
    // The tests add users and log in by the hundred: their password hashes take few iterations (the
    // count travels with each hash, so the program checks them all the same). One test proves the
    // program's own count.
    admin::credenciales::pruebas::usarIteraciones(testsupport::kIteracionesDePrueba);
    ::testing::InitGoogleTest(&argc, argv);
    shell::registrarReinicios();
    ::testing::UnitTest::GetInstance()->listeners().Append(new ReinicioPorPrueba);
    return RUN_ALL_TESTS();
}
