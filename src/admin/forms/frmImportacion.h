#pragma once
// The prompt "Importador", shown modally while a taxpayer opens when the import tool has left files
// ready for this program (ExistenDatosImportar). "Aceptar" disables itself, shows that the run is on
// and runs InyectaDatosImportar for the open taxpayer (gRutContribFijo), then closes; "Cancelar"
// closes without touching anything, so the prompt comes again at the next opening. The window cannot
// be closed while the run goes on (it lets window messages through between files).
#include "platform/forms/Forms.h"

class BtnZK;

class frmImportacion : public platform::forms::Form {
public:
    explicit frmImportacion(QWidget* owner = nullptr);
    ~frmImportacion() override;

    platform::forms::Label* lblMensaje;
    platform::forms::Label* lblArchivo;
    platform::forms::ProgressBar* prgAvance;
    platform::forms::Label* lblPorciento;
    platform::forms::Label* lblTiempo;
    BtnZK* CmdAceptar;
    BtnZK* CmdCancelar;

    void Form_Load() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_Unload(int& Cancel) override;
    void CmdAceptar_Click();
    void CmdCancelar_Click();

private:
    bool importando_ = false;
};

// Resets the progress display of the prompt on screen for the file that starts: the bar to 0 and the
// percentage to "0%", then lets window messages through so that it repaints. Without a prompt on
// screen it does nothing. cuenta and paso (the file's rows and the step) are not shown.
void ReiniciaAvanceImportar(int cuenta, int paso);
