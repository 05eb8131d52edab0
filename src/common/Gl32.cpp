#include "common/Gl32.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

double Redondear(double x, int n) {
    // A whole number (an infinity too) is its own rounding to any places: most amounts are.
    if (x == std::trunc(x)) return x + 0.0;
    const double whole = std::trunc(x);
    const double f = x - whole;
    double p = 1;
    for (int i = 1; i <= n; ++i) p *= 10;
    const double s = x > 0 ? 1 : (x < 0 ? -1 : 0);
    const double scaled = s * 0.500000001 + f * p;
    // Beyond a double's range the original stopped with an overflow; the value is left as it is.
    if (!std::isfinite(p) || !std::isfinite(scaled)) return x;
    const double t = std::trunc(scaled);
    return whole + t / p + 0.0;
}

namespace gl32_detail {

using Entero = __int128;

// An amount in thousand-millionths of a peso: the whole part exactly, the fraction to nine places.
// Empty from 10^15 on, where the products below could overflow (a double holds no fraction there).
std::optional<Entero> montoEscalado(double x) {
    if (!std::isfinite(x) || std::fabs(x) >= 1e15) return std::nullopt;
    const double entero = std::trunc(x);
    return Entero(static_cast<long long>(entero)) * 1000000000 + std::llround((x - entero) * 1e9);
}

// A rate or factor in thousand-millionths, when it is a decimal of at most nine places (the double it
// came from reads back from those places, to its last bits); empty otherwise.
std::optional<Entero> tasaEscalada(double t) {
    if (!std::isfinite(t) || std::fabs(t) >= 1e3) return std::nullopt;
    const long long v = std::llround(t * 1e9);
    // Within a few units of the last place: 4,2 / 100 is 0,042 a hair off, and is meant as 0,042.
    if (std::fabs(double(v) / 1e9 - t) > 4 * std::numeric_limits<double>::epsilon() * std::fabs(t))
        return std::nullopt;
    return Entero(v);
}

Entero potencia10(int n) {
    // The powers the products ask for (n from 0 to 18 and a little beyond), worked out once.
    static constexpr auto kPotencias = [] {
        std::array<Entero, 39> p{};
        p[0] = 1;
        for (size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
        return p;
    }();
    if (n >= 0 && size_t(n) < kPotencias.size()) return kPotencias[size_t(n)];
    Entero p = 1;
    for (int i = 0; i < n; ++i) p *= 10;
    return p;
}

// floor(a / b) for b > 0.
Entero piso(Entero a, Entero b) {
    const Entero q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

}  // namespace gl32_detail

double RedondearProducto(double monto, double tasa, int n) {
    namespace d = gl32_detail;
    n = std::clamp(n, 0, 6);
    const auto m = d::montoEscalado(monto);
    const auto t = d::tasaEscalada(tasa);
    if (!m || !t) return Redondear(monto * tasa, n);
    // The product in 10^-18 pesos, rounded to 10^-n: half away from zero.
    const d::Entero p = *m * *t;
    const d::Entero unidad = d::potencia10(18 - n);
    const d::Entero a = p < 0 ? -p : p;
    d::Entero r = (a + unidad / 2) / unidad;
    if (p < 0) r = -r;
    return double(r) / double(d::potencia10(n)) + 0.0;
}

double ProductoConFactor(double monto, double factor) {
    namespace d = gl32_detail;
    const auto m = d::montoEscalado(monto);
    const auto f = d::tasaEscalada(factor);
    if (!m || !f) return std::floor(monto * factor + 0.500001);
    // (m x f + 0,500001 x 10^18) / 10^18, floored.
    return double(d::piso(*m * *f + d::Entero(500001) * d::potencia10(12), d::potencia10(18))) + 0.0;
}

double CocienteConFactor(double monto, double factor) {
    namespace d = gl32_detail;
    if (factor == 0) return std::floor(0.500001);
    const auto m = d::montoEscalado(monto);
    auto f = d::tasaEscalada(factor);
    if (!m || !f) return std::floor(monto / factor + 0.500001);
    // monto / factor = m / f; plus 0,500001 = (m x 10^6 + 500001 x f) / (10^6 x f).
    d::Entero num = *m * d::potencia10(6) + d::Entero(500001) * *f;
    d::Entero den = d::potencia10(6) * *f;
    if (den < 0) {
        num = -num;
        den = -den;
    }
    return double(d::piso(num, den)) + 0.0;
}

bool EsAlfanumerico(const QString& c) {
    if (c.isEmpty()) return false;
    const char16_t u = c[0].unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
}
