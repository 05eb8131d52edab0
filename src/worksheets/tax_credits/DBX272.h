#pragma once
// Other foreign-source income (line 11): a table of two income rows and their total, by income
// received, first-category credit with and without refund right, and credit for taxes paid abroad.
// Row A comes from the foreign-source values of the line-55 worksheet (taxpayer types 6 and 7) at
// every load and is never stored; row B's income and credit are typed. Aceptar stores row B, the
// totals (group 15) and codes 1104 and 1103; nothing else stores. Row B's credit may not exceed 35 %
// of its income, and a credit typed there is refused (it goes to lines 13 and 40).
#include "worksheets/framework/HojaCajas.h"

namespace worksheets {

class DBX272 : public HojaCajas {
public:
    explicit DBX272(QWidget* owner = nullptr);
    void TVDBX272();
    void Calc() override;
    bool GrDBX272();
    platform::forms::TextBox* linea(int i) const { return caja(i); }

protected:
    void cargar() override { TVDBX272(); }
    bool grabar() override { return GrDBX272(); }
    bool salirCaja(int i) override;
};

}  // namespace worksheets
