#pragma once
// Line 5 (art. 14 B N°1): the taxpayer's own simplified-accounting income and credits, worked out
// from what the line-55 worksheet stored (detail group 12 and its EDAXX "49" rows), plus one grid row
// per reporting company (EDAXX rows of IDU "06", NUMITEM the grid row from 002). The save stores the
// rows, codes 955, 954, 1596, 1722, 1721 and their copies in detail group 13, in one transaction.
#include <array>

#include "worksheets/framework/HojaGrilla.h"

namespace worksheets {

class Dbx273 : public HojaGrilla {
public:
    explicit Dbx273(QWidget* owner = nullptr);
    void TVDbx273();
    bool GrDbx273();
    void Calc() override;
    bool ValidaDatos() override;
    QVariantList valoresClave() const override { return {QStringLiteral("06")}; }
    static const DeclaracionGrilla& declaracionGrilla();

    // The own row: income, credit with refund, credit without refund.
    std::array<platform::forms::TextBox*, 3> Text1 = cajasDe<3>("Text1");
    // The bottom line "TOTAL RENTA PROPIA + DE TERCEROS", left to right: Label3(4), (5), (6), (0), (1).
    std::array<platform::forms::Label*, 5> lineaTotal() const;

protected:
    void cargar() override { TVDbx273(); }
    bool grabar() override { return GrDbx273(); }
    // An income accepted in column 3 above 0 gives its 25 % credit in column 4 and 0 in column 5.
    void pasoFila(Grilla& g, int fila) override;
};

}  // namespace worksheets
