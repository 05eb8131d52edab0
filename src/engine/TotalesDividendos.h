#pragma once
// Where the capital income of lines 1, 2 and 9 goes: the dividends measured against the 20-UTM
// exemption, the exemption itself (line-2 codes cleared and moved to the exempt income of code 152
// and the credits 1105, 1633, 1634 and 606, or the line-2 codes filled), and four totals of the
// line-2 rows.

// What the exemption compares with 20 December UTM: all the capital income of art. 20 N°2 together,
// the dividends with the deposits and other certificates (engine::capitalesArt57).
double TotalDividendosIDU02();
// One of four credit totals of the line-2 rows (dividend and fund rows added); 0 outside 0..3.
double TotalDividendosOpcion(int opcion);
// Applies the 20-UTM exemption and stores codes 105, 1026, 1027, 1594, 1595, 601, 1105, 1633, 1634,
// 606 and 152: exento is art. 57's verdict over all the capital income of art. 20 N°2
// (engine::exencionArt57), which the caller asks for, so that the one test is made where it is kept.
void CalcRentasCapMobiliarias(bool exento);
