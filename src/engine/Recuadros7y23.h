#pragma once
// Box 7 (deferred income and credits pending imputation) and box 23 (the taxable own capital) of the
// regime box forms: the totals each computes from its amounts. The box form shows them live and the ZOR
// transfer stores them after it writes the boxes' amounts, through the same functions, so that a return
// whose forms were never shown holds the totals the forms would show.
#include <functional>

// The amount of a code as the caller reads it: a box on screen, or the store.
using MontoCodigo = std::function<double(int codigo)>;

struct TotalesRecuadro7 {
    double c1096 = 0;  // deferred income pending taxation
    double c1097 = 0;  // increase for the credit
    double c1106 = 0;  // credit without restitution
    double c1372 = 0;  // credit with restitution
};
// Each column: its balances less its imputations (boxes::kRecuadro7), never below 0.
TotalesRecuadro7 totalesRecuadro7(const MontoCodigo& monto);

struct TotalesRecuadro23 {
    double c1712 = 0;  // the year's base (1630) when positive
    double c1713 = 0;  // the year's loss (1630) as a positive amount
    double c1714 = 0;  // 1627 + 1613
    double c1715 = 0;  // 1608
    double c1716 = 0;  // 1609
    double c1581 = 0;  // the own capital when positive
    double c1583 = 0;  // the own capital as a loss, positive
};
// From box 22's stored results (1630, 1627, 1613, 1608, 1609) and box 23's typed amounts (1573 to 1580,
// 1582, 1584, 1585).
TotalesRecuadro23 totalesRecuadro23(const MontoCodigo& monto);

// From the store, each total stored only when it differs from what the store holds (a return without
// the box gains no rows). Box 23's only while its question is answered "SI" (REC23 of group 39 is "1").
// A failed read or store raises, as the engine's steps do.
void CalcRecuadro7Totales();
void CalcRecuadro23Totales();
