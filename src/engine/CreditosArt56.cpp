#include "engine/CreditosArt56.h"

// Entry points: not computed yet. Each stores nothing; a check answers true.

void CalculaCreditoArt56N5() {}

void CalculaCreditoArt56N4() {}

void CalculaDebitoArt63Linea() {}
