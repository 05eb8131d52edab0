#include "engine/AyudasMotor.h"

#include "platform/files/Files.h"
#include "store/GlobalF22.h"

// Entry point until the line details fill it: a taxpayer is open and its file is there.
bool ExisteBaseF22() {
    return store::contribuyenteAbierto() && platform::files::fileExists(store::rutaBaseF22());
}

// Entry point until the line details fill it: no taxpayer is taken to be under the type-7 limit, so
// no first-category amount is replaced by zero.
bool TipoContrib7BajoLimite() { return false; }
