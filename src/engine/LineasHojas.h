#pragma once
// Income lines from worksheet totals.

// Code 600, the withdrawals of the EDAXX2018 rows of IDU '01'.
void CalcCod600();

// Codes 108 (presumed income of the '04' partnership rows and of the line-4 worksheet), 603 (their
// first-category credits; only the rows' for a type-7 taxpayer within the UTA) and 1781 (the rows'
// credits without right to refund).
void CalcCod108y603();
// Code 603 as CalcCod108y603 stores it, for the credits of the real estate, vehicles and mining of the
// line-4 worksheet given (it shows the figure before the details are stored); stores nothing.
double CreditoCod603(double creditos);

// Codes 604 = 954 + 956 and 109 = 955 + 957.
void CalcCod604y109();

// Code 605 = detail TR07_97 of group 4; 0 for a legal entity.
void CalcCod605();
