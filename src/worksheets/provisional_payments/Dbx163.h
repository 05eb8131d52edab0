#pragma once
// Withholdings on the fee income of line 6 (code 198 of line 77): the fee items of the certificates
// (Dbx020) and of the receipts without withholding (Dbx108) readjusted and totalled, the foreign
// income, the actual expenses (Dbx164) and the partnerships (Dbx021). Opening shows what is stored;
// only a code box left or a sub-worksheet that stored fee items recomputes. Ok stores the group-25
// figures and code 198, then the engine recomputes box 1.
#include "worksheets/framework/HojaCajas.h"

namespace worksheets {

class Dbx163 : public HojaCajas {
public:
    explicit Dbx163(QWidget* owner = nullptr);

    void TVDbx163();
    void ReCalcDbx163();
    bool GrDbx163();
    void Certific_Click();
    void Retencion_Click();
    void GastEfect_Click();
    void Resumen_Click();

    // The actual expenses and depreciation of this worksheet (loaded from TIneto06 and |Rebaja06|,
    // replaced when the actual-expenses worksheet is accepted).
    double gastosEfectivosL6 = 0, depreciacionL6 = 0;

    platform::forms::Label *RActC = nullptr, *RActS = nullptr, *IncImpto = nullptr, *TotIng = nullptr,
                           *Rebaja2 = nullptr, *RAfe = nullptr, *Rete = nullptr, *TotRAfecta = nullptr,
                           *RetAct = nullptr;
    std::array<platform::forms::TextBox*, 2> Text1{};
    platform::forms::TextBox *HPFE = nullptr, *RenAfecta = nullptr;
    BtnZK *GastEfect = nullptr, *Certific = nullptr, *Retencion = nullptr, *Resumen = nullptr;

protected:
    void alPulsar(const QString& nombre, int indice) override;
    void cargar() override;
    bool grabar() override { return GrDbx163(); }
    void trasAceptarCaja(int caja, int indice, double valor) override;
    void seguirCaja(int caja, int indice, double valor) override;
    void trasHijaCaja(int i, bool aceptada) override;

private:
    void mostrarCodigo(int i, double codigo);
    // The taxable income: the total income less the expenses, less code 850 when it is not negative.
    void mostrarRentaAfecta();
    // The total income as last computed from the stored details, code 856 and the fee items.
    double totalIngreso_ = 0;
    // What the save stores, as loaded from the store or computed from the fee items and box 1, never
    // read back from the labels that show it: the gross fees with and without withholding, the
    // withholdings, the updated taxable income and the updated withholdings.
    struct Cifras {
        double conRetencion = 0, sinRetencion = 0, retenido = 0, rentaAfecta = 0, retencionActualizada = 0;
    };
    Cifras cifras_;
};

}  // namespace worksheets
