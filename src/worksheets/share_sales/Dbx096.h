#pragma once
// Line 20, code 822: the rebate for quotas of investment funds bought before 04.06.93. The user types
// the readjusted investment; code 822 is the smallest of 20 % of it, 50 UTA and 20 % of the effective
// income of the global complementary tax, summed here from the return's codes. The investment
// (`INVCUOTAS`) and code 822 are stored at every computation and however the window closes.
#include "worksheets/framework/HojaCajas.h"

namespace worksheets {

class Dbx096 : public HojaCajas {
public:
    explicit Dbx096(QWidget* owner = nullptr);
    void TVDbx096();
    void Calc() override;

    platform::forms::TextBox* TxtICuotas() const { return caja(0); }
    platform::forms::Label* InGr(int i) const { return etiqueta("InGr", i); }
    platform::forms::Label* Tope(int i) const { return etiqueta("Tope", i); }
    platform::forms::Label* TotIngr() const { return etiqueta("TotIngr"); }
    platform::forms::Label* LblCod822() const { return etiqueta("LblCod822"); }

protected:
    void cargar() override { TVDbx096(); }
    bool grabar() override;
    bool salirCaja(int i) override;

private:
    // Ceiling (A) from the box, then the result, both shown.
    void calcularResultado();
};

}  // namespace worksheets
