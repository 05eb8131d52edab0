#pragma once
// The ceiling of the rebate for pension contributions of line 18 (code 111): the withdrawals that
// enter the taxable base, increased, plus the attributed-income withdrawals, limited by the increased
// yearly maximum taxable amount (979,2 UF of December / 0,73). Its one stored result is TOPEMAXPREV
// (group 25), which the engine's ceiling reads with the same formula; since the attributed-income
// regime was abolished its box takes no typing: any key says so and leaves "0". "Aceptar" (the
// window's Cancel) stores it and closes. Opened by the line 18 worksheet's "Tope...".
#include "worksheets/framework/HojaCajas.h"

namespace worksheets {

class Dbx106 : public HojaCajas {
public:
    explicit Dbx106(QWidget* owner = nullptr);

    // The displayed values, each rounded to whole pesos as shown, the later ones from the earlier.
    void TVDbx106();
    void TxtTope_Tecla();

    platform::forms::TextBox* TxtTope() const { return cajaDe("TxtTope"); }
    platform::forms::TextBox* TopeVal(int i) const { return cajaDe("TopeVal", i); }

protected:
    void cargar() override { TVDbx106(); }
    bool grabar() override;
};

// The increased yearly maximum taxable amount for a December UF.
double topeImponibleAnualIncrementado(double ufDiciembre);

}  // namespace worksheets
