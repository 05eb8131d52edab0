#pragma once
// The result of the return: the credits made available to the partners, the balance of the annual
// liquidation (305), the refund or the tax to pay, the art. 72 readjustment and the total to pay.
// Every line reads code 305 as stored when it runs.

// Code 58 (the credits of EDA19 up to the balance they may cover; 0 for a taxpayer not taxed as a
// person), code 871 = 58 + 870, code 305, then code 90.
void CalcCod58y305();

// Code 1125 = 1123 + 82.
void CalcCod1125();

// Code 85, the balance in favour: −305 when 305 is negative, else 0.
void CalcCod85();

// Code 86, the balance made available to the partners, kept within 0 and code 85.
void CalcCod86();

// Code 87, the refund asked: 85 − 86.
void CalcCod87();

// Code 90, the tax to pay: 305 when positive, else 0.
void CalcCod90();

// Code 39, the art. 72 readjustment; 0 when 305 is 0.
void CalcCod39();

// Code 91 = 90 + 39; 0 when 305 is 0.
void CalcCod91();

// Codes 92 and 93, the late-filing surcharges: always 0.
void CalcCod92y93();
