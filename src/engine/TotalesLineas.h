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

// Codes 752 and 867, the donation credits of lines 33 and 39: what the user declared under its cap
// (engine::aplicarTopeDonacion); 752 is 0 under code 68 or the additional tax.
void CalcCod752();

// Code 612.
void CalcCod612();
