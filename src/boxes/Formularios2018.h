#pragma once
// Two back-page forms of the 2018 layout, kept with the program although nothing offers them.
//
// Form22_9_2018: accounting, informative, depreciation and savings-instrument codes (45 boxes) on one
// screen. Every change recomputes 1066 = 938 + 942 + 949 + 1138 + 1139 - 950; leaving any box stores
// all 45 codes; 1137 takes no negative.
// Form22_12_2018: donations (20 typed codes) and the deferred-income grid of letter A of art. 14 ter
// (1008-1013, 1096, 1097, 1106, shown only and never stored). Leaving any box stores the 20 typed codes.
#include "boxes/FormularioRecuadro.h"

namespace boxes {

class Form22_9_2018 : public FormularioRecuadro {
public:
    explicit Form22_9_2018(QWidget* owner = nullptr);
    void TvFor22_9_2018() { cargar(); }
    // Stores all 45 boxes in index order, one transaction; a box whose text is not a number keeps its
    // code.
    bool GrFor22_9_2018();
    void linea_Change(int Index) override;
    void linea_LostFocus(int Index) override;

protected:
    void cargar() override;
    void guardar() override { GrFor22_9_2018(); }

private:
    bool calculando_ = false;
};

class Form22_12_2018 : public FormularioRecuadro {
public:
    explicit Form22_12_2018(QWidget* owner = nullptr);
    void tv_form22_11() { cargar(); }
    // Stores the 20 typed boxes, one transaction; a box whose text is not a number keeps its code.
    bool Gr_form22_11();

    // The main window's redraw signal finds it; nothing stands behind it.
    platform::forms::Label* ReCa = nullptr;
    // The grid's first row, whose caption ends with the year two before the tax year.
    platform::forms::Label* LabelSaldo = nullptr;

protected:
    void antesDeCargar() override;
    void guardar() override { Gr_form22_11(); }
};

}  // namespace boxes
