#pragma once
// Dbx283: the 10 % sole tax on real-estate sales (line 60). The base of box 2 (code 1065, shown)
// with the credit for inheritance taxes (1102, capped at 10 % of the base), and the higher value of
// property brought inside an extended urban limit (final less initial reference value, detail
// values of group 37). Its one button stores 1102, the three values and code 1043 (1065 plus the
// higher value); the recalculation derives 1044. The close box stores nothing.
#include "worksheets/framework/HojaCajas.h"

namespace worksheets {

class Dbx283 : public HojaCajas {
public:
    explicit Dbx283(QWidget* owner = nullptr);
    platform::forms::TextBox* Valor9(int i) const { return caja(i); }
    void TvDbx283();
    void Calc() override;
    // Whether `monto` is within 10 % of the base shown; else the message, and false.
    bool validaAsigporCausaMuerte(double monto);
    bool ValidaDatos() override;

protected:
    void cargar() override;
    bool grabar() override;
    bool salirCaja(int i) override;
    bool teclaCaja(int i, int k) override;

private:
    // The credit over its cap: the message, and the box back to "0". A credit the user cannot edit
    // (a legal entity's) is not checked: it is stored again as it was.
    bool creditoDentroDelTope();
    bool cargando_ = false;
};

}  // namespace worksheets
