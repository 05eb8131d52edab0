#pragma once
// Line 18, code 111: the partners' pension contributions to the AFP, the Isapre and the IPS, each
// amount from its monthly detail (Dbx040), capped by the ceiling of CalcTopeCotizaciones. Keeps the
// names and amounts in detail group 25; Cancel stores them and code 111 = the smaller of total and
// ceiling; the close box stores nothing. "Tope..." opens the ceiling dialog (Dbx106) and reloads.
#include <array>

#include "worksheets/framework/HojaCajas.h"

namespace worksheets {

class Dbx039 : public HojaCajas {
public:
    explicit Dbx039(QWidget* owner = nullptr);

    void TVDbx039();
    void Logica();
    bool GrDbx039();
    void BotTope_Click();

    platform::forms::TextBox* afp = nullptr;
    platform::forms::TextBox* isapre = nullptr;
    std::array<platform::forms::TextBox*, 3> Value = cajasDe<3>("Value");
    std::array<platform::forms::Label*, 2> Credito{};
    BtnZK* BotTope = nullptr;

protected:
    void alPulsar(const QString& nombre, int indice) override;
    void cargar() override { TVDbx039(); }
    bool grabar() override { return GrDbx039(); }
    void alPrimerPintado() override;
    pages::Propiedades propiedadesHijaCaja(int i) const override;
    void trasHijaCaja(int i, bool aceptada) override;
};

}  // namespace worksheets
