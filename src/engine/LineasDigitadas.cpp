#include "engine/LineasDigitadas.h"

#include <cmath>
#include <cstdint>

#include "common/Gl32.h"
#include "engine/AccesoMotor.h"

namespace lineas_digitadas_detail {

double pesos(double cod) { return Redondear(engine::codigo(cod), 0); }

// The whole pesos of monto x num / den, a half going to the even peso, on exact integers: a product of
// doubles near a half may fall either side of it. Amounts have at most 15 integer digits, so monto x
// num stays exact in 64 bits for the small rates used here.
double alParProducto(double monto, std::int64_t num, std::int64_t den) {
    const std::int64_t m = std::llround(std::fabs(Redondear(monto, 0))) * num;
    std::int64_t q = m / den;
    const std::int64_t r2 = (m % den) * 2;
    if (r2 > den || (r2 == den && q % 2 != 0)) ++q;
    return monto < 0 ? -double(q) : double(q);
}

}  // namespace lineas_digitadas_detail

void CalcCod882y1648() {
    using lineas_digitadas_detail::pesos;
    engine::guardarCodigo(882, pesos(181) + pesos(881));
    engine::guardarCodigo(1648, pesos(1646) + pesos(1647));
}

void CalcCod764() { engine::guardarCodigo(764, engine::codigo(166) + lineas_digitadas_detail::pesos(907)); }

void CalcCod756() { engine::guardarCodigo(756, engine::codigo(21) + engine::codigo(43)); }

void CalcImpuestosTasaFija() {
    using lineas_digitadas_detail::pesos;
    engine::guardarCodigo(909, lineas_digitadas_detail::alParProducto(engine::codigo(908), 35, 100));
    engine::guardarCodigo(952, RedondearProducto(pesos(951), 0.1));
    engine::guardarCodigo(1644, RedondearProducto(pesos(1643), 0.25));
    const double c1136 = pesos(1134) * 20 / 100;
    engine::guardarCodigo(1136, c1136 > 0 ? c1136 : 0);
}
