#pragma once
// The actual expenses of the fee income, month by month (historic amounts readjusted with each
// month's factor) or as one totalised amount, and the depreciation of fixed assets. Kept in the
// GASACT row of EDA00 and published as TIneto06 and Rebaja06 (group 25); Aceptar hands them to the
// fees worksheet through the actual-expenses state.
#include <array>
#include <memory>

#include "worksheets/framework/HojaCajas.h"
#include "worksheets/framework/Mensual.h"

namespace worksheets {

class Dbx019 : public HojaCajas {
public:
    explicit Dbx019(QWidget* owner = nullptr);

    void TVDbx019();
    void CalcTot();
    bool GrDbx019();
    bool DelDbx019();
    void cmdDetalle_Click();
    void BtElim_Click();

    std::array<platform::forms::TextBox*, 12> Hist{};
    platform::forms::TextBox* Depreciacion = nullptr;
    std::array<platform::forms::Label*, 14> lblMeses{};
    std::array<platform::forms::Label*, 12> Act{};
    platform::forms::Label *TotAct = nullptr, *Total = nullptr;
    platform::forms::CommandButton* cmdDetalle = nullptr;
    BtnZK* BtElim = nullptr;
    std::unique_ptr<ModoMes> modo;

protected:
    void cargar() override { TVDbx019(); }
    bool grabar() override;
    bool salirCaja(int i) override;

private:
    void actualizarMes(int i);
    void colocarEliminar();
};

}  // namespace worksheets
