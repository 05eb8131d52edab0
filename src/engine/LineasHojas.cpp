#include "engine/LineasHojas.h"

// Entry points: not computed yet. Each stores nothing; a check answers true.

void CalcCod600() {}

void CalcCod108y603() {}

void CalcCod604y109() {}

void CalcCod605() {}
