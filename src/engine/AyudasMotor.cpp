/*
 * Small read-only queries for the recalculation, which answer from the stored details and the
 * EDA06 rows without writing anything.
 */
#include "engine/AyudasMotor.h"

#include "engine/AccesoMotor.h"
#include "store/Global.h"
#include "store/GlobalF22.h"

bool ExisteBaseF22() { return store::existeBaseF22(); }

bool TipoContrib7BajoLimite() {
    if (gTipoContribuyente != 7) return false;
    using engine::detalle;
    const double presuntas =
        detalle(QStringLiteral("BiRCDer04"), 24) + detalle(QStringLiteral("VERENTA04"), 24) +
        detalle(QStringLiteral("MERENTA04"), 24) + detalle(QStringLiteral("BIRAAF04"), 24);
    // RFE_GA_ROD is taken off the exempt amounts, which are themselves taken off below, so a
    // larger RFE_GA_ROD raises the income tested.
    const double exentas =
        detalle(QStringLiteral("RFE_RMV_ROD"), 12) - detalle(QStringLiteral("RFE_GA_ROD"), 12) +
        detalle(QStringLiteral("RFE_CTDIDPC_ROD"), 12) + detalle(QStringLiteral("RFE_CTDIGC_ROD"), 12);
    const double otras =
        detalle(QStringLiteral("ORC_MARS01112001"), 12) + detalle(QStringLiteral("ORC_MAXBIIDPC"), 12);
    const double base = detalle(QStringLiteral("DET_BASEIMPIDPC"), 12);
    const double liquidas = detalle(QStringLiteral("RLIFEX"), 8) + detalle(QStringLiteral("RLIFCH"), 8);
    // Equality counts as within: with a UTA of 800000, liquidas 500000 and base 400000 less
    // exentas 100000 give 800000, so true.
    return liquidas + presuntas + base - exentas - otras <= gValorUta;
}

// The grouping matters: without a '06' row it returns no row and the sum is 0, where a plain Sum
// would return one row of nulls.
double SumaEDA06Honorarios(int tipo) {
    // The rows are chosen before they are grouped: the same group, read through the table's index.
    const platform::db::Recordset rs = engine::consulta(
        QStringLiteral("SELECT Sum(PORCREDI) AS SumaDePORCREDI, Sum(MONCREDI) AS SumaDeMONCREDI, "
                       "Sum(MONFINAL) AS SumaDeMONFINAL, IDU FROM EDA06 WHERE IDU = '06' GROUP BY IDU"));
    if (rs.eof()) return 0;
    switch (tipo) {
        case 1:
            return engine::campo(rs, QStringLiteral("SumaDeMONCREDI"));
        case 2:
            return engine::campo(rs, QStringLiteral("SumaDePORCREDI"));
        default:
            return 0;
    }
}
