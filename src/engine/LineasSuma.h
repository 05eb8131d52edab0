#pragma once
// Sum lines and gain and loss netting.

// Code 630.
void CalcCod630();

// Code 769.
void CalcCod769Recalculo();

// Codes 914, 925 and 1050; always false.
bool CalcCod914y925y1050();

// Code 841; always true.
bool CalcCod841();
