#pragma once
// Other Chilean-source income (line 10): the result of the sales of real estate in Chile
// (`ENAJBRCHILE`) and the other Chilean-source income (`ORFCHILE`), each worked out in its own
// worksheet, and their total. The only button stores `ORFCHILE` and code 1032 = the total; the close
// box stores nothing. `ENAJBRCHILE` is never written here: a number typed over it changes only the
// total and the code 1032 stored.
#include <array>

#include "worksheets/framework/HojaCajas.h"

namespace worksheets {

class Dbx280 : public HojaCajas {
public:
    explicit Dbx280(QWidget* owner = nullptr);
    void TvDbx280();
    bool GrDbx280();
    void Calc() override;

    std::array<platform::forms::TextBox*, 2> Text1 = cajasDe<2>("Text1");
    platform::forms::Label* Total = etiqueta("Valor", 11);

protected:
    void cargar() override { TvDbx280(); }
    bool grabar() override { return GrDbx280(); }
    void trasHijaCaja(int i, bool aceptada) override;
};

}  // namespace worksheets
