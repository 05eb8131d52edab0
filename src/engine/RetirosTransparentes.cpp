#include "engine/RetirosTransparentes.h"

// Entry points: not computed yet. Each stores nothing; a check answers true.

void CalcCod104y106() {}

void CalcCodigosRP() {}
