#pragma once
// Page 10 of the 2018 layout: tax credits, remainders and carry-overs, 29 codes in one column. Six are
// typed; the IEAM remainder (829 = 828 - 830) and the cultural-donations remainder (953 = 999 - 998) are
// computed on the page, never below zero. Leaving any box stores the typed codes and the two
// remainders and redraws from the store; nothing is recalculated. Code 841 is recomputed at load. No
// section offers the page.
//
// Writes 238, 828, 830, 829, 999, 998, 953, 859 and, through its line procedure, 841.
#include "pages/PaginaF22.h"

class Form22_10_2018 : public pages::PaginaF22 {
public:
    explicit Form22_10_2018(QWidget* owner = nullptr);

    void TVFORM22_10();
    void GrFORM22_10();

    void Form_Load() override;
    void redibujar() override { TVFORM22_10(); }
    void linea_DblClick(int Index) override { (void)Index; }
    void Linea_GotFocus(int Index) override { (void)Index; }
    void linea_KeyPress(int Index, int& KeyAscii) override;
    void linea_LostFocus(int Index) override;
};
