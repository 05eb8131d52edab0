/*
 * Computes the credits and the restitution debits tied to art. 56 and art. 63 and stores each
 * result under its code. Inputs come from the code store, the detail groups and the sums of the
 * withdrawal and dividend sheets, so codes such as 157 and 170 must be up to date before these
 * run. The debits share one 35% rate, and two of them also share the test that decides whether
 * dividends count as taxed. The functions in engine that return structs hand back the parts of a
 * debit, but they store its code as well.
 */
#include "engine/CreditosArt56.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "common/Conv32.h"
#include "common/Gl32.h"
#include "common/GlobalF22Mensual.h"
#include "engine/AccesoMotor.h"
#include "engine/FuncionesF22.h"
#include "engine/SumasHojas.h"
#include "engine/TotalesDividendos.h"
#include "platform/basic/Basic.h"
#include "store/Global.h"
#include "store/GlobalF22.h"

namespace creditos_art56_detail {

constexpr double kTasaRestitucion = 0.35;

double pesos(double x) { return Redondear(x, 0); }

// This goes by gTributaComoPersona, whereas personaJuridicaOMarcada goes by the size of the RUT;
// the two tests can disagree and are not interchangeable.
bool noEsPersona() { return gTributaComoPersona == 0 || gMarcaCodigo68 || gImpuestoAdicional; }

using engine::personaJuridicaOMarcada;

bool dividendosSobreUmbral() {
    // The business-income test reads a few codes; the dividends total sums the grid: cheap one first.
    return ExistenRentasEmpresa() || TotalDividendosIDU02() > 20 * store::utmMensual(12);
}

double caso(const char* idu, const char* tipo, int selector) {
    return TotalEDAXX2018Caso(engine::nombreFijo(idu), engine::nombreFijo(tipo), selector);
}

using engine::suma;

}  // namespace creditos_art56_detail

void CalculaCreditoArt56N5() {
    namespace d = creditos_art56_detail;
    double credito = 0, creditoSD = 0, renta = 0;
    SumaEDAXXNoAgricola(credito, creditoSD, renta);
    const double c170 = engine::codigo(170);
    // The effective rate has three decimals, and a code 170 of 0 gives rate 0 instead of a
    // division by zero. A rate of 0.123 on an income of 2,000,000 caps credits of 300,000 at
    // 246,000.
    const double factor = c170 == 0 ? 0 : Redondear(engine::codigo(157) / c170, 3);
    // This limit rounds halves to the even neighbour (the default rounding mode).
    const double tope = std::nearbyint(factor * renta);
    const double creditoArt56 = MinimoDeDos(tope, credito + creditoSD);
    engine::guardarCodigo(1637, d::noEsPersona() ? 0 : creditoArt56);
}

void CalculaCreditoArt56N4() {
    namespace d = creditos_art56_detail;
    double suma = 0;
    for (const char* idu : {"01", "02"}) {
        std::array<double, 21> c{};
        SumaEDAXX2018Arreglo(engine::nombreFijo(idu), c);
        // Three groups are rounded apart before they are added, with c[10] and c[11] rounded
        // together: 0.4 and 0.4 there count as 1, not 0.
        suma += d::pesos(c[0]) + d::pesos(c[10] + c[11]) + d::pesos(c[14]);
    }
    const double ajuste = d::pesos(engine::detalle(QStringLiteral("AJUSTEMANUAL"), 39));
    const double a = std::max(0.0, suma - ajuste);
    const double b = std::max(0.0, engine::codigo(170) - 310 * gValorUta);
    // The credit is 5% of the smaller amount: with 10,000,000 of adjusted income and 4,000,000 of
    // code 170 above 310 UTA it is 200,000. Either amount at 0 gives no credit.
    const double credito = Redondear(0.05 * std::min(a, b), 0);
    engine::guardarCodigo(1636, d::noEsPersona() ? 0 : credito);
}

void CalculaDebitoArt63Linea() {
    namespace d = creditos_art56_detail;
    const double total = d::suma({1024, 1592, 1026, 1594, 1722, 1721, 1598, 1597});
    const double debito = Redondear(d::kTasaRestitucion * total, 0);
    const double cdti = engine::detalle(QStringLiteral("DETL67RESPCDTI"), 22);
    engine::guardarCodigo(1052, gImpuestoAdicional && cdti == 0 ? debito : 0);
    // Code 1052 is read back here, so it must be stored before this sum.
    engine::guardarCodigo(1053, engine::codigo(1051) + engine::codigo(1052));
}

double CalculaDebitoArt63(double& lineaUno, double& lineaDos, double& debito, double& residenteCdti,
                          double& lineaSeis, double& otros) {
    namespace d = creditos_art56_detail;
    lineaUno = d::suma({1024, 1592});
    lineaDos = d::suma({1026, 1594});
    lineaSeis = d::suma({1722, 1721});
    otros = d::suma({1598, 1597});
    debito = Redondear(d::kTasaRestitucion * (lineaUno + lineaDos + lineaSeis + otros), 0);
    residenteCdti = engine::detalle(QStringLiteral("DETL67RESPCDTI"), 22);
    // Unlike CalculaDebitoArt63Linea, this does not look at gImpuestoAdicional and leaves code
    // 1053 as it was. The returned debit is the full one even when 0 is stored.
    engine::guardarCodigo(1052, residenteCdti == 0 ? debito : 0);
    return debito;
}

