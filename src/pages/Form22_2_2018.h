#pragma once
// Page 2 of the return (section 2, page "Form22_2"): lines 15 to 21, the deductions from income and
// the taxable base 170. Donations (907) are typed and stored when changed, whenever a box gets or loses
// the focus, on a redraw request and at unload, which also recalculates; line 15's total 764 and
// the totals after it follow them as they are typed and, at every redraw, what was stored since the last
// pass, as the pass would compute them (the frame's seguirTotales); the pass stores them. Mortgage interest (750) and
// dividends (740) exclude each other: the worksheet of one does not open while the other's monthly rows
// (EDA31, lines 4 and 1) hold amounts.
//
// Reads its codes and the EDA31 months; writes 907 (never 764 or 169, the pass's).
#include "pages/PaginaF22.h"

class Form22_2_2018 : public pages::PaginaF22 {
public:
    explicit Form22_2_2018(QWidget* owner = nullptr);

    void TvForm22_2();
    void GrForm22_2();
    // Stores the donations when changed and shows line 15's sum; true when they were stored.
    bool CalculaCod764();

    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void ReCa_Change() override;
    void redibujar() override { TvForm22_2(); }
    void mostrarGuardado() override;
    bool muestraVistaPrevia(int indice) const override;
    void linea_DblClick(int Index) override;
    void Linea_GotFocus(int Index) override;
    void linea_LostFocus(int Index) override;

    // The monthly totals of the mortgage interest and dividend worksheets, as of the last redraw.
    double totalIntereses() const { return totalIntereses_; }
    double totalDividendos() const { return totalDividendos_; }

private:
    // Stores the donations box when its amount changed; true when it did.
    bool guardarDonaciones();
    double totalIntereses_ = 0;
    double totalDividendos_ = 0;
};
