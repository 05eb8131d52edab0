/*
 * Derives the rate and regime kind from gTipoRegimen; they follow a new code only when
 * TipoRegimenTasa runs again.
 */
#include "store/TasaIdpc.h"

#include "store/Global.h"

double gTasaIdpc = 0;
int gRegimenIdpc = 0;

int TipoRegimenTasa() {
    switch (gTipoRegimen) {
        case 0:
            gTasaIdpc = 0;
            gRegimenIdpc = 0;
            return 0;
        case 1:
            gTasaIdpc = 27;
            gRegimenIdpc = 1;
            return 1;
        case 2:
            gTasaIdpc = 10;
            gRegimenIdpc = 2;
            return 2;
        default:
            // Code 5 returns 5 and code 9 returns 0.
            return gTipoRegimen >= 3 && gTipoRegimen <= 7 ? gTipoRegimen : 0;
    }
}

void store::reiniciarTasaIdpc() {
    gTasaIdpc = 0;
    gRegimenIdpc = 0;
}
