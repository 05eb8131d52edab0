#pragma once
// The list of every module's reset (platform/basic/Reinicio.h), kept at the top of the library so it
// may name every floor. A module that adds run-long state adds its reset here.

namespace shell {

// Registers every module's reset; calling it again changes nothing.
void registrarReinicios();

}  // namespace shell
