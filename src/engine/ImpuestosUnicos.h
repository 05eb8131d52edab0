#pragma once
// Sole taxes and the additional-tax lines.

// Code 79; false when its balance was negative.
bool CalcCod79();

// Code 114; false when its balance was negative.
bool CalcCod114();

// Codes 133 and 138.
void CalcCod133y138();

// Codes 133, 134 and 138; always true.
bool CalcDL600();

// Codes 32, 76 and 34.
void CalcCod32a34();

// Codes 1045 to 1047.
void CalcCod1045a1047();
