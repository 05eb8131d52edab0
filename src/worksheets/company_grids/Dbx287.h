#pragma once
// Income, credits and provisional payments from companies under art. 14 D N°8: the taxpayer's own
// row (Text1(0) to Text1(11), detail values RP_ of group 40; box 0 shows code 1630 for type 7) and
// one grid row per company (EDAXX rows of IDU "66", NUMITEM the grid row from 002). The save stores
// the company sums (RT_) and the totals (S_) of group 40, DETL63CRED33BIS (group 20), codes 1632,
// 1599, 1631, 1597, 1598, 1645 and 1638 (0 under the additional tax), then the credit lines
// depending on 1638 (CalcCod304). Pages 1 (line 6), 3 (line 37) and 5 (line 82) open it.
#include <vector>

#include "worksheets/framework/HojaGrilla.h"

namespace worksheets {

class Dbx287 : public HojaGrilla {
public:
    explicit Dbx287(QWidget* owner = nullptr);
    void TVDbx287();
    bool GrDbx287();
    void Calc() override;
    QVariantList valoresClave() const override { return {QStringLiteral("66")}; }

    // The own-row box of position k (0 to 11).
    platform::forms::TextBox* Text1(int k) const;
    std::vector<platform::forms::Label*> TMONTO;  // the bottom line, one per position
    platform::forms::Frame* FrameRentaPropia = nullptr;

protected:
    void cargar() override { TVDbx287(); }
    bool grabar() override { return GrDbx287(); }
    // Column 3 takes any key; the amount accepted there is shown in the amount form.
    void pasoFila(Grilla& g, int fila) override;
};

const DeclaracionGrilla& grillaDbx287();

}  // namespace worksheets
