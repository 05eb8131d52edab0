#pragma once
// The training-expense credit (code 82): one amount typed by the user, kept as the detail value
// `GAREACT64` of group 34 (the engine sets code 82 from it on every pass) and as code 82 at Ok.
// Closed otherwise, nothing is stored.
#include "worksheets/framework/HojaCajas.h"

namespace worksheets {

class Dbx076b : public HojaCajas {
public:
    explicit Dbx076b(QWidget* owner = nullptr);
    void TVDbx076b();
    bool GrDbx076();
    void Calculadora_Click();

    platform::forms::TextBox* Gasto = nullptr;
    BtnZKchicos* Calculadora = nullptr;

protected:
    void cargar() override { TVDbx076b(); }
    bool grabar() override { return GrDbx076(); }
    void alPulsar(const QString& nombre, int) override {
        if (nombre == u"Calculadora") Calculadora_Click();
    }
};

}  // namespace worksheets
