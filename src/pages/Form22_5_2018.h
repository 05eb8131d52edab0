#pragma once
// Page 6 of the return (section 6, page "Form22_5"): lines 73 to 87, what is deducted from the taxes
// (provisional payments, credits, withholdings, remainders, credits made available to partners), the
// two charges added to them and, on line 87, the result of the return (code 305), recomputed at the
// start of every redraw. Thirteen boxes are typed; seven line totals are summed on the page. Leaving a
// box stores what was typed and recalculates when automatic recalculation is on, except while a
// transfer runs; a box whose text is not a number stores nothing. The main window redraws the page
// before each toolbar command while it is the active child.
//
// Writes 51, 63, 71, 83, 173, 167, 181, 848, 849, 834, 870, 871, 881, 882, 900, 1123, 1646 to 1649 and
// 1796; the line procedures of its redraw store 58, 871, 305, 90, 769, 747, 612 and 912.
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
    // Sets a box to the amount text of a stored code.
    void llenar(int indice, double codigo);
    // Stores a code from a box read as a plain number; text that is not a number stores nothing.
    void guardarNumero(double codigo, int indice);
    void total834();
};
