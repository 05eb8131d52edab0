#pragma once
// PPM, withholding and readjustment lines.

// Code 21, the artisan workshop's PPM (at least its minimum of 2 December UTM a year, or its share of
// the months of activity), and details PROP57 and Tr57_62 of group 33.
void CalcCod21();

// Code 769 = 82 + 768.
void CalcCod769();

// The total of the PPM worksheet rows (EDAXX2018, IDU '74', code 36); 0 without rows.
double SumaHojaPPMCod36();

// Codes 36 (829 plus the PPM worksheet) and 849 (36 + 848).
void CalcPPMCod36();

// Code 82 = |detail GAREACT64|, the training-expense credit.
void CalcCod82();

// Code 198 = detail Tr06_67, the fees withholding.
void CalcCod198();

// Code 747 = 167 + 912.
void CalcCod747();

// Code 832 = details TR119_105 + OTRRET105.
void CalcCod832();

// Code 39, the readjustment of art. 72: gTasaReajustePago % of code 90 when positive, not rounded.
void CalcReajusteArt72();

// Code 769 = code 82 + code 768. Not computed in this build yet: it stores nothing.
void CalcCod769();
