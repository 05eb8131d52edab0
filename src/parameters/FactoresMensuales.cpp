#include "parameters/FactoresMensuales.h"

#include <stdexcept>

#include "common/Gl32.h"
#include "platform/forms/Services.h"
#include "store/GlobalF22.h"

std::array<double, 14> gFactorActualizaTraspaso{};
std::array<double, 14> gFactorDeflactaTraspaso{};
std::array<RegistroSerieMensual, 182> gSerieMensual{};

namespace parameters::factoresdetail {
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

double ValorSerieMensual(int anio, int mes) {
    const long indice = (long(anio) - 2009) * 12 + mes;
    if (indice < -32768 || indice > 32767) throw std::out_of_range("Desbordamiento");
    if (indice < -1 || indice > 180) throw std::out_of_range("Subíndice fuera del intervalo");
    return gSerieMensual[size_t(indice + 1)].Valor;
}

void parameters::reiniciarFactoresMensuales() {
    gFactorActualizaTraspaso = {};
    gFactorDeflactaTraspaso = {};
    gSerieMensual = {};
}
