#pragma once
// Income exempt from the global complementary tax (line 9, code 152): one row per kind of exempt
// income, its amount and the eleven columns of accumulated credit balances, with the column totals.
// Nearly every box is computed at load; the user types only "Otras Rentas" (`otros_lin8`). Leaving a
// credit box of the withdrawal or dividend row stores it at once (group 27, absolute value), whatever
// button then closes the window; `Ok` stores `otros_lin8` and codes 1633, 1105, 1634, 606 and 152
// from the totals (0 with code 68 marked or under the additional tax).
#include <array>

#include "worksheets/framework/HojaCajas.h"

namespace worksheets {

class Dbx026_2018 : public HojaCajas {
public:
    static constexpr int kColumnas = 12;
    using Fila = std::array<platform::forms::TextBox*, kColumnas>;

    explicit Dbx026_2018(QWidget* owner = nullptr);
    void TVDBX026NEW();
    void Calc() override;

    // The rows by their control names: Text1 .. Text12 (Text1 and Text6 lie off screen).
    std::array<Fila, 12> Text;
    std::array<platform::forms::Label*, kColumnas> tot = etiquetasDe<kColumnas>("tot");
    Fila& fila(int n) { return Text[size_t(n - 1)]; }

protected:
    void cargar() override;
    bool grabar() override;
    bool salirCaja(int i) override;
    pages::Propiedades propiedadesHijaCaja(int i) const override;
    void trasHijaCaja(int i, bool aceptada) override;
};

}  // namespace worksheets
