#pragma once
// "Impresión de Formularios": the user picks one F22 document and "Aceptar" recalculates the return,
// checks the taxpayer's names and has the print engine print it. As laid out only the label, the two
// draft options (5 and 6) and the buttons Aceptar and Cancelar lie inside the window; the other
// options, the output frame and the configuration button sit out of sight. The menu stays open after
// a print (the options cleared); Cancelar closes it.
//
// The menu also carries the report controls Cry(0..2) that the F22 pages print through; referring to
// one while the menu is not loaded loads it without showing it.
#include <array>
#include <memory>

#include "platform/forms/Forms.h"
#include "platform/reports/ReportControl.h"

class BtnZK;

namespace print {

class PrtMenu : public platform::forms::Form {
public:
    explicit PrtMenu(QWidget* owner = nullptr);
    ~PrtMenu() override;

    // The program's one menu, made on first reference (not loaded).
    static PrtMenu& instancia();
    // Element i of the report controls of the one menu, loading it hidden when it is not loaded.
    static platform::reports::ReportControl& Cry(int i);
    // Puts another control in element i (tests record the calls with one); answers the one replaced.
    std::unique_ptr<platform::reports::ReportControl> ponerCry(int i,
                                                               std::unique_ptr<platform::reports::ReportControl> c);

    platform::forms::Label* Label1;
    std::array<platform::forms::OptionButton*, 9> Formulario{};
    platform::forms::Frame* Frame3D2;
    platform::forms::Frame* FrmIMPVRD;
    platform::forms::Frame* FrmIMPF22;
    platform::forms::CheckBox* chkImprimeRut;
    platform::forms::Frame* FrmSalida;
    platform::forms::CheckBox* chkImprimir;
    platform::forms::CheckBox* chkGeneraHTML;
    BtnZK* Ok;
    BtnZK* Cancel;
    BtnZK* CmdPRTCFG;

    void Form_Load() override;
    void Formulario_click(int Index);
    void OK_Click();
    void Cancel_Click() { Unload(); }
    // The output mode from the output boxes, then the engine.
    void Imprime();
    // Identification checks before a print (no operation of the menu calls them).
    bool ChkPrintF29();
    // One column of options 1, 2, 0, 5, 6 and 8 (no operation of the menu calls it).
    void PosicionRadioButton();

private:
    void habilita(bool si);
    std::array<std::unique_ptr<platform::reports::ReportControl>, 3> cry_;
};

// Lets the one menu go (the run's reset).
void liberarPrtMenu();

// The answer to a print the return does not allow (a pass that did not end well, names missing): a beep
// and "Corrija antes de imprimir."; nothing is printed. The pass has already said what is wrong.
void avisoCorrija();

}  // namespace print
