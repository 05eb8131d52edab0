#pragma once
// The year parameters: IPC and the monthly readjustment factors derived from it, the UTM and UF of
// every month, the UTA and a few fixed constants, loaded from the administration database into the
// module state of store/GlobalF22.h. Each load takes every month from what the database holds then;
// the pass loads them again whenever the database changed since (SeguirParametrosAnuales).
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// Fills every year parameter, in order: constants, IPC (with November and December of the year
// before), variations, factors (never below 1), UTM (with January of the tax year), UTA, UF. A month
// without a row, or whose value is not a number, has no value (0): a row deleted since the last load
// is gone from the values too. When the database cannot be read its failure is shown (critical box),
// every value stays as it was and the answer is false. A row of the year's types whose month or year is
// no whole number (3.5) is no month's value: it is left out and named in one warning box.
bool CargarParametrosAnuales();
// The rows the last load left out for a month or year that is no whole number, one text each.
QStringList filasOmitidasParametrosAnuales();

// Loads the year parameters again when the administration database they were last loaded from has
// changed since (the parameter editor's saves, the on-line update, another process) or the tax year is
// another, so that the next computation uses what the database holds. Nothing before the first load,
// nor when the database loaded from is gone (that load belongs to an installation removed). False, with the
// failure's description in *causa, when the database changed and could not be read: the values then stay as
// they were.
bool SeguirParametrosAnuales(QString* causa);
// Back to the run's start: nothing loaded, nothing followed.
void reiniciarParametrosAnuales();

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

// The steps of CargarParametrosAnuales over rows already read (in query order: later rows win); each
// writes only the months its rows name.
void aplicarIpc(const QList<Fila>& filas);  // gIpcMensual, gVariacionIpcMensual, gFactorActualizacion
void aplicarUtm(const QList<Fila>& filas);  // gUtmMensual, gValorUta, gTopeQuinceUta
void aplicarUf(const QList<Fila>& filas);   // gUfMensual

}  // namespace parametros_anuales
