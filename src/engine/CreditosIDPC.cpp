#include "engine/CreditosIDPC.h"

// Entry point: not computed yet. Stores nothing; the parts and the total are 0.
double CalculaCreditoIDPCDevolucion(double& p1, double& p2, double& p3, double& p4, double& p5, double& p6,
                                    double& p7, double& p8, double& p9, double& p10, double& p11) {
    (void)p11;
    p1 = p2 = p3 = p4 = p5 = p6 = p7 = p8 = p9 = p10 = 0;
    return 0;
}
