#pragma once
// "Actualización Parámetros A.T. 2022": the monthly IPC of the commercial year, the line-4 rebate cap
// and the year-end UF, opened by the old parameter viewer (Param95) while it holds the one-user lock
// of the parameters module (the PAR table MSATB01, opened exclusively). Writes nothing: its accept
// and cancel buttons reload the year parameters, mark them accepted and close the window.
#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"

namespace platform::forms {
class CommandButton;
class Label;
class TextBox;
}  // namespace platform::forms

// 1 once the yearly editor was closed through its accept or cancel button; Param95 clears it before
// opening the editor and reloads what it shows when it finds it set.
extern int gParamAceptados;

class Dbx107 : public platform::forms::Form {
public:
    explicit Dbx107(QWidget* owner = nullptr);
    ~Dbx107() override;

    platform::forms::ControlArray<platform::forms::TextBox> TxtMonIPC{QStringLiteral("TxtMonIPC")};
    platform::forms::TextBox* rebaja = nullptr;
    platform::forms::TextBox* UF = nullptr;
    platform::forms::ControlArray<platform::forms::Label> panPar{QStringLiteral("panPar")};
    platform::forms::ControlArray<platform::forms::Label> Label3{QStringLiteral("Label3")};
    platform::forms::CommandButton* Ok = nullptr;
    platform::forms::CommandButton* Cancel = nullptr;
    platform::forms::CommandButton* Cambiar = nullptr;
    platform::forms::CommandButton* Actualizar = nullptr;
    platform::forms::CommandButton* Help = nullptr;
    platform::forms::CommandButton* Libro = nullptr;

    void Form_Load() override;
    void TVDbx107();
    bool GrDbx107();
    void cmdAceptar_Click();
    void CmdCancelar_Click();
    void Cambiar_Click();
    void Actualizar_Click();
    void Help_Click();
    void Libro_Click();
    // The amount boxes: index 1..12 the IPC months, 13 rebaja, 14 UF.
    void Caja_GotFocus(int indice);
    void Caja_KeyPress(int indice, int& KeyAscii);
    void Caja_LostFocus(int indice);

    // The box that last had the focus (-1 after load).
    int indiceFoco() const { return mIndiceFoco; }

private:
    platform::forms::TextBox& caja(int indice);
    int mIndiceFoco = -1;
};

namespace parameters {
// Back to the run's start: no parameters accepted.
void reiniciarDbx107();
}  // namespace parameters
