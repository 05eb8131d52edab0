#pragma once
// Codes 636, 972, 2221 and 643.

// Codes 851, 972, 2221, 643 and 636.
void CalcCod972y643();
