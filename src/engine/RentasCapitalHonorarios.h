#pragma once
// Capital income and professional fees.

// Code 155 and detail campo043.
void CalcCod155();

// Code 110, professional fees.
void CalcCod110();
