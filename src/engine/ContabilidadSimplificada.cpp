#include "engine/ContabilidadSimplificada.h"

// Entry points: not computed yet. Each stores nothing and answers 0.

double SumaEDAXX49PorRut(int opcion) {
    (void)opcion;
    return 0;
}

double CalculaDS344Simplificada() { return 0; }
