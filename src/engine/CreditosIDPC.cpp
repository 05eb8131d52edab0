/*
 * Builds two credits, code 608 without refund and code 610 with it, from grid totals, detail
 * values and stored codes. The functions in engine gather the parts, store the code and return a
 * struct; the two global functions spread that struct over reference parameters. Code 608 is the
 * sum of its parts, but code 610 is summed from other credit codes, so those must be stored before
 * creditoConDevolucion runs. The code 68 and additional-tax flags clear the stored codes, not the
 * returned totals.
 */
#include "engine/CreditosIDPC.h"

#include <cmath>

#include "common/Conv32.h"
#include "common/Gl32.h"
#include "common/GlobalF22Mensual.h"
#include "engine/AccesoMotor.h"
#include "engine/CreditoPresunta.h"
#include "engine/FuncionesF22.h"
#include "engine/SumasCreditos.h"
#include "engine/SumasHojas.h"
#include "engine/TotalesDividendos.h"
#include "store/Global.h"
#include "store/GlobalF22.h"

namespace creditos_idpc_detail {

// The comparison is strict: with a December UTM of 60,000 the limit is 1,200,000, and dividends of
// exactly that amount stay under it unless business income exists.
bool dividendosSobreUmbral() {
    // The business-income test reads a few codes; the dividends total sums the grid: cheap one first.
    return ExistenRentasEmpresa() || TotalDividendosIDU02() > 20 * store::utmMensual(12);
}

// A RUT of exactly 50,000,000 still counts as a person's; either flag is enough on its own.
bool personaJuridicaOMarcada() {
    return ValorMonto(gRutCarpeta) > 50000000 || gMarcaCodigo68 || gImpuestoAdicional;
}

double d(const char* nombre, double grupo) { return engine::detalle(nombre, grupo); }

// The exempt withdrawals' and dividends' credits of group 27 (DETL10RETEXEN.. and DETL10DIVEXEN.. of
// one ending each), in that order. The names stand written out, so that a look finds them by their
// address instead of making them anew at every pass.
struct Exentos27 {
    const char* retiros;
    const char* dividendos;
};
// The callers' lists share no ending (01, 03, 07 without refund; 02, 04, 06 with it), so no detail
// is counted on both sides.
double exentos27(std::initializer_list<Exentos27> nombres) {
    double s = 0;
    for (const Exentos27& n : nombres) s += d(n.retiros, 27) + d(n.dividendos, 27);
    return s;
}
using engine::suma;

}  // namespace creditos_idpc_detail

