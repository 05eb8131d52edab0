#pragma once
// One source's total of one kind of credit, which the credit lines (IDPC without and with right to
// refund, taxes paid abroad, former art. 21 rate) add up. All read only; a failing statement raises
// engine::ErrorMotor.

// The former art. 21 credit (C21) of the withdrawal / dividend rows in item order; the running total
// is turned positive after each row, so -5 then +3 gives 8.
double SumaCreditoArt21Retiros();
double SumaCreditoArt21Dividendos();
// EDAXX rows of IDU '04': selector 0 the credit with right to refund, any other without.
double SumaCreditosIDU04(int selector);
// EDAXX rows of IDU '05' with the art. 14 A attributed credits (group 9) and, for regime 1, the own
// credit of code 18: selector 0 with right to refund, 1 without, 2 taxes paid abroad; 0 otherwise.
double SumaCreditosIDU05(int selector);
// EDAXX rows of IDU '07' (made positive) with the Pro Pyme transparent details: selector 0 with right
// to refund, 1 without, 2 taxes paid abroad, 3 the income; 0 otherwise.
double SumaCreditosIDU07(int selector);
// Credits of the dividends treated as exempt (within 20 December UTM, no business income, no flag) and
// of the exempt capital-income items: selector 0 with right to refund, 1 without, 2 accumulated to
// 2016 without refund, 3 taxes paid abroad, 4/5 subject to restitution without/with refund, 6 the
// former art. 21 credit; 0 otherwise.
double SumaCreditosRentasExentas(int selector);
