#pragma once
// The frame of the IDPC credit grid that the regime box forms put on their tab 2 ("Consumo de créditos
// IDPC"): the text-box array `Text1` bound to a GrillaCreditosIDPC, the captions `Label1`, the looks
// and the tab order. The form decides when the grid loads (TVDbx268) and saves (GrDbx268).
//
// Typed boxes (white): 19, 10-15, 40-47, 49-55. Boxes 30, 31, 32 and 48 are shaded but take typing
// (the computations overwrite them); every other box is shaded and locked. Only digits, Backspace
// and Enter reach a box; Enter, and Backspace in a box that is not empty, reformat the amount and move
// on. Leaving a box recomputes what depends on it.
#include "boxes/GrillaCreditosIDPC.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Controls.h"

namespace boxes {

class FrameCredIDPC : public platform::forms::Frame {
public:
    // The frame, 11655 x 10995 twips, at (0, 660) of its parent; its boxes take the tab indexes from
    // primerTabIndex on.
    FrameCredIDPC(QWidget* parent, const VarianteGrillaIDPC& variante, int primerTabIndex = 0);

    platform::forms::ControlArray<platform::forms::TextBox> Text1{QStringLiteral("Text1")};
    platform::forms::ControlArray<platform::forms::Label> Label1{QStringLiteral("Label1")};

    GrillaCreditosIDPC& grilla() { return grilla_; }

    void TVDbx268() { grilla_.TVDbx268(); }
    bool GrDbx268() { return grilla_.GrDbx268(); }
    // The form unloads: the next showing saves nothing before it loads the grid again.
    void olvidarCarga() { grilla_.olvidarCarga(); }
    void CalcCreditosIDPC() { grilla_.CalcCreditosIDPC(); }
    void Calc(int Index) { grilla_.Calc(Index); }

    void Text1_KeyPress(int Index, int& KeyAscii);
    void Text1_LostFocus(int Index);
    // A typed box is left: text that is not an amount is refused with a beep (and the invalid-number
    // message for a number too long or written with an exponent) and the box shows again what it
    // showed when entered; false then, and the leave goes no further.
    bool aceptarMonto(int Index);
    // How the boxes take pasted text, whole or refused with a beep: digits only (the frame's own key
    // filter) or any amount (a form that lets every key reach the boxes).
    void admitirPegado(bool soloDigitos);

    // The box of the grid that `activo` is, when it holds an edit not yet left; -1 otherwise. A form
    // that closes leaves such a box first, as it does its own boxes.
    int cajaEditada(const platform::forms::ControlBase* activo) const;

    // The order in which Tab visits the boxes.
    static std::vector<int> ordenTabulacion();

private:
    void construir(int primerTabIndex);

    GrillaCreditosIDPC grilla_;
    QString textoAlEntrar_;  // the focused box's text when it got the focus
};

}  // namespace boxes
