#include "engine/RebajasAPV.h"

// Entry points: not computed yet. Each stores nothing; a check answers true.

void CalculaRebajaDepositosAPV(bool mostrarMensajes) { (void)mostrarMensajes; }

void CalculaRebajaAPVHonorarios(bool mostrarMensajes) { (void)mostrarMensajes; }
