#include "engine/RentaTotal.h"

// Entry points: not computed yet. Each stores nothing; a check answers true.

void CalcCod169() {}

void CalcCod158() {}
