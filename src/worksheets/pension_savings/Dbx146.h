#pragma once
// Dbx146: the withdrawals of voluntary savings and their 15 % withholding, month by month with the
// day of each withdrawal, or as one annual total; one EDA00 row of kind "RETAPV" (withdrawals in
// MES00..MES11, withholding in RETIRO00..RETIRO11, days in INC1A / CRED1A) labelled by an institution
// of list "RETA". The sole-tax summary Dbx145 rebuilds its figures from the row when this closes.
#include <array>

#include "worksheets/pension_savings/HojaInstitucionAPV.h"

namespace worksheets {

class Dbx146 : public HojaInstitucionAPV {
public:
    explicit Dbx146(QWidget* owner = nullptr);

    std::array<platform::forms::TextBox*, 12> dia = cajasDe<12>("dia"), Hist = cajasDe<12>("Hist"),
                                              RetHist = cajasDe<12>("RetHist");
    std::array<platform::forms::Label*, 12> Act = etiquetasMes<12>("Act"),
                                            RetAct = etiquetasMes<12>("RetAct"),
                                            lblMes = etiquetasMes<12>("lblMes");
    platform::forms::Label *TotHist = etiquetaMes("TotHist"), *TotAct = etiquetaMes("TotAct"),
                           *TotRetHist = etiquetaMes("TotRetHist"), *TotRetAct = etiquetaMes("TotRetAct");

    void Calc() override;
    bool ValidaDatos() override;
    void cmdDetalle_Click();
    bool dia_LostFocus(int i);
    bool Hist_LostFocus(int i);
    bool RetHist_LostFocus(int i);
    // The withholding cap of a withdrawal: 15 %, whole pesos rounded half away from zero.
    static double topeRetencion(double retiro);
    // Whether `dia` is a day of month `mes` (0 = January) of `anio`; 0 counts as no day.
    static bool diaValido(int dia, int mes, int anio);

protected:
    void cargar() override;
    void limpiarMeses() override;
    void llenarFilaMes(const FilaMes& fila) override;
    bool grabar() override;
    bool salirCaja(int i) override;
    void trasAceptarCaja(int caja, int indice, double valor) override;
    // A month's withdrawal or withholding typed: its readjusted figure and the totals follow it (its
    // checks run when it is left).
    void seguirCaja(int caja, int indice, double valor) override;
    bool bloqueaCambioDeModo() const override;
    void disponerModo(bool aTotalizado) override;

private:
    // A month's historic figure readjusted to the year's end, shown in its label.
    void mostrarActualizado(platform::forms::Label& l, double historico, int mes);
    void aplicarModo(bool totalizado);
};

}  // namespace worksheets
