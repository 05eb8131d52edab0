#pragma once
// The debit of line 25 (code 201) for net negative saving: the oldest period at the previous year's
// average rate beyond 10 UTA, the two later ones together at 15 % beyond the exempt 10 UTA of a
// taxpayer with four consecutive years of positive saving ("SI"). "Aceptar" (the window's Cancel)
// stores the figures, the answer and the exempt quota (930), has the pass compute 201 from the stored
// values and recalculates; a negative period-1 amount with a negative rate is refused.
#include "worksheets/net_saving/Dbx049.h"

namespace platform::forms {
class ComboBox;
}

namespace worksheets {

class DBX043 : public HojaAhorroNeto {
public:
    explicit DBX043(QWidget* owner = nullptr);

    void TVDbx043();
    void CalcAhoNeg();
    void SiNo_Click();

    platform::forms::ComboBox* SiNo = nullptr;

protected:
    void cargar() override { TVDbx043(); }
    bool ValidaDatos() override;
    bool grabar() override;
    void abrirHijaCaja(int i) override;
    void alCerrar() override;
    void alPulsar(const QString& nombre, int indice) override;

private:
    void IVDbx043();
    void seleccionar(int indice);

    double ahorroNeg98_ = 0, ahorroNeg14_ = 0, ahorroNeg16_ = 0, tasaPromedioAnt_ = 0;
    bool hayRentasAfectas_ = false;
    bool sinHandler_ = false;
};

}  // namespace worksheets
