#pragma once
// Dbx007: the vehicles of a transport activity on presumed income, one list per kind (taxis and
// others, EDA05 rows under the opener's key "04" or "37"), each list's presumed income 10 % of its
// appraisal after the kind's rebate. Aceptar stores the rows and hands back the income of both kinds
// and its credit; the contributions of the transport real estate come back even after a cancel.
// Opened from line 54 (origin 2) it hides the credit.
#include <array>

#include "worksheets/framework/HojaGrillas.h"
#include "worksheets/presumed_income/ResultadosRentaPresunta.h"

namespace worksheets {

class Dbx007 : public HojaGrillas, public ConResultado<ResultadoDbx007> {
public:
    // The opener's key and origin come as the properties "gIduVehiculos" and "gOrigenVehiculos".
    explicit Dbx007(QWidget* owner = nullptr);
    QVariantList valoresClaveDe(int i) const override;
    void TVDbx007();
    void Calc() override;
    bool GrDbx007();
    void ActTrans_Click();
    // The appraisal of a kind's rows not marked, and its presumed income, whether shown or not.
    double tasacionDe(int k) const;
    double rentaDe(int k) const;
    static const DeclaracionGrilla& declaracionGrilla();

    platform::forms::CommandButton* ActTrans = nullptr;
    platform::forms::Frame* Frame1a = nullptr;
    platform::forms::Label* Tasacion = nullptr;
    platform::forms::Label* PorcReb = nullptr;
    platform::forms::Label* MonReb = nullptr;
    platform::forms::Label* MBase = nullptr;
    platform::forms::Label* RenAfe = nullptr;
    platform::forms::Label* Label3 = nullptr;  // Label3(2): the rate over PorRta
    platform::forms::Label* PorRta = nullptr;
    platform::forms::Label* Obligadas = nullptr;
    platform::forms::Label* Cred15 = nullptr;

protected:
    void alPulsar(const QString& nombre, int indice) override;
    void cargar() override { TVDbx007(); }
    bool grabar() override { return GrDbx007(); }
    void pasoFila(Grilla& g, int fila) override;
    void trasTotales(Grilla& g) override;
    void trasCambioGrilla(int anterior) override;

private:
    QString idu() const;
};

}  // namespace worksheets
