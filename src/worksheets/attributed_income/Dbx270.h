#pragma once
// Attributed rents of the art. 14 ter A regime: the taxpayer's own rent (from the regime's
// first-category details of group 10 and the typed values of group 11) and that of other companies,
// one grid row each. Reads and writes EDAXX rows under the property IDU05 and the group-11 details
// TPREP, TPCSD, TPCIPE; writes codes 959 and 958 and the six L7TOT_ totals of group 11.
#include "worksheets/framework/HojaGrilla.h"

namespace worksheets {

class Dbx270 : public HojaGrilla {
public:
    explicit Dbx270(QWidget* owner = nullptr);
    void TVDbx270();
    bool GrDbx270();
    void Calc() override;
    bool ValidaDatos() override;
    QVariantList valoresClave() const override { return {propiedad(QStringLiteral("IDU05")).toString()}; }

    std::array<platform::forms::TextBox*, 6> Text1 = cajasDe<6>("Text1");
    std::array<platform::forms::Label*, 6> lblTot = etiquetasDe<6>("lblTot", 1);  // lblTot1..lblTot6

protected:
    void cargar() override { TVDbx270(); }
    bool grabar() override { return GrDbx270(); }
    void pasoFila(Grilla&, int fila) override;
};

// The grid the window declares, for its family's registration.
const DeclaracionGrilla& grillaDbx270();

}  // namespace worksheets
