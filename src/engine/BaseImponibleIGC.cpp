#include "engine/BaseImponibleIGC.h"

void CalcCod766() {}
