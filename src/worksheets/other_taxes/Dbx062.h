#pragma once
// The article 21 sole tax to apply (line 61, code 114): the base (code 113) at the chosen rate less
// the rebate (code 1007, which the opening stores). Its Cancel stores `Impues45` and the rate `Tasa45`
// (decimal-comma text, "49,5") in group 5 and has the engine store codes 113 and 114. With `ITEM_68`
// at "1" the rates are "49,5", "40" and "42"; otherwise "40" alone.
#include "worksheets/framework/HojaMuestra.h"

namespace worksheets {

class Dbx062 : public HojaMuestra {
public:
    explicit Dbx062(QWidget* owner = nullptr);
    void DetTasa();
    void TVDbx062();
    bool GrDbx062();

    platform::forms::ComboBox* Tasa = nullptr;
    platform::forms::Label* Saldo = nullptr;

protected:
    void cargar() override;
    bool grabar() override { return GrDbx062(); }
    void alPulsar(const QString& nombre, int) override {
        if (nombre == u"Tasa") TVDbx062();
    }

private:
    double tasaElegida() const;
};

}  // namespace worksheets
