#include "engine/RentasAtribuidas.h"

// Entry points: not computed yet. Each stores nothing; a check answers true.

void CalcLineas6y12() {}
