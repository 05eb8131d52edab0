#pragma once
// Cross-code checks of the return (the filing checks): rules the filing checks and the
// recalculation both run.
#include <vector>

#include "engine/RevisionDeclaracion.h"

// Code 926 equals code 632, or the taxpayer is in the transparency regime. Shows nothing.
bool Valida926Igual632();

// A positive code 847 needs a positive code 600.
bool Valida847Con600();

// Code 600 is at least code 847.
bool Valida600Mayor847();

// Codes 133, 134 and 138 need code 68 marked: one finding per code that is not 0 while 68 is not
// marked; ValidaCod68 says them (plain boxes, up to three).
std::vector<engine::Hallazgo> hallazgosCod68();
bool ValidaCod68();

// The taxable total of the professional-fee income of line 6 (box 1 of the back page), never negative.
double CalculaRentaAfectaL6();
