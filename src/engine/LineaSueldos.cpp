#include "engine/LineaSueldos.h"

// Entry points: not computed yet. Each stores nothing; a check answers true.

void CalcLineaSueldos() {}

void CalcCod159y749() {}
