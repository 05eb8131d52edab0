#include "engine/Codigos636a643.h"

// Entry points: not computed yet. Each stores nothing; a check answers true.

void CalcCod972y643() {}
