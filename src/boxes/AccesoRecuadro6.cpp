#include "boxes/AccesoRecuadro6.h"

#include "boxes/FrmRec6.h"
#include "common/SeccionF22.h"
#include "store/Global.h"

namespace acceso_recuadro6_detail {

// The box-6 window when it is the section on screen, else nullptr.
boxes::FrmRec6* enPantalla() {
    if (gSeccionF22 != 12) return nullptr;
    auto* f = dynamic_cast<boxes::FrmRec6*>(engine::currentSectionForm());
    return f && f->Loaded() ? f : nullptr;
}

}  // namespace acceso_recuadro6_detail

namespace boxes {

void guardarRecuadro6SiVisible() {
    if (FrmRec6* f = acceso_recuadro6_detail::enPantalla()) f->GrForm22_Rec6();
}

void redesplegarRecuadro6SiVisible() {
    if (FrmRec6* f = acceso_recuadro6_detail::enPantalla()) f->TvForm22_Rec6();
}

}  // namespace boxes
