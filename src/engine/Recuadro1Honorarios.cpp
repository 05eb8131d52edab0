/*
 * Works out the fees box from the detail values of group 25 and codes 856, 850, 865 and 872, which
 * it reads but does not write, so they must be up to date beforehand. One helper builds the
 * figures up to the APV; the income query and the box calculation both start from it, so the two
 * cannot drift apart. Only the box calculation subtracts the APV and stores codes.
 */
#include "engine/Recuadro1Honorarios.h"

#include <cmath>

#include "common/Gl32.h"
#include "engine/AccesoMotor.h"
#include "store/Global.h"
#include "store/GlobalF22.h"

namespace recuadro1_detail {

double d(const char* nombre) { return engine::detalle(nombre, 25); }

// The box's fees before the independent worker's APV is taken from them.
struct Honorarios {
    double conRetencion = 0, sinRetencion = 0, extranjeros = 0, bruto = 0;
    double gastos = 0, presuntos = 0, participacion = 0;
    double antesApv = 0;  // gross and participation less expenses and codes 850, 865, 872 (may be < 0)
};

Honorarios honorarios() {
    using engine::codigo;
    Honorarios h;
    h.conRetencion = d("ConBru06");
    h.sinRetencion = d("SinBru06");
    h.extranjeros = d("HPFE");
    h.bruto = h.sinRetencion + h.conRetencion + codigo(856) + h.extranjeros;
    // The sign of either stored expense is ignored: -200 and 50 count as 250.
    const double efectivos = std::fabs(d("Rebaja06")) + std::fabs(d("TINeto06"));
    h.gastos = efectivos;
    // Presumed expenses replace actual ones only when both actual amounts are zero; they are 30%
    // of the gross, limited to gTopeQuinceUta. A gross of 1000 gives 300, or 250 under a limit of
    // 250.
    if (gTributaComoPersona != 0 && efectivos == 0) {
        h.gastos = 0;
        h.presuntos = 0.3 * h.bruto >= gTopeQuinceUta ? gTopeQuinceUta : Redondear(0.3 * h.bruto, 0);
    }
    h.participacion = d("Parti06");
    h.antesApv = h.bruto + h.participacion - h.gastos - h.presuntos - codigo(850) - codigo(865) - codigo(872);
    return h;
}

}  // namespace recuadro1_detail

double engine::rentaHonorariosAntesApv() { return MaximoDeDos(0, recuadro1_detail::honorarios().antesApv); }

void CalculaRecuadroHonorarios() {
    using recuadro1_detail::d;
    const recuadro1_detail::Honorarios h = recuadro1_detail::honorarios();
    const bool persona = gTributaComoPersona != 0;
    const double apv = d("Field3");
    // An APV above the remaining income leaves zero, not a loss: 500 less 800 stores 0 in code
    // 467, while code 770 still gets 800.
    const double neto = MaximoDeDos(0, h.antesApv - apv);
    const double otras = persona ? d("RenAfe06") : 0;
    const double retencionOtras = persona ? d("ConRetO06") : 0;
    const double retencionHonorarios = d("ConRetP06");
    const double retencionTotal = d("TRetAct06");
    const std::pair<double, double> codigos[] = {{461, h.conRetencion},  {492, retencionHonorarios},
                                                 {545, h.sinRetencion},  {1650, h.extranjeros},
                                                 {547, h.bruto},         {465, h.gastos},
                                                 {494, h.presuntos},     {467, neto},
                                                 {479, otras},           {491, retencionOtras},
                                                 {617, h.participacion}, {618, otras + neto},
                                                 {619, retencionTotal},  {770, apv}};
    for (const auto& [cod, valor] : codigos) engine::guardarCodigo(cod, valor);
}
