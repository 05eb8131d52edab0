/*
 * Builds two totals from stored details and the SumaEDAXX sums, and stores them as codes 113 and
 * 166. CalculaImpuestoUnicoArt21 starts from SumaTasacionesArt21 and adds further amounts, each
 * rounded by itself. CalculaImpuestoTerritorial fills one reference parameter per source and lets
 * totalTerritorial add them; impuestoTerritorial calls it and returns the same amounts by name, so
 * it stores code 166 too.
 */
#include "engine/ImpuestoUnicoArt21.h"

#include "common/Gl32.h"
#include "common/GlobalF22Mensual.h"
#include "engine/AccesoMotor.h"
#include "engine/SumasHojas.h"
#include "store/Global.h"
#include "store/DetailValues.h"

namespace impuesto_unico_art21_detail {

double pesos(double x) { return Redondear(x, 0); }
// The detail group is looked up from code 113 at run time instead of being fixed here.
double grupo113() { return TraerIdDetalleCodigo(QStringLiteral("113")); }

}  // namespace impuesto_unico_art21_detail

// Adds the details as they stand, without rounding, and stores nothing.
double SumaTasacionesArt21() {
    const double g = impuesto_unico_art21_detail::grupo113();
    double s = 0;
    for (const char* n : {"ART35", "ART17", "ART36", "ART38", "ART41", "ART70", "ART64", "ART65", "LETRAE"})
        s += engine::detalle(n, g);
    return s;
}

void CalculaImpuestoUnicoArt21() {
    namespace d = impuesto_unico_art21_detail;
    using d::pesos;
    const double g = d::grupo113();
    double total = SumaTasacionesArt21();
    // Rejected expenses are always those of group 5, whatever group code 113 points to.
    total += pesos(engine::detalle(QStringLiteral("GARECH45"), 5));
    // Rounding goes term by term, which can differ from rounding the sum: 10.4 and 10.4 add 20,
    // not 21.
    for (const char* n : {"ADQUISICION", "BENEFICIO", "ART32"})
        total += pesos(engine::detalle(n, g));

    double r[9] = {};
    // Only the first result counts towards code 113; the other eight just fill the parameter list.
    SumaEDAXXColumnas(QStringLiteral("EX"), QString(), r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8]);
    total += pesos(r[0]);
    double a1 = 0, a2 = 0, a3 = 0, a4 = 0;
    SumaEDAXXPorIDU(QStringLiteral("RA"), a1, a2, a3, a4);
    total += pesos(a1);
    // A fresh "RD" sum: its third result adds to what is passed in.
    double s[9] = {};
    SumaEDAXXColumnas(QStringLiteral("RD"), QString(), s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], s[8]);
    total += pesos(s[2]);
    engine::guardarCodigo(113, total);
}

double CalculaImpuestoTerritorial(double& p1, double& p2, double& p3, double& p4, double& p5, double& p6,
                                  double& p7) {
    using impuesto_unico_art21_detail::pesos;
    (void)p6;
    double credito = 0, creditoSD = 0, renta = 0;
    // With either flag set the sum is skipped and both credits stay 0, so p2 below is not reduced.
    if (!gImpuestoAdicional && !gMarcaCodigo68) SumaEDAXXNoAgricola(credito, creditoSD, renta);
    const auto d12 = [](const QString& n) { return engine::detalle(n, 12); };
    p1 = engine::detalle(QStringLiteral("Tr04_13"), 24);
    // With 800 and 200 in the details and credits of 150 and 50, p2 is 800. Nothing floors it, so
    // credits above the details make it negative and lower the total.
    p2 = pesos(d12(QStringLiteral("L491Año")) + d12(QStringLiteral("L491Anterior")) - (credito + creditoSD));
    // Only taxpayer types 6 and 7 take the DS344 details; for the others p3 is 0 whatever is
    // stored.
    p3 = gTipoContribuyente == 6 || gTipoContribuyente == 7
             ? pesos(d12(QStringLiteral("DS344CAÑO")) + d12(QStringLiteral("DS344CANT")))
             : 0;
    p4 = engine::detalle(QStringLiteral("DETL15CSCI"), 19);
    p5 = engine::detalle(QStringLiteral("DETL15CO42"), 19);
    p7 = engine::detalle(QStringLiteral("DETL15PSMP"), 19);
    const double total = engine::totalTerritorial({.agricultorRentaPresunta = p1,
                                                   .arriendoBienesRaices = p2,
                                                   .agricultorDS344 = p3,
                                                   .constructoraInmobiliaria = p4,
                                                   .contribuyenteArt42N2 = p5,
                                                   .participacionSociedades = p7});
    // Code 166 and the answer can differ: when gTributaComoPersona is 0 the code gets 0, yet the
    // caller still receives the full total.
    engine::guardarCodigo(166, gTributaComoPersona != 0 ? total : 0);
    return total;
}

namespace engine {

// Leaves the struct's own total alone and stores nothing, so it can be called on amounts that are
// not saved.
double totalTerritorial(const ImpuestoTerritorial& t) {
    return t.agricultorRentaPresunta + t.arriendoBienesRaices + t.agricultorDS344 + t.constructoraInmobiliaria +
           t.contribuyenteArt42N2 + t.participacionSociedades;
}

ImpuestoTerritorial impuestoTerritorial() {
    ImpuestoTerritorial r;
    double sinUso = 0;
    // The order of the fields must follow p1 to p7, as the compiler cannot tell one double from
    // another.
    r.total = CalculaImpuestoTerritorial(r.agricultorRentaPresunta, r.arriendoBienesRaices, r.agricultorDS344,
                                         r.constructoraInmobiliaria, r.contribuyenteArt42N2, sinUso,
                                         r.participacionSociedades);
    return r;
}

}  // namespace engine

void BaseImponibleCodigo643(double& base) { base = engine::codigo(643); }

void SumaRentasPresuntas(QString& texto) {
    double presuntas = 0;
    for (const char* nombre : {"BieRai37", "BieRaiSD37", "Tr04_37", "Vehicu37", "ActMin37", "OtPres37"})
        presuntas += engine::detalle(nombre, 24);
    (void)presuntas;
    texto = QStringLiteral(" 0");
}
