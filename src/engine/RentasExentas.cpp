#include "engine/RentasExentas.h"

// Entry point: the exempt-income items are not computed yet; every item answers zeros.
void CalculaRentasExentas(const QString& item, double& r1, double& r2, double& r3, double& r4, double& r5,
                          double& r6) {
    (void)item;
    r1 = r2 = r3 = r4 = r5 = r6 = 0;
}
