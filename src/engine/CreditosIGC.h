#pragma once
// Credits against the global complementary tax and its balance.

// Code 135, the forestry credit: the forestry base at the average rate of the tax on the income.
void CalcCod135();

// Code 136, the proportional credit for exempt income.
void CalcCod136();

// Code 162 = detail RSIMPACT09, the updated tax withheld on the certified wages.
void CalcCod162();

// Code 176 (stored by the former art. 21 rate credit itself).
void CalcCod176();

// Codes 607 and 609 are typed; under code 68 or the additional tax both become 0.
void CalcCod607();

// Code 610, the IDPC credit with right to refund, for a taxpayer taxed as a person.
void CalcCod610();

// Codes 910 and 913 (10 % of code 106), the deferred-income credit, then the balance 304 = the tax and
// its debits less the credits (neither rounded nor floored), then the result of the return.
void CalcCod304();

// Code 31, the balance 304 when it is not negative.
void CalcCod31();
