#pragma once
// PPM, withholding and readjustment lines.

// Code 21 and details PROP57 and Tr57_62.
void CalcCod21();

// Codes 36 and 849.
void CalcPPMCod36();

// Code 82.
void CalcCod82();

// Code 198.
void CalcCod198();

// Code 747.
void CalcCod747();

// Code 39, the readjustment of art. 72 at gTasaReajustePago.
void CalcReajusteArt72();

// Code 769 = code 82 + code 768. Not computed in this build yet: it stores nothing.
void CalcCod769();
