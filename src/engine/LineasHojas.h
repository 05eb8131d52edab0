#pragma once
// Income lines from worksheet totals.

// Code 600.
void CalcCod600();

// Codes 108, 603 and 1781.
void CalcCod108y603();

// Codes 604 and 109.
void CalcCod604y109();

// Code 605.
void CalcCod605();
