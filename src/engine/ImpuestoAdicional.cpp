#include "engine/ImpuestoAdicional.h"

// Entry points: not computed yet. Each stores nothing; a check answers true.

void TraspasaDetalleIDPC25() {}

// Not computed yet: answers false, so code 169 keeps its comparison of losses and gains.
bool SoloRentasCodigo161() { return false; }
