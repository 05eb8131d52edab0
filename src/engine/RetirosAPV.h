#pragma once
// Voluntary savings withdrawals and their sole tax.

// EDA31 line 3 and its details.
void CalculaRetirosAPV();

// Code 767.
void CalculaImpuestoRetirosAPV();
