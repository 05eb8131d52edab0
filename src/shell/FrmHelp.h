#pragma once
// The help-topics window "Temas de Ayuda": the topics of the F22 line the user is on (help key
// gClaveAyuda, the line followed by "L"), a search by a text in the titles, and the chosen topic's
// page opened through the desktop. The window holds one help control QNHelpCtrl.
#include <QWidget>

#include "platform/forms/Forms.h"
#include "shell/ListaTema.h"

class QNHelpCtrl : public QWidget {
public:
    explicit QNHelpCtrl(QWidget* parent = nullptr);

    platform::forms::Label* lblTemas;  // "Seleccione el Tema de Ayuda:"
    platform::forms::ListBox* List1;
    platform::forms::Label* lblBuscar;  // "Ingrese Línea a Buscar"
    platform::forms::TextBox* TxtKey;
    platform::forms::CommandButton* Command1;  // "Aceptar"

    // What the control lists: Producto, Anio and Key.
    ListaTema Temas;

    void CargaTemasKey();
    void CargaTemasDesc();
    void LlenarLista();
    void Command1_Click() { CargaTemasDesc(); }
    // Opens the selected topic's page (every change of the selected item).
    void List1_Click();
};

class FrmHelp : public platform::forms::Form {
public:
    explicit FrmHelp(QWidget* owner = nullptr);
    QNHelpCtrl* QNayuda;
    void Form_Load() override;
    void Form_Resize() override;
};

// The help-topics window for gClaveAyuda: a fresh window, the key's topics listed, shown modally.
void MuestraFrmHelp();

namespace shell {
// Installs the help of the program: the help-topics window behind AyudaLineaActual, and F1 (the key
// and SendKeys "{F1}") opening it at the key of the line the user is on. Called once at start-up.
void InstalaAyuda();

// Back to the run's start: the help window closed and no F1 filter or line help installed.
void reiniciarAyuda();
}  // namespace shell
