#pragma once
// Credits against the global complementary tax.

// Code 135.
void CalcCod135();

// Code 136.
void CalcCod136();

// Code 162.
void CalcCod162();

// Code 176.
void CalcCod176();

// Codes 607 and 609.
void CalcCod607();

// Code 610.
void CalcCod610();

// Codes 304, 910 and 913.
void CalcCod304();

// Code 31.
void CalcCod31();
