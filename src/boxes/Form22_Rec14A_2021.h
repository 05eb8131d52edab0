#pragma once
// The boxes of the partial-imputation regime of article 14 A (regime 1), opened modally from lines 52
// of page 4: box 7 (deferred income), box 12 (the taxable base from the financial result and its
// adjustments), the IDPC credit grid at 27 %, box 8 (donations and credits against the IDPC), box 14
// (reasonableness of the CPT) and box 13 (RAI); tabs 6 and 7 open the windows of boxes 15 and 16.
//
// Reads and writes the codes of its boxes; every leave of a box runs the five totals, which store their
// result codes, before the box's own code is stored. The grid reads and writes the group-8 details and
// stores 1109, 1111 and 1113. Loading stores nothing.
#include "boxes/TotalesFormulariosRegimen.h"
#include "platform/forms/TabStrip.h"

class QScrollBar;

namespace boxes {

class Form22_Rec14A_2021 : public FormularioRegimen {
public:
    explicit Form22_Rec14A_2021(QWidget* owner = nullptr);

    platform::forms::TabbedDialog* SSTab1 = nullptr;
    platform::forms::TabbedDialog* SSTabResultado = nullptr;
    platform::forms::Frame* FrmRecuadro7 = nullptr;
    platform::forms::Frame* FrameResultadoFinanciero = nullptr;
    platform::forms::Frame* FrmRecuadro12 = nullptr;
    platform::forms::Frame* FrmRecuadro8 = nullptr;
    platform::forms::Frame* FrameRe14 = nullptr;
    platform::forms::Frame* FrameRecuadro13 = nullptr;
    QScrollBar* VScroll1 = nullptr;
    // The frame the scroll bar moves (box 12's adjustments or box 8); none before the first use.
    platform::forms::Frame* MarcoDesplazado = nullptr;

    void TVDREcuadros14D() { cargar(); }
    void CalcTotalREc7() { boxes::CalcTotalREc7(*this); }
    void CalcTotalREc12() { boxes::CalcTotalREc12(*this); }
    void CalR8Donaciones() { boxes::CalR8Donaciones(*this); }
    void CalRec14CPT() { boxes::CalRec14CPT(*this); }
    void CalRec13RAI() { boxes::CalRec13RAI(*this); }
    void TvdDiseño(int tab);

    void SSTab1_Click(int PreviousTab);
    void SSTabResultado_Click(int PreviousTab);
    void VScroll1_Change();

protected:
    void restaurarPropio() override;
    void cargar() override;
    void calcular() override;
    void alCerrar() override;
};

}  // namespace boxes
