#include "engine/RecalculoF22.h"

#include "common/Conv32.h"
#include "store/GlobalF22.h"

int gModoRecalculo = 0;

bool RecalculoF22(bool forzado, bool mensajes) {
    (void)forzado;
    (void)mensajes;
    return true;
}

bool TieneRentasAfectas() {
    double suma = 0;
    for (double codigo : {104.0, 106.0, 108.0, 110.0, 955.0, 1032.0, 1104.0, 1632.0})
        suma += ValorMonto(TraerCodigo(codigo));
    return suma > 0;
}
