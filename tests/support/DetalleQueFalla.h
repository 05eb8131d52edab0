#pragma once
// A detail value whose store fails while the object lives: triggers on the taxpayer's DetalleCod refuse
// its insert and its update with "disco lleno", as a full disk would.
#include <QString>

#include "platform/forms/Controls.h"
#include "store/GlobalF22.h"
#include "support/FormDriver.h"
#include "support/ScriptedServices.h"

namespace testsupport {

class DetalleQueFalla {
public:
    explicit DetalleQueFalla(const QString& nombre) {
        for (const char* cuando : {"INSERT", "UPDATE"})
            gConexionF22.execute(QStringLiteral("CREATE TRIGGER falla%1 BEFORE %1 ON DetalleCod WHEN NEW.NOMBRE = '%2' "
                                                "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END")
                                     .arg(QLatin1String(cuando), nombre));
    }
    ~DetalleQueFalla() { quitar(); }
    DetalleQueFalla(const DetalleQueFalla&) = delete;
    DetalleQueFalla& operator=(const DetalleQueFalla&) = delete;
    // The store works again.
    void quitar() {
        for (const char* cuando : {"INSERT", "UPDATE"})
            gConexionF22.execute(QStringLiteral("DROP TRIGGER IF EXISTS falla%1").arg(QLatin1String(cuando)));
    }
};

// Types `texto` into `caja` and leaves it with Enter, every message answered: what was said.
inline QStringList dejarCaja(ScriptedServices& svc, FormDriver& d, platform::forms::TextBox& caja,
                             const QString& texto) {
    svc.answerAllMessages(platform::vbOK);
    svc.clearRecord();
    d.enter(caja, texto);
    return svc.messageTexts();
}

}  // namespace testsupport
