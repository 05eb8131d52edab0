/*
 * Works out income-line codes from EDAXX rows, worksheet details and codes already stored, and
 * stores the results as codes. The presumed-income part joins one query over the rows with the
 * line-4 details, and its credit rule is shared with a function that only answers the figure. Sums
 * of other codes use whatever is stored at that moment, so those codes must be up to date first.
 */
#include "engine/LineasHojas.h"

#include "common/Conv32.h"
#include "engine/AccesoMotor.h"
#include "engine/AyudasMotor.h"
#include "engine/SumasHojas.h"
#include "store/Global.h"

void CalcCod600() { engine::guardarCodigo(600, TotalEDAXX2018Caso(QStringLiteral("01"), QString(), 1)); }

namespace lineas_hojas_detail {

// The sums of the partnership rows of line 4 (EDAXX, IDU '04'): income, credits with and without
// right to refund.
struct Filas04 {
    double monto = 0, creditoCD = 0, creditoSD = 0;
};

Filas04 filas04() {
    // Sums without a GROUP BY answer one row even when no '04' row exists.
    platform::db::Recordset rs = engine::consulta(QStringLiteral(
        "select Sum(RentaC)as SumaMonto, Sum(MONCREDI)as SumaCredCD, Sum(MONCREDISD)as SumaCredSD  "
        "from EDAXX where IDU = '04' "));
    Filas04 f;
    if (!rs.eof()) {
        f.monto = engine::campo(rs, QStringLiteral("SumaMonto"));
        f.creditoCD = engine::campo(rs, QStringLiteral("SumaCredCD"));
        f.creditoSD = engine::campo(rs, QStringLiteral("SumaCredSD"));
    }
    return f;
}

// The type-7 limit drops only the worksheet credit. With 100 from the rows and 40 from the
// worksheet the result is 140, or 100 when the limit applies.
double cod603(const Filas04& filas, double credito) {
    if (TipoContrib7BajoLimite()) credito = 0;
    return filas.creditoCD + credito;
}

}  // namespace lineas_hojas_detail

void CalcCod108y603() {
    using engine::detalle;
    const lineas_hojas_detail::Filas04 filas = lineas_hojas_detail::filas04();
    const double renta = detalle(QStringLiteral("BiRCDer04"), 24) + detalle(QStringLiteral("VeRenta04"), 24) +
                         detalle(QStringLiteral("MeRenta04"), 24) + detalle(QStringLiteral("BiRaAf04"), 24);
    const double credito =
        detalle(QStringLiteral("BiCDerCr04"), 24) + detalle(QStringLiteral("VeC1era04"), 24) +
        detalle(QStringLiteral("MeC1era04"), 24) + detalle(QStringLiteral("BiRaAfCr04"), 24);
    engine::guardarCodigo(108, filas.monto + renta);
    engine::guardarCodigo(603, lineas_hojas_detail::cod603(filas, credito));
    engine::guardarCodigo(1781, filas.creditoSD);
}

// Queries the rows afresh, so the figure follows EDAXX as it stands and not the stored code 603.
double CreditoCod603(double creditos) {
    return lineas_hojas_detail::cod603(lineas_hojas_detail::filas04(), creditos);
}

void CalcCod604y109() {
    engine::guardarCodigo(604, engine::codigo(954) + engine::codigo(956));
    engine::guardarCodigo(109, engine::codigo(955) + engine::codigo(957));
}

void CalcCod605() {
    // The limit itself counts as a legal entity: 50000000 gives 0, while 49999999 takes the
    // detail.
    engine::guardarCodigo(
        605, ValorMonto(gRutCarpeta) >= 50000000 ? 0 : engine::detalle(QStringLiteral("TR07_97"), 4));
}
