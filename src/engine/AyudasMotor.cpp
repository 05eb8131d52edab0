#include "engine/AyudasMotor.h"

#include "platform/files/Files.h"
#include "store/GlobalF22.h"

// Entry point until the line details fill it: a taxpayer is open and its file is there.
bool ExisteBaseF22() {
    return store::contribuyenteAbierto() && platform::files::fileExists(store::rutaBaseF22());
}

// Entry point: not computed yet. Answers false, so the first-category amounts are kept.
bool TipoContrib7BajoLimite() { return false; }
