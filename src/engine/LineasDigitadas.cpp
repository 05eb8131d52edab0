#include "engine/LineasDigitadas.h"

#include <cmath>
#include <cstdint>

#include "common/Gl32.h"
#include "engine/AccesoMotor.h"

namespace lineas_digitadas_detail {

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

double TotalLineaDigitada(double a, double b) { return Redondear(a, 0) + Redondear(b, 0); }

double ImpuestoLinea62(double base) { return lineas_digitadas_detail::alParProducto(base, 35, 100); }

double ImpuestoLinea63(double base) { return RedondearProducto(Redondear(base, 0), 0.1); }

double ImpuestoLinea67(double base) { return RedondearProducto(Redondear(base, 0), 0.25); }

double Impuesto1136(double base) {
    const double v = Redondear(base, 0) * 20 / 100;
    return v > 0 ? v : 0;
}

void CalcCod882y1648() {
    engine::guardarCodigo(882, TotalLineaDigitada(engine::codigo(181), engine::codigo(881)));
    engine::guardarCodigo(1648, TotalLineaDigitada(engine::codigo(1646), engine::codigo(1647)));
}

void CalcCod764() {
    engine::guardarCodigo(764, TotalLineaDigitada(engine::codigo(166), engine::codigo(907)));
}

void CalcCod756() { engine::guardarCodigo(756, engine::codigo(21) + engine::codigo(43)); }

void CalcImpuestosTasaFija() {
    engine::guardarCodigo(909, ImpuestoLinea62(engine::codigo(908)));
    engine::guardarCodigo(952, ImpuestoLinea63(engine::codigo(951)));
    engine::guardarCodigo(1644, ImpuestoLinea67(engine::codigo(1643)));
    engine::guardarCodigo(1136, Impuesto1136(engine::codigo(1134)));
}
