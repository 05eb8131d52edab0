#pragma once
// Box 24, the repayment of the 0 % loan received in 2020. The answer "Mantiene saldo pendiente..."
// (detail REC24_MANTIENESALDO of group 44: "1" SI, anything else NO) decides whether the annual
// instalment 1784 is 5 % of code 170; from it and the typed 1785, 1787 and 1797, and the withholdings
// and PPMA 1789 to 1792, the form previews 1784, 1786, 1788, 1793, 1794 and 1795, which the pass
// computes and stores.
//
// Boxes 7 and 8 (1791, 1792) are filled by the PPMA worksheet Dbx288, opened by name through the
// window registry by a double click or any key; afterwards the form reads both codes again and
// previews. Every typed change is stored at once: on leaving a box, on the answer.
#include "boxes/FormularioRecuadro.h"

namespace boxes {

class FrmRec24 : public FormularioRecuadro {
public:
    explicit FrmRec24(QWidget* owner = nullptr);

    platform::forms::ControlArray<platform::forms::OptionButton> Option1{QStringLiteral("Option1")};
    platform::forms::Label* Pregunta = nullptr;

    // 1 while SI is selected, 0 while NO is.
    int MantieneSaldo = 0;

    // Shows 1784 from 170 and the answer; stores nothing.
    void Calc1784();
    // The loader: every box from the store, the answer, then Calc1784. With SI stored while NO is
    // selected (a fresh showing), it runs the answer's handling once the boxes are loaded.
    void TVFor22_8_2018();
    // Runs the loader, then previews 1786, 1788, 1793, 1794 and 1795 from the boxes; stores nothing.
    void Calc1CODREC24();

    void linea_KeyPress(int Index, int& KeyAscii) override;
    void linea_LostFocus(int Index) override;
    void admitirPegado(platform::forms::TextBox& caja, int indice) override;
    void linea_DblClick(int Index);
    void Option1_Click(int Index);

protected:
    void cargar() override { TVFor22_8_2018(); }
    void restaurarPropio() override;

private:
    void abrirHojaPpma();
    void seleccionar(int indice);  // by code: runs no handler
    bool seleccionando_ = false;
    // The answer could not be stored: the selection stands over the store until the next showing.
    bool respuestaSinGuardar_ = false;
};

}  // namespace boxes
