#pragma once
// A calculator for the capital income of line 8: for five categories the positive and negative
// results and the increment of each item, the totals, and whether each category stays within its
// exemption limit (a multiple of the December UTM). It reads only the UTM and the taxpayer's flags
// of the header, and stores nothing; every opening starts from zeros.
#include <array>

#include "worksheets/framework/HojaCajas.h"

namespace worksheets {

class UtilRtaExen : public HojaCajas {
public:
    explicit UtilRtaExen(QWidget* owner = nullptr);
    void Calc() override;
    // Sets the category's boxes to "0" after the user confirms (the sales keep their increments).
    void limpiar(int categoria);

    std::array<platform::forms::TextBox*, 11> CM_Pos = cajasDe<11>("CM_Pos");
    std::array<platform::forms::TextBox*, 11> CM_Neg = cajasDe<11>("CM_Neg");
    std::array<platform::forms::TextBox*, 11> CM_Inc = cajasDe<11>("CM_Inc");
    platform::forms::Label* LblOK = etiqueta("LblOK");
    platform::forms::Label* LblUTM = etiqueta("LblUTM");
    std::array<platform::forms::CommandButton*, 5> limpiadores{};  // Command2, 3, 4, 6, 5
    std::array<double, 5> limites{};

protected:
    void alPulsar(const QString& nombre, int indice) override;
    void cargar() override;
};

}  // namespace worksheets
