#pragma once
// "Configuración de Impresión": the F22 page offsets of the front and back pages in millimetres, the
// printer kind and the F22 font, shown from the settings state and saved to QNPRTini08.ini. There is no
// cancel button: closing the window discards the changes.
#include "platform/forms/Forms.h"

class BtnZK;

namespace print {

class CFGPRT : public platform::forms::Form {
public:
    explicit CFGPRT(QWidget* owner = nullptr);

    platform::forms::Frame *fraTipo, *fraMargenes, *fraFuente;
    platform::forms::ComboBox *CmbTipoImp, *LstSup, *LstIzq, *RevLstSup, *RevLstIzq, *CmbFont, *CmbSize;
    BtnZK* cmdAceptar;

    void Form_Load() override;
    void CrgListas();
    void fntCargaSize();
    void fntCargaFuentes();
    void fntFuenteActual();
    void fntCmbTipoImp();
    void CmbTipoImp_Click();
    void CmbFont_Click();
    void CmbSize_Change();
    void cmdAceptar_Click();

private:
    void GuardaTipoImpresora();
    void GuardaFuenteF22();
};

}  // namespace print
