#include "engine/LineasSuma.h"

// Entry points: not computed yet. Each stores nothing; a check answers true.

void CalcCod630() {}

void CalcCod769Recalculo() {}

bool CalcCod914y925y1050() { return false; }

bool CalcCod841() { return true; }
