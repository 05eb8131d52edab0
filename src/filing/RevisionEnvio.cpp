#include "filing/RevisionEnvio.h"

#include <optional>
#include <vector>

#include "engine/AccesoMotor.h"
#include "engine/RevisionDeclaracion.h"
#include "platform/forms/Services.h"
#include "store/GlobalF22.h"

namespace revision_envio_detail {

// The findings, or nullopt after a critical box naming the read that failed.
std::optional<std::vector<engine::Hallazgo>> revisa() {
    try {
        return engine::RevisaDeclaracion();
    } catch (const engine::ErrorMotor& e) {
        platform::MsgBox(e.descripcion(), platform::vbCritical, filing::kTituloRevision);
        return std::nullopt;
    }
}

}  // namespace revision_envio_detail

namespace filing {

const QString kTituloRevision = QStringLiteral("Revisión de la declaración");

bool RevisaAntesDeGenerar() {
    const auto hallazgos = revision_envio_detail::revisa();
    if (!hallazgos) return false;
    if (hallazgos->empty()) return true;
    const QString texto = engine::textoHallazgos(*hallazgos);
    if (!engine::hayErrores(*hallazgos)) {
        platform::MsgBox(texto, platform::vbExclamation, kTituloRevision);
        return true;
    }
    return platform::MsgBox(texto + QStringLiteral("\n\n¿Desea generar el archivo de todos modos?"),
                            platform::vbYesNo | platform::vbCritical | platform::vbDefaultButton2,
                            kTituloRevision) == platform::vbYes;
}

void MuestraRevisionDeclaracion() {
    if (!store::contribuyenteAbierto()) {
        platform::MsgBox(QStringLiteral("Abra un contribuyente para revisar su declaración."), platform::vbExclamation,
                         kTituloRevision);
        return;
    }
    const auto hallazgos = revision_envio_detail::revisa();
    if (!hallazgos) return;
    if (hallazgos->empty()) {
        platform::MsgBox(QStringLiteral("La revisión no encontró observaciones en la declaración."),
                         platform::vbInformation, kTituloRevision);
        return;
    }
    platform::MsgBox(engine::textoHallazgos(*hallazgos),
                     engine::hayErrores(*hallazgos) ? platform::vbCritical : platform::vbExclamation,
                     kTituloRevision);
}

}  // namespace filing
