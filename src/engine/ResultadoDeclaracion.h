#pragma once
// The result of the return.

// Codes 58, 871, 305 and 90.
void CalcCod58y305();

// Code 1125.
void CalcCod1125();

// Code 85.
void CalcCod85();

// Code 86.
void CalcCod86();

// Code 87.
void CalcCod87();

// Code 90.
void CalcCod90();

// Code 39.
void CalcCod39();

// Code 91.
void CalcCod91();

// Codes 92 and 93.
void CalcCod92y93();
