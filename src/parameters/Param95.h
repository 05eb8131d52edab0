#pragma once
// The old parameter viewer "Parámetros 2022": the year's update factors, the global complementary tax
// brackets in pesos, the December UTM, the UTA, the year-end UF, the line-4 rebate cap and the payment
// readjustment percentage, the one value it lets the user change (gTasaReajustePago). No menu opens
// it; a caller shows it modally (Param95 w; w.Show(vbModal);). Its hidden button "Ver Parámetros"
// opens the yearly editor Dbx107 under the one-user lock of the parameters module.
#include <array>

#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"

namespace platform::forms {
class CommandButton;
class Frame;
class Label;
class PictureBox;
class TextBox;
}  // namespace platform::forms

class Param95 : public platform::forms::Form {
public:
    explicit Param95(QWidget* owner = nullptr);
    ~Param95() override;

    platform::forms::ControlArray<platform::forms::Label> Fac{QStringLiteral("Fac")};
    platform::forms::ControlArray<platform::forms::Label> RotD{QStringLiteral("RotD")};
    platform::forms::ControlArray<platform::forms::Label> RotH{QStringLiteral("RotH")};
    platform::forms::ControlArray<platform::forms::Label> RotT{QStringLiteral("RotT")};
    platform::forms::ControlArray<platform::forms::Label> RotR{QStringLiteral("RotR")};
    platform::forms::ControlArray<platform::forms::Label> Label1{QStringLiteral("Label1")};
    platform::forms::ControlArray<platform::forms::PictureBox> picReal{QStringLiteral("picReal")};
    platform::forms::ControlArray<platform::forms::PictureBox> picProyectado{QStringLiteral("picProyectado")};
    platform::forms::Label* Label2 = nullptr;
    platform::forms::Frame* Frame3D2 = nullptr;
    platform::forms::Frame* Frame3D3 = nullptr;
    platform::forms::Label* LblUTM = nullptr;
    platform::forms::Label* lblUTA = nullptr;
    platform::forms::Label* lblUF = nullptr;
    platform::forms::Label* lblLin4 = nullptr;
    platform::forms::Label* TasMinb = nullptr;
    platform::forms::Label* ReaPagb = nullptr;
    platform::forms::TextBox* ReaPag = nullptr;
    platform::forms::CommandButton* cmdParam = nullptr;
    platform::forms::CommandButton* OK = nullptr;
    platform::forms::CommandButton* Cancel = nullptr;

    void Form_Load() override;
    // Sets all six flags, then clears the factors flag (and with it those of the UTM, the UTA and the
    // taxes) when an IPC of the commercial year is negative (a projected value).
    void CalcRealProyectado(bool& factores, bool& impuestos, bool& utm, bool& uta, bool& uf, bool& lin4);
    // "SI" when the text is a percentage 0..100 (a comma before the decimals), else the message.
    static QString verfica_porcentaje(const QString& texto);
    void cmdParam_Click();
    void OK_Click();
    void Cancel_Click();
    void ReaPag_GotFocus();
    void ReaPag_KeyPress(int& KeyAscii);
    void ReaPag_LostFocus();

    // The flags last computed: factors, taxes, UTM, UTA, UF, line-4 cap.
    const std::array<bool, 6>& banderas() const { return mBanderas; }

private:
    void muestraFactoresYTramos();
    void muestraValores();
    std::array<bool, 6> mBanderas{true, true, true, true, true, true};
};
