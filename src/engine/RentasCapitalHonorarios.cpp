/*
 * Works out capital income and professional fees, storing codes and their supporting details, the
 * details as whole-number text. CalcCod155 takes both its totals from CalculaTotalesCapMobi.
 * CalcCod110 derives the taxable fees from the group 25 details, but that result goes only to
 * detail TRenAfe06; code 110 itself is copied from code 618.
 */
#include "engine/RentasCapitalHonorarios.h"

#include <cmath>

#include "common/Conv32.h"
#include "common/Gl32.h"
#include "engine/AccesoMotor.h"
#include "engine/TotalesCapMobi.h"
#include "engine/TotalesDividendos.h"
#include "store/Global.h"
#include "store/GlobalF22.h"

namespace rentas_capital_honorarios_detail {

// A detail is written as the text of its whole amount.
QString textoEntero(double valor) {
    const double v = ValorMonto(valor);
    return v == 0 ? QStringLiteral("0") : store::textoSinDecimales(v);
}

double det25(const char* nombre) { return engine::detalle(nombre, 25); }

}  // namespace rentas_capital_honorarios_detail

void CalcCod155() {
    using rentas_capital_honorarios_detail::textoEntero;
    double total = 0, segundo = 0;
    CalculaTotalesCapMobi(total, segundo);
    engine::guardarDetalle(QStringLiteral("campo043"), 4, textoEntero(segundo));
    engine::guardarCodigo(155, total);
    // Overwrites the total just stored, while campo043 keeps its amount.
    if (gTributaComoPersona == 0) engine::guardarCodigo(155, 0);
    CalcRentasCapMobiliarias(engine::exencionArt57());
}

void CalcCod110() {
    using rentas_capital_honorarios_detail::det25;
    using rentas_capital_honorarios_detail::textoEntero;
    const double r867 = ValorMonto(engine::codigo(867));
    const double rebajaAhorro = det25("Field3");
    engine::guardarDetalle(QStringLiteral("Field1"), 25, textoEntero(rebajaAhorro));
    const double bruto = det25("ConBru06") + det25("SinBru06");
    const double efectivos = det25("TIneto06");
    const double depreciacion = det25("Rebaja06");
    double gastos;
    if (efectivos + std::fabs(depreciacion) == 0) {
        // No actual expenses declared: the presumed 30 %, capped at 15 UTA.
        gastos = 0.3 * bruto < gTopeQuinceUta ? Redondear(0.3 * bruto, 0) : gTopeQuinceUta;
    } else {
        gastos = std::fabs(efectivos) + std::fabs(depreciacion);
    }
    // Gross fees of 1,000,000 with no expenses and a Field3 of 50,000 give 1,000,000 - 300,000 -
    // 50,000 = 650,000, if the cap is above 300,000.
    double neto = bruto - gastos - rebajaAhorro;
    if (neto < 0) neto = 0;
    // Only the net is held at 0: codes 867 and 850 can still take the total below it.
    const double total = det25("Parti06") + det25("RenAfe06") + neto - r867 - engine::codigo(850);
    engine::guardarCodigo(110, ValorMonto(gRutCarpeta) >= 50000000 ? 0 : engine::codigo(618));
    engine::guardarDetalle(QStringLiteral("TRenAfe06"), 25, textoEntero(total));
}
