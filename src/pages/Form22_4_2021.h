#pragma once
// Page 4 of the return (section 4, page "Form22_4"): lines 50 to 67, the taxes determined on the
// return. The rows of the business regimes open the regime's box form only for the taxpayer's own
// regime (art. 14 D N° 3, art. 14 A, art. 14 G); most other amounts come from worksheets, after which
// the return is recalculated. The page takes the typed amounts of lines 56, 58, 59, 62 to 64 and 67 and
// previews line 62's tax (35 %, ties to the even unit), line 63's (10 %), line 67's (25 %) and line
// 53's while they are typed; the pass stores the first three, the art. 14 G dialog line 53's. Leaving
// any box stores the typed amounts that changed, asks for the pass when one did, runs the page's
// validations (their warnings show) and shows the store. The page does not answer the main window's
// redraw request, leaves the caption, toolbar and help key as they are and does not look at a transfer.
//
// Writes 77, 74, 1042, 824, 825, 908, 951, 753, 754 and 1643, each as typed; every figure it shows
// otherwise is the store's, as the last pass left it.
#include "pages/PaginaF22.h"

class Form22_4_2021 : public pages::PaginaF22 {
public:
    explicit Form22_4_2021(QWidget* owner = nullptr);

    void TvForm22_4();
    void GrForm22_4();
    void calc906();
    void CalcCod1642();
    void CalcCod1644();
    void CalcCod1136();

    void Form_Load() override;
    void redibujar() override { TvForm22_4(); }
    // The taxes of lines 53, 62, 63 and 67 and of the hidden rows follow their typed bases by the page's
    // own rule as they are typed (linea_Change), and show the store again once redrawn.
    bool figuraPropia(int indice) const override;
    void linea_DblClick(int Index) override;
    void Linea_GotFocus(int Index) override { (void)Index; }
    void linea_KeyPress(int Index, int& KeyAscii) override;
    // Line 62's base checks its keys itself, saying why it refuses one.
    bool filtraTeclasMonto(int indice) const override {
        return indice != 30 && PaginaF22::filtraTeclasMonto(indice);
    }
    void linea_Change(int Index) override;
    void linea_LostFocus(int Index) override;

private:
    // Fills a box with the amount text of its stored code.
    void llenar(std::initializer_list<int> cajas);
    // Stores every typed box whose amount changed; true when one did.
    bool guardarDigitadas();
};
