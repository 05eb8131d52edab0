#pragma once
// Capital-gain details, box 2 and line 10 codes.

// The capital-gain details and codes 1031 and 1032.
void CalculaDetalleGananciaCapital();
