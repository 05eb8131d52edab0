#include "engine/LineasSuma.h"

#include "engine/AccesoMotor.h"
#include "engine/TotalesCapMobi.h"

void CompensaGananciaPerdida(double&, double&, double& a3, double& a4, double&, double&, double& a7,
                             double& a8) {
    double r1 = 0, r2 = 0, r3 = 0, r4 = 0;
    CalculaTotalGananciaCap(r1, r2, r3, r4);
    const double t = a3 + a7 - (a4 + a8);
    if (t > 0) {
        a3 = t;
        a4 = 0;
    } else {
        a4 = -t;
        a3 = 0;
    }
}

namespace engine {

GananciaPerdida compensaGananciaPerdida(double ganancia, double perdida, double otraGanancia,
                                        double otraPerdida) {
    double sinUso = 0;  // a1, a2, a5 and a6 play no part in the netting
    CompensaGananciaPerdida(sinUso, sinUso, ganancia, perdida, sinUso, sinUso, otraGanancia, otraPerdida);
    return {ganancia, perdida};
}

}  // namespace engine

void CalcCod630() {
    engine::compensaGananciaPerdida();  // refreshes the capital-gains total
    // The detail reads as whole pesos already (half away from zero), as the amount format gives them.
    const double monto = engine::detalle(QStringLiteral("campo021"), 4);
    engine::guardarCodigo(630, monto >= 0 ? monto : 0);
}

void CalcCod769Recalculo() { engine::guardarCodigo(769, engine::codigo(82) + engine::codigo(768)); }

bool CalcCod914y925y1050() {
    using engine::codigo;
    engine::guardarCodigo(914, codigo(911) + codigo(913));
    engine::guardarCodigo(925, codigo(923) + codigo(924));
    engine::guardarCodigo(1050, codigo(1048) + codigo(1049));
    return false;
}

bool CalcCod841() {
    engine::guardarCodigo(841, engine::detalle(QStringLiteral("CIDPCCredUtl15"), 8) +
                                   engine::detalle(QStringLiteral("DET_CIPE841_CU"), 12));
    return true;
}
