#include "engine/CreditosArt56.h"

void CalculaCreditoArt56N4() {}
void CalculaCreditoArt56N5() {}
void CalculaDebitoArt63Linea() {}
