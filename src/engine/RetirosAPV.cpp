#include "engine/RetirosAPV.h"

// Entry points: not computed yet. Each stores nothing; a check answers true.

void CalculaRetirosAPV() {}

void CalculaImpuestoRetirosAPV() {}
