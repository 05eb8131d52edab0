#pragma once
// The wages line (line 12): the totals of the wage certificates and their monthly reliquidation.
// Reads and writes the group-28 details RSRTAIMP09, RSIMPRET09, RSDIFIMP09, RSIMPACT09, RSRTAACT09,
// MAYOR09, IMPMAYOR09, RELIQUI029, RERTAIMP09, REIMPRET09; writes TR09_54..56 (group 25) and codes
// 1098 and 162. Its seven boxes open the certificates (Dbx030); Cancel saves and closes.
#include "worksheets/framework/HojaCajas.h"

namespace worksheets {

class Dbx029 : public HojaCajas {
public:
    explicit Dbx029(QWidget* owner = nullptr);

    platform::forms::TextBox* ImpRelMensual = nullptr;
    platform::forms::Label* Tr09_29 = nullptr;
    platform::forms::Label* Tr09_105 = nullptr;
    platform::forms::Label* Tr09_54 = nullptr;
    platform::forms::Label* Tr09_55 = nullptr;
    platform::forms::Label* Tr09_56 = nullptr;
    bool UnEmpleador = false;
    bool VariosEmpleadores = false;
    bool HayOtrasRentas = false;
    bool SinSueldos = true;

    void TvDbx029();
    void CalcTR();
    void Rel_DblClick();

protected:
    void cargar() override;
    bool ValidaDatos() override;
    bool grabar() override;
    void trasHijaCaja(int i, bool aceptada) override;

private:
    void traerEmpleadores();
    void trasCertificados(bool aceptada);
};

}  // namespace worksheets
