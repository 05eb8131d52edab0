#include "engine/GananciaCapital.h"

// Entry points: not computed yet. Each stores nothing; a check answers true.

void CalculaDetalleGananciaCapital() {}
