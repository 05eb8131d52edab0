#pragma once
// Codes 636, 972, 2221 and 643.

// Code 851 = 0, code 972 (the netted gains, losses and deductions), code 2221 = 972 − 973, code 643 =
// 2221 + 2222 + 2224 − 2223 − 2225 and code 636 (the netted gains and losses alone), in that order.
void CalcCod972y643();
