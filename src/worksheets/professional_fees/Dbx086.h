#pragma once
// The certificates summary of one variant (the opener's property "Variante": "1" professional fees,
// "2" other second-category income): one line per EDA11 "EMP5" row of the variant with the payer's
// RUT and name (EDA99), the certificate number and the readjusted income and tax, and their totals.
// Reads only.
#include <QString>
#include <array>
#include <vector>

#include "worksheets/framework/HojaGrilla.h"

namespace worksheets {

// A fee row of EDA11 ("EMP5") as the summaries read it: Null amounts read 0.
struct FilaHonorarios {
    QString numItem;
    QString numCerti;
    QString tValor;
    std::array<double, 12> renta{}, impues{};
    // Historic amounts ('H') are readjusted for a summary; any other row was stored readjusted already.
    bool historica() const { return tValor.trimmed() == u"H"; }
};
// The fee rows of a variant, in the table's own order.
std::vector<FilaHonorarios> leerFilasHonorarios(const QString& variante);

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
