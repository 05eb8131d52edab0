/*
 * Gives the shared F22 state its starting values and, as a separate step, empties the bank names
 * and the four kind lists.
 */
#include "engine/InicializaGlobalesF22.h"

#include "common/Calcul.h"
#include "engine/ProcedimientosApoyo.h"
#include "engine/RecalculoF22.h"
#include "parameters/ImpuestoGlobal.h"
#include "store/Global.h"

std::array<QString, 32> gNombresBancos;

void InicializaGlobalesF22() {
    gModoRecalculo = 0;
    gResultadoCalculadora = 0;
    gRutCarpeta.clear();
    gRutContribuyente.clear();
    CargarTablaIgcSecundaria();
    CargarTablaIgcPrincipal();
    CargaTiposBienes();
    static const char16_t* const bancos[kBancosUsados] = {
        u"<Ninguno>",     u"CHILE-EDWARDS", u"BCI",      u"T-BANC",      u"DESARROLLO", u"FALABELLA",
        u"INTERNACIONAL", u"SANTANDER",     u"SECURITY", u"BANCOESTADO", u"ITAU",       u"BBVA",
        u"CITIBANK",      u"CORPBANCA",     u"HSBC",     u"BICE",        u"SCOTIABANK", u"TOKYO"};
    // Writes places 0 to 17 only; 18 to 31 keep what they held, so readers should stop at
    // kBancosUsados.
    for (int i = 0; i < kBancosUsados; ++i) gNombresBancos[i] = QString::fromUtf16(bancos[i]);
}

// The recalculation mode, the calculator's value and the taxpayer keys are left as they are.
void engine::reiniciarGlobalesF22() {
    gNombresBancos = {};
    gTipoPropiedad = {};
    gTipoVehiculo = {};
    gTipoMineria = {};
    gTipoAgricola = {};
}
