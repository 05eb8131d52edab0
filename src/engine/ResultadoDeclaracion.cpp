#include "engine/ResultadoDeclaracion.h"

// Entry points: not computed yet. Each stores nothing; a check answers true.

void CalcCod58y305() {}

void CalcCod1125() {}

void CalcCod85() {}

void CalcCod86() {}

void CalcCod87() {}

void CalcCod90() {}

void CalcCod39() {}

void CalcCod91() {}

void CalcCod92y93() {}
