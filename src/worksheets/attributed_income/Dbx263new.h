#pragma once
// Attributed income under letter A of article 14: the taxpayer's own (the first row derived from the
// taxable income kept under code 18's detail group, the second typed) and that of other companies, one
// grid row each. Reads and writes EDAXX rows under the property IDU05 and the group-9 details
// RLICIPE, TRATMONTO, TRATCCD, TRATCSD, TRATCIPE; writes codes 1029 (attributed income) and 1028
// (first-category credits with and without refund right).
#include "worksheets/framework/HojaGrilla.h"

namespace worksheets {

class Dbx263new : public HojaGrilla {
public:
    explicit Dbx263new(QWidget* owner = nullptr);
    void TVDbx263();
    bool GrDbx263();
    void Calc() override;
    bool ValidaDatos() override;
    QVariantList valoresClave() const override { return {propiedad(QStringLiteral("IDU05")).toString()}; }

    std::array<platform::forms::TextBox*, 8> Text1 = cajasDe<8>("Text1");
    std::array<platform::forms::Label*, 8> Label3 = etiquetasDe<8>("Label3");

protected:
    void cargar() override { TVDbx263(); }
    bool grabar() override { return GrDbx263(); }
    void pasoFila(Grilla&, int fila) override;
};

// The grid the window declares, for its family's registration.
const DeclaracionGrilla& grillaDbx263new();

}  // namespace worksheets
