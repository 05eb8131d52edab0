#include "worksheets/capital_income/TotalesCapMobi.h"

namespace totales_cap_mobi {
template <class... T>
void ceros(T&... r) {
    ((r = 0), ...);
}
}  // namespace totales_cap_mobi

void CalculaTotalGananciaCap(double& r1, double& r2, double& r3, double& r4) {
    totales_cap_mobi::ceros(r1, r2, r3, r4);
}
void CalculaTotalFondosMut(double& r1, double& r2, double& r3, double& r4, double& r5, double& r6, double& r7,
                           double& r8) {
    totales_cap_mobi::ceros(r1, r2, r3, r4, r5, r6, r7, r8);
}
void CalculaTotalAPV(double& r1, double& r2) { totales_cap_mobi::ceros(r1, r2); }
void CalculaTotalAhorroVol(double& r1, double& r2) { totales_cap_mobi::ceros(r1, r2); }
void CalculaTotalELD(double& r1, double& r2) { totales_cap_mobi::ceros(r1, r2); }
void CalculaTotalCapMobi(double& r1, double& r2, double& r3, double& r4, double& r5, double& r6, double& r7,
                         double& r8, double& r9) {
    totales_cap_mobi::ceros(r1, r2, r3, r4, r5, r6, r7, r8, r9);
}
void CalculaTotalDivExt(double& r1, double& r2, double& r3) { totales_cap_mobi::ceros(r1, r2, r3); }
void CalculaDividendosCapMobi(double& r1, double& r2, double& r3, double& r4, double& r5) {
    totales_cap_mobi::ceros(r1, r2, r3, r4, r5);
}
void CalculaTotalesCapMobi(double& gravado, double& exento) { totales_cap_mobi::ceros(gravado, exento); }
double CalculaIncrementoIDPC(double& r1, double& r2, double& r3, double& r4, double& r5) {
    totales_cap_mobi::ceros(r1, r2, r3, r4, r5);
    return 0;
}
