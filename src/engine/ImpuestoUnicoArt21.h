#pragma once
// The base of the art. 21 sole tax (code 113), the territorial-tax credit (code 166) and two small
// sums of single lines.
#include <QString>

// Code 113: the appraisal and presumption items, the rejected expenses, acquisitions, benefits and
// art. 32 items, and the excess-withdrawal, attributed ("RA") and "RD" rows; no taxpayer condition.
void CalculaImpuestoUnicoArt21();
// The appraisal and presumption items of the group of code 113, added.
double SumaTasacionesArt21();
// Parts 1-5 and 7 (the sixth is not touched); answers their sum and stores it as code 166 (0 when not
// taxed as a person). The line-55 amounts are reduced by the simplified regime's non-agricultural
// credits unless the taxpayer is flagged.
double CalculaImpuestoTerritorial(double& p1, double& p2, double& p3, double& p4, double& p5, double& p6,
                                  double& p7);
// base := code 643.
void BaseImponibleCodigo643(double& base);
// The presumed incomes of the line-54 worksheet (group 24) are read, and texto becomes " 0" for every
// taxpayer: the exemption this was to test has no amounts behind it.
void SumaRentasPresuntas(QString& texto);

namespace engine {

// The territorial tax of code 166 by row of its worksheet, as CalculaImpuestoTerritorial hands it back.
struct ImpuestoTerritorial {
    double agricultorRentaPresunta = 0;   // Tr04_13, carried from the line-4 presumed-income worksheet
    double arriendoBienesRaices = 0;      // L491Año + L491Anterior less the simplified regime's credits
    double agricultorDS344 = 0;           // DS344CAÑO + DS344CANT, taxpayer types 6 and 7 only
    double constructoraInmobiliaria = 0;  // DETL15CSCI, typed on the worksheet
    double contribuyenteArt42N2 = 0;      // DETL15CO42, typed on the worksheet
    double participacionSociedades = 0;   // DETL15PSMP, the share paid through companies
    double total = 0;                     // the six added; code 166 holds it unless not taxed as a person
};
// Computes code 166 as CalculaImpuestoTerritorial does (and stores it).
ImpuestoTerritorial impuestoTerritorial();
// The six rows of `t` added (its `total` is not read), storing nothing.
double totalTerritorial(const ImpuestoTerritorial& t);

}  // namespace engine
