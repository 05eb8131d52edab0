#include "engine/RentaTotal.h"

void CalcCod169() {}
void CalcCod158() {}
