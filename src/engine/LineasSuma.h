#pragma once
// Sum lines and gain and loss netting.

// Nets a gain against a loss: t = a3 + a7 − (a4 + a8) becomes the gain a3 when positive, else the loss
// a4 (the other one 0); the rest are left as passed. Refreshes the capital-gains total first.
void CompensaGananciaPerdida(double& a1, double& a2, double& a3, double& a4, double& a5, double& a6,
                             double& a7, double& a8);

namespace engine {

// A gain and a loss after netting: one of them is 0.
struct GananciaPerdida {
    double ganancia = 0;
    double perdida = 0;
};
// Nets as CompensaGananciaPerdida does (a3 = ganancia, a4 = perdida, a7 = otraGanancia, a8 =
// otraPerdida), refreshing the capital-gains total first.
GananciaPerdida compensaGananciaPerdida(double ganancia = 0, double perdida = 0, double otraGanancia = 0,
                                        double otraPerdida = 0);

}  // namespace engine

// Code 630, detail campo021 of group 4 when not negative.
void CalcCod630();

// Code 769 = 82 + 768, as the pass computes it.
void CalcCod769Recalculo();

// Codes 914 = 911 + 913, 925 = 923 + 924 and 1050 = 1048 + 1049; answers false.
bool CalcCod914y925y1050();

// Code 841 = details CIDPCCredUtl15 (group 8) + DET_CIPE841_CU (group 12); answers true.
bool CalcCod841();
