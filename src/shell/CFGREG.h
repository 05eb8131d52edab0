#pragma once
// The regional number-format dialog: shows which notation the program expects in the texts it reads
// (comma decimals, the setting empty; or point decimals, "ENG") and writes the user's choice to
// Config.ini [CFGREG] CFG through GrabaConfigRegional.
#include "platform/forms/Forms.h"

class CFGREG : public platform::forms::Form {
public:
    explicit CFGREG(QWidget* owner = nullptr);

    platform::forms::Label* Label1;
    platform::forms::Label* Label3;
    platform::forms::ControlArray<platform::forms::OptionButton> RBCFGREG{QStringLiteral("RBCFGREG")};
    platform::forms::ControlArray<platform::forms::Label> Label2{QStringLiteral("Label2")};
    platform::forms::CommandButton* Command1;  // "Aceptar"
    platform::forms::CommandButton* Command2;  // "Cancelar"

    void Form_Load() override;
    void Command1_Click();
    void Command2_Click();
};

// The menu entry "Configuración Regional": shows the dialog modally.
void MuestraConfiguracionRegional();
