#pragma once
// The page of sole taxes (section 5, page "Form22_4New_2020"): lines 68 to 72, each with two amounts
// and their total. Seven amounts are typed; the totals of lines 68, 69 and 71 follow the typing at
// once; lines 68 to 70 are stored when any box is left (a negative amount is not), the rest of the
// typed amounts and the totals at unload. Line 70's restitution debit is shown only for a taxpayer
// with the additional tax; otherwise it is stored as 0. Five boxes open their worksheets, after which
// the return is recalculated forced with messages. The page does not answer the main window's redraw
// request and leaves the caption, toolbar, help key and current line as they are.
//
// Writes 911, 913, 914, 923, 924, 925, 1051, 1052 (0 without the additional tax), 1053, 756, 862 and,
// through the line procedures on every redraw, 1052, 1053, 767, 114 and 863.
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
    void linea_Change(int Index) override;
    void linea_DblClick(int Index) override;
    void Linea_GotFocus(int Index) override { (void)Index; }
    void linea_LostFocus(int Index) override;

private:
    void reglaLinea70();
};
