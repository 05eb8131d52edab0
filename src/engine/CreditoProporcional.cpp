/*
 * Gathers the exempt income and the negative results that form the base of the proportional
 * credit. The withdrawals, dividends and fund benefits are split first into taxed and exempt
 * parts, and the base then adds those parts up and picks the remaining pieces from detail group 4
 * and the first row of EDA63. The two functions in engine wrap the reference-parameter versions
 * and start them from zeroed structs.
 */
#include "engine/CreditoProporcional.h"

#include <array>
#include <tuple>
#include <utility>

#include "common/Gl32.h"
#include "engine/AccesoMotor.h"
#include "engine/FuncionesF22.h"
#include "engine/SumasHojas.h"
#include "engine/TotalesDividendos.h"
#include "store/GlobalF22.h"

namespace credito_proporcional_detail {

// Selector 0 (C1 + C2 + C3 + C4) and selector 2 (C5 + C6) of the rows of one IDU and kind.
std::pair<double, double> gravadoYExento(const char* idu, const char* tipo) {
    std::array<double, 18> r{};
    SumaEDAXX2018PorTipo(engine::nombreFijo(idu), engine::nombreFijo(tipo), r);
    return {r[0], r[1] + r[2]};
}
double d4(const char* nombre) { return engine::detalle(nombre, 4); }
double pesos(double x) { return Redondear(x, 0); }

}  // namespace credito_proporcional_detail

void CargaRetirosDividendosExentos(double& b1, double& b2, double& b3, double& b4, double& b5, double& b6) {
    using credito_proporcional_detail::gravadoYExento;
    b1 = b2 = b3 = b4 = 0;
    // The pair comes back taxed part first, so the even-numbered parameter stands before the odd
    // one; swapping them would exchange taxed and exempt amounts.
    std::tie(b2, b1) = gravadoYExento("01", "");
    // A total of exactly 20 UTM still passes on to the dividends. When this returns early, b2
    // keeps the taxed withdrawals and b5 and b6 are not touched.
    if (ExistenRentasEmpresa() || TotalDividendosIDU02() > 20 * store::utmMensual(12)) {
        b1 = 0;
        return;
    }
    std::tie(b4, b3) = gravadoYExento("02", "DIV");
    std::tie(b6, b5) = gravadoYExento("02", "FM");
}

void CargaBaseCreditoProporcional(double& r1, double& r2, double& r3, double& r4, double& r5, double& r6,
                                  double& r7) {
    namespace d = credito_proporcional_detail;
    using d::d4;
    using d::pesos;
    r1 = pesos(engine::codigo(152));
    const double c105 = engine::codigo(105);

    double rPos = 0, rNeg = 0;
    if (engine::detalleTexto(QStringLiteral("NUMAP19"), 26) == u"N") {
        platform::db::Recordset rs =
            engine::consulta(QStringLiteral("select R_Pos, R_neg from EDA63 Order by NUMITEM limit 1"));
        if (!rs.eof()) {
            rPos = pesos(engine::campo(rs, QStringLiteral("R_Pos")));
            rNeg = pesos(engine::campo(rs, QStringLiteral("R_neg")));
        }
    }

    const double fondosMut = d4("TotalFondosMut");
    const double capMobi = d4("TotalCapMobi");
    const double ahorroVol = d4("TotalAhorrovol");
    const double apv = d4("TotalAPV");
    const double gananciaCap = d4("TotalGananciaCap");

    // The struct starts at 0, which matters because the early return leaves the fund amounts
    // unwritten.
    engine::RetirosDividendosExentos b = engine::retirosDividendosExentos();
    // Taxed capital income or taxed dividends keep their taxable amounts out of the exempt base.
    if (capMobi > 0) b.fondosAfectos = 0;
    if (c105 > 0) b.dividendosAfectos = 0;
    r2 = pesos(b.retirosExentos + b.dividendosExentos + b.fondosExentos + b.dividendosAfectos +
               b.fondosAfectos);

    // R_neg only decides whether the row counts; the amount taken is R_Pos.
    if (fondosMut == 0 && rNeg != 0) r4 = rPos;
    if (capMobi == 0 && d4("campo034") != 0) r3 = pesos(d4("campo035"));
    // This adds to r4, so it must follow the EDA63 step: 300 from that row and 200 from the two
    // fields give 500.
    if (fondosMut == 0 && d4("campo024") != 0) r4 = r4 + pesos(d4("campo025") + d4("campo029"));
    if (ahorroVol == 0 && d4("posit_1") != 0) r5 = pesos(d4("Negat_1"));
    if (apv == 0 && d4("campo032") != 0) r6 = pesos(d4("campo033"));
    // r7 is read before it is written: a passed -500 stays, a passed 500 becomes 0.
    if (gananciaCap == 0) r7 = r7 < 0 ? r7 : 0;
}

namespace engine {

RetirosDividendosExentos retirosDividendosExentos() {
    RetirosDividendosExentos r;
    CargaRetirosDividendosExentos(r.retirosExentos, r.retirosAfectos, r.dividendosExentos,
                                  r.dividendosAfectos, r.fondosExentos, r.fondosAfectos);
    return r;
}

BaseCreditoProporcional baseCreditoProporcional() {
    // Several pieces are written only under a condition, so the zeros of the new struct are what
    // the others return.
    BaseCreditoProporcional r;
    CargaBaseCreditoProporcional(r.rentasExentas, r.retirosDividendosExentos, r.capitalesNegativos,
                                 r.menorValorFondosMutuos, r.rentaNegativaAhorro, r.rentaNegativaApv,
                                 r.menorValorGananciaCapital);
    return r;
}

}  // namespace engine
