#pragma once
// Dbx008: the monthly sales of a small mining activity in four kinds (gold, silver, copper, other),
// each with its rate, turned into presumed income and its first-category credit (25 %). Opened by
// the line-4 worksheet (key prefix "04", origin 1) and the line-54 one ("37", origin 2, no credit
// shown), as the properties "gPrefijoMineria" and "gOrigenMineria". Rows of EDA00 per kind with
// sales (TIVALMES prefix and kind, TVALOR "H" historic or "A" readjusted); the entry mode in detail
// ACTMINERAS of group 24 ("1" monthly, "0" totalised). Aceptar hands back the presumed income of all
// kinds and its credit as "gRentaAfectaMineria" and "gCreditoMineria".
#include <array>
#include <memory>

#include "platform/forms/ControlArray.h"
#include "worksheets/framework/HojaMes.h"

namespace worksheets {

class Dbx008 : public HojaMes {
public:
    explicit Dbx008(QWidget* owner = nullptr);
    ~Dbx008() override;
    void TVDbx008();
    bool GrDbx008();
    void Calc() override;
    void cmdDetalle_Click() { cambiarModo(); }
    void BtElim_Click() { eliminarMes(); }
    void Calculadora_Click() { calculadoraMes(); }
    std::map<QString, QString> valoresDevueltos() const override;

    std::array<platform::forms::TextBox*, 12> Hist{};
    platform::forms::ControlArray<platform::forms::TextBox>& Act = portadoras("Act");
    // The months' numbers: historic as typed, readjusted as computed.
    CajasDeMes HistMes{*this, "Hist"};
    CajasDeMes ActMes{*this, "Act"};
    platform::forms::ComboBox* Metal = nullptr;
    platform::forms::CommandButton* cmdDetalle = declarado<platform::forms::CommandButton>("cmdDetalle");
    BtnZK* BtElim = declarado<BtnZK>("BtElim");
    BtnZK* Calculadora = declarado<BtnZK>("Calculadora");
    std::unique_ptr<ConjuntosMes> conjuntos;
    platform::forms::Label* TotAct() const { return etiqueta("TotAct"); }
    platform::forms::Label* MBase() const { return etiqueta("MBase"); }
    platform::forms::Label* Tasa() const { return etiqueta("Tasa"); }
    platform::forms::Label* RAfecta() const { return etiqueta("RAfecta"); }
    platform::forms::Label* Cred15() const { return etiqueta("Cred15"); }
    // The presumed income of a kind as last computed.
    double renta(int i) const { return renta_[size_t(i)]; }

protected:
    void cargar() override;
    bool grabar() override { return GrDbx008(); }
    // Each kind keeps a row of its own (ConjuntosMes): the part reads and writes no single row.
    QVariantList claveMes() const override { return {}; }
    // The months emptied: the kind on screen takes them.
    void trasEliminarMes() override;
    void trasAceptarCaja(int caja, int indice, double valor) override;
    // A month typed: its readjusted figure and the totals follow each key; the set on screen takes the
    // month when the box is left.
    void seguirCaja(int caja, int indice, double valor) override;
    bool bloqueaCambioDeModo() const override;
    void disponerModo(bool aTotalizado) override;

private:
    void Metal_Click();
    // A layout, December's readjusted amount shown only in detail entry.
    void disponer(ModoEntrada m);
    void nombreEnLista(int i);
    QString prefijo() const;
    platform::forms::ControlArray<platform::forms::Label>& ActLbl = etiquetasPortadoras("Act");
    std::array<double, 4> total_{}, renta_{};
    double rentaGuardada_ = 0;
};

}  // namespace worksheets
