#pragma once
// Dbx005: the presumed income of line 4 (code 108) by kind, each kind entered in its own worksheet
// (real estate Dbx006, vehicles Dbx007, mining Dbx008, other presumed income Dbx085) and compensated
// with the loss of Dbx123. Nothing is typed here. Reads and writes the detail values of group 24
// (every computation stores the compensation pair COMPENSA04/COMPECRE04 at once); the save stores
// the kinds, their credits and contributions, the amounts carried to other lines (Tr04_) and code 108.
#include <array>

#include "worksheets/framework/HojaCajas.h"

namespace worksheets {

class Dbx005 : public HojaCajas {
public:
    explicit Dbx005(QWidget* owner = nullptr);

    void TVDbx005();
    void Calc() override;
    // The compensation credit against its ceiling (25 % of the compensation); false after bringing it
    // down to the ceiling, with the warning shown.
    bool chkInc1aEx();
    bool GrDbx005();
    bool ValidaDatos() override { return chkInc1aEx(); }

    platform::forms::TextBox* RAfecta(int i) const { return caja(i); }
    platform::forms::TextBox* Compensacion = nullptr;
    platform::forms::TextBox* CompCred = nullptr;
    std::array<platform::forms::Label*, 6> Cred{};
    std::array<platform::forms::Label*, 3> ContAf{};
    std::array<platform::forms::Label*, 3> ContNA{};
    platform::forms::Label* TotRAf = nullptr;
    platform::forms::Label* TotCred = nullptr;
    platform::forms::Label* TotalLinea = nullptr;
    platform::forms::Label* UtilCrediL35 = nullptr;

    // A carried amount by its detail name ("Tr04_31").
    platform::forms::Label* traspaso(const char* nombre) const;

protected:
    void cargar() override { TVDbx005(); }
    bool grabar() override { return GrDbx005(); }
    void abrirHijaCaja(int i) override;

private:
    void RAfecta_DblClick(int i);
    void Compensacion_DblClick();

    // The ceiling brought the credit down: the amounts of the last computation stand (the save's own
    // computation leaves them) until a kind's worksheet returns.
    bool topeAjustado_ = false;
};

}  // namespace worksheets
