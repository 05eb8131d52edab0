#pragma once
// The voluntary first-category tax on readjusted withdrawals: the base grosses the withdrawals up at
// the regime's rate (27 % regime 1, 10 % regime 2, none otherwise), the tax is the base at that
// rate. Page 4, line 57. Stores MONTORETIRO, BASE and IDPC (detail group 6) and codes 1040 (base)
// and 1041 (tax).
#include "worksheets/framework/HojaCajas.h"

namespace worksheets {

class Dbx253 : public HojaCajas {
public:
    explicit Dbx253(QWidget* owner = nullptr);
    void TVDbx253();
    bool GrDbx253();
    void Calc() override;

    platform::forms::TextBox* TxtMontoRet = nullptr;
    platform::forms::TextBox* TxtMontoBase = nullptr;
    platform::forms::TextBox* TxtMontoIDPC = nullptr;
    platform::forms::Label* LblPorcentaje = nullptr;
    // The rate of this opening, in percent.
    double tasa() const { return tasa_; }

protected:
    void cargar() override { TVDbx253(); }
    bool grabar() override { return GrDbx253(); }

private:
    double tasa_ = 0;
};

}  // namespace worksheets
