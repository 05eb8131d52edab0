#include "engine/ResultadoDeclaracion.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>

#include "engine/AccesoMotor.h"
#include "engine/PPMRetenciones.h"
#include "engine/RecuadrosRegimen.h"
#include "engine/TablasRecuadros.h"
#include "store/Global.h"
#include "store/GlobalF22.h"

namespace resultado_detail {

// The codes of the two balances of the result. The first (before the credits made available) adds the
// absolute values of kTope less those of kTopeMenos; code 305 adds k305 less k305Menos.
constexpr int kTope[] = {20,  31,  34,   79,   114,  134,  189,  755,  756,  825,  863,  900,  909,  914,
                         925, 952, 1039, 1041, 1042, 1044, 1048, 1053, 1113, 1135, 1136, 1642, 1644, 1649};
constexpr int kTopeMenos[] = {71, 611, 612, 747, 757, 834, 849, 870, 882, 1125, 1645, 1648};
constexpr int k305[] = {20,   31,   34,   79,   114,  134,  189,  755,  756,  825,  863,
                        900,  909,  914,  925,  952,  965,  1039, 1041, 1042, 1044, 1047,
                        1048, 1053, 1113, 1132, 1135, 1136, 1642, 1644, 1649, 1796, 9997};
constexpr int k305Menos[] = {71, 611, 612, 747, 757, 834, 849, 871, 882, 1125, 1648};
// What is read before the stores of 58 and 871: the first balance's codes, in its order.
constexpr auto kLeidos = [] {
    std::array<int, std::size(kTope) + std::size(kTopeMenos)> a{};
    size_t n = 0;
    for (int c : kTope) a[n++] = c;
    for (int c : kTopeMenos) a[n++] = c;
    return a;
}();
// Where each code of a list is in kLeidos (-1: not there, read when the sum comes to it).
template <size_t N>
constexpr std::array<int, N> indicesEnLeidos(const int (&lista)[N], bool excepto871) {
    std::array<int, N> r{};
    for (size_t i = 0; i < N; ++i) {
        r[i] = -1;
        if (excepto871 && lista[i] == 871) continue;
        for (size_t j = 0; j < kLeidos.size(); ++j)
            if (kLeidos[j] == lista[i]) {
                r[i] = int(j);
                break;
            }
    }
    return r;
}
constexpr auto kIndicesTope = indicesEnLeidos(kTope, false);
constexpr auto kIndicesTopeMenos = indicesEnLeidos(kTopeMenos, false);
constexpr auto kIndices305 = indicesEnLeidos(k305, true);
// 871 is stored between the two balances: never taken from kLeidos (it is not there either).
constexpr auto kIndices305Menos = indicesEnLeidos(k305Menos, true);
static_assert(std::find(std::begin(kLeidos), std::end(kLeidos), 871) == std::end(kLeidos));
static_assert(std::find(std::begin(kLeidos), std::end(kLeidos), 58) == std::end(kLeidos));

// The credits the companies of EDA19 made available to the partner.
double creditosDisponibles() {
    static engine::Guardado<double> guardados;
    static const int kEda19 = platform::db::tableKey(QStringLiteral("EDA19"));
    return engine::guardado(guardados, {kEda19}, {}, [] {
        platform::db::Recordset rs =
            engine::consulta(QStringLiteral("select * from EDA19 order by CORRELAT"));
        double total = 0;
        for (; !rs.eof(); rs.moveNext()) total += engine::campo(rs, QStringLiteral("Monto"));
        return total;
    });
}

}  // namespace resultado_detail

void CalcCod58y305() {
    using engine::codigo;
    namespace d = resultado_detail;
    // The codes of the balance before the credits are read once: the second balance adds most of them
    // again, and the two stores between (58, 871) touch none of them. Each sum adds in its own order.
    std::array<double, std::size(d::kLeidos)> v{};
    for (size_t i = 0; i < v.size(); ++i) v[i] = codigo(d::kLeidos[i]);
    const auto sumaDe = [&](const auto& indices, const auto& codigos, bool abs) {
        double s = 0;
        for (size_t i = 0; i < std::size(indices); ++i) {
            const double c = indices[i] >= 0 ? v[size_t(indices[i])] : codigo(codigos[i]);
            s += abs ? std::fabs(c) : c;
        }
        return s;
    };
    // The IDPC lines of another regime than the taxpayer's are kept but not counted (one base, one
    // regime): their tax, as it stands and absolute, for both balances.
    double otroRegimen = 0, otroRegimenAbs = 0;
    for (const boxes::LineasIDPC& l : boxes::kLineasIDPC)
        if (CodigoLineaOtroRegimen(l.impuesto)) {
            const double c = codigo(l.impuesto);
            otroRegimen += c;
            otroRegimenAbs += std::fabs(c);
        }
    // The balance to pay before the credits made available: they can never turn it into a refund.
    double tope = sumaDe(d::kIndicesTope, d::kTope, true) -
                  sumaDe(d::kIndicesTopeMenos, d::kTopeMenos, true) - otroRegimenAbs;
    if (!(tope > 0)) tope = 0;
    const double disponibles = d::creditosDisponibles();
    const double c58 = gTributaComoPersona != 0 ? MinimoDeDos(tope, disponibles) : 0;
    engine::guardarCodigo(58, c58);
    engine::guardarCodigo(871, codigo(58) + codigo(870));
    // 871 was just stored: it is read again (kIndices305Menos has no place for it).
    const double c305 = sumaDe(d::kIndices305, d::k305, false) -
                        sumaDe(d::kIndices305Menos, d::k305Menos, false) - std::fabs(codigo(1645)) -
                        otroRegimen;
    engine::guardarCodigo(305, c305);
    CalcCod90();
}

void CalcCod1125() { engine::guardarCodigo(1125, engine::codigo(1123) + engine::codigo(82)); }

void CalcCod85() {
    const double c305 = engine::codigo(305);
    engine::guardarCodigo(85, c305 < 0 ? -c305 : 0);
}

void CalcCod86() {
    if (engine::codigo(305) == 0) {
        engine::guardarCodigo(86, 0);
        return;
    }
    double c86 = engine::codigo(86);
    const double c85 = engine::codigo(85);
    if (c86 > c85)
        c86 = c85;
    else if (c86 < 0)
        c86 = 0;
    engine::guardarCodigo(86, c86);
}

void CalcCod87() {
    if (engine::codigo(305) == 0)
        engine::guardarCodigo(87, 0);
    else
        engine::guardarCodigo(87, engine::codigo(85) - engine::codigo(86));
}

void CalcCod90() {
    const double c305 = engine::codigo(305);
    engine::guardarCodigo(90, c305 > 0 ? c305 : 0);
}

void CalcCod39() {
    if (engine::codigo(305) != 0)
        CalcReajusteArt72();
    else
        engine::guardarCodigo(39, 0);
}

void CalcCod91() {
    if (engine::codigo(305) == 0)
        engine::guardarCodigo(91, 0);
    else
        engine::guardarCodigo(91, engine::codigo(90) + engine::codigo(39));
}

void CalcCod92y93() {
    engine::guardarCodigo(92, 0);
    engine::guardarCodigo(93, 0);
}
