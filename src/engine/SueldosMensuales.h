#pragma once
// Wage-certificate month totals.

// Rebuilds the summary rows beside the wage certificates of EDA15 (TIPOITEM "EMP7"): "000" the month
// totals of the certificates with the single tax of each month's combined income (-1 when fewer than
// two certificates have income in the month or the month is marked reliquidated), "+00" the same
// totals readjusted, "-00" the marks (reset only when no month has income); and detail NSUELDOS09,
// the most certificates with income in one month. Adds the PRESTA columns to an older database first.
void TotalizaSueldosMensuales();
