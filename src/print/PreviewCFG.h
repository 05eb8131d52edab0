#pragma once
// The report-layout adjuster: a control that shows a report and lets the user move the parameter
// fields of F22 codes (the marked ones, or the whole sheet through its margins), choose the fields'
// font and size, and go back to the layout as loaded. The host sets ReportPath, SectionIndex and
// Formu, calls carga(), lets the user work, calls ActualizaCodigos() and reads Formu back.
//
// MsgImpFORM22 asks how an adjusted layout is to be saved and hands the kind to its saving side.
#include <QWidget>
#include <array>
#include <memory>
#include <stdexcept>

#include "platform/forms/Forms.h"
#include "print/ListCod.h"

class BtnZK;

namespace platform::reports {
class Report;
class ReportObject;
class ReportViewer;
}  // namespace platform::reports

namespace print {

// A failed load: number 1, "Error al cargar reporte: " and the engine's description.
class ErrorCargaReporte : public std::runtime_error {
public:
    explicit ErrorCargaReporte(const QString& descripcion);
    int Number() const { return 1; }
};

class PreviewCFG : public QWidget {
public:
    explicit PreviewCFG(QWidget* parent = nullptr);
    ~PreviewCFG() override;

    QString ReportPath;
    std::shared_ptr<Formulario> Formu;
    qint16 SectionIndex = 0;
    void carga();
    void ActualizaCodigos();

    platform::reports::ReportViewer* cr1;
    platform::forms::Frame *frmCFG, *FrmAjuste;
    platform::forms::Label *Label1, *Label2, *Label3, *Label4, *Label6;
    platform::forms::ComboBox *CmbFte, *CmbFontsize;
    std::array<platform::forms::OptionButton*, 2> Option1{};  // 0 "Hoja completa", 1 "Códigos"
    platform::forms::ListBox *LstCod, *LstField;
    platform::forms::CheckBox* Check1;
    platform::forms::CommandButton *Command1, *Command2, *Command3, *Command4, *Command5, *Command6;
    platform::forms::Slider* ClMov;

    // The report opened by the last load (nullptr before one).
    platform::reports::Report* reporte() const { return report_.get(); }

    void Command_Click(int boton);  // 1 up, 2 left, 3 right, 4 down
    void LstCod_Click();
    void Check1_Click();
    void Option1_Click(int Index);
    void CmbFte_Click();
    void Command6_Click();
    void Command5_Click();

private:
    std::shared_ptr<Formulario> formu();
    std::vector<platform::reports::ReportObject> objetos() const;
    void posiciona();
    void llenaListas();
    void aplicaFuente();
    void guardaFormato();
    void marca(int i);
    void mueveCodigos(int boton);
    void mueveHoja(int boton);
    void refresca();
    std::shared_ptr<Formulario> FormuInicial;
    std::unique_ptr<platform::reports::Report> report_;
    bool MarcandoTodos = false;
};

// Copies a layout: font, size, margins and new codes with the same data, all visible and without keys.
void copiaFormulario(const Formulario& origen, Formulario& destino);

// The saving side of MsgImpFORM22: 1 personalised, 2 general, 3 general replacing the personalised.
class GrabaFormato {
public:
    virtual ~GrabaFormato() = default;
    virtual void GrabarDatREP(qint16& tipo) = 0;
};

class MsgImpFORM22 : public platform::forms::Form {
public:
    explicit MsgImpFORM22(QWidget* owner = nullptr);
    // Who saves; set by the opener before the dialog is shown.
    void ponerDestino(GrabaFormato* destino) { destino_ = destino; }

    std::array<platform::forms::OptionButton*, 2> Option1{};  // 1 GENERAL, 0 PERSONALIZADA
    platform::forms::CheckBox* Check1;
    BtnZK *cmdAceptar, *CmdSalir;

    void Option1_Click(int Index);
    void cmdAceptar_Click();

private:
    GrabaFormato* destino_ = nullptr;
};

}  // namespace print
