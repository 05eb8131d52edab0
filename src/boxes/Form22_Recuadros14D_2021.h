#pragma once
// The section window of the transparency regime (regime 3), "Recuadros 14D8": box 7 (deferred income
// and balances still to amortise), box 22 (the taxable base: income received less costs paid) and
// box 23 (the taxable own capital, declared only when the user answers "SI" to the question shown
// with it).
//
// Reads the codes of its boxes and the answer `REC23` (detail group 39). Writes, when a box is left, the
// left box's own code; the totals of box 7 (1096, 1097, 1106, 1372), of box 22 (1608, 1610, 1629,
// 1630) and, with "SI", box 23's computed codes (1712-1716, 1581, 1583) are a preview of what the pass
// computes and stores, following each typed box as it is typed. Answering the question stores `REC23` ("1" or
// "2") and, with "NO", 0 in every code of box 23. Shown by the main window's section list (section 16); it
// has no redraw control and needs none: it reads the store afresh on every showing.
#include "boxes/FormularioRecuadro.h"
#include "platform/forms/TabStrip.h"

class QScrollBar;

namespace boxes {

class Form22_Recuadros14D_2021 : public FormularioRecuadro {
public:
    explicit Form22_Recuadros14D_2021(QWidget* owner = nullptr);

    platform::forms::TabbedDialog* SSTab1 = nullptr;
    platform::forms::Frame* FrmRecuadro7 = nullptr;
    platform::forms::Frame* FrmRecuadro22 = nullptr;
    platform::forms::Frame* FrmRecuadro23 = nullptr;
    platform::forms::Frame* FramePregunta = nullptr;
    platform::forms::Label* LblMsg = nullptr;
    platform::forms::ControlArray<platform::forms::OptionButton> Option1{QStringLiteral("Option1")};
    QScrollBar* VScroll1 = nullptr;

    void Form_Load() override;
    void linea_KeyPress(int Index, int& KeyAscii) override;
    void linea_LostFocus(int Index) override;
    // The totals follow a typed box as it is typed (a preview, stored by the pass).
    void linea_Change(int Index) override;
    void SSTab1_Click(int PreviousTab);
    void VScroll1_Change();
    void Option1_Click(int Index);

    void TVDREcuadros14D();
    void TvdDiseño();
    void CalcTotalREc7();
    void CalcTotalREc22();
    void CalcTotalREc23();
    void PreguntaRec23();

    // The typed boxes of box 23, which the question governs.
    static bool digitadaRecuadro23(int indice);

protected:
    void restaurarPropio() override;
    void cargar() override { TVDREcuadros14D(); }
    void calcular() override;

private:
    bool respuestaSi() { return Option1(0).Value(); }
    bool respuestaNo() { return Option1(1).Value(); }
    void bloquearRecuadro23();
};

}  // namespace boxes
