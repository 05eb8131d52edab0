#pragma once
// Dbx144: the independent worker's voluntary pension savings and their rebate: the year's deposits
// [A] (EDA31 line 1, rebuilt by the engine at load and after the deposit worksheet Dbx125 closes),
// the cap [B] = 600 UF at the year's end less the dependent worker's APV (line 2), and the rebate,
// the smaller of the two. Stores nothing of its own.
#include <array>

#include "worksheets/framework/HojaCajas.h"

namespace worksheets {

class Dbx144 : public HojaCajas {
public:
    explicit Dbx144(QWidget* owner = nullptr);

    platform::forms::TextBox* TotHist = nullptr;
    platform::forms::Label *RebajaTI = nullptr, *UF600 = nullptr, *rebaja = nullptr;
    BtnZK* cmdResumen = nullptr;
    // The monthly amounts, laid out beyond the window as the total's source.
    std::array<platform::forms::Label*, 12> Hist{};

    void TVDbx129();
    void cmdResumen_Click();

protected:
    void alPulsar(const QString& nombre, int indice) override;
    void cargar() override;
    pages::Propiedades propiedadesHijaCaja(int i) const override;
    void trasHijaCaja(int i, bool aceptada) override;
};

}  // namespace worksheets
