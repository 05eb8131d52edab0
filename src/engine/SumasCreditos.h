#pragma once
// Credit sums by source.

// Sums of the EDAXX rows of IDU "07" with their group-10/11 details by option (0 MONCREDI, 1 MONCREDISD,
// 2 MONIPE, 3 RENTAC); any other option 0.
double SumaCreditosIDU07(int opcion);
