#pragma once
// Whether a pass is running: a step that stores a figure a later step of the same pass settles stores it
// only once, as the pass ends with it; outside a pass (a worksheet, a transfer) it stores its own.

namespace engine {

namespace pasada_detail {
// Set by the pass while it runs.
inline bool gEnCurso = false;
}  // namespace pasada_detail

// Whether a pass is running (what it stores is the pass's own, shown by its result).
inline bool pasadaEnCurso() { return pasada_detail::gEnCurso; }

}  // namespace engine
