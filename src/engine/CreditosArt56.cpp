#include "engine/CreditosArt56.h"

// Entry points: not computed yet. Each stores nothing; a check answers true.

void CalculaCreditoArt56N5() {}

void CalculaCreditoArt56N4() {}

void CalculaDebitoArt63Linea() {}

double CalculaDebitoArt56Final(double& retirosCD, double& retirosSD, double& dividendosCD,
                               double& dividendosSD, double& cod1105, double& cod1633, double& total,
                               double& cod1722, double& cod1721, double& cod1598, double& cod1597) {
    retirosCD = retirosSD = dividendosCD = dividendosSD = cod1105 = cod1633 = total = 0;
    cod1722 = cod1721 = cod1598 = cod1597 = 0;
    return 0;
}

double CalculaDebitoArt63(double& lineaUno, double& lineaDos, double& debito, double& residenteCdti,
                          double& lineaSeis, double& otros) {
    lineaUno = lineaDos = debito = residenteCdti = lineaSeis = otros = 0;
    return 0;
}

double CalculaDebitoArt56N3(double& retiros, double& dividendos, double& beneficiosFondos,
                            double& dividendosExentos) {
    retiros = dividendos = beneficiosFondos = dividendosExentos = 0;
    return 0;
}
