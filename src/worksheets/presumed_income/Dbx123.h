#pragma once
// Dbx123: the compensation of the line-4 presumed income: the smaller of the line's affected income
// with its credit (the ceilings the opener hands in as the properties gTopeRentaCompensacion and
// gTopeCreditoCompensacion) and the tax loss typed here with its 25 % credit. Aceptar stores the
// loss (Field27) and the pair COMPENSA04/COMPECRE04 of group 24; the opener reloads the pair.
#include "worksheets/framework/HojaCajas.h"

namespace worksheets {

class Dbx123 : public HojaCajas {
public:
    explicit Dbx123(QWidget* owner = nullptr);

    void TVDbx123();
    void Calc() override;
    bool GrDbx123();

    platform::forms::TextBox* Renta = nullptr;  // Renta(0): the loss
    platform::forms::Label* Tope(int i) const { return etiqueta("Tope", i); }
    platform::forms::Label* lblRenta = nullptr;  // lblRenta(1): the loss's credit
    platform::forms::Label* Saldo(int i) const { return etiqueta("Saldo", i); }

protected:
    void cargar() override { TVDbx123(); }
    bool grabar() override { return GrDbx123(); }
    bool salirCaja(int i) override;
};

}  // namespace worksheets
