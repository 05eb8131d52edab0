#include "admin/EsIGCEspecial.h"

#include "admin/Constante_CP.h"
#include "store/Global.h"

namespace igc_especial_detail {
int gAmbitos = 0;     // live RecuerdaIGCEspecial scopes
int gRecordado = -1;  // -1 not read yet in the scopes, else 0 / 1

bool leer() {
    // The taxpayer's constants valid for every product (product 0), as every reader of a constant
    // gets them. A failing read shows nothing and counts as no constant.
    ListConstante_CP constantes;
    constantes.Constantes_Contrib_Prod(gIdContribuyente, 0);
    for (const Constante_CP& c : constantes.mCol)
        if (c.CONST_CP_NOMBRE == QLatin1String("IGC_ESP")) return c.Const_CP_Valor == QLatin1String("1");
    return false;
}

}  // namespace igc_especial_detail

bool EsIGCEspecial() {
    namespace d = igc_especial_detail;
    if (d::gAmbitos == 0) return d::leer();
    if (d::gRecordado < 0) d::gRecordado = d::leer() ? 1 : 0;
    return d::gRecordado == 1;
}

RecuerdaIGCEspecial::RecuerdaIGCEspecial() { ++igc_especial_detail::gAmbitos; }

RecuerdaIGCEspecial::~RecuerdaIGCEspecial() {
    if (--igc_especial_detail::gAmbitos == 0) igc_especial_detail::gRecordado = -1;
}
