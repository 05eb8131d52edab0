#pragma once
// The taxpayer's participations in professional partnerships (EDA06 rows of IDU "06"): name, RUT,
// the partnership's gross income and income, the percentage held and the two shares that follow.
// Aceptar rewrites the rows, stores code 896 as the sum of the shares of gross income and hands the
// sum of the shares of income to the fees worksheets.
#include "worksheets/framework/HojaGrilla.h"

namespace worksheets {

class Dbx021 : public HojaGrilla {
public:
    explicit Dbx021(QWidget* owner = nullptr);
    QVariantList valoresClave() const override { return {QStringLiteral("06")}; }

protected:
    bool grabar() override;
    void pasoFila(Grilla& g, int fila) override;
    QString mensajeRutInvalido(const Grilla& g, int filaDesde1) const override;
};

}  // namespace worksheets
