#include "common/Gl32.h"

#include <cmath>

double Redondear(double x, int n) {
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

bool EsAlfanumerico(const QString& c) {
    if (c.isEmpty()) return false;
    const char16_t u = c[0].unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
}
