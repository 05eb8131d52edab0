#pragma once
// "Calculadora Impuesto Global Complementario (Línea 22)": the global complementary tax of an amount
// the user types, the rate and rebate of its bracket (written by CalculaIGC), the bracket table on
// request and the desk calculator. Reads and writes nothing of the taxpayer's return.
#include "platform/forms/Form.h"

class BtnZK;
class BtnZKchicos;
namespace platform::forms {
class Label;
class TextBox;
}  // namespace platform::forms

class FrmCalIGC : public platform::forms::Form {
public:
    explicit FrmCalIGC(QWidget* owner = nullptr);
    ~FrmCalIGC() override;

    // The calculator window CalculaIGC writes its labels into: the last one created that still
    // exists (nullptr when none).
    static FrmCalIGC* abierta();

    platform::forms::TextBox* TxtMonto = nullptr;
    platform::forms::TextBox* TxtResultado = nullptr;
    platform::forms::Label* LblTasa = nullptr;
    platform::forms::Label* LblRebaja = nullptr;
    BtnZK* Command1 = nullptr;
    BtnZK* Command2 = nullptr;
    BtnZK* Command3 = nullptr;
    BtnZKchicos* Command4 = nullptr;
    platform::forms::Label* Label5 = nullptr;

    void Form_Load() override;
    void TxtMonto_KeyPress(int& KeyAscii);
    void TxtMonto_Change();
    void TxtMonto_LostFocus();
    void TxtResultado_KeyPress(int& KeyAscii);
    void TxtResultado_Change();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
};

// The amount check of a box being left: a text that is not a number is refused (beep, warning
// "Caracter Inválido en el número '<text>'", the box emptied and given the focus back); otherwise the
// box shows its amount "#,##0;(#,##0)", or the plain digits when they are more than 13.
void gfTxLostFocusValNeg(platform::forms::TextBox& tx);

namespace parameters {
// Back to the run's start: the calculator window, when one is still open, is closed.
void reiniciarFrmCalIGC();
}  // namespace parameters
