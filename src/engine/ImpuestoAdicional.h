#pragma once
// Additional-tax computation and the IDPC 25 % codes.

// Codes 963, 964, 965 and 1022 from the details of group 10.
void TraspasaDetalleIDPC25();
