#pragma once
// Credit and savings lines 116, 119, 757, 628, 651, 2225 and the savings lines.

// Code 2225.
void CalcCod2225();

// Codes 628 and 651; always false.
bool CalcCod628y651();

// Code 641 (gSelectorAhorro 641).
void CalcCod641();

// Code 640 (gSelectorAhorro 640).
void CalcCod640();

// Code 639 (gSelectorAhorro 639).
void CalcCod639();

// Code 116.
void CalcCod116();

// Codes 119, 116 and 757.
void CalcCod119y757();
