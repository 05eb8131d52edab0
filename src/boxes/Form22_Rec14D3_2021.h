#pragma once
// The boxes of the Pro Pyme regime of article 14 D N° 3 (regime 2), opened modally from line 51 of page
// 4: box 7 (deferred income), box 17 (taxable base), the IDPC credit grid at 10 %, box 8 (donations
// and credits against the IDPC), box 19 (CPTS), box 18 (RAI) and box 20 (RRE and STUT); tab 7 opens the
// window of box 21.
//
// Reads and writes the codes of its boxes; every leave of a box runs the six totals, which store their
// result codes, before the box's own code is stored. Loading stores 1463 from 1500 and box 19's codes.
// The grid reads and writes the group-8 details and stores 18, 19 and 20.
#include "boxes/TotalesFormulariosRegimen.h"
#include "platform/forms/TabStrip.h"

class QScrollBar;

namespace boxes {

class Form22_Rec14D3_2021 : public FormularioRegimen {
public:
    explicit Form22_Rec14D3_2021(QWidget* owner = nullptr);

    platform::forms::TabbedDialog* SSTab1 = nullptr;
    platform::forms::Frame* FrmRecuadro7 = nullptr;
    platform::forms::Frame* FrmRecuadro17 = nullptr;
    platform::forms::Frame* FrmRecuadro8 = nullptr;
    platform::forms::Frame* FrameRec19 = nullptr;
    platform::forms::Frame* FrameRec18 = nullptr;
    platform::forms::Frame* FrameRec20 = nullptr;
    QScrollBar* VScroll1 = nullptr;
    // The frame the scroll bar moves (box 17 or box 8); none before the first use.
    platform::forms::Frame* MarcoDesplazado = nullptr;

    void TVDREcuadros14D() { cargar(); }
    void CalcTotalREc7() { boxes::CalcTotalREc7(*this); }
    void CalcTotalREc17() { boxes::CalcTotalREc17(*this); }
    void CalR8Donaciones() { boxes::CalR8Donaciones(*this); }
    void CalcTotalREc19() { boxes::CalcTotalREc19(*this); }
    void CalcTotalREc18() { boxes::CalcTotalREc18(*this); }
    void CalRec20() { boxes::CalRec20(*this); }
    void TvdDiseño(int tab);

    void SSTab1_Click(int PreviousTab);
    void VScroll1_Change();

protected:
    void restaurarPropio() override;
    void cargar() override;
    void calcular() override;
    void alCerrar() override;
};

}  // namespace boxes
