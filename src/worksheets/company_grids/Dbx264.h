#pragma once
// Excess withdrawals subject to the sole tax of art. 21 for transfers of rights and reorganisations,
// one row per company (name only, no RUT), with their accumulated credits. Item E of the art. 21
// sole-tax worksheet. Reads and writes EDAXX rows of IDU "EX" (CODIGOF22 "113EX"); writes no code:
// the recalculation sums the rows. The summary shows the base and the credits from the totals.
#include "worksheets/framework/HojaGrilla.h"

namespace worksheets {

class Dbx264 : public HojaGrilla {
public:
    explicit Dbx264(QWidget* owner = nullptr);
    void TVDbx264();
    bool GrDbx264();
    void Calc() override;
    QVariantList valoresClave() const override { return {QStringLiteral("EX")}; }

    // The summary box TxtMonto(i): 0 base, 4 credits 100 %, 5 credits 65 %, 6 IPE, 7 their total.
    platform::forms::TextBox* TxtMonto(int i) const;

protected:
    void cargar() override { TVDbx264(); }
    bool grabar() override { return GrDbx264(); }
    bool antesDeMarcar(Grilla& g, int fila) override;

private:
    bool marcando_ = false;
};

const DeclaracionGrilla& grillaDbx264();

}  // namespace worksheets
