#pragma once
// Code 838 (the refundable-credit balance of box 6) and the two checks of the pass on box 6 and
// line 66. The checks answer whether they passed and show their message only when asked to.

// Code 838 = code 625 + code 626 - code 627, stored even when negative (a later step of the pass
// stores it again under its own rule).
void CalcCod838();
// Check A.13: the two sides of the FUT data of box 6 balance.
bool val_A13(bool mostrarMensajes);
// Line 66: code 87 must be 0 when code 21 is the only thing declared.
bool val_Linea66(bool mostrarMensajes);
