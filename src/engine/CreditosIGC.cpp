#include "engine/CreditosIGC.h"

// Entry points: not computed yet. Each stores nothing; a check answers true.

void CalcCod135() {}

void CalcCod136() {}

void CalcCod162() {}

void CalcCod176() {}

void CalcCod607() {}

void CalcCod610() {}

void CalcCod304() {}

void CalcCod31() {}
