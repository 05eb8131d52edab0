#pragma once
// Dbx145: the sole tax on the withdrawals of voluntary savings (line 72, code 767). Shows the
// readjusted withdrawals and withholding of the year from EDA31 line 3 (rebuilt by the engine at
// load and after the withdrawals worksheet Dbx146 closes), the rate from the global complementary
// tax with and without them, and the tax at the pensioner's or the non-pensioner's rate. Ok stores
// Field18 (group 25) and code 767 and refreshes code 832.
#include <array>

#include "worksheets/framework/HojaCajas.h"
#include "worksheets/framework/Resultado.h"

namespace worksheets {

// The figures of the computation: [C] and [D] as shown, the rates [E] (non-pensioner) and [F]
// (pensioner) rounded to two decimals, and the tax of each.
struct TasasRetiros {
    double tasaNoPensionado = 0, tasaPensionado = 0;
    double impuestoNoPensionado = 0, impuestoPensionado = 0;
};
TasasRetiros calcularTasasRetiros(double totalAct, double igcCon, double igcSin);

// What the dialog hands back when accepted: the tax stored in code 767.
struct ResultadoDbx145 {
    bool aceptado = false;
    double impuesto = 0;
};

class Dbx145 : public HojaCajas, public ConResultado<ResultadoDbx145> {
public:
    explicit Dbx145(QWidget* owner = nullptr);

    platform::forms::TextBox* TotAct = nullptr;
    platform::forms::TextBox* TotRetAct = nullptr;
    platform::forms::Label *Rtas = nullptr, *Imp1 = nullptr, *Imp2 = nullptr, *Tasa1 = nullptr,
                           *Tasa2 = nullptr, *ImpUnico = nullptr, *Calculo_APV = nullptr;
    std::array<platform::forms::OptionButton*, 2> Tipo{};
    // The monthly table, laid out beyond the window as the totals' source.
    std::array<platform::forms::Label*, 12> Hist{}, Act{}, RetHist{}, RetAct{};
    platform::forms::Label *TotHist = nullptr, *TotRetHist = nullptr;

    void TVDbx145(bool bCargaTipo);
    void Calc() override;
    void Tipo_Click(int index);

protected:
    void cargar() override;
    bool grabar() override;
    void trasHijaCaja(int i, bool aceptada) override;
    void alPulsar(const QString& nombre, int indice) override;
};

}  // namespace worksheets
