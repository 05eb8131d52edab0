#pragma once
// The start-up probe's message service (scripts/time-startup, QNF22_STARTUP_PROBE=1): the program's
// own service with every blocking step answered at once, so that a probe start never waits for a
// user. Each message and each window is written to the log (standard error by default).
#include <QString>
#include <functional>

#include "platform/forms/Services.h"

namespace shell {

class ProbeServices : public platform::ForwardingServices {
public:
    using Log = std::function<void(const QString& line)>;
    explicit ProbeServices(Log log = {});

    // A message: logged ("message: <text>") and answered Yes when it asks, else OK.
    int msgBox(const QString& prompt, int style, const QString& title) override;
    void beep() override {}
    QString inputBox(const QString&, const QString&, const QString& def) override { return def; }
    // The taxpayer dialog opens its first taxpayer. Any other window is logged ("window: <caption>")
    // and answered with its default button; one without a default button, or still open after it,
    // is closed as its close box would close it.
    void showModal(QWidget* form) override;

private:
    Log log_;
};

// The start's clock for the probe: started at the start of main (app::markProcessStart).
void marcarInicioProceso();
// With the probe (QNF22_STARTUP_PROBE=1), the end of a phase of the start: "startup-fase <fase> <ms from
// the start of main>" on standard error, for the start-up benchmark to tell where the time goes, and
// "startup-vueltas <fase> <round trips to the server so far>". Nothing without it.
void faseArranque(const char* fase);

}  // namespace shell
