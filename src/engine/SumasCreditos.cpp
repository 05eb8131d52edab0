#include "engine/SumasCreditos.h"

// Entry point: not computed yet. Stores nothing and answers 0.

double SumaCreditosIDU07(int opcion) {
    (void)opcion;
    return 0;
}
