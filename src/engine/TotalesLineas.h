#pragma once
// Tax and credit line totals.

// Code 43 with the proportional-tax cap.
void CalcCod43();

// Nothing to compute.
void CalcRebajasReliquidacion();

// Code 611.
void CalcCod611();

// Code 746.
void CalcCod746();

// Codes 740, 750 and 751.
void CalcCod751();

// Code 755; false when its balance was negative and was replaced by 0.
bool CalcCod755();

// Code 752.
void CalcCod752();

// Code 612.
void CalcCod612();
