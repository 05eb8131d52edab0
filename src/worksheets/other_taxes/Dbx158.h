#pragma once
// The sole tax of artisan fishermen (line 71, code 43): an annual tax by tier (half, one or two
// December UTM) or a proportional tax typed by the user, capped at two UTM. Every close stores code 43
// and the details `TipImp102`, `ListUTA102`, `ImpProp102` of group 33.
#include "worksheets/framework/HojaCajas.h"

namespace worksheets {

class Dbx158 : public HojaCajas {
public:
    explicit Dbx158(QWidget* owner = nullptr);
    void TVDbx158();
    void Calc() override;
    bool GrDbx158();
    void TipImp_Click(int indice);
    // The tier amounts: the December UTM times 0.5, 1 and 2, rounded; the cap is the third.
    static double montoTramo(int tramo);

    platform::forms::TextBox* ImpAnual() const { return caja(0); }
    platform::forms::OptionButton* TipImp[2] = {};
    platform::forms::ListBox* ListUTA = nullptr;
    platform::forms::Label* TotLin43 = nullptr;
    platform::forms::Label* Label3[3] = {};

protected:
    void cargar() override { TVDbx158(); }
    bool grabar() override { return GrDbx158(); }
    void trasAceptarCaja(int caja, int indice, double valor) override;
    void alPulsar(const QString& nombre, int indice) override;
};

}  // namespace worksheets
