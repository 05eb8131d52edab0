#pragma once
// The monthly detail behind one amount of the partners' contributions worksheet (Dbx039): the AFP,
// the Isapre or the IPS, by the opener's property "gTipoCotizacionSocio" (0, 1, 2) and the
// institution's name "gNombreInstitucionSocio". Historic amounts month by month (or one annual total
// in December), each readjusted with its month's factor; kept in the EDA00 row of its kind
// ("AFP015", "ISAPRE", "INP015", NUMITEM "001", TValor "H", MES00..MES11). Aceptar stores the row
// (deletes it when the readjusted total is 0) and hands the readjusted total back.
#include <array>
#include <memory>

#include "platform/forms/ControlArray.h"
#include "worksheets/framework/HojaMes.h"
#include "worksheets/framework/Resultado.h"

namespace worksheets {

struct ResultadoDbx040 {
    bool aceptado = false;
    double gTotalDetalleCotizaciones = 0;
};

class Dbx040 : public HojaMes, public ConResultado<ResultadoDbx040> {
public:
    explicit Dbx040(QWidget* owner = nullptr);

    void Calc() override;
    void cmdDetalle_Click() { cambiarModo(); }
    void BtElim_Click() { eliminarMes(); }
    void Calculadora_Click() { calculadoraMes(); }
    // The readjusted total into the opener's amount box of this kind.
    std::map<QString, QString> valoresDevueltos() const override;

    std::array<platform::forms::TextBox*, 12> Hist{};
    platform::forms::ControlArray<platform::forms::TextBox>& Act = portadoras("ActMonto");
    platform::forms::ControlArray<platform::forms::Label>& ActEtiq = etiquetasPortadoras("ActMonto");
    std::array<platform::forms::Label*, 15> lblMeses = etiquetasDe<15>("lblMeses");
    platform::forms::Label* TipPanel = etiqueta("TipPanel");
    platform::forms::Label* TotHist = etiqueta("TotHist");
    platform::forms::Label* TotAct = etiqueta("TotAct");
    platform::forms::CommandButton* cmdDetalle = declarado<platform::forms::CommandButton>("cmdDetalle");
    BtnZK* BtElim = declarado<BtnZK>("BtElim");
    BtnZKchicos* Calculadora = declarado<BtnZKchicos>("Calculadora");

protected:
    void cargar() override;
    QVariantList claveMes() const override;
    // Totalised entry: only the annual amount, shown as stored until its box is left; detail entry:
    // each month readjusted.
    void llenarFilaMes(const FilaMes& fila) override;
    // No month is current any more.
    void trasEliminarMes() override;
    bool grabar() override;
    // A month accepted: its readjusted amount (a negative amount became its absolute value).
    void trasAceptarCaja(int caja, int indice, double valor) override;
    // A month typed: its readjusted figure and the totals follow each key.
    void seguirCaja(int caja, int indice, double valor) override {
        trasAceptarCaja(caja, indice, valor);
        Calc();
    }
    bool bloqueaCambioDeModo() const override;
    void disponerModo(bool aTotalizado) override;
    // Aceptar first readjusts every month from what its box holds, as leaving the box does: a total
    // loaded and never entered counts too.
    bool confirmarPendiente() override;

private:
    int tipo() const;
    void actualizarMes(int i);
    void ajustarModo();
};

}  // namespace worksheets
