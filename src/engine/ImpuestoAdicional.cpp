/*
 * Works out the additional tax, tests whether code 161 stands alone, and fills codes 963, 964, 965
 * and 1022 from group 10. CalculaImpuestoAdicional gathers details and codes into a struct, has
 * rebajarCreditos add up the credits, stores the outcome and copies it to its reference
 * parameters; impuestoAdicional calls it and hands the same figures back by name. Both routes
 * therefore write to the store, while rebajarCreditos alone does not.
 */
#include "engine/ImpuestoAdicional.h"

#include <algorithm>
#include <array>

#include "common/Gl32.h"
#include "engine/AccesoMotor.h"
#include "engine/CreditosIDPC.h"
#include "engine/SumasHojas.h"
#include "store/Global.h"
#include "store/GlobalF22.h"

namespace impuesto_adicional_detail {

double d(const char* nombre, double grupo) { return engine::detalle(nombre, grupo); }

// Takes only the last of the 21 amounts for this IDU, from an array that starts at zero.
double c21(const char* idu) {
    std::array<double, 21> c{};
    SumaEDAXX2018Arreglo(engine::nombreFijo(idu), c);
    return c[20];
}

}  // namespace impuesto_adicional_detail

double CalculaImpuestoAdicional(double& base, double& impuesto, double& rebajas, double& creditosIdpc,
                                double& creditoIpe, double& creditoArt21, double& cdfnr, double& cimhe,
                                double& cred33bis, double& c1653, double& noUsado) {
    namespace d = impuesto_adicional_detail;
    (void)noUsado;
    engine::creditoSinDevolucion();  // stores code 608

    const double art21 = d::c21("01") + d::c21("02");
    // Must be stored before the credits are gathered: the struct reads this credit back from the
    // detail, already rounded.
    engine::guardarDetalle(QStringLiteral("DETL63CTAD21"), 20, store::textoSinDecimales(Redondear(art21, 0)));

    engine::ImpuestoAdicional r;
    r.base = engine::codigo(32);
    r.impuesto = d::d("DETL63IA30", 20);
    r.creditosIdpc = d::d("DETL63CIDP608", 20) + d::d("DETL63CIDP610", 20) +
                     (gImpuestoAdicional ? engine::codigo(1781) : 0);
    r.creditoIpe = d::d("DETL63IPE", 20);
    r.creditoTasaArt21 = d::d("DETL63CTAD21", 20);
    r.creditoDonaciones = d::d("DETL63CDFNR", 20);
    r.creditoHerencia = d::d("DETL63CIMHE", 20);
    r.credito33Bis = d::d("DETL63CRED33BIS", 20);
    r.creditoIngresoDiferido = engine::codigo(1653);
    engine::rebajarCreditos(r);
    engine::guardarCodigo(76, r.rebajas);
    // With a tax of 1000 and rebates of 1200, code 76 keeps 1200, code 34 gets 0 and the caller
    // receives -200.
    engine::guardarCodigo(34, MaximoDeDos(0, r.neto));

    base = r.base;
    impuesto = r.impuesto;
    rebajas = r.rebajas;
    creditosIdpc = r.creditosIdpc;
    creditoIpe = r.creditoIpe;
    creditoArt21 = r.creditoTasaArt21;
    cdfnr = r.creditoDonaciones;
    cimhe = r.creditoHerencia;
    cred33bis = r.credito33Bis;
    c1653 = r.creditoIngresoDiferido;
    return r.neto;
}

namespace engine {

void rebajarCreditos(ImpuestoAdicional& r) {
    r.rebajas = r.creditosIdpc + r.creditoIpe + r.creditoTasaArt21 + r.creditoDonaciones + r.creditoHerencia +
                r.credito33Bis + r.creditoIngresoDiferido;
    r.neto = r.impuesto - r.rebajas;
}

ImpuestoAdicional impuestoAdicional() {
    ImpuestoAdicional r;
    double sinUso = 0;
    // The arguments are matched by position and are all doubles, so two swapped fields would still
    // compile.
    r.neto = CalculaImpuestoAdicional(r.base, r.impuesto, r.rebajas, r.creditosIdpc, r.creditoIpe,
                                      r.creditoTasaArt21, r.creditoDonaciones, r.creditoHerencia,
                                      r.credito33Bis, r.creditoIngresoDiferido, sinUso);
    return r;
}

}  // namespace engine

bool SoloRentasCodigo161() {
    double s = 0;
    // The test is on the sum, so 500 in code 104 and -500 in code 105 also count as 0.
    for (double c : {104, 105, 106, 108, 109, 110, 155}) s += engine::codigo(c);
    return s == 0 && engine::codigo(161) > 0;
}

void TraspasaDetalleIDPC25() {
    namespace d = impuesto_adicional_detail;
    const bool exento = d::d("EXENCION", 10) == 1;
    // Each amount is floored at 0 before adding: a base of -300 with a MAYORVALOR of 500 gives
    // 500, not 200.
    double t = exento ? 0 : std::max(0.0, d::d("BASEIMPONIBLE", 10)) + std::max(0.0, d::d("MAYORVALOR", 10));
    t = std::max(0.0, t);
    engine::guardarCodigo(963, t);
    engine::guardarCodigo(1022, d::d("CARD_CU", 10) + d::d("CAD_CU", 10));
    engine::guardarCodigo(964, d::d("TOTCU", 10));
    const double u = d::d("IDPC25", 10) + d::d("IDPCNETO", 10);
    // When exempt, t is 0 here, so code 963 ends equal to code 965: 80 + 20 leaves 100 in both.
    if (exento) t = u + t;
    engine::guardarCodigo(963, t);
    engine::guardarCodigo(965, u);
}
