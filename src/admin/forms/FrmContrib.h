#pragma once
// The taxpayer selection dialog "Contribuyentes": lists the taxpayers this product may open for the
// tax year (at most 50 at first, a quick search on the RUT or any part of the short name, the whole
// list on request) and opens the chosen one (OK_Click): the taxpayer that was open is released, the chosen
// taxpayer's folder and F22 working folder are made and filled, its one-user lock taken (PROTF22.DBF
// of its folder held open exclusively), its F22 database upgraded and its header loaded.
//
// When the lock is refused, or the F22 database cannot be opened, no taxpayer is left open: every
// current-taxpayer variable is cleared, the F22 connection closed and the lock released.
#include <functional>

#include "platform/forms/Forms.h"

class BtnZK;

namespace admin {

// What the opening does on the main window; the main window installs it (nothing installed: those
// steps do nothing).
struct MainWindowLink {
    // Checks item 0 "En Proceso", 1 "Terminado" or 2 "Impreso" of the status menu and clears the others.
    std::function<void(int item)> checkStatusItem;
    std::function<void(const QString& caption)> setCaption;
    // The menu item "Asistente Cotizaciones Previsionales" (mnuACP).
    std::function<void(bool enabled)> enableMnuACP;
    // Refills the section selector.
    std::function<void()> refillSections;
};
void setMainWindowLink(MainWindowLink link);

// Closes the open taxpayer: unloads the section on screen, closes every xBase table (the lock goes
// with them), closes the F22 connection and clears every current-taxpayer variable and the header.
void CerrarContribuyenteActual();

}  // namespace admin

class FrmContrib : public platform::forms::Form {
public:
    explicit FrmContrib(QWidget* owner = nullptr);

    platform::forms::Label* Label1;  // "Búsqueda rápida por R.U.T. o Nombre Abreviado:"
    platform::forms::TextBox* txtRut;
    platform::forms::Label* Label2;  // "Nombre Abreviado"
    platform::forms::Label* Label3;  // "R.U.T."
    platform::forms::Label* Label4;  // "Estado"
    platform::forms::ListBox* List1;
    platform::forms::ListBox* List2;
    platform::forms::Label* LblMsg;
    BtnZK* Command1;
    BtnZK* Ok;
    BtnZK* Cancel;

    void Form_Load() override;
    void txtRut_Change();
    void txtRut_LostFocus();
    void txtRut_KeyDown(int& KeyCode, int Shift);
    void Command1_Click();
    void List1_DblClick();
    void OK_Click();
    void Cancel_Click();
    // Opens the lock table name (.dbf) of the taxpayer's folder exclusively; result receives the work
    // area, or 0 when it cannot be opened.
    void OpenSysPro(const QString& name, int& result);

    // The row of the taxpayer open when the list was first filled, or -1.
    int mFilaActual = -1;

private:
    void TVContrib();
    QString errorApertura_;  // why OpenSysPro could not open the table ("" when it could)
    bool bajandoALista_ = false;  // Down is taking the focus from the search to the list
};
