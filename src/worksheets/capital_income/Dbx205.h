#pragma once
// Mutual funds under the 30-UTM exemption: the redemptions of fund units (certificates of line 34),
// the funds of art. 57 bis (the first investment-account certificate, when the account is marked
// "N") and, off the visible area but loaded, computed and stored alike, the art. 54 bis funds and the
// credits. It loads afresh at every opening; "Aceptar" stores what the last computation showed, its
// verdict, and runs the capital totals of line 8.
#include <array>

#include "worksheets/framework/HojaCajas.h"

namespace worksheets {

class Dbx205 : public HojaCajas {
public:
    explicit Dbx205(QWidget* owner = nullptr);
    void TVDbx205();
    void Calc() override;

    // Text1(0), (1), (2), (14); Text2 likewise; Text3(0), (1).
    std::array<platform::forms::TextBox*, 4> Text1;
    std::array<platform::forms::TextBox*, 4> Text2;
    std::array<platform::forms::TextBox*, 2> Text3 = cajasDe<2>("Text3");
    platform::forms::Label* Label1 = etiqueta("Label1");
    platform::forms::Label* LblUTM = etiqueta("LblUTM");
    platform::forms::Label* Label185 = etiqueta("Label185");
    platform::forms::Label* Label4 = etiqueta("Label4");
    platform::forms::Label* Label186 = etiqueta("Label186");
    platform::forms::Label* Label166 = etiqueta("Label166");
    platform::forms::Label* Label167 = etiqueta("Label167");
    platform::forms::Label* Label168 = etiqueta("Label168");
    platform::forms::Label* Label170 = etiqueta("Label170");
    platform::forms::Label* Label171 = etiqueta("Label171");

protected:
    void cargar() override { TVDbx205(); }
    bool grabar() override;
    void abrirHijaCaja(int i) override;
    void alCerrar() override;
};

}  // namespace worksheets
