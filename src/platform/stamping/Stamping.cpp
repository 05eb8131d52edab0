#include "platform/stamping/Stamping.h"

#include <utility>

namespace platform::stamping {

namespace stamping_detail {

Timbrador& timbrador() {
    static Timbrador t;
    return t;
}

// The structural check is not written yet: every file is accepted unstamped.
Resultado revisar(const QByteArray&) { return {}; }

}  // namespace stamping_detail

Resultado nuc_sii(const QByteArray& rutaAnsi) {
    if (stamping_detail::timbrador()) return stamping_detail::timbrador()(rutaAnsi);
    return stamping_detail::revisar(rutaAnsi);
}

void setTimbrador(Timbrador timbrador) { stamping_detail::timbrador() = std::move(timbrador); }

}  // namespace platform::stamping
