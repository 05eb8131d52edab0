#pragma once
// Restoration at historical values of the withdrawals and dividends received with their SAC credits,
// one grid row per paying company. Reads and writes EDAXX rows of IDU "X2" (RENTAC, RENTAP, MONCREDI,
// MONCREDISD, MONIPE, OTRO1..OTRO4, CODIGOF22 "XXX2"); writes codes 2222 (amount to restore) and
// 2239 (total associated credit). Rows without a name or a RUT are not stored.
#include <array>

#include "worksheets/framework/HojaGrilla.h"

namespace worksheets {

class Dbx254 : public HojaGrilla {
public:
    explicit Dbx254(QWidget* owner = nullptr);
    void TVDbx254();
    bool GrDbx254();
    void Calc() override;
    // The eight summary values from the stored rows instead of the grid, in the order of TxtMonto.
    std::array<double, 8> Calc2221();
    QVariantList valoresClave() const override { return {QStringLiteral("X2")}; }

    std::array<platform::forms::TextBox*, 8> TxtMonto = cajasDe<8>("TxtMonto");

protected:
    void cargar() override { TVDbx254(); }
    bool grabar() override { return GrDbx254(); }
};

// The grid the window declares, for its family's registration.
const DeclaracionGrilla& grillaDbx254();

}  // namespace worksheets
