#include "engine/AhorroNeto.h"

// Entry points: not computed yet. Each stores nothing; a check answers true.

void CalcAhorroNetoNegativo() {}

void CalcCreditoAhorroNeto() {}
