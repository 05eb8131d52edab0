/*
 * Halves an amount, limits it and stores the result as a code, once for 2223 and once for 2224.
 * Stored codes and detail values are the input, and each function looks up its detail group by its
 * own code number. CalculaCodigo2223 reads 2221 and 2222 as they stand, so both must be stored
 * before it runs.
 */
#include "engine/Codigos2223y2224.h"

#include <algorithm>

#include "common/Conv32.h"
#include "common/Gl32.h"
#include "common/GlobalF22Mensual.h"
#include "engine/AccesoMotor.h"
#include "engine/FuncionesF22.h"
#include "engine/TextoDeMonto.h"
#include "store/DetailValues.h"
#include "store/GlobalF22.h"

namespace codigos_2223_detail {

// The rebate's cap is a fixed amount in pesos, not 4,000 UF.
constexpr double kTopeRebaja = 100000000;

double pesos(double x) { return Redondear(x, 0); }

}  // namespace codigos_2223_detail

void CalculaCodigo2223() {
    namespace d = codigos_2223_detail;
    const double grupo = TraerIdDetalleCodigo(QStringLiteral("2223"));
    // A negative sum counts as 0, so a loss gives no rebate.
    const double a = d::pesos(std::max(engine::codigo(2221) + engine::codigo(2222), 0.0));
    const double b = d::pesos(engine::detalle(QStringLiteral("TOTRETDIVACT"), grupo));
    const double invertida = d::pesos(std::max(a - b, 0.0));
    const double mitad = Redondear(invertida * 0.5, 0);
    // With 300,000,000 of income and 50,000,000 withdrawn, half of 250,000,000 is 125,000,000,
    // which the cap cuts to 100,000,000.
    const double rebaja = MenorValor(mitad, d::kTopeRebaja);
    const bool utiliza = engine::detalle(QStringLiteral("UTILIZAFRANQUICIA"), grupo) == 1;
    engine::guardarCodigo(2223, utiliza ? rebaja : 0);
}

void CalculaCodigo2224() {
    namespace d = codigos_2223_detail;
    const double grupo = TraerIdDetalleCodigo(QStringLiteral("2224"));
    const double mitad = Redondear(engine::detalle(QStringLiteral("TOTRETDIVIF"), grupo) * 0.5, 0);
    const double saldo = engine::detalle(QStringLiteral("SALDORESERVA"), grupo);
    // The reserve readjusted with the previous year's factor, through its texts (regional).
    static engine::CifraRegional reajuste2224;
    const double reajustado = reajuste2224({saldo, store::factorActualizacion(-1)}, [&] {
        return ValorMonto(ActualizarMontoTexto(QString::number(saldo, 'f', 0), -1));
    });
    // Only the readjustment is rounded here; the balance enters as stored.
    const double tope = saldo + d::pesos(reajustado - saldo);
    engine::guardarCodigo(2224, tope > mitad ? mitad : tope);
}
