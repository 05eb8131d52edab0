#include "engine/Recuadro22.h"

// Entry points: not computed yet. Each stores nothing; a check answers true.

void CalcRec22Transparencia() {}

void CalcCod1066() {}
