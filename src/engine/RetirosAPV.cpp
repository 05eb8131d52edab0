#include "engine/RetirosAPV.h"

void CalculaImpuestoRetirosAPV() {}
