#include "app/Startup.h"

#include <QApplication>
#include <QMessageBox>

namespace app {

int run(QApplication& app) {
    // The start-up controller of the shell takes over here once it is built; until then the program
    // says what it can and cannot do yet and ends.
    QMessageBox::information(nullptr, QStringLiteral("QN-Form 22"),
                             QStringLiteral("QN-Form 22: la ventana principal aún no está disponible."));
    Q_UNUSED(app);
    return 0;
}

}  // namespace app
