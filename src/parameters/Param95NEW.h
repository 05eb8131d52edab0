#pragma once
// "QN-Parámetros": the window through which the user edits the tax parameters, a thin host for one
// parameter editor configured for this program (product code 1). The main window's menu command
// shows it modally and reloads the year parameters once it has closed:
//
//     Param95NEW w(mainWindow);
//     w.Show(platform::forms::vbModal);
//     CargarParametrosAnuales();
//
// Opening it stores the IPC months, update factors and UTM series of the tax year, because the
// editor's activation and first display recompute and save them; it then shows the income year whose
// values the return uses (2021 for tax year 2022). Escape closes it as "Cerrar" and the close box do,
// which store the tab's pending changes.
#include "platform/forms/Form.h"

class BtnZK;
class ParamControlVRD21;

class Param95NEW : public platform::forms::Form {
public:
    explicit Param95NEW(QWidget* owner = nullptr);
    ~Param95NEW() override;

    ParamControlVRD21* ParamControlVRD181 = nullptr;
    BtnZK* cmdCerrar = nullptr;

    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void cmdCerrar_Click();
};
