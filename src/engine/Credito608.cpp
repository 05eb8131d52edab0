#include "engine/Credito608.h"

// Entry points: not computed yet. Each stores nothing; a check answers true.

void CalcCod608() {}

void CalcCod895() {}
