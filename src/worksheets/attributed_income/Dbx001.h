#pragma once
// Items of the third paragraph of article 21, one row per paying company: page 1, line 3.
// Reads and writes EDAXX rows of IDU "03" (OTRO1..OTRO6), writes code 106 (the sum of the six
// column totals of the saved rows). TotLin shows that sum as plain digits.
#include "worksheets/framework/HojaGrilla.h"

namespace worksheets {

class Dbx001 : public HojaGrilla {
public:
    explicit Dbx001(QWidget* owner = nullptr);
    void TVDbx001();
    bool GrDbx001();
    void Calc() override;
    QVariantList valoresClave() const override { return {QStringLiteral("03")}; }

protected:
    void cargar() override { TVDbx001(); }
    bool grabar() override { return GrDbx001(); }
};

// The grid the window declares, for its family's registration.
const DeclaracionGrilla& grillaDbx001();

}  // namespace worksheets
