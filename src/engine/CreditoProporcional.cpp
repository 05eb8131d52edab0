#include "engine/CreditoProporcional.h"

// Entry point: not computed yet. Sets the two outputs it always assigns to 0 and stores nothing.

void CargaBaseCreditoProporcional(double& r1, double& r2, double&, double&, double&, double&, double&) {
    r1 = 0;
    r2 = 0;
}
