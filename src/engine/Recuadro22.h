#pragma once
// Box 22 totals of the transparent regime and code 1066.

// Box 22 totals: codes 1608, 1610, 1629 and 1630.
void CalcRec22Transparencia();

// Code 1066.
void CalcCod1066();
