#pragma once
// Reinvested-income rebate and codes 2223 and 2224.

// Code 2223.
void CalculaCodigo2223();

// Code 2224.
void CalculaCodigo2224();
