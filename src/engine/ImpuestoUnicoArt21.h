#pragma once
// Art. 21 sole-tax base, territorial-tax credit and small sums.
#include <QString>

// The presumed incomes of the line-54 worksheet (group 24) are read, and texto becomes " 0" for every
// taxpayer: the exemption this was to test has no amounts behind it.
void SumaRentasPresuntas(QString& texto);
