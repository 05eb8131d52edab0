#include "engine/ImpuestoAdicional.h"

// Entry points: not computed yet. Each stores nothing; a check answers true.

void TraspasaDetalleIDPC25() {}

double CalculaImpuestoAdicional(double& r1, double& r2, double& r3, double& r4, double& r5, double& r6,
                                double& r7, double& r8, double& r9, double& r10, double&) {
    r1 = r2 = r3 = r4 = r5 = r6 = r7 = r8 = r9 = r10 = 0;
    return 0;
}
