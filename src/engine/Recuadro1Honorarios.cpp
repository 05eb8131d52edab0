#include "engine/Recuadro1Honorarios.h"

#include <cmath>

#include "common/Gl32.h"
#include "engine/AccesoMotor.h"
#include "store/Global.h"
#include "store/GlobalF22.h"

void CalculaRecuadroHonorarios() {
    using engine::codigo;
    const auto d = [](const char* nombre) { return engine::detalle(nombre, 25); };
    const double conRetencion = d("ConBru06");
    const double sinRetencion = d("SinBru06");
    const double extranjeros = d("HPFE");
    const double bruto = sinRetencion + conRetencion + codigo(856) + extranjeros;
    const double efectivos = std::fabs(d("Rebaja06")) + std::fabs(d("TINeto06"));
    const bool persona = gTributaComoPersona != 0;
    double gastos = efectivos, presuntos = 0;
    if (persona && efectivos == 0) {
        gastos = 0;
        presuntos = 0.3 * bruto >= gTopeQuinceUta ? gTopeQuinceUta : Redondear(0.3 * bruto, 0);
    }
    const double participacion = d("Parti06");
    const double apv = d("Field3");
    const double neto = MaximoDeDos(
        0, bruto + participacion - gastos - presuntos - apv - codigo(850) - codigo(865) - codigo(872));
    const double otras = persona ? d("RenAfe06") : 0;
    const double retencionOtras = persona ? d("ConRetO06") : 0;
    const double retencionHonorarios = d("ConRetP06");
    const double retencionTotal = d("TRetAct06");
    const std::pair<double, double> codigos[] = {{461, conRetencion},   {492, retencionHonorarios},
                                                 {545, sinRetencion},   {1650, extranjeros},
                                                 {547, bruto},          {465, gastos},
                                                 {494, presuntos},      {467, neto},
                                                 {479, otras},          {491, retencionOtras},
                                                 {617, participacion},  {618, otras + neto},
                                                 {619, retencionTotal}, {770, apv}};
    for (const auto& [cod, valor] : codigos) engine::guardarCodigo(cod, valor);
}
