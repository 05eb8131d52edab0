#pragma once
// Dbx056: the credit of code 188 against the first-category tax on other presumed income (line 54).
// Reads the contributions carried from line 4 (TR04_38) and from the code-187 worksheet (Tr37_38),
// the income with right to the contributions rebate (Tr37_38B, tax 25 % of it while code 187 is not
// 0) and the code-54 excess (always 0). The credit is the smaller of the contributions and the tax.
// Aceptar stores code 188 and has the engine recompute code 189. The two contribution boxes open
// the worksheets they come from (Dbx005, Dbx055) and are read again when those close.
#include "worksheets/framework/HojaCajas.h"

namespace worksheets {

class Dbx056 : public HojaCajas {
public:
    explicit Dbx056(QWidget* owner = nullptr);
    void TVDbx056();
    void Calc() override;
    bool GrDbx056();

    platform::forms::TextBox* Value(int i) const { return caja(i); }
    platform::forms::Label* Tr37_38B() const { return etiqueta("Tr37_38B"); }
    platform::forms::Label* Imp15() const { return etiqueta("Imp15"); }
    platform::forms::Label* Txt() const { return etiqueta("Txt"); }
    platform::forms::Label* RemL31() const { return etiqueta("RemL31"); }
    platform::forms::Label* ExcL31() const { return etiqueta("ExcL31"); }
    platform::forms::Label* ExcL30() const { return etiqueta("ExcL30"); }
    platform::forms::Label* UtExcL30() const { return etiqueta("UtExcL30"); }
    platform::forms::Label* Total() const { return etiqueta("Total"); }
    platform::forms::Label* TxCalc() const { return etiqueta("TxCalc"); }

protected:
    void cargar() override;
    bool grabar() override { return GrDbx056(); }
    void trasHijaCaja(int i, bool aceptada) override;

private:
    void cargarContribuciones();
};

}  // namespace worksheets
