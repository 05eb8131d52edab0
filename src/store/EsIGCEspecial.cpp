// Whether the open taxpayer is taxed with the special table of the global complementary tax.
#include "admin/Constante_CP.h"
#include "shell/Global.h"
#include "store/ImpuestoGlobal.h"

bool EsIGCEspecial() {
    // The taxpayer's constants valid for every product (product 0), as every reader of a constant
    // gets them. A failing read shows nothing and counts as no constant.
    ListConstante_CP constantes;
    constantes.Constantes_Contrib_Prod(gIdContribuyente, 0);
    for (const Constante_CP& c : constantes.mCol)
        if (c.CONST_CP_NOMBRE == QLatin1String("IGC_ESP")) return c.Const_CP_Valor == QLatin1String("1");
    return false;
}
