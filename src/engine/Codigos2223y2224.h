#pragma once
// Reinvested-income rebate and codes 2223 and 2224. The pass's values replace what the worksheets
// stored.

// Code 2223: half of the taxable net income (2221 + 2222) that stays invested after the withdrawals
// TOTRETDIVACT, capped at 100,000,000 pesos, and only when UTILIZAFRANQUICIA is 1 (both in the code's
// detail group); otherwise 0.
void CalculaCodigo2223();

// Code 2224: the smaller of half of TOTRETDIVIF and the readjusted reserve balance SALDORESERVA (both
// in the code's detail group).
void CalculaCodigo2224();
