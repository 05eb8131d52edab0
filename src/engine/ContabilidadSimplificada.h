#pragma once
// Simplified-accounting 25 % amount and rental-row sums.

// Totals of the EDAXX rows of IDU "49" (the rentals tab); option 0: the RENTAC sum for types 6 and 7.
double SumaEDAXX49PorRut(int opcion);

// The first-category credit of the simplified regime at 25 %.
double CalculaDS344Simplificada();
