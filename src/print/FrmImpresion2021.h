#pragma once
// "Impresión Formulario 22 AT 2022": the user ticks front-page line ranges and back-page boxes, and
// "Exportar a Pdf" exports each ticked part through its layout in the parameters folder into a hidden
// folder beside F22_2022.pdf in the taxpayer's F22 export folder and joins the parts into F22_2022.pdf,
// which replaces the earlier one only once it is whole. Then the other PDF files of the export folder
// are deleted and the run ends with one message, "Pdf generado correctamente: " and the joined file's
// path.
//
// Each showing recalculates the return and shows what its checks say; a return whose checks fail is
// exported all the same. When that pass keeps nothing (it failed, or a parameter was missing; it has
// said why), "Exportar a Pdf" answers "Corrija antes de imprimir." and exports nothing: the earlier
// F22_2022.pdf stays as it was.
//
// A failing step (a layout missing, an export, the join or a deletion refused, a full disk) ends the
// run with a critical box holding the file's path and why; the earlier F22_2022.pdf stays as it was,
// the parts are removed, and the dialog stays open with its ticks. A run killed on the way leaves the
// earlier file too; its parts' folder goes at the next run.
#include <array>

#include "platform/forms/CommonDialog.h"
#include "platform/forms/Forms.h"
#include "platform/reports/ReportControl.h"
#include "print/CargaParametros.h"

class BtnZK;

namespace print {

class FrmImpresion2021 : public platform::forms::Form {
public:
    explicit FrmImpresion2021(QWidget* owner = nullptr);

    platform::forms::Label* Label1;
    platform::forms::CheckBox* ChKCLompleto;
    platform::forms::Frame* FraAnverso;
    platform::forms::Frame* FraReverso;
    std::array<platform::forms::CheckBox*, 23> Check1{};
    BtnZK* CmdImprimir;
    BtnZK* BtnZK1;
    BtnZK* CmdCancelar;
    platform::forms::ProgressBar* Barra1;
    platform::forms::Label* LBLEXP;
    platform::forms::CommonDialog CommonDialog1;
    platform::reports::ReportControl Cry;

    // The ticks as the last run found them.
    Seleccion SeleccionImpresion{};

    void Form_Load() override;
    void FrmDisplay();
    void Check1_Click(int index);
    void ChKCLompleto_Click();
    void CmdImprimir_Click();
    void BtnZK1_Click();
    void CmdCancelar_Click() { Unload(); }
    // The front page's values on the dialog's report control (no flow of the program calls it).
    bool CargaParametrosImpresion(QString* error = nullptr);

private:
    void falla(const QString& archivo, const QString& descripcion);
    // Whether the pass of the last showing computed the return and kept it whole.
    bool guardado_ = false;
};

// A layout of the parameters folder: program folder & "\..\PAR\" & name.
QString rutaReporte(const QString& nombre);

// The menu command "&Imprimir": the dialog's one instance, shown modally.
void menImprimirF22_Click(QWidget* owner);

}  // namespace print
