#include "engine/TotalesDividendos.h"

#include "common/Conv32.h"
#include "common/GlobalF22Mensual.h"
#include "engine/AccesoMotor.h"
#include "engine/FuncionesF22.h"
#include "engine/RentasExentas.h"
#include "engine/SumasHojas.h"
#include "store/Global.h"
#include "store/GlobalF22.h"

namespace totales_dividendos_detail {

double D(int selector) { return TotalEDAXX2018Caso(QStringLiteral("02"), QString(), selector); }
double W(int selector) { return TotalEDAXX2018Caso(QStringLiteral("01"), QString(), selector); }
double X(const QString& item) { return engine::rentasExentas(item).exento; }

}  // namespace totales_dividendos_detail

double TotalDividendosIDU02() {
    using totales_dividendos_detail::D;
    const double neto =
        engine::detalle(QStringLiteral("campo034"), 4) - engine::detalle(QStringLiteral("campo035"), 4);
    const auto V = [](int selector) {
        return TotalEDAXX2018Caso(QStringLiteral("02"), QStringLiteral("DIV"), selector);
    };
    return neto + D(0) + V(1) + V(6) + V(18);
}

double TotalDividendosOpcion(int opcion) {
    static const int kSelector[] = {3, 4, 6, 7};
    if (opcion < 0 || opcion > 3) return 0;
    const int selector = kSelector[opcion];
    double total = TotalEDAXX2018Caso(QStringLiteral("02"), QStringLiteral("DIV"), selector) +
                   TotalEDAXX2018Caso(QStringLiteral("02"), QStringLiteral("FM"), selector);
    if (opcion == 0) {
        total += engine::rentasExentas(QStringLiteral("07 Fondos Mutuos")).creditosConDevolucion;
    }
    return total;
}

void CalcRentasCapMobiliarias(double& a1, double& a2) {
    namespace d = totales_dividendos_detail;
    using d::D;
    using d::W;
    using d::X;
    using engine::guardarCodigo;
    (void)a1;
    (void)a2;
    const double otros = ValorMonto(engine::detalleTexto(QStringLiteral("otros_lin8"), 27));
    double exentas = otros + W(2) + D(2);
    exentas += X(QStringLiteral("07 Excedente Libre Disposición"));
    const double credito1105 = W(12) + D(12);
    // The limit is inclusive: dividends of exactly 20 December UTM are exempt.
    const bool exencion = TotalDividendosIDU02() <= 20 * store::utmMensual(12) && !TieneRentasAfectas() &&
                          !gMarcaCodigo68 && !gImpuestoAdicional;
    double c1633 = 0, c1634 = 0, c606 = 0;
    if (exencion) {
        for (double c : {105.0, 1027.0, 1026.0, 1594.0, 1595.0, 601.0}) guardarCodigo(c, 0);
        guardarCodigo(1105, D(7) + credito1105);
        std::array<double, 18> r{};
        SumaEDAXX2018PorTipo(QStringLiteral("02"), QString(), r);
        exentas += r[0];
        c1633 = W(11) + D(11) + D(9);
        c1634 = W(13) + D(13) + D(17);
        c606 = W(14) + D(14) + D(8);
    } else {
        guardarCodigo(105, D(0));
        guardarCodigo(1027, D(8));
        guardarCodigo(1026, D(7));
        guardarCodigo(1105, credito1105);
        guardarCodigo(1594, D(9));
        guardarCodigo(1595, D(17));
        c1633 = W(11) + D(11);
        c1634 = W(13) + D(13);
        c606 = W(14) + D(14);
    }
    for (const char* item : {"07 Fondos Mutuos", "07 Enaj. de Acc y/o DS", "07 Depósitos y Otros C.Mob.",
                             "07 Retiro  CAV (cta 2)", "07 Retiro APV, Art 42 bis inc 2º LIR"})
        exentas += X(QString::fromUtf8(item));
    guardarCodigo(1633, c1633);
    guardarCodigo(1634, c1634);
    guardarCodigo(606, c606);
    guardarCodigo(152, exentas);
    if (gTributaComoPersona == 0 || gMarcaCodigo68 || gImpuestoAdicional)
        for (double c : {606.0, 152.0, 1105.0, 1633.0, 1634.0}) guardarCodigo(c, 0);
}
