#pragma once
// The wages line and codes 159 and 749.

// The wages line: codes 54 and 161.
void CalcLineaSueldos();

// Codes 159 and 749.
void CalcCod159y749();

namespace engine {

// Line 12's sum of wages, 161, as the pass first stores it: the foreign wages (1030) plus the national
// ones (1098).
double sumaSueldos(double c1030);

}  // namespace engine
