#pragma once
// Withdrawals and dividends taxed under article 14 D n°1 letter c, one row per company in EDAXX
// under "RD" (read by the recalculation into codes 113 and 1007). The summary beside the grid shows
// the 40 % tax; nothing but the rows is stored.
#include "worksheets/framework/HojaGrilla.h"

namespace worksheets {

class Dbx265 : public HojaGrilla {
public:
    explicit Dbx265(QWidget* owner = nullptr);
    void Calc() override;
    QVariantList valoresClave() const override { return {QStringLiteral("RD")}; }
    platform::forms::TextBox* TxtMonto(int i) const { return cajas()->caja(i); }
};

}  // namespace worksheets
