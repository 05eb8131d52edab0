#pragma once
// The first-category tax (IDPC) of a company with full accounting: the RLI split by source (details
// RLIFCH, RLIFEX of group 8), the IDPC at the regime's rate, the credits used (CIDPCCredUtl1..20,
// written by its credits worksheet Dbx268) and the IDPC to pay. Leaving a box writes codes 18, 19
// and 20; accepting writes 1109, 1111, 1113 (regime 1) or 9995, 9996, 9997 (regime 2), one code per
// credit kind and code 841. No page opens it.
#include <vector>

#include "worksheets/framework/HojaCajas.h"

namespace worksheets {

class Dbx267 : public HojaCajas {
public:
    explicit Dbx267(QWidget* owner = nullptr);
    void TVDbx267();
    bool GrDbx267();
    void Calc() override;
    bool ValidaDatos() override;

    platform::forms::TextBox* Text1(int i) const { return caja(i); }
    BtnZK* Command1 = nullptr;  // "Créditos IDPC"
    // Opens the credits worksheet after a save; the boxes then show what it stored.
    void abrirCreditos();
    bool creditosVisitados() const { return creditosVisitados_; }

protected:
    void alPulsar(const QString& nombre, int indice) override;
    void cargar() override { TVDbx267(); }
    bool grabar() override { return GrDbx267(); }
    bool salirCaja(int i) override;

private:
    double rliChilena_ = 0;
    double rliExtranjera_ = 0;
    bool creditosVisitados_ = false;
};

}  // namespace worksheets
