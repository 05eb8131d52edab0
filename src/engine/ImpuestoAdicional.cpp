#include "engine/ImpuestoAdicional.h"

// Entry points: not computed yet. Each stores nothing; a check answers true.

void TraspasaDetalleIDPC25() {}
