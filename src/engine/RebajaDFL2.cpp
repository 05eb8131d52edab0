#include "engine/RebajaDFL2.h"

// Entry points: not computed yet. Each stores nothing; a check answers true.

bool CalculaRebajaDividendosDFL2() { return true; }
