#pragma once
// Article 56 credits and restitution debits.

// Code 1637.
void CalculaCreditoArt56N5();

// Code 1636.
void CalculaCreditoArt56N4();

// Codes 1052 and 1053.
void CalculaDebitoArt63Linea();
