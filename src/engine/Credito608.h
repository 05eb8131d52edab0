#pragma once
// Credit code 608 and the education-expense credit.

// Code 608.
void CalcCod608();

// Code 895, the education-expense credit.
void CalcCod895();
