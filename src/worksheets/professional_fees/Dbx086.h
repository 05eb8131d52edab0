#pragma once
// The certificates summary of one variant (the opener's property "Variante": "1" professional fees,
// "2" other second-category income): one line per EDA11 "EMP5" row of the variant with the payer's
// RUT and name (EDA99), the certificate number and the readjusted income and tax, and their totals.
// Reads only.
#include <QString>

#include "worksheets/framework/HojaGrilla.h"

namespace worksheets {

class Dbx086 : public HojaGrilla {
public:
    explicit Dbx086(QWidget* owner = nullptr);

    void TVDbx086(const QString& variante);

    platform::forms::Label* TCer = nullptr;
    platform::forms::Label *TotHon = nullptr, *TotImp = nullptr;

protected:
    void cargar() override;
};

}  // namespace worksheets
