#include "engine/CreditoIngresoDiferido.h"

// Entry points: not computed yet. Each stores nothing; a check answers true.

void CalculaCreditoIngresoDiferido() {}
