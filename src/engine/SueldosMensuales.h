#pragma once
// Wage-certificate month totals.

// The month totals of the wage certificates in EDA15 and detail NSUELDOS09.
void TotalizaSueldosMensuales();
