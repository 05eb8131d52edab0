/*
 * Works out presumed income and its credits in three steps that must run in order. CalcCod187
 * stores the income and detail Tr37_38B, CalcCod188 limits the credits by both, and CalcCod189
 * keeps what the credits leave of the 25 %. Each step reads the earlier results from the store, so
 * one run too soon works on old values.
 */
#include "engine/RentasPresuntas.h"

#include <cmath>

#include "common/Conv32.h"
#include "common/Gl32.h"
#include "engine/AccesoMotor.h"
#include "engine/AyudasMotor.h"
#include "platform/basic/Basic.h"
#include "store/Global.h"

namespace rentas_presuntas_detail {

double d24(const char* nombre) { return engine::detalle(nombre, 24); }

}  // namespace rentas_presuntas_detail

void CalcCod187() {
    using rentas_presuntas_detail::d24;
    const double perdida = engine::codigo(643);
    const double tr0437 = d24("Tr04_37");
    const double tr0437b = d24("Tr04_37B");
    const double conRebaja = d24("BieRai37");
    const double restantes = d24("BieRaiSD37") + d24("Vehicu37") + d24("ActMin37") + d24("OtPres37");
    double p1 = tr0437 + conRebaja + restantes;
    if (perdida < 0) {
        p1 -= std::fabs(perdida);
        if (p1 < 0) p1 = 0;
    }
    // Tr04_37B moves from this part to the one with rebate, so p2 and p3 add up to the income
    // before the loss, unless p2 is cut at 0.
    double p2 = tr0437 + restantes - tr0437b;
    if (p2 < 0) p2 = 0;
    const double p3 = conRebaja + tr0437b;
    double b = p3;
    if (perdida < 0) {
        // A loss of 500 with p2 at 300 and p3 at 400 leaves 200 to charge, so b is 200.
        double l = std::fabs(perdida) - p2;
        if (!(l > 0)) l = 0;
        b = l > p3 ? 0 : p3 - l;
    }
    engine::guardarDetalle(QStringLiteral("Tr37_38B"), 24, platform::basic::CStr(b));
    engine::guardarCodigo(187, TipoContrib7BajoLimite() ? 0 : p1);
}

void CalcCod188() {
    using rentas_presuntas_detail::d24;
    const double creditos = d24("Tr37_38") + d24("Tr04_38");
    // A zero code 187 allows no credit, whatever Tr37_38B holds.
    const double tope = engine::codigo(187) != 0 ? Redondear(0.25 * d24("Tr37_38B"), 0) : 0;
    const double valor = creditos >= tope ? tope : creditos;
    engine::guardarCodigo(188, TipoContrib7BajoLimite() ? 0 : valor);
}

void CalcCod189() {
    double v = 0.25 * engine::codigo(187) - engine::codigo(188);
    if (v < 0) v = 0;
    if (ValorMonto(gRutCarpeta) >= 50000000) {
        engine::guardarCodigo(189, Redondear(v, 0));
    } else if (TipoContrib7BajoLimite()) {
        engine::guardarCodigo(189, 0);
        engine::guardarCodigo(188, 0);
    } else {
        engine::guardarCodigo(189, Redondear(v, 0));
    }
}

void RevisaArriendosPresunta() {}

void RevisaPresuntaExento() {}
