#include "engine/BaseImponibleIGC.h"

// Entry points: not computed yet. Each stores nothing; a check answers true.

void CalcCod111() {}

void CalcCod822() {}

void CalcCod766() {}

void CalcBaseIGC() {}

void CalcImpuestoIGC() {}
