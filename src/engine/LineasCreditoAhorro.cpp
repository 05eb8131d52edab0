#include "engine/LineasCreditoAhorro.h"

// Entry points: not computed yet. Each stores nothing; a check answers true.

void CalcCod2225() {}

bool CalcCod628y651() { return false; }

void CalcCod641() {}

void CalcCod640() {}

void CalcCod639() {}

void CalcCod116() {}

void CalcCod119y757() {}
