#pragma once
// The page of sole taxes (section 5, page "Form22_4New_2020"): lines 68 to 72, each with two amounts
// and their total. Seven amounts are typed; the totals of lines 68, 69, 71 and 72 follow the typing at
// once as a preview, and the pass computes and stores them. A typed amount of lines 68 to 70 is stored
// when its box is left (a negative amount is not), asking for the pass when it changed; line 72's typed
// amount at unload. A box only passed through stores nothing. Line 70's restitution debit is shown only
// for a taxpayer with the additional tax. Five boxes open their worksheets, after which the return is
// recalculated forced with messages. The page does not answer the main window's redraw request and
// leaves the caption, toolbar, help key and current line as they are.
//
// Writes 911, 913, 923, 924, 1051 and 862, each as typed; every total and tax it shows otherwise is the
// store's, as the last pass left it.
#include "pages/PaginaF22.h"

class Form22_4New_2020 : public pages::PaginaF22 {
public:
    explicit Form22_4New_2020(QWidget* owner = nullptr);

    void TvForm22_4();
    void CalcCod1136();
    void GrForm22_4();

    void Form_Load() override { TvForm22_4(); }
    void Form_Unload(int& Cancel) override;
    void redibujar() override { TvForm22_4(); }
    // The live sums of lines 68, 69, 71 and 72 follow their typed amounts by the page's own rule
    // (linea_Change).
    bool figuraPropia(int indice) const override;
    void linea_Change(int Index) override;
    void linea_DblClick(int Index) override;
    void Linea_GotFocus(int Index) override { (void)Index; }
    void linea_LostFocus(int Index) override;

private:
    void reglaLinea70();
};
