#pragma once
// Deductions, the taxable base and the global complementary tax.

// Code 111, pension contributions.
void CalcCod111();

// Code 822.
void CalcCod822();

// Code 766.
void CalcCod766();

// Code 170, the taxable base.
void CalcBaseIGC();

// Code 157, the global complementary tax.
void CalcImpuestoIGC();