namespace engine {

CreditoSinDevolucion creditoSinDevolucion() {
    namespace d = creditos_idpc_detail;
    CreditoSinDevolucion c;
    c.retiros = TotalEDAXX2018Caso(QStringLiteral("01"), QString(), 4);
    // Dividends under the threshold add 0 here. Case 4 is the column for this credit;
    // creditoConDevolucion reads the same rows with case 3.
    c.dividendos =
        d::dividendosSobreUmbral() ? TotalEDAXX2018Caso(QStringLiteral("02"), QStringLiteral("DIV"), 4) : 0;
    c.idu04 = SumaCreditosIDU04(1);
    c.idu05 = SumaCreditosIDU05(1);
    c.contabilidadSimplificada = d::d("DETL6SD", 13);
    c.proPymeTransparente = SumaCreditosIDU07(1);
    c.rentasExentas = SumaCreditosRentasExentas(1) + d::exentos27({{"DETL10RETEXEN01", "DETL10DIVEXEN01"},
                                                                 {"DETL10RETEXEN03", "DETL10DIVEXEN03"},
                                                                 {"DETL10RETEXEN07", "DETL10DIVEXEN07"}});
    c.otrasRentasExtranjeras = d::d("DETL12SD", 15);
    c.total = c.dividendos + c.retiros + c.idu04 + c.idu05 + c.contabilidadSimplificada +
              c.proPymeTransparente + c.rentasExentas + c.otrasRentasExtranjeras;
    guardarCodigo(608, c.total);
    // Only the stored code is cleared. c.total keeps the sum, so a caller that needs the filed
    // figure must read code 608.
    if (d::personaJuridicaOMarcada()) guardarCodigo(608, 0);
    return c;
}

CreditoConDevolucion creditoConDevolucion() {
    namespace d = creditos_idpc_detail;
    CreditoConDevolucion c;
    c.idu05 = SumaCreditosIDU05(0);
    c.retiros = TotalEDAXX2018Caso(QStringLiteral("01"), QString(), 3);
    c.dividendos =
        d::dividendosSobreUmbral() ? TotalEDAXX2018Caso(QStringLiteral("02"), QStringLiteral("DIV"), 3) : 0;
    // Code 608 already takes SumaCreditosIDU04(1) as its own part, so it is subtracted here. The
    // difference is not floored and turns negative when those credits are the larger.
    c.rentaPresunta = CalcCredPrimeraCatPresunta() - SumaCreditosIDU04(1);
    c.contabilidadSimplificada = d::d("DETL6CD", 13);
    c.proPymeTransparente = SumaCreditosIDU07(0);
    // This part rounds halves to the even neighbour (the default rounding mode).
    c.orcBaseImponible = std::nearbyint(0.25 * (d::d("ORC_BIIDPC", 12) + d::d("ORC_MARS01112001", 12)));
    c.rentasExentas = SumaCreditosRentasExentas(0) + d::exentos27({{"DETL10RETEXEN02", "DETL10DIVEXEN02"},
                                                                 {"DETL10RETEXEN04", "DETL10DIVEXEN04"},
                                                                 {"DETL10RETEXEN06", "DETL10DIVEXEN06"}});
    // Not rounded, unlike orcBaseImponible: details adding up to 10 give 2.5 here and 2 there.
    c.orcMayoresValores =
        0.25 * (d::d("ORC_MVEBRSCH", 12) + d::d("ORC_MVEADS", 12) + d::d("ORC_MVEPMDA", 12) +
                d::d("ORC_MVEBYDTD", 12) + d::d("ORC_MVEDV", 12) + d::d("ORC_ORFCH", 12));
    c.otrasRentasExtranjeras = d::d("DETL12CD", 15);

    // The credit figure the additional-tax worksheet uses.
    const double cidp = d::suma({1024, 1592, 1593, 1025, 1594, 1026, 1595, 1027, 603,  1721,
                                 1722, 1596, 954,  1597, 1598, 1599, 1631, 605,  1635, 1031});
    // Stored whatever the flags say. Its list is not the one of code 610: it adds codes such as
    // 1592, 1721 and 1635, and lacks 1105 and 606.
    guardarDetalle(QStringLiteral("DETL63CIDP610"), 20, store::textoSinDecimales(Redondear(cidp, 0)));

    // The parts above do not enter this total, so changing one alters the worksheet but not code
    // 610.
    c.total = d::suma({1024, 1026, 1722, 1598, 1105, 1025, 1027, 603, 954, 1631, 605, 606, 1031});
    guardarCodigo(610, c.total);
    // Tests gTributaComoPersona where code 608 tests the RUT. CalcCod610 takes the uncleared
    // c.total, applies its own conditions and stores the code again.
    if (gImpuestoAdicional || gMarcaCodigo68 || gTributaComoPersona == 0) guardarCodigo(610, 0);
    return c;
}

}  // namespace engine

// The parameters are told apart by position alone, so a swapped pair would still compile and show
// amounts on the wrong lines.
double CalculaCreditoIDPCSinDevolucion(double& p1, double& p2, double& p3, double& p4, double& p5, double& p6,
                                       double& p7, double& p8) {
    const engine::CreditoSinDevolucion c = engine::creditoSinDevolucion();
    p1 = c.retiros;
    p2 = c.dividendos;
    p3 = c.idu04;
    p4 = c.idu05;
    p5 = c.contabilidadSimplificada;
    p6 = c.proPymeTransparente;
    p7 = c.rentasExentas;
    p8 = c.otrasRentasExtranjeras;
    return c.total;
}

// The order differs from the function above: IDU 05 comes first and withdrawals are p2. The
// caller's p11 keeps its value.
double CalculaCreditoIDPCDevolucion(double& p1, double& p2, double& p3, double& p4, double& p5, double& p6,
                                    double& p7, double& p8, double& p9, double& p10, double& p11) {
    (void)p11;
    const engine::CreditoConDevolucion c = engine::creditoConDevolucion();
    p1 = c.idu05;
    p2 = c.retiros;
    p3 = c.dividendos;
    p4 = c.rentaPresunta;
    p5 = c.contabilidadSimplificada;
    p6 = c.proPymeTransparente;
    p7 = c.orcBaseImponible;
    p8 = c.rentasExentas;
    p9 = c.orcMayoresValores;
    p10 = c.otrasRentasExtranjeras;
    return c.total;
}
