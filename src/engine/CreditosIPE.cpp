#include "engine/CreditosIPE.h"

// Entry point: not computed yet. Sets its outputs to 0, stores nothing and answers 0.

double CalculaCreditoTasaArt21(double& r1, double& r2, double& r3, double& r4) {
    r1 = r2 = r3 = r4 = 0;
    return 0;
}
