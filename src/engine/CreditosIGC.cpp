#include "engine/CreditosIGC.h"

void CalcCod304() {}
