/*
 * Works out, from detail group 24 and code 187, how much presumed-income credit is left and takes
 * it off the first-category credits.
 */
#include "engine/CreditoPresunta.h"

#include "engine/AccesoMotor.h"
#include "engine/AyudasMotor.h"
#include "engine/ProcedimientosApoyo.h"

namespace credito_presunta_detail {

double d24(const char* nombre) { return engine::detalle(nombre, 24); }

}  // namespace credito_presunta_detail

double CalcRemanentePresunta38() {
    using credito_presunta_detail::d24;
    double resto = 0;
    const double credito = CalcCredPresuntaCero(resto);
    // Without presumed income in code 187 there is nothing left to carry.
    const double tope = engine::codigo(187) == 0 ? 0 : d24("Tr37_38B") * 0.25;
    const double usado = d24("Tr37_38") + d24("TR04_38");
    if (usado >= tope) return 0;
    const double remanente = tope - usado;
    // With a Tr37_38B of 1,000,000 the ceiling is 250,000; 100,000 already used leaves 150,000,
    // and a credit of 120,000 is then returned whole.
    return credito - remanente > 0 ? remanente : credito;
}

double CalcCredPrimeraCatPresunta() {
    using credito_presunta_detail::d24;
    const double compensacion = d24("COMPECRE04");
    const double creditos =
        TipoContrib7BajoLimite()
            ? d24("ORC1ERA04")
            : d24("BIRAAFCR04") + d24("BiCDerCr04") + d24("VEC1ERA04") + d24("MEC1ERA04") + d24("ORC1ERA04");
    // There is no floor at 0: compensation and remainder above the credits give a negative result.
    return creditos - compensacion - CalcRemanentePresunta38();
}
