#pragma once
// The withholding certificates of other income: one payer of the list "EM10" on screen, its
// certificate number and twelve months of withholding (historic, readjusted and totalled), or one
// total in the December column. One EDA00 row "OTRE67" per payer. Ok saves the payer on screen (or
// deletes its row when its total is 0) and stores OTRRET105 (group 25), the readjusted withholding
// of all payers. Opens Dbx099 (payers) and the summary Dbx162.
#include <array>

#include "worksheets/framework/Certificado.h"
#include "worksheets/framework/HojaMes.h"

namespace worksheets {

class Dbx103 : public HojaMes, public MarcoCertificado {
public:
    explicit Dbx103(QWidget* owner = nullptr);

    void IVDbx103();
    void TVDbx103();
    void Calc() override;
    bool GrDbx103();
    bool DelDbx103();
    void Resumen_Click();

    platform::forms::TextBox *Company = nullptr, *Certi = nullptr;
    std::array<platform::forms::TextBox*, 12> Hist{};
    std::array<platform::forms::Label*, 12> Act{}, lblMes{};
    platform::forms::Label *TotHist = nullptr, *TotAct = nullptr, *Info = nullptr;
    std::array<platform::forms::Label*, 3> Titulos{};
    platform::forms::CommandButton *cmdDetalle = nullptr, *Empre = nullptr;
    BtnZK *BtElim = nullptr, *Resumen = nullptr;
    BtnZKchicos* Calculadora = nullptr;

protected:
    QVariantList claveMes() const override;
    void llenarFilaMes(const FilaMes& fila) override;
    void antesDeGuardarMes(FilaMes& fila) const override;
    void trasEliminarMes() override;
    bool bloqueaCambioDeModo() const override;
    void cargar() override;
    bool grabar() override;
    void trasAceptarCaja(int caja, int indice, double valor) override;
    // A month typed: its readjusted figure and the totals follow each key.
    void seguirCaja(int caja, int indice, double valor) override {
        trasAceptarCaja(caja, indice, valor);
        Calc();
    }
    void alPulsar(const QString& nombre, int indice) override;

    // The certificate frame's steps.
    QStringList pantallaCertificado() const override;
    bool guardarCertificado() override;
    void cargarCertificado() override;
    void limpiarPantalla() override;
    bool descartarVacio() override;
};

}  // namespace worksheets
