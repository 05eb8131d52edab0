#pragma once
// How the program's heap takes memory from the system. A pass over a return of many thousand rows
// per worksheet table reads record sets of tens of megabytes, one after another; with the C library's
// defaults each one is a fresh mapping given back when it goes, so every page of every record set is
// faulted in anew: at 10.000 rows per table those faults took more than a third of the start.

#include <cstddef>

namespace platform::basic {

// What ajustarMemoriaDelProceso made of the heap.
struct MemoriaDelProceso {
    // Freed memory stays with the process (neither given back at the heap's top nor taken from
    // mappings of their own for blocks below kBloqueMaximoDelHeap): the next record set reuses pages
    // that are already there.
    bool conservada = false;
    // The reserve [inicio, fin) at the heap's top is advised for huge pages: where the system has them,
    // a record set there takes one fault per two megabytes instead of one per four kilobytes.
    bool paginasGrandes = false;
    const void* inicio = nullptr;
    const void* fin = nullptr;
};

// Blocks up to this size come from the heap, larger ones from mappings of their own.
inline constexpr std::size_t kBloqueMaximoDelHeap = std::size_t(32) << 20;
// The heap reserved at the start: a large return's pass fits in it.
inline constexpr std::size_t kReservaDelHeap = std::size_t(64) << 20;

// Sets the heap up as above. Called at the start of main, before any other thread runs (the reserve is
// taken from the heap's top, which another thread's allocation would move). Nothing here changes what
// the program computes or writes; where the system refuses a piece (no huge pages), the heap works
// as it did without it. A second call changes nothing.
MemoriaDelProceso ajustarMemoriaDelProceso(std::size_t reserva = kReservaDelHeap);

}  // namespace platform::basic
