/*
 * Holds the print state globals and, in a static inside actuales, the pair of F22 page launchers,
 * which starts as the program's own two functions until ponerLanzadoresF22 replaces it.
 */
#include "print/ImpVrdAr.h"

#include "admin/CargaDatosContribuyente.h"
#include "print/PaginasControl.h"

int gOpcionImpresionF22 = 0;
int gImprimeFormulario = 0;
bool gEsFormularioF2514 = false;
bool gOrientacionVertical = false;

namespace print {

void LanzaAnversoF22(int tipo, bool soloDatos) {
    CargaDatosContribuyente();
    if (!soloDatos && tipo == 5) ImprimeAnversoF22();
}

void LanzaReversoF22(int, bool soloDatos) {
    if (!soloDatos) ImprimeReversoF22();
}

namespace impvrdar_detail {
LanzadoresF22& actuales() {
    static LanzadoresF22 l{LanzaAnversoF22, LanzaReversoF22};
    return l;
}
}  // namespace impvrdar_detail

LanzadoresF22 ponerLanzadoresF22(LanzadoresF22 nuevos) {
    LanzadoresF22& l = impvrdar_detail::actuales();
    // Copied before the overwrite, so that passing the result back to this function restores the
    // earlier pair.
    LanzadoresF22 antes = l;
    l.anverso = nuevos.anverso ? std::move(nuevos.anverso) : LanzaAnversoF22;
    l.reverso = nuevos.reverso ? std::move(nuevos.reverso) : LanzaReversoF22;
    return antes;
}

const LanzadoresF22& lanzadoresF22() { return impvrdar_detail::actuales(); }

}  // namespace print
