#pragma once
// Box 9 (FUR register): the two figures the box computes from what is typed in it. The box form shows
// them live and the transfer stores them after it writes the box's amounts, through the one function.

struct TotalesRecuadro9 {
    double reclasificacion = 0;  // 1167: the FUR reclassified by income taxed with the sole tax, 1161
    double remanenteCidpc = 0;   // 1174: 1171 - 1172 + 1173, a negative balance kept
};

// From the box's amounts: 1161 (FUR taxed with the sole tax) and 1171, 1172, 1173 (the CIDPC remnant
// of the year before, used and received).
TotalesRecuadro9 totalesRecuadro9(double c1161, double c1171, double c1172, double c1173);

// 1167 and 1174 from the stored 1161 and 1171 to 1173, each stored only when it differs from what the
// store holds. A failed read or store raises, as the engine's steps do.
void CalcRecuadro9FUR();
