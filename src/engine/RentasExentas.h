#pragma once
// The exempt-income items of the global complementary tax, one item named by its label.
#include <QString>

// Sets r1 .. r6 to 0 and fills them for the item the label names ("07 Fondos Mutuos": r1 the exempt
// amount, r3 the credit of the exempt mutual-fund investments, ...).
void CalculaRentasExentas(const QString& item, double& r1, double& r2, double& r3, double& r4, double& r5,
                          double& r6);
