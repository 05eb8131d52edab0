#pragma once
// "Tabla Impuesto Global Complementario": the bracket table in pesos that LlenaTablaIGC built
// (gTablaIgcPesos), with the UTA. Opened modally by the calculator's table button; writes nothing.
#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"

class BtnZK;
namespace platform::forms {
class FlexGrid;
class Label;
class TextBox;
}  // namespace platform::forms

class frmDetTabla : public platform::forms::Form {
public:
    explicit frmDetTabla(QWidget* owner = nullptr);
    ~frmDetTabla() override;

    platform::forms::FlexGrid* Grilla = nullptr;
    platform::forms::Label* Label4 = nullptr;
    platform::forms::ControlArray<platform::forms::TextBox> PAR_Valor{QStringLiteral("PAR_Valor")};
    BtnZK* Command2 = nullptr;

    void Form_Load() override;
    void titGrilla();
    void CargaGrilla();
    void Command2_Click();
};
