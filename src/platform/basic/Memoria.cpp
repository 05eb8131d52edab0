#include "platform/basic/Memoria.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace platform::basic {

namespace {
constexpr std::uintptr_t kPaginaGrande = std::uintptr_t(2) << 20;

// The heap grown by `reserva` from its top, that part advised for huge pages and given back to the
// heap (not to the system: the trim threshold keeps it). {} where the heap did not grow in one piece.
MemoriaDelProceso reservarEnPaginasGrandes(std::size_t reserva) {
    MemoriaDelProceso m;
    // Blocks below the threshold, so that they come from the heap's top and not from mappings.
    const std::size_t bloque = kBloqueMaximoDelHeap / 2;
    const std::size_t cuantos = (reserva + bloque - 1) / bloque;
    std::vector<void*> bloques;
    bloques.reserve(cuantos);
    auto* const antes = static_cast<char*>(sbrk(0));
    for (std::size_t i = 0; i < cuantos; ++i) {
        void* p = std::malloc(bloque);
        if (!p) break;
        bloques.push_back(p);
    }
    auto* const despues = static_cast<char*>(sbrk(0));
    // Taken one after another from the top, the blocks lie in order below the new break; one that a
    // failed growth took from a mapping of its own lies elsewhere.
    bool enElHeap = !bloques.empty() && antes != reinterpret_cast<char*>(-1) && despues > antes;
    for (std::size_t i = 0; enElHeap && i < bloques.size(); ++i) {
        auto* const p = static_cast<char*>(bloques[i]);
        enElHeap = p < despues && std::size_t(despues - p) >= bloque &&
                   (i == 0 || p > static_cast<char*>(bloques[i - 1]));
    }
    if (enElHeap) {
        // The first block may begin in what the heap held free before it grew.
        const std::uintptr_t inicio =
            (reinterpret_cast<std::uintptr_t>(bloques.front()) + kPaginaGrande - 1) & ~(kPaginaGrande - 1);
        const std::uintptr_t fin = reinterpret_cast<std::uintptr_t>(despues) & ~(kPaginaGrande - 1);
        if (fin > inicio && madvise(reinterpret_cast<void*>(inicio), fin - inicio, MADV_HUGEPAGE) == 0) {
            m.paginasGrandes = true;
            m.inicio = reinterpret_cast<const void*>(inicio);
            m.fin = reinterpret_cast<const void*>(fin);
        }
    }
    // The last taken goes first: each joins the heap's free top, which stays with the process.
    for (auto it = bloques.rbegin(); it != bloques.rend(); ++it) std::free(*it);
    return m;
}
}  // namespace

MemoriaDelProceso ajustarMemoriaDelProceso(std::size_t reserva) {
    static bool ajustada = false;
    static MemoriaDelProceso hecho;
    if (ajustada) return hecho;
    ajustada = true;
    // Set explicitly, the thresholds stay where they are put (the library no longer moves them with
    // the blocks freed). Freed memory at the heap's top is kept up to twice the reserve.
    const int recorte = int(std::min(std::max(reserva, kBloqueMaximoDelHeap) * 2, std::size_t(INT_MAX)));
    hecho.conservada =
        mallopt(M_MMAP_THRESHOLD, int(kBloqueMaximoDelHeap)) == 1 && mallopt(M_TRIM_THRESHOLD, recorte) == 1;
    // Without the kept memory the reserve would be given back as soon as it is freed.
    if (hecho.conservada && reserva >= kPaginaGrande) {
        const MemoriaDelProceso reservada = reservarEnPaginasGrandes(reserva);
        hecho.paginasGrandes = reservada.paginasGrandes;
        hecho.inicio = reservada.inicio;
        hecho.fin = reservada.fin;
    }
    return hecho;
}

}  // namespace platform::basic
