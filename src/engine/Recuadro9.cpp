#include "engine/Recuadro9.h"

#include "engine/AccesoMotor.h"

TotalesRecuadro9 totalesRecuadro9(double c1161, double c1171, double c1172, double c1173) {
    return {.reclasificacion = c1161, .remanenteCidpc = c1171 - c1172 + c1173};
}

void CalcRecuadro9FUR() {
    using engine::codigo;
    const TotalesRecuadro9 t = totalesRecuadro9(codigo(1161), codigo(1171), codigo(1172), codigo(1173));
    // A figure already right is left as it is: a return without the box gains no rows.
    if (codigo(1167) != t.reclasificacion) engine::guardarCodigo(1167, t.reclasificacion);
    if (codigo(1174) != t.remanenteCidpc) engine::guardarCodigo(1174, t.remanenteCidpc);
}
