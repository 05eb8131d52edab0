#include "common/SumasReajustadas.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "common/GlobalF22Mensual.h"
#include "store/GlobalF22.h"

namespace sumas_reajustadas_detail {

// A month's factor F as a whole number over a power of ten (F = entero / 10^decimales, nine decimals at
// most) and what the exact readjustment floor(x × F + 0,500001) of a whole x becomes in whole numbers:
// (x × entero + medio) / 10^decimales, truncated, for 0 <= x <= tope.
struct FactorEntero {
    qint64 entero = 0;
    qint64 potencia = 1;
    qint64 medio = 0;
    qint64 tope = 0;
};

// Amounts from 10^15 on are readjusted in doubles by the row walk: never summed here.
constexpr qint64 kTopeMonto = 999999999999999;

std::optional<FactorEntero> factorEntero(double f) {
    if (!std::isfinite(f) || f < 0 || f >= 1e3) return std::nullopt;
    const long long v = std::llround(f * 1e9);
    // The factor read back from its nine decimals, as the exact product reads it.
    if (std::fabs(double(v) / 1e9 - f) > 4 * std::numeric_limits<double>::epsilon() * std::fabs(f))
        return std::nullopt;
    FactorEntero r;
    qint64 sobra = 1000000000;  // 10^(9 - decimales)
    while (sobra > 1 && v % sobra != 0) sobra /= 10;
    r.entero = v / sobra;
    r.potencia = 1000000000 / sobra;
    // floor(0,500001 × 10^decimales): the fraction of the half can never lift a whole numerator.
    r.medio = qint64((__int128(500001) * r.potencia) / 1000000);
    r.tope = r.entero == 0 ? kTopeMonto
                           : std::min<qint64>(kTopeMonto, (std::numeric_limits<qint64>::max() - r.medio) / r.entero);
    return r;
}

bool nombreSimple(const QString& n) {
    if (n.isEmpty()) return false;
    for (const QChar c : n)
        if (!(c.isLetterOrNumber() || c == u'_') || c.unicode() > 127) return false;
    return true;
}

}  // namespace sumas_reajustadas_detail

QStringList columnasMes(const QString& prefijo) {
    QStringList c;
    for (int m = 1; m <= 12; ++m) c << prefijo + QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
    return c;
}

std::optional<SumasMeses> sumasMesesReajustadas(platform::db::Connection& cn, const ConsultaMeses& q) {
    namespace d = sumas_reajustadas_detail;
    if (!d::nombreSimple(q.tabla) || !d::nombreSimple(q.columnaTValor) ||
        (!q.columnaItem.isEmpty() && !d::nombreSimple(q.columnaItem)))
        return std::nullopt;
    const size_t grupos = q.grupos.size();
    QStringList campos{q.columnaTValor, q.columnaItem.isEmpty() ? QStringLiteral("NULL") : q.columnaItem};
    for (const QStringList& g : q.grupos) {
        if (g.size() != 12) return std::nullopt;
        for (const QString& c : g)
            if (!d::nombreSimple(c)) return std::nullopt;
        campos << g;
    }
    // Each month's factor taken once; a whole amount is readjusted in whole numbers, the same floor.
    std::array<double, 12> factor{};
    std::array<std::optional<d::FactorEntero>, 12> entero{};
    for (int m = 0; m < 12; ++m) {
        factor[size_t(m)] = store::factorActualizacion(m);
        entero[size_t(m)] = d::factorEntero(factor[size_t(m)]);
    }
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(campos.join(QStringLiteral(", ")), q.tabla);
    if (!q.filtro.isEmpty()) sql += QStringLiteral(" WHERE ") + q.filtro;
    sql += QStringLiteral(" ORDER BY rowid");
    platform::db::Recordset rs = cn.query(sql, q.valores);
    if (!rs.isOpen()) {
        cn.clearError();
        return std::nullopt;
    }
    SumasMeses out;
    out.meses.assign(grupos, {});
    out.porFilas.assign(grupos, 0);
    out.aparte.assign(grupos, {});
    std::vector<double> fila(grupos * 12);
    for (; !rs.eof(); rs.moveNext()) {
        const bool historico = q.reajustar && valorHistorico(rs.field(0).toString());
        const bool aparte = !q.itemAparte.isEmpty() && rs.field(1).toString().trimmed() == q.itemAparte;
        for (size_t i = 0; i < fila.size(); ++i) {
            const int col = 2 + int(i);
            const std::optional<double> n = rs.fieldNumber(col);
            const double x = std::fabs(n ? *n : rs.fieldIsNull(col) ? 0.0 : rs.field(col).toDouble());
            const size_t m = i % 12;
            const auto& f = entero[m];
            if (!historico)
                fila[i] = x;
            else if (f && x <= double(f->tope) && x == std::trunc(x))
                fila[i] = double((qint64(x) * f->entero + f->medio) / f->potencia);
            else
                fila[i] = ActualizarConFactor(x, factor[m]);
        }
        for (size_t g = 0; g < grupos; ++g) {
            if (aparte) {
                std::copy_n(fila.begin() + ptrdiff_t(g * 12), 12, out.aparte[g].begin());
                continue;
            }
            double suma = 0;
            for (size_t m = 0; m < 12; ++m) {
                out.meses[g][m] += fila[g * 12 + m];
                suma += fila[g * 12 + m];
            }
            out.porFilas[g] += suma;
        }
        if (!aparte) ++out.filas;
    }
    return out;
}

platform::db::Recordset filasPorIdentidad(platform::db::Connection& cn, const QString& tabla, const QString& campos,
                                          const QString& filtro, QVariantList valores, const qint64* ids, int n) {
    if (n <= 0 || !sumas_reajustadas_detail::nombreSimple(tabla)) return {};
    QString sql = QStringLiteral("SELECT rowid, %1 FROM %2").arg(campos, tabla);
    if (n > 512) return cn.query(filtro.isEmpty() ? sql : sql + QStringLiteral(" WHERE ") + filtro, valores);
    // A few counts of marks (the last identity repeated), so the statements stay few and prepared; the
    // rows found by their rowid, never through an index of the filter that would walk all its rows.
    int marcas = 16;
    while (marcas < n) marcas *= 2;
    QString lista = QStringLiteral("?");
    for (int i = 1; i < marcas; ++i) lista += QStringLiteral(", ?");
    sql += QStringLiteral(" NOT INDEXED WHERE ");
    if (!filtro.isEmpty()) sql += QStringLiteral("(") + filtro + QStringLiteral(") AND ");
    sql += QStringLiteral("rowid IN (") + lista + u')';
    for (int i = 0; i < marcas; ++i) valores << ids[std::min(i, n - 1)];
    return cn.query(sql, valores);
}
