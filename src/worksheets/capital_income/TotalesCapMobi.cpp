/*
 * Sets the outputs of the per-instrument capital-income functions to zero and computes the
 * first-category increment from stored credits. The increment adds up three sources, leaves the
 * partial sums in its reference arguments and stores the result as code 159 before returning it.
 */
#include "worksheets/capital_income/TotalesCapMobi.h"

#include <array>

#include "common/GlobalF22Mensual.h"
#include "engine/AccesoMotor.h"
#include "engine/FuncionesF22.h"
#include "engine/SumasHojas.h"
#include "engine/TotalesDividendos.h"
#include "shell/Global.h"
#include "store/GlobalF22.h"

namespace totales_cap_mobi {
// Takes any number of outputs and assigns 0 to each through a fold over the comma operator, so
// whatever the caller had in them is overwritten.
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
    // Every IDPC credit attached to taxable withdrawals or dividends: C7 .. C12, C16 and C17.
    const auto creditos = [](const char* idu) {
        std::array<double, 21> c{};
        SumaEDAXX2018Arreglo(QString::fromLatin1(idu), c);
        // The array counts from 0, so C7 is c[6] and C17 is c[16]; C13 to C15 are left out of the
        // sum.
        return c[6] + c[7] + c[8] + c[9] + c[10] + c[11] + c[15] + c[16];
    };
    r1 = creditos("01");
    // A total equal to the limit is still exempt: with a UTM of 50,000, dividends of 1,000,000
    // give r2 = 0, and 1,000,001 brings their credits in.
    const bool dividendosExentos = !gImpuestoAdicional && !gMarcaCodigo68 && !ExistenRentasEmpresa() &&
                                   TotalDividendosIDU02() <= 20 * store::utmMensual(12);
    r2 = dividendosExentos ? 0 : creditos("02");
    r3 = engine::codigo(1105) + engine::codigo(1633) + engine::codigo(1634) + engine::codigo(606);
    r4 = r1 + r2 + r3;
    r5 = 0;
    double incremento = r4 - MinimoDeDos(r4, r5);
    // Only the stored and returned increment drops to 0 here; r1 to r4 still report the credits
    // that were found.
    if (gTributaComoPersona == 0) incremento = 0;
    engine::guardarCodigo(159, incremento);
    return incremento;
}
