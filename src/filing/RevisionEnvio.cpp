/*
 * Gathers the findings of the filing's checks into one list without repeats and turns that list
 * into message boxes. RevisaEnvio builds the list; revisa wraps it so that an engine::ErrorMotor
 * becomes a critical box and an empty optional, and both user-facing functions go through that
 * wrapper. RevisaAntesDeGenerar answers whether the generation may go on, while
 * MuestraRevisionDeclaracion only displays. An empty optional and an empty list differ: the first
 * is a failed read already announced, the second a return with nothing to report.
 */
#include "filing/RevisionEnvio.h"

#include <algorithm>
#include <optional>

#include "engine/AccesoMotor.h"
#include "filing/GeneracionUpload.h"
#include "filing/ValidacionesEnvio.h"
#include "platform/forms/Services.h"
#include "store/GlobalF22.h"

namespace revision_envio_detail {

// The findings, or nullopt after a critical box naming the read that failed.
std::optional<std::vector<engine::Hallazgo>> revisa() {
    try {
        return filing::RevisaEnvio();
    } catch (const engine::ErrorMotor& e) {
        platform::MsgBox(e.descripcion(), platform::vbCritical, filing::kTituloRevision);
        return std::nullopt;
    }
}

// Only these three fields decide; when they agree, the finding added first stays with its own
// remaining fields.
bool mismo(const engine::Hallazgo& a, const engine::Hallazgo& b) {
    return a.gravedad == b.gravedad && a.codigos == b.codigos && a.regla == b.regla;
}

}  // namespace revision_envio_detail

namespace filing {

const QString kTituloRevision = QStringLiteral("Revisión de la declaración");

std::vector<engine::Hallazgo> RevisaEnvio() {
    std::vector<engine::Hallazgo> out;
    // out grows while the loop runs, so a repeat inside one incoming list is dropped as well.
    const auto agrega = [&out](const std::vector<engine::Hallazgo>& hallazgos) {
        for (const engine::Hallazgo& h : hallazgos)
            if (std::none_of(out.begin(), out.end(),
                             [&h](const engine::Hallazgo& x) { return revision_envio_detail::mismo(x, h); }))
                out.push_back(h);
    };
    agrega(HallazgosReajustePago());
    // This step reloads the taxpayer, so it stands before the chain and the rules that follow.
    agrega(HallazgosIdentificacion());
    agrega(HallazgosCadenaEnvio());
    agrega(engine::RevisaDeclaracion());
    // The generation is reached only past the checks that stop the filing before it.
    if (std::none_of(out.begin(), out.end(), [](const engine::Hallazgo& h) { return h.detiene; }))
        agrega(RevisaGeneracion());
    return out;
}

bool RevisaAntesDeGenerar() {
    const auto hallazgos = revision_envio_detail::revisa();
    if (!hallazgos) return false;
    if (hallazgos->empty()) return true;
    const QString texto = engine::textoHallazgos(*hallazgos);
    // One stopping finding is enough to refuse, but the box lists them all.
    if (std::any_of(hallazgos->begin(), hallazgos->end(), [](const engine::Hallazgo& h) { return h.detiene; })) {
        platform::MsgBox(texto + QStringLiteral("\n\nNo es posible generar el archivo: corrija lo señalado y "
                                                "genere nuevamente."),
                         platform::vbCritical, kTituloRevision);
        return false;
    }
    if (engine::hayErrores(*hallazgos))
        return platform::MsgBox(texto + QStringLiteral("\n\n¿Desea generar el archivo de todos modos?"),
                                platform::vbYesNo | platform::vbCritical | platform::vbDefaultButton2,
                                kTituloRevision) == platform::vbYes;
    // The two captions only relabel OK and Cancel, so the answer is still compared with vbOK.
    return platform::MsgBox(texto, platform::vbOKCancel | platform::vbExclamation | platform::vbDefaultButton1,
                            kTituloRevision, {QStringLiteral("&Generar"), QStringLiteral("&Volver")}) ==
           platform::vbOK;
}

void MuestraRevisionDeclaracion() {
    // Tested before revisa, so that no check or reload runs without an open taxpayer.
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
