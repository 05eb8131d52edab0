/*
 * Moves an amount between its month and the year end with a private copy of the update factors.
 * CargaFactoresTraspaso must run first, and again whenever gFactorActualizacion changes, because
 * the copy does not follow it.
 */
#include "parameters/FactoresMensuales.h"

#include <stdexcept>

#include "common/Gl32.h"
#include "platform/forms/Services.h"
#include "store/Global.h"
#include "store/GlobalF22.h"

std::array<double, 14> gFactorActualizaTraspaso{};
std::array<double, 14> gFactorDeflactaTraspaso{};

namespace parameters::factoresdetail {
// Months -1 to 12 become indexes 0 to 13, exactly the 14 elements of the arrays.
bool mesValido(int mes) {
    if (mes >= -1 && mes <= 12) return true;
    platform::MsgBox(QStringLiteral("Mes inválido"), platform::vbOKOnly);
    return false;
}
}  // namespace parameters::factoresdetail

void CargaFactoresTraspaso() {
    gFactorActualizaTraspaso = gFactorActualizacion;
    gFactorDeflactaTraspaso = gFactorActualizacion;
}

// With factors still unloaded this multiplies by 0 and raises nothing, unlike DeflactaMontoMes.
double ActualizaMontoMes(double monto, int mes) {
    if (!parameters::factoresdetail::mesValido(mes)) return -1;
    return Redondear(monto * gFactorActualizaTraspaso[size_t(mes + 1)], 0);
}

double DeflactaMontoMes(double monto, int mes) {
    if (!parameters::factoresdetail::mesValido(mes)) return -1;
    const double factor = gFactorDeflactaTraspaso[size_t(mes + 1)];
    if (factor == 0) throw std::domain_error("División por cero");
    return Redondear(monto / factor, 0);
}

// For tax year 2020, 2019 is the one year that gets a UF.
double ValorSerieMensual(int anio, int mes) {
    // The series is the UF of the income year's months, as the parameters hold it.
    if (anio != gAnioTributario - 1 || mes < 1 || mes > 12) return 0;
    return store::ufMensual(mes);
}

void parameters::reiniciarFactoresMensuales() {
    gFactorActualizaTraspaso = {};
    gFactorDeflactaTraspaso = {};
}
