#include "boxes/DeclaracionesRecuadros.h"

namespace boxes {

std::vector<std::span<const CajaRecuadro>> cajasDeclaradas() {
    std::vector<std::span<const CajaRecuadro>> todas;
    for (auto parte : {cajasForm22_L51_2021(), cajasForm22_Rec14A_2021(), cajasForm22_Rec14D3_2021(),
                       cajasForm22_Recuadros14D_2021(), cajasFormularios2018(), cajasFormulariosRecuadros(),
                       cajasFrmRec24(), cajasFrmRec5(), cajasFrmRec6()})
        todas.insert(todas.end(), parte.begin(), parte.end());
    return todas;
}

}  // namespace boxes
