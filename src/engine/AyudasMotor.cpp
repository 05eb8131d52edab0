#include "engine/AyudasMotor.h"

#include "platform/files/Files.h"
#include "store/GlobalF22.h"

// Entry point until the line details fill it: a taxpayer is open and its file is there.
bool ExisteBaseF22() {
    return store::contribuyenteAbierto() && platform::files::fileExists(store::rutaBaseF22());
}

// Entry points: not computed yet. Each stores nothing and answers false / 0.

bool TipoContrib7BajoLimite() { return false; }

double SumaEDA06Honorarios(int selector) {
    (void)selector;
    return 0;
}
