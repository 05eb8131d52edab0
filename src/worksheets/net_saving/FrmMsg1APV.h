#pragma once
// The notice on the 600 UF ceiling of voluntary pension savings, shown by the dependent worker's APV
// rebate when a recalculation runs with messages and there are APV amounts. Its check box silences it
// for the rest of the program's run (the choice is kept in memory only, for every taxpayer).
#include "platform/forms/Forms.h"

class BtnZK;

// False at start; only the notice's check box sets it.
extern bool gNoMostrarAvisoApv;

class FrmMsg1APV : public platform::forms::Form {
public:
    explicit FrmMsg1APV(QWidget* owner = nullptr);

    platform::forms::Image* Picture1;
    platform::forms::Label* Label1;
    platform::forms::CheckBox* Check1;  // "No volver a mostrar este mensaje", unticked at every load
    BtnZK* Command1;                    // "Aceptar": closes the notice

    void Form_Load() override;
    void Check1_Click();
    void Command1_Click() { Unload(); }
};

namespace worksheets {
// Back to the run's start: the notice is shown again.
void reiniciarAvisoApv();
}  // namespace worksheets
