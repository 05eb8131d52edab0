#include "engine/CreditosIDPC.h"

#include <cmath>

#include "common/Conv32.h"
#include "common/Gl32.h"
#include "common/GlobalF22Mensual.h"
#include "engine/AccesoMotor.h"
#include "engine/CreditoPresunta.h"
#include "engine/FuncionesF22.h"
#include "engine/SumasCreditos.h"
#include "engine/SumasHojas.h"
#include "engine/TotalesDividendos.h"
#include "store/Global.h"
#include "store/GlobalF22.h"

namespace creditos_idpc_detail {

bool dividendosSobreUmbral() {
    // The business-income test reads a few codes; the dividends total sums the grid: cheap one first.
    return ExistenRentasEmpresa() || TotalDividendosIDU02() > 20 * store::utmMensual(12);
}

bool personaJuridicaOMarcada() {
    return ValorMonto(gRutCarpeta) > 50000000 || gMarcaCodigo68 || gImpuestoAdicional;
}

double d(const char* nombre, double grupo) { return engine::detalle(QString::fromLatin1(nombre), grupo); }

// The exempt withdrawals' and dividends' credits of group 27 with the given endings.
double exentos27(std::initializer_list<const char*> finales) {
    double s = 0;
    for (const char* f : finales)
        s += d(QByteArray("DETL10RETEXEN").append(f).constData(), 27) +
             d(QByteArray("DETL10DIVEXEN").append(f).constData(), 27);
    return s;
}

using engine::suma;

}  // namespace creditos_idpc_detail

double CalculaCreditoIDPCSinDevolucion(double& p1, double& p2, double& p3, double& p4, double& p5, double& p6,
                                       double& p7, double& p8) {
    namespace d = creditos_idpc_detail;
    p1 = TotalEDAXX2018Caso(QStringLiteral("01"), QString(), 4);
    p2 = d::dividendosSobreUmbral() ? TotalEDAXX2018Caso(QStringLiteral("02"), QStringLiteral("DIV"), 4) : 0;
    p3 = SumaCreditosIDU04(1);
    p4 = SumaCreditosIDU05(1);
    p5 = d::d("DETL6SD", 13);
    p6 = SumaCreditosIDU07(1);
    p7 = SumaCreditosRentasExentas(1) + d::exentos27({"01", "03", "07"});
    p8 = d::d("DETL12SD", 15);
    const double total = p2 + p1 + p3 + p4 + p5 + p6 + p7 + p8;
    engine::guardarCodigo(608, total);
    if (d::personaJuridicaOMarcada()) engine::guardarCodigo(608, 0);
    return total;
}

double CalculaCreditoIDPCDevolucion(double& p1, double& p2, double& p3, double& p4, double& p5, double& p6,
                                    double& p7, double& p8, double& p9, double& p10, double& p11) {
    namespace d = creditos_idpc_detail;
    (void)p11;
    p1 = SumaCreditosIDU05(0);
    p2 = TotalEDAXX2018Caso(QStringLiteral("01"), QString(), 3);
    p3 = d::dividendosSobreUmbral() ? TotalEDAXX2018Caso(QStringLiteral("02"), QStringLiteral("DIV"), 3) : 0;
    p4 = CalcCredPrimeraCatPresunta() - SumaCreditosIDU04(1);
    p5 = d::d("DETL6CD", 13);
    p6 = SumaCreditosIDU07(0);
    // This part rounds halves to the even neighbour (the default rounding mode).
    p7 = std::nearbyint(0.25 * (d::d("ORC_BIIDPC", 12) + d::d("ORC_MARS01112001", 12)));
    p8 = SumaCreditosRentasExentas(0) + d::exentos27({"02", "04", "06"});
    p9 = 0.25 * (d::d("ORC_MVEBRSCH", 12) + d::d("ORC_MVEADS", 12) + d::d("ORC_MVEPMDA", 12) +
                 d::d("ORC_MVEBYDTD", 12) + d::d("ORC_MVEDV", 12) + d::d("ORC_ORFCH", 12));
    p10 = d::d("DETL12CD", 15);

    // The credit figure the additional-tax worksheet uses.
    const double cidp = d::suma({1024, 1592, 1593, 1025, 1594, 1026, 1595, 1027, 603,  1721,
                                 1722, 1596, 954,  1597, 1598, 1599, 1631, 605,  1635, 1031});
    engine::guardarDetalle(QStringLiteral("DETL63CIDP610"), 20, QString::number(Redondear(cidp, 0), 'f', 0));

    const double total = d::suma({1024, 1026, 1722, 1598, 1105, 1025, 1027, 603, 954, 1631, 605, 606, 1031});
    engine::guardarCodigo(610, total);
    if (gImpuestoAdicional || gMarcaCodigo68 || gTributaComoPersona == 0) engine::guardarCodigo(610, 0);
    return total;
}
