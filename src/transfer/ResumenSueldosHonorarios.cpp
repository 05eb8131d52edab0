#include "transfer/ResumenSueldosHonorarios.h"

// Entry points: not computed yet. Each stores nothing; a check answers true.

void RecalculaResumenHonorarios() {}

void RecalculaResumenSueldos() {}
