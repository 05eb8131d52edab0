#include "engine/ImpuestoUnicoArt21.h"

// Entry point: not computed yet. Stores nothing, sets its amounts to 0 and answers 0.

double CalculaImpuestoTerritorial(double& r1, double& r2, double& r3, double& r4, double& r5, double& r6,
                                  double& r7) {
    r1 = r2 = r3 = r4 = r5 = r6 = r7 = 0;
    return 0;
}
