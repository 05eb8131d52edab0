#pragma once
// Dbx085: the participations in companies taxed on presumed or other income (EDAXX rows of IDU
// "04", numbered by grid row): income, first-category credit with and without right to refund, and
// withdrawals; the credits of a row never above 25 % of its income (half to the even unit), the
// excess taken off with a message. Beside them the small taxpayers' amounts of article 22 (details
// PM10PMIN04, PC2UTA04 of group 24). Aceptar stores rows and details and hands back the income total
// and the two credits' total as "gRentaParticipaciones" and "gCreditoParticipaciones".
#include "worksheets/framework/HojaGrilla.h"

namespace worksheets {

class Dbx085 : public HojaGrilla {
public:
    explicit Dbx085(QWidget* owner = nullptr);
    // The credit cap of the row being edited, then the totals.
    void Calc() override;
    void Uta2_Dblclick();
    std::map<QString, QString> valoresDevueltos() const override;
    QVariantList valoresClave() const override { return {QStringLiteral("04")}; }

    platform::forms::TextBox* VtaMin() const { return cajaDe("VtaMin"); }
    platform::forms::TextBox* Uta2() const { return cajaDe("Uta2"); }
    // The totals of columns 3 to 6, as the system numbers them (1 to 4).
    platform::forms::Label* TotalDe(int i) const { return Total[size_t(i - 1)]; }

protected:
    bool grabar() override;
    void pasoFila(Grilla& g, int fila) override;
    bool validarAntesDeGuardar() override;

private:
    void topeCredito(int fila);
    double renta_ = 0, credito_ = 0;
};

// 25 % of an income, a half going to the even unit.
double topeCreditoParticipacion(double renta);

}  // namespace worksheets
