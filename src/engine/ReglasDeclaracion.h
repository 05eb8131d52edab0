#pragma once
// Validation rules of the return run by the pass.

// Line 72 checks and the cap of detail Tasa60.
bool val_Linea72();

// Check a.23: code 868 equals code 883.
bool val_A23();

// The credit control of box 6 (codes 838 and 936).
bool val_ControlCreditosRec6();

// The refundable credit balance of code 838.
bool val_SaldoCod838();
