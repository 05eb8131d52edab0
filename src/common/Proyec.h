#pragma once
// The projection dialog "Criterios de Proyección": the user picks how the months after the last one
// with data are filled (repeat the last value, average, IPC variation) or that the projected months
// are cleared. The choice goes to gCriterioProyeccion (1 whenever the dialog opens), the way it was
// closed to gResultadoProyeccion (1 "Aceptar", 2 "Cancelar").
//
//     Proyec dlg(this);
//     dlg.Show(platform::forms::vbModal);
//     if (gResultadoProyeccion == 1) ... gCriterioProyeccion ...
//
// ProyectarHojaMensual runs the whole `Proyectar` button of a monthly worksheet.
#include <functional>

#include "common/GlobalF22Mensual.h"
#include "platform/forms/Form.h"

namespace platform::forms {
class Frame;
class OptionButton;
}  // namespace platform::forms
class BtnZK;

class Proyec : public platform::forms::Form {
public:
    explicit Proyec(QWidget* owner = nullptr);
    ~Proyec() override;

    platform::forms::Frame* Frame1 = nullptr;
    platform::forms::OptionButton* C1 = nullptr;
    platform::forms::OptionButton* C2 = nullptr;
    platform::forms::OptionButton* C3 = nullptr;
    platform::forms::OptionButton* C4 = nullptr;
    BtnZK* Ok = nullptr;
    BtnZK* Cancel = nullptr;

    void Form_Load() override;
    void C1_Click();
    void C2_Click();
    void C3_Click();
    void C4_Click();
    void Ok_Click();
    void Cancel_Click();
};

// The `Proyectar` button of a monthly worksheet: shows a fresh Proyec modally; ultimaCaja (the index of
// the month box that last had the focus) becomes -1 whatever the answer; on "Aceptar" the worksheet's
// recalculation runs (criteria 1 to 3), the chosen projection of 12 months (the two-decimal family
// when dosDecimales) or the clearing of the projected months, and the recalculation again.
void ProyectarHojaMensual(QWidget* owner, const HojaMensual& hoja, int& ultimaCaja,
                          const std::function<void()>& recalcular, bool dosDecimales = false);
