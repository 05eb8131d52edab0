// Whether the open taxpayer is taxed with the special table of the global complementary tax.
#include "admin/AdminData.h"
#include "shell/Global.h"
#include "store/ImpuestoGlobal.h"

bool EsIGCEspecial() {
    // The taxpayer's constants valid for every product (product 0), in name order, as the constants
    // list reads them; the first IGC_ESP decides. Like that list, a failing read shows nothing and
    // counts as no constant.
    // TODO(admin): read through ListConstante_CP::Constantes_Contrib_Prod(gIdContribuyente, 0) once
    // the constants list is in place; the statement below is the one it runs.
    if (gIdContribuyente < 1) return false;
    try {
        admin::Operacion op;
        auto rs = op.query(QStringLiteral("SELECT * FROM ADM_CONSTANTE_CONTRIB_PROD WHERE ID_CONTRIB=? and "
                                          "(ID_PROD=? OR ID_PROD=0) ORDER BY CONST_CP_NOMBRE"),
                           {gIdContribuyente, 0});
        for (; !rs.eof(); rs.moveNext()) {
            if (admin::texto(rs, QStringLiteral("CONST_CP_NOMBRE")) != QLatin1String("IGC_ESP")) continue;
            return admin::texto(rs, QStringLiteral("CONST_CP_VALOR")) == QLatin1String("1");
        }
    } catch (const admin::Error&) {
        return false;
    }
    return false;
}
