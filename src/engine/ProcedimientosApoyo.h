#pragma once
// Small procedures the recalculation, the line details and several worksheets share: the four summary
// rows of EDA31, the kind lists of the real-estate, vehicle, mining and farm worksheets, the monthly
// sole tax, the number of wage employers, two counts over the wage certificates, the presumed-income
// credits, the property-tax instalments, and the codes 1007, 1043/1044 and 912 of the pass.
#include <QString>
#include <array>

// Kind codes of the worksheet rows (TIPOPROP), filled once at start-up by CargaTiposBienes.
extern std::array<QString, 5> gTipoPropiedad;  // "PROP", "ARRE", "HABI", "OTRO", "TRAN"
extern std::array<QString, 2> gTipoVehiculo;   // "TAXI", "OTRO"
extern std::array<QString, 4> gTipoMineria;    // "MEAU", "MEAG", "MECU", "MEOM"
extern std::array<QString, 2> gTipoAgricola;   // "AGRI", "NOAG"

// The three totals of the paid property-tax instalments that the instalments worksheet keeps.
struct RegistroCuotas {
    double CuotasAnteriores = 0;  // instalments of earlier years
    double CuotasDelAnio = 0;     // instalments of the commercial year paid within it
    double OtrasCuotas = 0;       // any other instalment
};

// Makes sure EDA31 holds its four summary rows (TIPO '31', LINEA 1 to 4): each missing line is added.
void CreaFilasEDA31();
// Fills the kind lists.
void CargaTiposBienes();
// The monthly sole tax of |monto| with the UTM of month mes (1..13) as the unit; a month outside
// 1..13 throws std::out_of_range.
double CalcImpUnicoMes(double monto, int mes);
// From detail NSUELDOS09 (group 25), |n| rounded half to even: none, one or several employers; and
// whether the taxpayer has other taxable income.
void TraerNumEmpleadores(bool& unEmpleador, bool& variosEmpleadores, bool& otrasRentas);
// True when the wage-certificate totals row '-00' is missing or has a month with tax determined 0.
bool HayMesSinImpuestoDeterminado();
// Wage certificates with a certificate number and taxable income in the month (1..12); 0 without the
// month-totals row '000'.
int CuentaCertifSueldoMes(int mes);
// CuentaCertifSueldoMes of every month at once (index 0 is month 1), in one read of the certificates,
// or none while the wage totals the pass kept stand (they hold the count).
std::array<int, 12> CuentaCertifSueldoMeses();
// Adds monto x signo to one of the three totals by the instalment and payment years.
void AcumulaCuotaContrib(RegistroCuotas& registro, int anioCuota, int anioPago, double monto, int signo);
// Sets the remainder to 0 and answers 0.
double CalcCredPresuntaCero(double& remanente);
// The property-tax credit of presumed income (line 38) and its remainder.
double CalcCredContribPresunta38(double& remanente);
// False only for a taxpayer not taxed as a person under the transparent regime.
bool EsPersonaNoTransparente();
// Code 1007: the credits deducted from the art. 21 sole tax; answers the value stored.
double CalcCod1007();
// Line 60: codes 1043 and 1044 (the 10 % tax on the sale of real estate).
void CalcCod1043y1044();
// Line 77: code 912, the smaller of detail PPUASD and the listed tax codes.
void CalcCod912();

namespace engine {

// TraerNumEmpleadores' answers by name.
struct Empleadores {
    bool unEmpleador = false;
    bool variosEmpleadores = false;
    bool otrasRentas = false;  // other income subject to the global complementary tax
};
Empleadores empleadores();

}  // namespace engine
