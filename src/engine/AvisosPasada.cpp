#include "engine/AvisosPasada.h"

namespace engine {

namespace avisos_pasada_detail {
DiferirAviso& diferidor() {
    static DiferirAviso d;
    return d;
}
}  // namespace avisos_pasada_detail

void alTerminarPasada(std::function<void()> mostrar) {
    if (avisos_pasada_detail::diferidor())
        avisos_pasada_detail::diferidor()(std::move(mostrar));
    else
        mostrar();
}

void setDiferirAviso(DiferirAviso diferir) { avisos_pasada_detail::diferidor() = std::move(diferir); }

}  // namespace engine