double CalculaDebitoArt56Final(double& retirosC12, double& retirosC11, double& dividendosC12,
                               double& dividendosC11, double& c1105, double& c1633, double& total,
                               double& c1722, double& c1721, double& c1598, double& c1597) {
    namespace d = creditos_art56_detail;
    std::array<double, 21> c{};
    SumaEDAXX2018Arreglo(QStringLiteral("01"), c);
    // These two values must be taken out now, because the dividends below reuse the same array.
    retirosC12 = c[11];
    retirosC11 = c[10];
    // Dividends enter the total only with business income or above 20 UTM; otherwise both parts
    // are set to 0, so nothing passed in by the caller survives.
    if (d::dividendosSobreUmbral()) {
        SumaEDAXX2018Arreglo(QStringLiteral("02"), c);
        dividendosC12 = c[11];
        dividendosC11 = c[10];
    } else {
        dividendosC12 = dividendosC11 = 0;
    }
    c1105 = engine::codigo(1105);
    c1633 = engine::codigo(1633);
    c1722 = engine::codigo(1722);
    c1721 = engine::codigo(1721);
    c1598 = engine::codigo(1598);
    c1597 = engine::codigo(1597);
    total = retirosC12 + retirosC11 + dividendosC12 + dividendosC11 + c1105 + c1633 + c1722 + c1721 + c1598 +
            c1597;
    const double debito = Redondear(d::kTasaRestitucion * total, 0);
    // The rebate can cancel the debit but not turn it negative: a total of 1,000,000 gives
    // 350,000, and a rebate of 400,000 leaves 0.
    const double resultado = std::max(0.0, debito - engine::detalle(QStringLiteral("REB_CRDSD"), 42));
    // For a legal entity or a marked return the code is stored as 0, yet the caller still receives
    // the computed result.
    engine::guardarCodigo(1035, d::personaJuridicaOMarcada() ? 0 : resultado);
    return resultado;
}

double CalculaDebitoArt56N3(double& retiros, double& dividendos, double& beneficiosFondos,
                            double& dividendosExentos) {
    namespace d = creditos_art56_detail;
    retiros = d::caso("01", "", 7);
    // The dividends are counted one way or the other, not both: by kind above the threshold, or
    // through dividendosExentos below it. The unused side is zeroed.
    if (d::dividendosSobreUmbral()) {
        dividendos = d::caso("02", "DIV", 7);
        beneficiosFondos = d::caso("02", "FM", 7);
        dividendosExentos = 0;
    } else {
        dividendos = beneficiosFondos = 0;
        dividendosExentos = TotalDividendosOpcion(3);
    }
    const double debito =
        Redondear(d::kTasaRestitucion * (retiros + dividendos + beneficiosFondos + dividendosExentos), 0);
    engine::guardarCodigo(2229, debito);
    return debito;
}

namespace engine {

bool personaJuridicaOMarcada() {
    // The folder's RUT as an amount, read again only when its text or the regional separators (which
    // the amount reading follows) changed: the pass asks at several steps.
    static bool hecho = false;
    static QString rut, decimal, grupo;
    static double monto = 0;
    const platform::basic::RegionalSettings& r = platform::basic::regional();
    // The flag hecho forces the first reading, since the statics hold no real amount yet.
    if (!hecho || rut != gRutCarpeta || decimal != r.decimalSep || grupo != r.groupSep) {
        monto = ValorMonto(gRutCarpeta);
        rut = gRutCarpeta;
        decimal = r.decimalSep;
        grupo = r.groupSep;
        hecho = true;
    }
    // The two marks are tested afresh on each call and are not part of the kept amount. A RUT of
    // exactly 50,000,000 does not count as a legal entity.
    return monto > 50000000 || gMarcaCodigo68 || gImpuestoAdicional;
}

DebitoArt63 debitoArt63() {
    DebitoArt63 r;
    // The debit and the CDTI value sit between the lines in this call. All six are doubles, so a
    // swapped pair would compile without a warning.
    CalculaDebitoArt63(r.lineaUno, r.lineaDos, r.debito, r.residenteCdti, r.lineaSeis, r.otros);
    return r;
}

DebitoArt56Final debitoArt56Final() {
    DebitoArt56Final r;
    // The order is that of the parameters, with C12 before C11 and the total in the middle; the
    // debit itself is the return value.
    r.debito = CalculaDebitoArt56Final(r.retirosC12, r.retirosC11, r.dividendosC12, r.dividendosC11,
                                       r.codigo1105, r.codigo1633, r.total, r.codigo1722, r.codigo1721,
                                       r.codigo1598, r.codigo1597);
    return r;
}

DebitoArt56N3 debitoArt56N3() {
    DebitoArt56N3 r;
    r.debito = CalculaDebitoArt56N3(r.retiros, r.dividendos, r.beneficiosFondos, r.dividendosExentos);
    return r;
}

}  // namespace engine
