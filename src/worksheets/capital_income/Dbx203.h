#pragma once
// Line 8, capital income: one locked box per category showing its total as stored, each opening the
// worksheet that works the category out; the summary reloads when that worksheet closes. "Aceptar"
// records the boxes and the exempt part (the 30-UTM categories judged exempt by their verdicts, the
// 20-UTM one when the engine finds it not taxable) and recalculates; the close box stores nothing.
#include <array>

#include "worksheets/framework/HojaCajas.h"

namespace worksheets {

class Dbx203 : public HojaCajas {
public:
    explicit Dbx203(QWidget* owner = nullptr);
    void TVDbx203();
    // The exempt total the acceptance records.
    double totalExento() const;

    platform::forms::TextBox* Text1 = cajaDe("Text1");
    platform::forms::TextBox* Text2 = cajaDe("Text2");
    platform::forms::TextBox* Text3 = cajaDe("Text3");
    platform::forms::TextBox* Text4 = cajaDe("Text4");
    platform::forms::TextBox* Text5 = cajaDe("Text5");
    platform::forms::TextBox* Text6 = cajaDe("Text6");
    platform::forms::TextBox* Text8 = cajaDe("Text8");
    platform::forms::TextBox* Text9 = cajaDe("Text9");

protected:
    void cargar() override { TVDbx203(); }
    bool grabar() override;
    void abrirHijaCaja(int i) override;
    void trasHijaCaja(int, bool) override { TVDbx203(); }
    void alCerrar() override;
};

}  // namespace worksheets
