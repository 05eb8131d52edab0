#pragma once
// Wages and professional fees (the summaries of the wage and fee worksheets): the transfers and the
// recalculation rewrite them from whatever wage and fee rows the taxpayer's F22 database holds.
// Running them twice on unchanged data gives the same result. A failing statement raises
// engine::ErrorMotor, with what was stored before it kept.
#include <QString>
#include <array>
#include <cmath>
#include <optional>

#include "store/SociedadesProfesionales.h"

// The actual-expenses state of the fees line, set by each run of RecalculaResumenHonorarios from the
// stored TINeto06 and Rebaja06 (and by the actual-expenses worksheet): 1 when the fees line uses the
// actual expenses, their updated total and the depreciation.
extern int gHayGastosEfectivos;
extern double gTotalGastosEfectivos;
extern double gDepreciacionGastos;

// The fee-income summary: settles the actual-expenses state, then TotalizaHonorariosEDA11.
void RecalculaResumenHonorarios();

// The fee totals of the EDA11 items ('EMP5') into the group-25 details and codes 198, 896 and 110,
// then box 1 of the back page.
void TotalizaHonorariosEDA11();

// The wage summary details (groups 28 and 25) and codes 1098 and 162. Beeps and stores none of them
// when the taxpayer has no wage employer.
void RecalculaResumenSueldos();

namespace engine {
// The month totals of the EDA11 fee rows ('EMP5') of one variant ("1" fees, "2" other income): gross
// and withheld of the certificates, and the gross of the receipts row "000" apart. Each month's
// amount counts by its absolute value, readjusted when the row holds historic amounts ("H").
struct TotalesHonorarios {
    double bruto = 0;
    double retenido = 0;
    double boletas = 0;
    // The same amounts month by month (index 0 January) as the summaries of the fee rows show them,
    // readjusted where the row is historic (A) and as stored (H): the certificates' income and tax and
    // the receipts' rows' income and tax.
    std::array<double, 12> brutoMesA{}, retenidoMesA{}, boletasMesA{}, boletasImpMesA{};
    std::array<double, 12> brutoMesH{}, retenidoMesH{}, boletasMesH{}, boletasImpMesH{};
    int filas = 0;         // the rows read
    int filasBoletas = 0;  // the receipts' rows among them
    // Rows a summary reads its own way: an item "000" with blanks around it, an amount stored as text.
    int filasDudosas = 0;
    // 1 when every amount is whole and their sizes' sum under 2^52: the month sums are exact in any
    // order of adding; 0 otherwise.
    int exacta = 0;
};
TotalesHonorarios totalesHonorariosEDA11(const QString& variante);
// The totals of the variant the last walk kept, while EDA11 and the readjustment factors stand as they
// were read under (the pass keeps them); nothing otherwise. Never walks, never raises.
std::optional<TotalesHonorarios> totalesHonorariosGuardados(const QString& variante);
// Every amount finite and every count a count (a result taken from the file is input).
inline bool sano(const TotalesHonorarios& t) {
    bool bien = std::isfinite(t.bruto) && std::isfinite(t.retenido) && std::isfinite(t.boletas) &&
                t.filas >= 0 && t.filasBoletas >= 0 && t.filasDudosas >= 0 && t.filasBoletas <= t.filas && (t.exacta == 0 || t.exacta == 1);
    for (const auto* a : {&t.brutoMesA, &t.retenidoMesA, &t.boletasMesA, &t.boletasImpMesA, &t.brutoMesH,
                          &t.retenidoMesH, &t.boletasMesH, &t.boletasImpMesH})
        for (const double x : *a) bien = bien && std::isfinite(x);
    return bien;
}
// The statement that reads the EDA11 fee rows of a variant (bound: 'EMP5' and the variant): NUMITEM,
// TValor, Renta01..12 and Impues01..12 by position; for the first variant also DETALLE (26) and
// PRESTA01..12 (27..38), Null where the table has no such column, so that the fee totals and the loans
// of box 24 take the same rows from one read; the rowid last.
QString sqlFilasHonorarios(const QString& variante);
// The presumed-expenses rebate of the fees line: 30 % of the base, rounded, up to 15 UTA.
double rebajaPresuntaHonorarios(double base);
// Back to the run's start: no expenses or professional-partnership totals.
void reiniciarResumenSueldosHonorarios();
}  // namespace engine
