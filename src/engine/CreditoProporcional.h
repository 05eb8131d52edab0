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
