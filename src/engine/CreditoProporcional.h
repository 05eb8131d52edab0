#pragma once
// The pieces of the base of the proportional credit for exempt income (code 136), except the
// increment, which the callers take from other codes. Both read only.

// b1 .. b4 set to 0 first (b5 and b6 keep what is passed unless the dividends are exempt): b2 the
// withdrawals subject to tax, b1 the exempt withdrawals; while the dividends are within 20 December
// UTM and there is no business income, b3/b4 the exempt and taxable dividends and b5/b6 the exempt
// and taxable fund benefits; otherwise b1 back to 0.
void CargaRetirosDividendosExentos(double& b1, double& b2, double& b3, double& b4, double& b5, double& b6);
// r1 exempt income of line 9, r2 exempt withdrawals and dividends (both always set); r3 negative
// capital income, r4 lower value on fund redemptions, r5 negative income of savings account 2, r6 of
// APV withdrawals, r7 lower value of capital gains: set only when their instrument is exempt, otherwise
// kept as passed. The pieces carry the signs of the stored amounts.
void CargaBaseCreditoProporcional(double& r1, double& r2, double& r3, double& r4, double& r5, double& r6,
                                  double& r7);

namespace engine {

// The exempt and taxable withdrawals, dividends and fund benefits, as CargaRetirosDividendosExentos
// hands them back when everything starts at 0. Over the dividends' limit, or with business income,
// only the taxable withdrawals remain.
struct RetirosDividendosExentos {
    double retirosExentos = 0;  // C5 + C6 of the withdrawals
    double retirosAfectos = 0;  // C1 .. C4 of the withdrawals
    double dividendosExentos = 0, dividendosAfectos = 0;
    double fondosExentos = 0, fondosAfectos = 0;  // the fund benefits (TIPO1 "FM")
};
RetirosDividendosExentos retirosDividendosExentos();

// The pieces of the proportional credit's base, as CargaBaseCreditoProporcional hands them back when
// everything starts at 0: a piece whose instrument is taxed is 0. The pieces carry the signs of the
// stored amounts.
struct BaseCreditoProporcional {
    double rentasExentas = 0;              // code 152, exempt income of line 9
    double retirosDividendosExentos = 0;   // exempt withdrawals and dividends
    double capitalesNegativos = 0;         // negative capital income
    double menorValorFondosMutuos = 0;     // lower value on mutual-fund redemptions
    double rentaNegativaAhorro = 0;        // negative income of savings account 2
    double rentaNegativaApv = 0;           // negative income of APV withdrawals
    double menorValorGananciaCapital = 0;  // lower value of capital gains
};
BaseCreditoProporcional baseCreditoProporcional();

}  // namespace engine
