#include "engine/TasaIdpc.h"

double gTasaIdpc = 0;
int gRegimenIdpc = 0;
