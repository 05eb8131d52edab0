/*
 * Computes the increment of code 748, the foreign-tax credit of code 746 and the credit of code
 * 176 from grid rows, credit sums and typed details. The work is done in functions with reference
 * parameters, and the engine functions at the end wrap them into structs. Running any of them also
 * stores its result, so none is a plain query. Whether dividends count depends on one shared
 * threshold test, which the increment combines with the taxpayer's flags.
 */
#include "engine/CreditosIPE.h"

#include <array>

#include "common/Conv32.h"
#include "common/Gl32.h"
#include "common/GlobalF22Mensual.h"
#include "engine/AccesoMotor.h"
#include "engine/FuncionesF22.h"
#include "engine/SumasCreditos.h"
#include "engine/SumasHojas.h"
#include "engine/TotalesCapMobi.h"
#include "engine/TotalesDividendos.h"
#include "store/Global.h"
#include "store/GlobalF22.h"

namespace creditos_ipe_detail {

// Business income alone passes the test, whatever the dividends add up to; otherwise they must
// exceed 20 December UTM, not just equal them.
bool dividendosSobreUmbral() {
    // The business-income test reads a few codes; the dividends total sums the grid: cheap one first.
    return ExistenRentasEmpresa() || TotalDividendosIDU02() > 20 * store::utmMensual(12);
}

// Either flag makes the dividends count as not exempt, even when they are under the threshold.
bool dividendosExentos() { return !dividendosSobreUmbral() && !gImpuestoAdicional && !gMarcaCodigo68; }

bool personaJuridicaOMarcada() {
    return ValorMonto(gRutCarpeta) > 50000000 || gMarcaCodigo68 || gImpuestoAdicional;
}

double d(const char* nombre, double grupo) { return engine::detalle(nombre, grupo); }

// C15 + C20: the IPE credits of the withdrawal or dividend rows.
double ipe(const char* idu) {
    // The array counts from 0, so C15 is c[14] and C20 is c[19]. It starts zeroed, so a column the
    // sum leaves unwritten counts as 0.
    std::array<double, 21> c{};
    SumaEDAXX2018Arreglo(engine::nombreFijo(idu), c);
    return c[14] + c[19];
}

// The mutual-fund totals are refreshed before each pair of exempt credits is read; their results are
// not needed here.
void refrescaFondosMutuos() {
    double r[8] = {};
    CalculaTotalFondosMut(r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7]);
}

}  // namespace creditos_ipe_detail

double CalculaIncrementoIPE(double& p1, double& p2, double& p3, double& p4, double& p5) {
    namespace d = creditos_ipe_detail;
    p1 = d::ipe("01");
    // The dividends' credit goes to exactly one of p2 and p3, so the choice moves it between lines
    // without changing the total: 700 is either p2 or p3, and adds 700 both ways.
    if (d::dividendosExentos()) {
        p2 = 0;
        p3 = d::ipe("02");
    } else {
        p2 = d::ipe("02");
        p3 = 0;
    }
    p4 = d::d("DETL14REN42SUE", 21);
    p5 = d::d("DETL14RENFEXTR", 21);
    const double total = p1 + p2 + p3 + p4 + p5;
    // The answer keeps the sum even when code 748 is stored as 0.
    engine::guardarCodigo(748, gTributaComoPersona != 0 ? total : 0);
    return total;
}

namespace creditos_ipe_detail {

// The credit of code 746 by part, DETL63IPE stored; code 746 stored too when guardar746.
double creditoIPE(double& p1, double& p2, double& p3, double& p4, double& p5, double& p6, double& p7,
                  bool guardar746) {
    namespace d = creditos_ipe_detail;
    p1 = TotalEDAXX2018Caso(QStringLiteral("01"), QString(), 6);
    // The threshold alone decides here, without the flags, and dividends under it are dropped, not
    // moved to another part.
    p2 = d::dividendosSobreUmbral() ? TotalEDAXX2018Caso(QStringLiteral("02"), QStringLiteral("DIV"), 6) : 0;
    p3 = SumaCreditosIDU05(2);
    p4 = SumaCreditosIDU07(2);
    p5 = d::d("DETL43L8RA", 17);
    p6 = SumaCreditosRentasExentas(3);
    d::refrescaFondosMutuos();
    p6 += d::d("DETL10RETEXEN05", 27) + d::d("DETL10DIVEXEN05", 27);
    d::refrescaFondosMutuos();
    p6 += d::d("DETL10RETEXEN08", 27) + d::d("DETL10DIVEXEN08", 27);
    p7 = d::d("DETL12IPE", 15);
    // S_CREDIPE has no output parameter, so the total can exceed the seven parts shown: parts of
    // 100 and a detail of 20 answer 120.
    const double m = d::d("S_CREDIPE", 40);
    // The additional-tax worksheet's figure leaves out the other foreign income's IPE.
    const double sinOtras = p1 + p2 + p3 + p4 + p5 + p6 + m;
    // Only this detail is rounded. With 500 before the other foreign income and 80 of it,
    // DETL63IPE holds 500 and the total is 580.
    engine::guardarDetalle(QStringLiteral("DETL63IPE"), 20, store::textoSinDecimales(Redondear(sinOtras, 0)));
    const double total = m + p1 + p2 + p3 + p4 + p5 + p6 + p7;
    // Skipping this store leaves code 746 as it was; DETL63IPE has been written by then in either
    // case.
    if (guardar746) engine::guardarCodigo(746, total);
    return total;
}

}  // namespace creditos_ipe_detail

double CalculaCreditoIPE(double& p1, double& p2, double& p3, double& p4, double& p5, double& p6, double& p7) {
    return creditos_ipe_detail::creditoIPE(p1, p2, p3, p4, p5, p6, p7, true);
}

double CalculaCreditoTasaArt21(double& p1, double& p2, double& p3, double& p4) {
    namespace d = creditos_ipe_detail;
    p1 = SumaCreditoArt21Retiros();
    p2 = d::dividendosSobreUmbral() ? SumaCreditoArt21Dividendos() : 0;
    p3 = SumaCreditosRentasExentas(6) + d::d("DETL10RETEXEN09", 27) + d::d("DETL10DIVEXEN09", 27);
    p4 = d::d("DETL33POR", 16);
    double total = p1 + p2 + p3 + p4;
    // The total is cleared before it is stored, so answer and code 176 agree, while p1 to p4 keep
    // their amounts for display.
    if (d::personaJuridicaOMarcada()) total = 0;
    engine::guardarCodigo(176, total);
    return total;
}

namespace engine {

IncrementoIPE incrementoIPE() {
    IncrementoIPE r;
    r.total = CalculaIncrementoIPE(r.retiros, r.dividendos, r.dividendosExentos, r.sueldos,
                                   r.otrasRentasExtranjeras);
    return r;
}

CreditoIPE creditoIPE(bool guardar746) {
    CreditoIPE r;
    // The arguments follow the order p1 to p7, which is also the order of the struct's fields; all
    // are doubles, so the compiler would not notice a swap.
    r.total = creditos_ipe_detail::creditoIPE(r.retiros, r.dividendos, r.idu05, r.proPymeTransparente,
                                              r.contabilidadSimplificada, r.rentasExentas,
                                              r.otrasRentasExtranjeras, guardar746);
    return r;
}

CreditoTasaArt21 creditoTasaArt21() {
    CreditoTasaArt21 r;
    r.total = CalculaCreditoTasaArt21(r.retiros, r.dividendos, r.rentasExentas, r.montoManual);
    return r;
}

}  // namespace engine
