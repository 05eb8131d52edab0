#include "pages/Recalculo.h"

#include "engine/RecalculoF22.h"
#include "store/GlobalF22.h"

namespace pages {
namespace recalculo_detail {
ObservadorRecalculo& observador() {
    static ObservadorRecalculo o;
    return o;
}
unsigned long gGuardadas = 0;
}  // namespace recalculo_detail

bool recalcular(bool forzado, bool mensajes) {
    if (const auto& o = recalculo_detail::observador()) o(forzado, mensajes);
    const bool ok = RecalculoF22(forzado, mensajes);
    if (engine::ultimaPasadaGuardada()) ++recalculo_detail::gGuardadas;
    // A pass asked for after a change (a worksheet or a box form closed) that the option of automatic
    // recalculation stops leaves that change waiting for one: whoever shows the last result hears so.
    if (!forzado && gModoRecalculo == 0) store::avisarCambioGuardado();
    return ok;
}

bool recalcularTrasGuardar(bool mensajes) {
    if (const auto& o = recalculo_detail::observador()) o(false, mensajes);
    const bool ok = RecalculoF22(false, mensajes);
    if (engine::ultimaPasadaGuardada()) ++recalculo_detail::gGuardadas;
    return ok;
}

unsigned long pasadasGuardadas() { return recalculo_detail::gGuardadas; }

void setObservadorRecalculo(ObservadorRecalculo observador) {
    recalculo_detail::observador() = std::move(observador);
}

}  // namespace pages
