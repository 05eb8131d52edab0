#include "engine/ReglasValidacion.h"

void CalcCod863() {}
bool val_D7() { return true; }
