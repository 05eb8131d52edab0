#include "engine/ReglasDeclaracion.h"

// Entry points: not computed yet. Each stores nothing; a check answers true.

bool val_Linea72() { return true; }

bool val_A23() { return true; }

bool val_ControlCreditosRec6() { return true; }

bool val_SaldoCod838() { return true; }
