#include "engine/ImpuestoUnicoArt21.h"

void CalculaImpuestoUnicoArt21() {}
