#pragma once
// Credit and savings lines 116, 119, 757, 628, 651, 2225 and the savings lines.
#include <array>

// The savings line the savings computation works on: the pass sets 641, 640 and 639 in turn before
// those lines and leaves 639.
extern double gSelectorAhorro;

// Code 2225: detail SALDOANTERIOR of its group readjusted, up to 972 − 973 + 2222 − 2223 + 2224.
void CalcCod2225();

// Code 628 = the capital-income amounts of group 4 when not negative, code 651 = 0; answers false.
// The code holds nothing else, so it is the same after any number of passes.
bool CalcCod628y651();

// Stores 0 into the savings line gSelectorAhorro names (639, 640 or 641; any other is left alone) and
// gives back its five amounts, which are 0.
void CalculaAhorroSeleccionado(double& a1, double& a2, double& a3, double& a4, double& a5);

namespace engine {

// The five amounts CalculaAhorroSeleccionado hands back; each savings line adds their sum to itself.
struct AhorroSeleccionado {
    std::array<double, 5> montos{};
    double suma() const { return montos[0] + montos[1] + montos[2] + montos[3] + montos[4]; }
};
// Runs CalculaAhorroSeleccionado (which clears the line gSelectorAhorro names).
AhorroSeleccionado ahorroSeleccionado();

}  // namespace engine

// Code 641 (gSelectorAhorro 641).
void CalcCod641();

// Code 640 (gSelectorAhorro 640).
void CalcCod640();

// Code 639 (gSelectorAhorro 639).
void CalcCod639();

// Code 116, the refundable IDPC credit up to the part of the balance the other refunds leave; 0 for a
// legal entity (RUT above 50,000,000) or under code 68 or the additional tax.
void CalcCod116();

// Codes 119 (the withheld and savings credits up to the refundable balance; 0 for a taxpayer not taxed
// as a person), 116 and 757 = 119 + 116.
void CalcCod119y757();
