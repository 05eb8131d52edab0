#pragma once
// The box 4 page (section 10, page "Form22_7"): the marks of the return, one check box per tax
// franchise or special regime stored as a code holding 1 or 0, the choice of the DS 344/2004 farmers
// between codes 805 and 813, and box 4, the sales of shares, company rights and fund units, whose
// amounts come from the gains worksheet except the four article-107 amounts typed here. A mark is
// stored when it is clicked and the return recalculated when the mark is left; leaving any box of
// box 4 saves every mark and the typed amounts. The page is drawn once, at load.
//
// Writes 616, 95, 68, 72, 69, 73, 786, 787, 846, 805, 813, 798, 801, 1088, 1089 and the text-keyed code
// "IA" ("0" when code 68 is marked); sets gMarcaCodigo68.
#include "pages/PaginaF22.h"

class Form22_7_2018 : public pages::PaginaF22 {
public:
    explicit Form22_7_2018(QWidget* owner = nullptr);

    platform::forms::ControlArray<platform::forms::CheckBox> Check{QStringLiteral("Check")};
    platform::forms::ControlArray<platform::forms::OptionButton> opt805_813{QStringLiteral("opt805_813")};
    platform::forms::Frame* panArt14Bis = nullptr;

    void TvForm22_7A();
    void GrForm22_7A();
    static void ValidaFranquicias(int& Index, int& Valor, int& Resultado);

    void Form_Load() override;
    void linea_DblClick(int Index) override { (void)Index; }
    void Linea_GotFocus(int Index) override { (void)Index; }
    void linea_KeyPress(int Index, int& KeyAscii) override;
    void linea_LostFocus(int Index) override;
    void Check_Click(int Index);
    void Check_LostFocus(int Index);
    void opt805_813_Click(int Index);

    // The code a check box stores.
    static double codigoMarca(int Index);
};
