#include "engine/CreditoIngresoDiferido.h"

void CalculaCreditoIngresoDiferido() {}
