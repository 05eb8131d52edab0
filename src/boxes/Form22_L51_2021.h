#pragma once
// The dialog of the article 14 G regime (line 53 of page 4): box 12 (the first-category base from the
// financial result and its adjustments), the consumption of the IDPC credits (the credit grid at 25 %),
// box 8 (donations and credits against the IDPC) and box 14 (reasonableness of the tax equity).
//
// Reads and writes the codes of its boxes; the grid reads and writes the group-8 details and stores
// 1640-1642; box 8 shows the used parts of the sixteen credits and stores them under their codes.
// Opened modally by name ("Form22_L51_2021") from page 4 when the regime is 7.
#include "boxes/FormularioRecuadro.h"
#include "platform/forms/TabStrip.h"

class QScrollBar;

namespace boxes {

class FrameCredIDPC;

class Form22_L51_2021 : public FormularioRecuadro {
public:
    explicit Form22_L51_2021(QWidget* owner = nullptr);

    platform::forms::TabbedDialog* SSTab1 = nullptr;
    platform::forms::TabbedDialog* SSTabResultado = nullptr;
    platform::forms::Frame* FrameResultadoFinanciero = nullptr;
    platform::forms::Frame* FrmRecuadro12 = nullptr;
    platform::forms::Frame* FrmRecuadro8 = nullptr;
    platform::forms::Frame* FrameRe14 = nullptr;
    platform::forms::Frame* FrmRecuadro7 = nullptr;
    platform::forms::Frame* FrameRecuadro13 = nullptr;
    FrameCredIDPC* FrameCredIDPC_ = nullptr;
    QScrollBar* VScroll1 = nullptr;

    void TVDREcuadros14D() { cargar(); }
    void TVDbx268();
    bool GrDbx268();
    void CalcCreditosIDPC();
    void CalcTotalREc12();
    void CalR8Donaciones();
    void CalRec14CPT();
    void TvdDiseño(int tab);

    void SSTab1_Click(int PreviousTab);
    void SSTabResultado_Click(int PreviousTab);
    void VScroll1_Change();
    void Text1_Change(int Index);
    void Text1_LostFocus(int Index);
    void linea_LostFocus(int Index) override;

protected:
    void restaurarPropio() override;
    void antesDeCargar() override;
    void cargar() override;
    void calcular() override;
    void linea_Change(int Index) override { seguirTecleo(Index); }
    void alCerrar() override;

private:
    platform::forms::Frame* FrameActivo = nullptr;
};

}  // namespace boxes
