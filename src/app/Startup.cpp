#include "app/Startup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>

#include "admin/Qn.h"
#include "admin/forms/FrmContrib.h"
#include "platform/forms/Services.h"
#include "shell/MDIMain.h"
#include "shell/frmPresenta.h"

namespace app::startupdetail {

QElapsedTimer& reloj() {
    static QElapsedTimer t;
    return t;
}

// The probe's service: the program's own, with the blocking steps answered at once.
class ProbeServices : public platform::Services {
public:
    ProbeServices() : qt_(platform::qtServices()) {}
    int msgBox(const QString& prompt, int style, const QString& title) override {
        std::fprintf(stderr, "message: %s\n", qPrintable(prompt));
        (void)title;
        return (style & 7) == platform::vbYesNo || (style & 7) == platform::vbYesNoCancel ? platform::vbYes
                                                                                          : platform::vbOK;
    }
    void beep() override {}
    QString inputBox(const QString&, const QString&, const QString& def) override { return def; }
    void showModal(QWidget* form) override {
        if (auto* dialogo = dynamic_cast<FrmContrib*>(form)) {
            dialogo->show();
            if (dialogo->List1->ListCount() > 0) {
                dialogo->List1->setListIndex(0);
                dialogo->OK_Click();
            }
            dialogo->hide();
            return;
        }
        qt_.showModal(form);
    }
    void sendKeys(const QString& keys) override { qt_.sendKeys(keys); }
    void setBusy(bool busy) override { qt_.setBusy(busy); }
    QString clipboardText() override { return qt_.clipboardText(); }
    void setClipboardText(const QString& text) override { qt_.setClipboardText(text); }
    bool startProgram(const QString& program, const QString& arguments) override {
        return qt_.startProgram(program, arguments);
    }
    bool openDocument(const QString& pathOrUrl) override { return qt_.openDocument(pathOrUrl); }

private:
    platform::Services& qt_;
};

}  // namespace app::startupdetail

namespace app {

void markProcessStart() { startupdetail::reloj().start(); }

int run(QApplication& app) {
    namespace d = startupdetail;
    if (!d::reloj().isValid()) d::reloj().start();
    const bool probe = qEnvironmentVariableIntValue("QNF22_STARTUP_PROBE") == 1;
    d::ProbeServices probeServices;
    if (probe) {
        platform::setServices(&probeServices);
        shell::setDuracionPresentacionMs(0);
    }
    MDIMain ventana;
    if (!shell::iniciarPrograma(ventana)) {
        platform::setServices(nullptr);
        // An end after a fatal message is a failure for whoever started the program.
        return admin::inicioFallido() ? 1 : 0;
    }
    ventana.Show();
    if (probe) {
        QTimer::singleShot(0, &ventana, [&ventana] {
            std::fprintf(stderr, "startup-ms %lld\n", static_cast<long long>(d::reloj().elapsed()));
            ventana.Unload();
        });
    }
    const int rc = app.exec();
    if (ventana.Loaded()) ventana.Unload();
    platform::setServices(nullptr);
    return rc;
}

}  // namespace app
