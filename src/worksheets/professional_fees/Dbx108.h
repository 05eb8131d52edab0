#pragma once
// The fee receipts without withholding: twelve monthly gross amounts (or one yearly total, kept in
// December) in the EDA11 row "EMP5" / "000" / "1" with TValor "H", the foreign tax increment (code
// 856) and the yearly total as SinBru06 (group 25). Opens the certificates summary Dbx086.
#include <array>

#include "worksheets/framework/HojaMes.h"
#include "worksheets/framework/Resultado.h"

namespace worksheets {

// What the fee worksheets hand back: whether a fee row was stored or deleted since the last load
// (the withholdings worksheet recomputes then). It stays true after Cancel: what was stored stays.
struct ResultadoHonorarios {
    bool aceptado = false;
    bool honorariosModificados = false;
};

class Dbx108 : public HojaMes, public ConResultado<ResultadoHonorarios> {
public:
    explicit Dbx108(QWidget* owner = nullptr);

    void CalcRen();
    void CalcImp();
    void CalcRNet();
    void Calc() override;
    void CalcLine108(int i);
    bool GrDbx108();
    bool DelDbx108();
    bool Distinto_Dbx108() const;
    void cmdDetalle_Click() { cambiarModo(); }
    void Resumen_Click();

    std::array<platform::forms::TextBox*, 12> Renta{};
    platform::forms::TextBox* IncRtaExt = nullptr;
    std::array<platform::forms::Label*, 12> Impu{}, RNeta{};
    std::array<platform::forms::Label*, 17> lblMeses{};
    platform::forms::Label *lblDesc = nullptr, *lblTotales = nullptr, *TotRen = nullptr, *TotImp = nullptr,
                           *TotRNeta = nullptr, *Panel3D1 = nullptr;
    platform::forms::CommandButton* cmdDetalle = nullptr;
    BtnZK *BtElim = nullptr, *Resumen = nullptr;
    BtnZKchicos* Calculadora = nullptr;

protected:
    QVariantList claveMes() const override;
    void llenarFilaMes(const FilaMes& fila) override;
    void trasEliminarMes() override;
    bool bloqueaCambioDeModo() const override;
    void disponerModo(bool aTotalizado) override;
    void cargar() override;
    bool grabar() override;
    void trasAceptarCaja(int caja, int indice, double valor) override;
    // A month typed: its tax and net line and the totals follow each key.
    void seguirCaja(int caja, int indice, double valor) override {
        trasAceptarCaja(caja, indice, valor);
        Calc();
    }
    void alPulsar(const QString& nombre, int indice) override;

private:
    // OK counts the increment in its test of an empty worksheet; Resumen does not.
    bool conIncremento_ = true;
};

}  // namespace worksheets
