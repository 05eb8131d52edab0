#pragma once
// Page 7 of the return (section 7, page "Form22_6"): lines 88 to 96, the closing summary. On the left
// the balance in the taxpayer's favour, the part put at the partners' disposal (code 86, from its
// worksheet when the box is blue), the refund and the bank account for it; on the right the tax owed,
// its readjustment with the choice of rate, the surcharges and the totals. Every amount is computed
// elsewhere; the user picks the bank, the account type and the rate and types the account number,
// which is checked when it is left. Leaving a box does nothing while a transfer runs.
//
// Writes the text-keyed codes "301" (bank name), "306" (account number, digits only, at most 15) and
// "TipoCuenta" ("A", "V", "C", "R" or empty), code 86, and the detail "TASAREAJUSTE2022" of group 41
// ("0" for 4,2 %, "1" for 5,6 %).
#include "pages/PaginaF22.h"

class Form22_6_2018 : public pages::PaginaF22 {
public:
    explicit Form22_6_2018(QWidget* owner = nullptr);

    platform::forms::ComboBox* Banco = nullptr;
    platform::forms::ComboBox* CmbTasa = nullptr;
    platform::forms::ControlArray<platform::forms::OptionButton> optCuenta{QStringLiteral("optCuenta")};

    void TvForm22_6();
    void Refresca_Form22_6();
    void GrForm22_6();

    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void ReCa_Change() override { TvForm22_6(); }
    void redibujar() override { TvForm22_6(); }
    void linea_DblClick(int Index) override;
    void Linea_GotFocus(int Index) override { (void)Index; }
    void linea_KeyPress(int Index, int& KeyAscii) override;
    void linea_LostFocus(int Index) override;
    void CmbTasa_Click();
    void Banco_Click();
    void Banco_KeyPress(int& KeyAscii);
    void optCuenta_Click(int Index);

    // The RUT digits without the check digit: 7.654.321-K gives 7654321.
    static QString digitosRut(const QString& rut);

private:
    // Clears an option: the hidden "no type" option takes the selection, silently.
    void limpiarOpcion(int indice);
    void seleccionarOpcion(int indice);
    bool sinBanco() const;
    QString cuentaLeida_;     // the account number as the last redraw read it from the store
    bool porCodigo_ = false;  // a selection made by the redraw: its handler is called once, explicitly
};
