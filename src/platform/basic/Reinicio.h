#pragma once
// The run's start state, on demand. A module that keeps state for the whole run (globals, caches,
// remembered answers, "don't show again" flags, the one open window of a kind, installed hooks) hands
// a function here that puts it back as the program starts; reiniciarEstadoCorrida() runs them all, so
// that many sessions can share one process (the test programs run every test in one) and each starts
// as a fresh run does. Registration is explicit (shell::registrarReinicios lists the modules), never
// from a static initialiser, which the linker may drop from a static library.

namespace platform {

// Adds a module's reset; registering the same function again does nothing.
void registrarReinicio(void (*reinicio)());
// Runs every registered reset, the last registered first: the modules above let go of what they hold
// (windows, connections) before the modules below forget it.
void reiniciarEstadoCorrida();

}  // namespace platform
