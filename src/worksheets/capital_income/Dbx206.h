#pragma once
// The two 30-UTM savings worksheets of line 8, one class with a settings row each:
// - Dbx206 "Cuenta de Ahorro Voluntario cuenta 2 (30UTM)": withdrawals from savings account 2,
//   certificates in Dbx213;
// - Dbx207 "APV Inciso 2 (30UTM)": the return on APV withdrawals of art. 42 second paragraph,
//   certificates in Dbx214.
// A row of a positive and a negative amount taken from the certificate grid, the net, and the verdict.
// "Aceptar" judges again and stores the two amounts, the verdict and the category total (the positive).
#include "worksheets/framework/HojaCajas.h"

namespace worksheets {

struct AjustesAhorro;

class AhorroTreintaUtm : public HojaCajas {
public:
    AhorroTreintaUtm(const AjustesAhorro& ajustes, QWidget* owner);
    void TVDbx();
    void Calc() override;

    platform::forms::TextBox* positivo() const { return caja(0); }
    platform::forms::TextBox* negativo() const { return caja(1); }
    platform::forms::Label* Label11 = etiqueta("Label11");
    platform::forms::Label* LblUTM = etiqueta("LblUTM");
    platform::forms::Label* totalFila() const;
    platform::forms::Label* totalTotales() const;

protected:
    void cargar() override;
    bool grabar() override;
    void abrirHijaCaja(int i) override;

private:
    const AjustesAhorro& a_;
};

class Dbx206 : public AhorroTreintaUtm {
public:
    explicit Dbx206(QWidget* owner = nullptr);
};

class Dbx207 : public AhorroTreintaUtm {
public:
    explicit Dbx207(QWidget* owner = nullptr);
};

}  // namespace worksheets
