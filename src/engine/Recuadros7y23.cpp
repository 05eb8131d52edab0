/*
 * Computes the totals of boxes 7 and 23 and stores those that changed. The arithmetic gets its
 * amounts through a function the caller passes and writes nothing; the Calc functions feed it from
 * the store and hand each result to the compare-and-store helper. A box's totals are all computed
 * before the first one is stored.
 */
#include "engine/Recuadros7y23.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/AccesoMotor.h"
#include "engine/TablasRecuadros.h"
#include "store/DetailValues.h"
#include "store/GlobalF22.h"

namespace {

// A negative entry in lineas names a code to subtract, so {10, -20} means code 10 less code 20;
// with amounts 300 and 500 the sum is -200 and 0 is returned.
double columna(std::span<const int> lineas, const MontoCodigo& monto) {
    double s = 0;
    for (const int l : lineas) s += l < 0 ? -monto(-l) : monto(l);
    return std::max(0.0, s);
}

void guardarSiCambia(int codigo, double valor) {
    // The stored figure is only compared, never used: one that is no amount (a sum past 15 digits that
    // an earlier pass stored) is written over rather than ending every pass at this read.
    double antes = 0;
    QString motivo;
    const bool leido = store::montoCodigo(codigo, antes, &motivo);
    if (!leido && motivo.isEmpty()) (void)engine::codigo(codigo);  // a failed read raises as any read does
    if (!leido || antes != valor) engine::guardarCodigo(codigo, valor);
}

}  // namespace

TotalesRecuadro7 totalesRecuadro7(const MontoCodigo& monto) {
    using namespace boxes;
    return {.c1096 = columna(kRec7SaldoRentas, monto),
            .c1097 = columna(kRec7Incremento, monto),
            .c1106 = columna(kRec7CreditoSinRestitucion, monto),
            .c1372 = columna(kRec7CreditoConRestitucion, monto)};
}

TotalesRecuadro23 totalesRecuadro23(const MontoCodigo& monto) {
    TotalesRecuadro23 t;
    const double base = monto(1630);
    t.c1712 = std::max(0.0, base);
    t.c1713 = std::fabs(std::min(0.0, base));
    t.c1714 = monto(1627) + monto(1613);
    t.c1715 = monto(1608);
    t.c1716 = monto(1609);
    // The totals derived above are used here instead of their stored codes, which may still hold
    // an earlier run's figures.
    const double suma = monto(1580) + monto(1573) + monto(1574) + t.c1712 + t.c1714 + monto(1584);
    const double resta = monto(1582) + monto(1575) + t.c1713 + monto(1576) + t.c1715 + monto(1577) + t.c1716 +
                         monto(1578) + monto(1579) + monto(1585);
    // At most one of the two results is above 0: 1000 less 1300 gives 1581 = 0 and 1583 = 300.
    const double r = suma - resta;
    t.c1581 = std::max(0.0, r);
    t.c1583 = std::fabs(std::min(0.0, r));
    return t;
}

void CalcRecuadro7Totales() {
    const TotalesRecuadro7 t = totalesRecuadro7([](int c) { return engine::codigo(c); });
    guardarSiCambia(1096, t.c1096);
    guardarSiCambia(1097, t.c1097);
    guardarSiCambia(1106, t.c1106);
    guardarSiCambia(1372, t.c1372);
}

void CalcRecuadro23Totales() {
    // With any other answer the stored totals stay as they are; they are not cleared.
    if (TraerDetalle(QStringLiteral("REC23"), 39).trimmed() != QLatin1String("1")) return;
    const TotalesRecuadro23 t = totalesRecuadro23([](int c) { return engine::codigo(c); });
    guardarSiCambia(1712, t.c1712);
    guardarSiCambia(1713, t.c1713);
    guardarSiCambia(1714, t.c1714);
    guardarSiCambia(1715, t.c1715);
    guardarSiCambia(1716, t.c1716);
    guardarSiCambia(1581, t.c1581);
    guardarSiCambia(1583, t.c1583);
}
