#pragma once
// The wages line and codes 159 and 749.

// The wages line: codes 54 and 161.
void CalcLineaSueldos();

// Codes 159 and 749.
void CalcCod159y749();
