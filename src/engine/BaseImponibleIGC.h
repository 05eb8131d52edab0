#pragma once
#include <optional>
// Deductions, the taxable base and the global complementary tax.
//
// Each procedure reads the store as earlier steps of the pass left it and stores its code; codes 111,
// 822, 766, 170 and 157 end 0 when code 68 is marked or the taxpayer pays the additional tax.

// The cap of the deductible pension contributions of partners: the smaller of the partners' income
// (codes 104, 1024, 1025, 1592, 1593 and code 1029 up to detail TOPEMAXPREV) and 979.2 December UF
// grossed up at 0.73. nullopt when the parameters hold no December UF (nothing is said here).
std::optional<double> CalcTopeCotizaciones();

// Code 111, pension contributions, up to the cap. Contributions without the December UF to cap them
// give 0 and the pass says the UF is missing.
void CalcCod111();

// Code 822, the 20 % rebate for investment-fund quotas (also refreshes code 159 through the IDPC
// increment).
void CalcCod822();

// Code 766 = 765 + 822.
void CalcCod766();

// Code 170, the taxable base (never negative).
void CalcBaseIGC();

// Code 157, the global complementary tax; 0 for a taxpayer not taxed as a person.
void CalcImpuestoIGC();
