#pragma once
// The year parameters: IPC and the monthly readjustment factors derived from it, the UTM and UF of
// every month, the UTA and a few fixed constants, loaded from the administration database into the
// module state of store/GlobalF22.h. Each call recomputes everything; values the database does not
// supply keep what they held.
#include <QList>
#include <QString>
#include <optional>

// Fills every year parameter, in order: constants, IPC (with November and December of the year
// before), variations, factors (never below 1), UTM (with January of the tax year), UTA, UF.
void CargarParametrosAnuales();

// |Redondear(numerador / denominador, 3)| when the denominator is above 0, else 0.
double RazonIpc(double numerador, double denominador);

// The UF of month mes (1..12) of the income year as the last load left it; nullopt when the
// administration database holds none for that month (a root of an older version, an edited table):
// a rule that needs it says so (textoFaltaUf) instead of computing with 0.
std::optional<double> ufAnioComercial(int mes);
// "Falta el valor de la UF de diciembre de 2021 en los parámetros." for month 12.
QString textoFaltaUf(int mes);

namespace parametros_anuales {

// One parameter row as the queries return it.
struct Fila {
    int anio = 0;
    int mes = 0;
    double valor = 0;
};

// The steps of CargarParametrosAnuales over rows already read (in query order: later rows win).
void aplicarIpc(const QList<Fila>& filas);  // gIpcMensual, gVariacionIpcMensual, gFactorActualizacion
void aplicarUtm(const QList<Fila>& filas);  // gUtmMensual, gValorUta, gTopeQuinceUta
void aplicarUf(const QList<Fila>& filas);   // gUfMensual

}  // namespace parametros_anuales
