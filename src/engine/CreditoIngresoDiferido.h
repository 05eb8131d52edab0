#pragma once
// Deferred-income credit (box 5).

// Codes 1639 and 1651 to 1654.
void CalculaCreditoIngresoDiferido();
