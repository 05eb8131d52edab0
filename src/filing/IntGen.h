#pragma once
// "Generación de Archivos": the filing dialog, the last gate before the upload file is written. The
// upload command fills the filing state and shows a new instance modally; the dialog runs the chain
// of nineteen rules on "&Iniciar Proceso >>", then the generation. Only a stamped file brings it to
// its closed state, where only "Cerrar" remains. How it ended goes back in gResultadoEnvio: 1 closed
// with "Cerrar", 2 cancelled ("Aceptar" or the close box), 0 otherwise.
#include <QString>

#include "filing/GeneracionUpload.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

class BtnZK;

namespace filing {

// Filing state, for the whole run: the upload command writes the first three before it shows the
// dialog; the dialog writes gResultadoEnvio (0 when it opens) and gTipoEnvio.
extern QString gRutEnvio;         // the taxpayer's RUT in display form
extern QString gCarpetaEnvio;     // "QNFORM22\" + the tax year
extern QString gFormularioEnvio;  // "22"
extern int gResultadoEnvio;

// The send folder, {program folder}\..\ENVIOSII\{gCarpetaEnvio}: what the dialog shows and opens and
// where the upload command copies the file.
QString carpetaEnvio();
// The copy of the upload file in the send folder: {send folder}\{rut8}.txt, rut8 the taxpayer's
// folder name (eight digits, leading zero kept).
QString archivoEnvio();

// A forced recalculation with its messages off, then the whole generation of the upload file; the
// generation's outcome. A recalculation that answers False generates nothing (message 102 with the
// cause; FalloGeneracion).
DesenlaceUpload LanzaGeneracionUpload();

}  // namespace filing

class IntGen : public platform::forms::Form {
public:
    explicit IntGen(QWidget* owner = nullptr);
    ~IntGen() override;

    platform::forms::Label* Panel3D1 = nullptr;
    platform::forms::Label* panDeclaracion = nullptr;
    platform::forms::Frame* Frame3D1 = nullptr;
    platform::forms::ControlArray<platform::forms::OptionButton> optTipo{QStringLiteral("optTipo")};
    platform::forms::ControlArray<platform::forms::Label> lblEnvios{QStringLiteral("lblEnvios")};
    platform::forms::TextBox* txtFechaPrep = nullptr;
    platform::forms::Label* panPathFile = nullptr;
    platform::forms::TextBox* txtNumReg = nullptr;
    platform::forms::TextBox* txtTotReg = nullptr;
    BtnZK* cmdAyuda = nullptr;
    BtnZK* BtUbicacion = nullptr;
    BtnZK* CmdVer = nullptr;
    BtnZK* cmdInitProcess = nullptr;
    BtnZK* CmdCancelar = nullptr;
    BtnZK* cmdCerrar = nullptr;
    platform::forms::PictureBox* Picture1 = nullptr;

    void Form_Load() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    // Today's date, the form's number, Ready state (start and cancel shown, "Cerrar" hidden).
    void netSettingForm();
    void cmdInitProcess_Click();
    void CmdCancelar_Click();
    void cmdCerrar_Click();
    void BtUbicacion_Click();
    void cmdAyuda_Click();
    void txtFechaPrep_KeyPress(int& KeyAscii);
    void txtFechaPrep_LostFocus();

    // The file the dialog shows and "Ver..." opens: the send folder's copy when one is there, and after
    // a generation the file it wrote; empty when there is none.
    QString archivoMostrado() const { return archivoMostrado_; }

private:
    // Shows where a file is and how many records it holds (empty: no file, nothing shown).
    void mostrarArchivo(const QString& archivo);
    QString archivoMostrado_;
};

namespace filing {
// Back to the run's start: no filing in progress (RUT, folder, form, kind, result), no taxpayer
// reload installed.
void reiniciarEnvio();
}  // namespace filing
