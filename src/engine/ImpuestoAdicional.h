#pragma once
// Additional-tax computation and the IDPC 25 % codes.

// Codes 963, 964, 965 and 1022 from the details of group 10.
void TraspasaDetalleIDPC25();

// True when codes 104, 105, 106, 108, 109, 110 and 155 add up to 0 and code 161 is positive.
bool SoloRentasCodigo161();
