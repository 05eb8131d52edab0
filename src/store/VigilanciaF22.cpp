/*
 * Keeps gVigilado true while an observer is set or an in-memory layer lives, so one flag answers
 * for both. Each change of either source ends in seguir, which recomputes it.
 */
#include "store/VigilanciaF22.h"

namespace global_f22 {
bool gVigilado = false;
}  // namespace global_f22

namespace store {
namespace vigilancia_detail {
// Not owned: setting another observer deletes nothing, and null removes it.
ObservadorF22* gObservador = nullptr;
bool gCapa = false;
void seguir() { global_f22::gVigilado = gObservador != nullptr || gCapa; }
}  // namespace vigilancia_detail

void setObservadorF22(ObservadorF22* observador) {
    vigilancia_detail::gObservador = observador;
    vigilancia_detail::seguir();
}

ObservadorF22* observadorF22() { return vigilancia_detail::gObservador; }

CapaEnMemoria::CapaEnMemoria() {
    // Layers do not nest: the first to end would switch the layer off for both.
    Q_ASSERT(!vigilancia_detail::gCapa);
    vigilancia_detail::gCapa = true;
    global_f22::capaCodigos(true);
    detail_values::capaDetalles(true);
    vigilancia_detail::seguir();
}

CapaEnMemoria::~CapaEnMemoria() {
    vigilancia_detail::gCapa = false;
    global_f22::capaCodigos(false);
    detail_values::capaDetalles(false);
    vigilancia_detail::seguir();
}

bool capaEnMemoria() { return vigilancia_detail::gCapa; }

}  // namespace store
