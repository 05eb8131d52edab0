#pragma once
// The hub of the fee-income line (page 1, line 7, code 110): the updated gross fees with and without
// withholding, the foreign and partnership income, the expense rebate (actual expenses or the
// presumed 30 % up to 15 UTA), the APV rebate and three deductions, the taxable income and the
// withholdings carried to line 77. The deductions are stored as their boxes are left; Aceptar stores
// the line's codes and its group-25 figures as shown.
#include <QString>
#include <array>

#include "worksheets/framework/HojaCajas.h"

// Which certificates the certificates worksheet edits: "1" professional fees, "2" other
// second-category income.
extern QString gVarianteCertificadosHonorarios;

namespace worksheets {

// The window as declared, its captions and figures and its boxes, for whoever names an amount as the
// window shows it without building the window (the print layouts' generator).
const DeclaracionHoja& declaracionDbx017();
const DeclaracionCajas& cajasDbx017();
// The rebate's kind as the window names it: actual expenses, or the presumed 30 % (before its cap).
const char* tipoRebajaDbx017(bool presunta);

class Dbx017 : public HojaCajas {
public:
    explicit Dbx017(QWidget* owner = nullptr);

    void TVDbx017();
    void TvPorConceptoAPV_APCV();
    void Calc017();
    void Calc() override { Calc017(); }
    // The line's figures from the sums shown and the boxes: gross income, rebate, taxable income,
    // withholdings.
    void figurasLinea();
    void valC49();
    void GrbDbx017_HRet();
    bool GrDbx017();
    // The rebate kind from the stored actual expenses (the load's step).
    void rebajaAlCargar();
    // The rebate again once the actual-expenses worksheet closed; the EDA11 sums are not read again.
    void rebajaTrasGastos();

    // Display figures (captions "#,##0 ").
    platform::forms::Label *RActC = nullptr, *RActS = nullptr, *TotIng = nullptr, *TipoReb = nullptr,
                           *Rebaja2 = nullptr, *RebajaAPV = nullptr, *RAfe = nullptr, *Rete = nullptr,
                           *RAfecta[2] = {nullptr, nullptr}, *Lin17 = nullptr, *txtDeduccionPesos = nullptr,
                           *TotRAfecta = nullptr, *RetAct = nullptr, *Tr06_67 = nullptr;
    // Boxes (declared): Text1(0) 865 (hidden), Text1(1) 850, Text1(2) 872.
    std::array<platform::forms::TextBox*, 3> Text1{};
    platform::forms::TextBox *TxtHPFE = nullptr, *IncRtaExt0 = nullptr, *RenAfecta = nullptr, *txtAPV = nullptr,
                             *txtAhorroCotiza = nullptr, *C_896 = nullptr;
    BtnZK *Retencion = nullptr, *Certif[2] = {nullptr, nullptr}, *GastEfect = nullptr, *Resumen = nullptr;

protected:
    void alPulsar(const QString& nombre, int indice) override;
    void cargar() override { TVDbx017(); }
    bool grabar() override { return GrDbx017(); }
    void trasAceptarCaja(int caja, int indice, double valor) override;
    // A box typed: the line's figures from what the window shows (the certificates' sums are read,
    // and the figures stored, by the leave's computation).
    void seguirCaja(int, int, double) override { figurasLinea(); }
    pages::Propiedades propiedadesHijaCaja(int i) const override;
    void trasHijaCaja(int i, bool aceptada) override;

private:
    void abrir(const char* nombre, const pages::Propiedades& p = {});
    void restoDelCalculo();
    void habilitarFinesSociales();
    void mostrarTexto1(int i, double codigo);
};

}  // namespace worksheets
