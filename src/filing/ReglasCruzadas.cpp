#include "filing/ReglasCruzadas.h"

// Entry points: not computed yet. Each stores nothing; a check answers true.

bool Valida926Igual632() { return true; }

bool Valida847Con600() { return true; }

bool Valida600Mayor847() { return true; }

bool ValidaCod68() { return true; }

double CalculaRentaAfectaL6() { return 0; }
