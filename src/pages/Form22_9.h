#pragma once
// The taxpayer identification page (section 18, page "Form22_Contrib"): the data that head the
// return for the open taxpayer (name, address, region and commune, activity, postal address, e-mail,
// the accountant's and the legal representative's RUT), read from the administration database for
// the tax year 2022. Nothing on it can be edited and it stores nothing: "Actualizar" starts the
// administration console, where these data are kept, and the page reads them again whenever it
// becomes the active window, whenever its background is clicked and after "Actualizar".
//
// Reads the taxpayer gIdContribuyente, its activity, region, communes, its REPRESENTANTE constant for
// gIdProducto and its active legal representative.
#include <QMap>

#include "pages/PaginaF22.h"

class Form22_9 : public pages::PaginaF22 {
public:
    explicit Form22_9(QWidget* owner = nullptr);

    platform::forms::CommandButton* btnActualizar = nullptr;
    // The boxes by their names (NC_PATERNO, NC_RUTCONT, ...).
    platform::forms::TextBox& caja(const char* nombre) const;

    void TvForm22_9_V2();
    void TvForm22_9() {}
    void GrForm22_9() {}

    void Form_Load() override;
    void Form_Activate() override { TvForm22_9_V2(); }
    void Form_MouseUp() { TvForm22_9_V2(); }
    void ReCa_Change() override { TvForm22_9(); }
    // Its boxes hold the administration database's data, which no pass changes.
    void mostrarGuardado() override {}
    void btnActualizar_Click();

    // A stored RUT as the page shows it: dashes removed, zero-padded to nine characters, formatted.
    static QString rutMostrado(const QString& rut);

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QMap<QString, platform::forms::TextBox*> cajas_;
};
