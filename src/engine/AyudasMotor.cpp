#include "engine/AyudasMotor.h"

#include "engine/AccesoMotor.h"
#include "store/Global.h"
#include "store/GlobalF22.h"

bool ExisteBaseF22() { return store::existeBaseF22(); }

bool TipoContrib7BajoLimite() {
    if (gTipoContribuyente != 7) return false;
    const auto d = [](const char* nombre, double grupo) {
        return engine::detalle(QLatin1String(nombre), grupo);
    };
    const double presuntas = d("BiRCDer04", 24) + d("VERENTA04", 24) + d("MERENTA04", 24) + d("BIRAAF04", 24);
    const double exentas =
        d("RFE_RMV_ROD", 12) - d("RFE_GA_ROD", 12) + d("RFE_CTDIDPC_ROD", 12) + d("RFE_CTDIGC_ROD", 12);
    const double otras = d("ORC_MARS01112001", 12) + d("ORC_MAXBIIDPC", 12);
    const double base = d("DET_BASEIMPIDPC", 12);
    const double liquidas = d("RLIFEX", 8) + d("RLIFCH", 8);
    return liquidas + presuntas + base - exentas - otras <= gValorUta;
}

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
