#pragma once
// Page 6 of the return (section 6, page "Form22_5"): lines 73 to 87, what is deducted from the taxes
// (provisional payments, credits, withholdings, remainders, credits made available to partners), the
// two charges added to them and, on line 87, the result of the return (code 305). Thirteen boxes are
// typed; leaving a box stores those whose amount changed and asks for the pass (which runs when
// automatic recalculation is on), except while a transfer runs; a box whose text is not a number stores
// nothing. The line totals are the pass's: while a box is typed its line shows the sum as a preview, and
// every redraw shows the store. The main window redraws the page before each toolbar command while it
// is the active child.
//
// Writes 51, 63, 71, 83, 173, 167, 181, 848, 870, 881, 1123, 1646 and 1647, each as typed.
#include "pages/PaginaF22.h"

class Form22_5_2018 : public pages::PaginaF22 {
public:
    explicit Form22_5_2018(QWidget* owner = nullptr);

    void TvForm22_5();
    void GrForm22_5();
    void CALCULA_AT2011();
    static int GetLineNav(int Index);
    static int GetCodNav(int Index);

    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void ReCa_Change() override { TvForm22_5(); }
    void redibujar() override { TvForm22_5(); }
    void mostrarGuardado() override;
    void linea_DblClick(int Index) override;
    void Linea_GotFocus(int Index) override;
    void linea_KeyPress(int Index, int& KeyAscii) override;
    // Line 77's withholdings (code 198) open the worksheet the taxpayer's kind calls for.
    bool abreHojaConTecla(int indice) const override;
    void linea_Change(int Index) override;
    void linea_LostFocus(int Index) override;

private:
    // Shows the sum of a line total's two boxes as their texts stand, when both are amounts.
    void previsualizarTotal(int total);
    // Stores every typed box whose amount differs from its stored code; true when one did.
    bool guardarDigitadas();
};
