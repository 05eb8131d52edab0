#include "engine/RentasCapitalHonorarios.h"

// Entry points: not computed yet. Each stores nothing; a check answers true.

void CalcCod155() {}

void CalcCod110() {}
