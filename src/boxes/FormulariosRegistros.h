#pragma once
// The three register dialogs of the business-regime boxes, opened modally by name from the regime
// forms' tabs: box 15 (business income registers and the STUT movement, art. 14 A), box 16 (SAC of the
// art. 14 A regime) and box 21 (SAC of the Pro Pyme regime). Each is its declaration on the register grid
// and its own order of loading, computing and storing.
//
// FrmRec15 shows code 1199 (the year's RAI of box 13) in cell 40, which the pass copies into 1205, and
// previews its fourteen results at every opening; cells 10 (1732) and 88 (1751) are hidden but still
// loaded and counted. FrmRec16 and FormRec21 compute nothing at opening; FormRec21 shows its results
// column 1 first. A register stores only its typed cells: the pass computes the results from the same
// tables. Each is a window of its form's tab: Ctrl+Tab and Ctrl+Shift+Tab pass from it to the form's
// next or previous tab.
#include "boxes/RegistroRecuadros.h"

namespace boxes {

class FrmRec15 : public RegistroRecuadro {
public:
    explicit FrmRec15(QWidget* owner = nullptr);
    bool ventanaDePestana() const override { return true; }
    void TvdFormRec15() { cargar(); }
    void CalcREc15() { calcularRegistro(); }

protected:
    void cargar() override;
};

class FrmRec16 : public RegistroRecuadro {
public:
    explicit FrmRec16(QWidget* owner = nullptr);
    bool ventanaDePestana() const override { return true; }
    void TvdFormRec16() { cargar(); }
    void CalcREc16() { calcularRegistro(); }
};

class FormRec21 : public RegistroRecuadro {
public:
    explicit FormRec21(QWidget* owner = nullptr);
    bool ventanaDePestana() const override { return true; }
    void TvdFormRec21() { cargar(); }
    void CalcREc21() { calcularRegistro(); }
};

}  // namespace boxes
