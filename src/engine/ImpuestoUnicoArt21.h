#pragma once
// Art. 21 sole-tax base, territorial-tax credit and small sums.

// Code 113, the base of the art. 21 sole tax.
void CalculaImpuestoUnicoArt21();
