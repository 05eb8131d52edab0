#pragma once
// "Imprimiendo": the wait dialog of a print (nothing opens it yet). Its Cancelar asks whether to cancel
// and does nothing with the answer.
#include "platform/forms/Forms.h"

namespace print {

class Espere : public platform::forms::Form {
public:
    explicit Espere(QWidget* owner = nullptr);
    platform::forms::Label* Panel3D1;
    platform::forms::Label* Info;
    platform::forms::CommandButton* Cancel;
    void Form_Load() override;
    void Cancel_Click();
};

}  // namespace print
