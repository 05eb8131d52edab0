#pragma once
// Attributed, simplified-accounting and foreign-source income.

// Lines 6 and 12 and their details.
void CalcLineas6y12();
