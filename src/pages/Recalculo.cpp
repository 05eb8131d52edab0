#include "pages/Recalculo.h"

#include "engine/RecalculoF22.h"

namespace pages {
namespace recalculo_detail {
ObservadorRecalculo& observador() {
    static ObservadorRecalculo o;
    return o;
}
}  // namespace recalculo_detail

bool recalcular(bool forzado, bool mensajes) {
    if (const auto& o = recalculo_detail::observador()) o(forzado, mensajes);
    return RecalculoF22(forzado, mensajes);
}

void setObservadorRecalculo(ObservadorRecalculo observador) {
    recalculo_detail::observador() = std::move(observador);
}

}  // namespace pages
