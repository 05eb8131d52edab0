/*
 * Defines the program-wide rate and regime kind, which are reset together.
 */
#include "engine/TasaIdpc.h"

double gTasaIdpc = 0;
int gRegimenIdpc = 0;

void engine::reiniciarTasaIdpc() {
    gTasaIdpc = 0;
    gRegimenIdpc = 0;
}
