#include "engine/Recuadros5y6.h"

// Entry points: not computed yet. Each stores nothing; a check answers true.

bool CalcRecuadro5Acciones(bool mostrarMensajes) {
    (void)mostrarMensajes;
    return true;
}

bool ValidaRecuadro6FUT() { return true; }

void CalcCod838Control() {}

void CalcCod840() {}
