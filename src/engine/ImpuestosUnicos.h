#pragma once
// Sole taxes and the additional-tax lines.

// Code 79, the sole tax of art. 2 of D.L. 2398: 40 % of code 77 less code 74. A negative balance is
// stored as 0 after a warning, and answers false.
bool CalcCod79();

// Sets gMarcaCodigo68 from code 68 (marked when it holds 1) and answers it.
bool ActualizaMarcaCodigo68();

// Code 114, the sole tax of art. 21: the base 113 at the line's rate less the rebate 1007. A negative
// balance is stored as 0 after a warning, and answers false. The rate is 40 unless code 68 is marked;
// then it is detail Tasa45 of group 5 when that holds 49,5, 40 or 42, and 49,5 otherwise.
bool CalcCod114();

// Code 133 = 158 − 152 with code 68 marked.
void CalcCod133y138();

// Code 134, the D.L. 600 tax at detail TASA50 of group 36 less code 138 (left as stored while no rate
// is given), with code 68 marked; otherwise codes 133, 134 and 138 become 0. Code 134 is 0 for an
// additional-tax taxpayer. Always true.
bool CalcDL600();

// Codes 32 (158 − 152), detail DETL63IA30 (35 % of 32) and, through the additional-tax computation,
// 76 and 34, for an additional-tax taxpayer; all 0 otherwise.
void CalcCod32a34();

// Codes 1045 to 1047, the totals of the two grids of the 40 % sole-tax worksheet.
void CalcCod1045a1047();
