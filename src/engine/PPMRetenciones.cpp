#include "engine/PPMRetenciones.h"

// Entry points: not computed yet. Each stores nothing; a check answers true.

void CalcCod21() {}

void CalcPPMCod36() {}

void CalcCod82() {}

void CalcCod198() {}

void CalcCod747() {}

void CalcReajusteArt72() {}

void CalcCod769() {}
