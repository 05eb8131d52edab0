#pragma once
// The single 40 % tax for non-compliance through company composition, on two tabs: attributed income
// (EDAXX "57", each row's credits at most 25 % of its income) and the withdrawals grid of Dbx265
// (EDAXX "58"). Its Ok checks the first tab, then writes both tabs' rows, the ten details of group 7
// and, through the engine, codes 1045 to 1047, all in one transaction. Opened by no window.
#include "platform/forms/TabStrip.h"
#include "worksheets/framework/HojaGrillasVisibles.h"
#include "worksheets/framework/Pestanas.h"

namespace worksheets {

class Dbx275 : public HojaGrillasVisibles {
public:
    explicit Dbx275(QWidget* owner = nullptr);
    void Calc() override;
    bool ValidaDatos() override;
    bool GrDbx275();
    platform::forms::TextBox* Text1(int i) const { return cajas()->caja(i); }
    Grilla& rentas() const { return grilla(0); }
    Grilla& retiros() const { return grilla(1); }
    static const DeclaracionGrilla& declaracionRentas();

    platform::forms::TabStrip* SSTab1 = tira("SSTab1");
    Pestanas* tabs = pestanas("SSTab1");

protected:
    void cargar() override { tabs->seleccionar(0); }
    bool grabar() override { return GrDbx275(); }
    void pasoFila(Grilla& g, int fila) override;
};

}  // namespace worksheets
