#pragma once
// The monthly provisional payments behind the artisan-workshop worksheet: thirteen months (January
// to December and January of the tax year) typed as historic amounts and readjusted, in one EDA00
// row of its kind ("DPPM38"), with the months marked as paid (PPM01..PPM13). It hands back the
// readjusted total and the readjusted total of the paid months; it stores no code or detail.
// Dbx184 is the same worksheet without paid marks, kept under "DPPM41" for Dbx074.
#include <array>

#include "worksheets/framework/HojaMes.h"
#include "worksheets/framework/Resultado.h"

namespace worksheets {

struct ResultadoDetallePPM {
    bool aceptado = false;
    double totalActualizado = 0;      // gTotalActualizadoPPM / gTotalActualizadoOtrosPPM
    double pagadosActualizados = 0;   // gPPMPagadosActualizados (0 for the twin without marks)
};

class Dbx071 : public HojaMes, public ConResultado<ResultadoDetallePPM> {
public:
    explicit Dbx071(QWidget* owner = nullptr) : Dbx071(owner, false) {}

    void Calc() override;
    void CalcPPMPag();
    bool GrDbx071();
    std::map<QString, QString> valoresDevueltos() const override;

    std::array<platform::forms::TextBox*, 13> Hist{};
    std::array<platform::forms::Label*, 13> Act{};
    std::array<platform::forms::CheckBox*, 13> Rel{};  // null in the twin without marks
    std::array<platform::forms::Label*, 19> Label6{};
    platform::forms::Label *TotHist = nullptr, *TotAct = nullptr, *PPMPag = nullptr;
    platform::forms::CommandButton* cmdDetalle = nullptr;
    BtnZK* BtElim = nullptr;
    BtnZKchicos* Calculadora = nullptr;

protected:
    Dbx071(QWidget* owner, bool otros);
    QVariantList claveMes() const override;
    bool bloqueaCambioDeModo() const override;
    void disponerModo(bool aTotalizado) override;
    bool grabar() override { return GrDbx071(); }
    void trasAceptarCaja(int caja, int indice, double valor) override;
    // A month typed: its readjusted figure and the totals follow each key.
    void seguirCaja(int caja, int indice, double valor) override {
        trasAceptarCaja(caja, indice, valor);
        Calc();
    }

private:
    const bool otros_;
};

class Dbx184 : public Dbx071 {
public:
    explicit Dbx184(QWidget* owner = nullptr) : Dbx071(owner, true) {}
};

}  // namespace worksheets
