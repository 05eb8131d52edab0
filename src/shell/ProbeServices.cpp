/*
 * Lets a start run to its end with nobody at the keyboard, and prints how long its phases took.
 * Modal windows and messages go through the service, which answers them in code and logs them. The
 * phase functions share one clock, which has to be started before a phase can be printed.
 */
#include "shell/ProbeServices.h"

#include <QElapsedTimer>
#include <QWidget>
#include <cstdio>

#include "admin/forms/FrmContrib.h"
#include "platform/db/Db.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace shell {

namespace {
QElapsedTimer& relojArranque() {
    static QElapsedTimer t;
    return t;
}
}  // namespace

void marcarInicioProceso() { relojArranque().start(); }

void faseArranque(const char* fase) {
    // Read once, at the first call: setting the variable later in the run has no effect.
    static const bool sonda = qEnvironmentVariableIntValue("QNF22_STARTUP_PROBE") == 1;
    // An unstarted clock has no defined elapsed time, so nothing is printed before
    // marcarInicioProceso.
    if (!sonda || !relojArranque().isValid()) return;
    std::fprintf(stderr, "startup-fase %s %lld\n", fase, static_cast<long long>(relojArranque().elapsed()));
    // The round trips to the installation's server so far (none on files), on a line of their own.
    std::fprintf(stderr, "startup-vueltas %s %llu\n", fase,
                 static_cast<unsigned long long>(platform::db::vueltasServidor()));
}

ProbeServices::ProbeServices(Log log) : ForwardingServices(platform::qtServices()), log_(std::move(log)) {
    // Calling an empty std::function would throw, so a missing log is replaced here and the other
    // methods call log_ unchecked.
    if (!log_) log_ = [](const QString& line) { std::fprintf(stderr, "%s\n", qPrintable(line)); };
}

int ProbeServices::msgBox(const QString& prompt, int style, const QString& title) {
    (void)title;
    log_(QStringLiteral("message: ") + prompt);
    // The low three bits of the style hold the button set, the higher ones the icon and default
    // button: 36 (32 + 4) gives 4, a Yes/No question.
    const int botones = style & 7;
    return botones == platform::vbYesNo || botones == platform::vbYesNoCancel ? platform::vbYes : platform::vbOK;
}

void ProbeServices::showModal(QWidget* form) {
    if (!form) return;
    // Handled before the general case because it needs a row selected before OK. With an empty
    // list it is only shown and hidden.
    if (auto* dialogo = dynamic_cast<FrmContrib*>(form)) {
        dialogo->show();
        if (dialogo->List1->ListCount() > 0) {
            dialogo->List1->setListIndex(0);
            dialogo->OK_Click();
        }
        dialogo->hide();
        return;
    }
    auto* f = dynamic_cast<platform::forms::Form*>(form);
    QString caption = f ? f->Caption() : form->windowTitle();
    if (caption.isEmpty()) caption = form->objectName();
    log_(QStringLiteral("window: ") + caption);
    form->show();
    if (f && f->DefaultButton() && f->DefaultButton()->Enabled()) f->DefaultButton()->press();
    // The button may already have unloaded or hidden the form, so both are tested again before
    // closing it.
    if (f && f->Loaded() && f->isVisible()) f->Unload(platform::forms::vbFormControlMenu);
    // A window that refuses to close is left behind hidden: the start goes on.
    form->hide();
}

}  // namespace shell
