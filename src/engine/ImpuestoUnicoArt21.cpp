#include "engine/ImpuestoUnicoArt21.h"

// Entry point: not computed yet. Stores nothing.

void CalculaImpuestoUnicoArt21() {}
