#include "worksheets/share_sales/ResumenTiposVenta.h"

#include <QStringList>

#include "platform/db/Db.h"
#include "store/GlobalF22.h"

namespace worksheets::resumen_tipos_detail {

// One sum over the line-9 rows of the types (given as numbers, never as text of the user), a
// condition added; a sum over no rows reads 0.
double suma(platform::db::Connection& cn, const char* columna, const std::vector<int>& tipos, const char* cond) {
    QStringList marcas;
    QVariantList valores;
    for (int t : tipos) {
        marcas << QStringLiteral("?");
        valores << t;
    }
    const platform::db::Recordset rs = cn.query(
        QStringLiteral("SELECT sum(%1) FROM ENAJENACIONES WHERE LINEA = 9 AND TENAJ IN (%2)%3")
            .arg(QString::fromLatin1(columna), marcas.join(u','), QString::fromLatin1(cond)),
        valores);
    return rs.eof() ? 0 : rs.field(0).toDouble();
}

}  // namespace worksheets::resumen_tipos_detail

namespace worksheets {

ResumenTipos resumirTipos(platform::db::Connection& cn, const std::vector<int>& tipos, bool percibida,
                          bool contribuyenteIA, bool aplicaDiezUta) {
    namespace d = resumen_tipos_detail;
    ResumenTipos r;
    r.percibido = d::suma(cn, "MVCP", tipos, "");
    r.diferido = d::suma(cn, "MVCDAS", tipos, "");
    r.total = r.percibido + r.diferido;
    const double relacionado = d::suma(cn, "VMMVALOR", tipos, " AND RELA = 'SI'");
    const double noRelacionado = d::suma(cn, "VMMVALOR", tipos, " AND RELA = 'NO'");
    const double todos = MaximoDeDos(0, d::suma(cn, "VMMVALOR", tipos, ""));
    r.neto = todos;
    if (!percibida && contribuyenteIA && !aplicaDiezUta)
        r.devengadoIA = relacionado < 0 ? todos : MaximoDeDos(0, noRelacionado);
    // A non-related net loss offsets the related gains; without one the related result stands alone.
    r.relacionados = noRelacionado < 0 ? todos : MaximoDeDos(relacionado, 0);
    return r;
}

}  // namespace worksheets
