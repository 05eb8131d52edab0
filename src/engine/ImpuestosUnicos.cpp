#include "engine/ImpuestosUnicos.h"

bool CalcCod114() { return true; }
