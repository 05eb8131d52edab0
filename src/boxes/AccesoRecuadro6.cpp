#include "boxes/AccesoRecuadro6.h"

namespace boxes {

// The box-6 window is not built yet: nothing is on screen to save or redraw.
void guardarRecuadro6SiVisible() {}

void redesplegarRecuadro6SiVisible() {}

}  // namespace boxes
