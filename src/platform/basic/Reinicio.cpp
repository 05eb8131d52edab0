/*
 * Keeps one process-wide list of reset functions, null ones left out, and runs them from the
 * newest registration back to the oldest.
 */
#include "platform/basic/Reinicio.h"

#include <algorithm>
#include <vector>

namespace platform {
namespace reinicio_detail {
std::vector<void (*)()>& registrados() {
    // Made on first use, so a registration finds it built.
    static std::vector<void (*)()> r;
    return r;
}
}  // namespace reinicio_detail

void registrarReinicio(void (*reinicio)()) {
    auto& r = reinicio_detail::registrados();
    if (reinicio && std::find(r.begin(), r.end(), reinicio) == r.end()) r.push_back(reinicio);
}

void reiniciarEstadoCorrida() {
    const auto& r = reinicio_detail::registrados();
    for (auto it = r.rbegin(); it != r.rend(); ++it) (*it)();
}

}  // namespace platform
