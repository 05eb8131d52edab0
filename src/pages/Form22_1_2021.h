#pragma once
// Page 1 of the return (section 1, page "Form22_1"): lines 1 to 14, the income that makes up the
// taxable base. Nearly every box opens the worksheet that computes it; foreign wages (1030) and the
// pension-fund withdrawal (1774, digits only) are typed and stored when their box is left; the
// line-12 sum 161 and the national wages 1098 are the pass's, never read back from the page; while
// 1030 is typed, 161 shows the pass's own figure for it. The
// redraw recalculates the return first, and once per taxpayer reviews the withdrawal and dividend
// rows of lines 1 and 2 (detail PASOL1L2 of group 41).
//
// Reads the codes filed under "form22_1" and every code of its boxes; writes 1030, 1774, the
// EDAXX2018 rows of IDU 01 and 02 (once) and PASOL1L2.
#include "pages/PaginaF22.h"

class Form22_1_2021 : public pages::PaginaF22 {
public:
    explicit Form22_1_2021(QWidget* owner = nullptr);

    void TvForm22_1();
    static int GetLine(int Index);

    void Form_Load() override;
    void ReCa_Change() override { TvForm22_1(); }
    void redibujar() override { TvForm22_1(); }
    void linea_DblClick(int Index) override;
    void Linea_GotFocus(int Index) override;
    void linea_KeyPress(int Index, int& KeyAscii) override;
    void linea_LostFocus(int Index) override;
    void mostrarGuardado() override;
    bool muestraVistaPrevia(int indice) const override;

private:
    void revisaLineas1y2();
};
