#include "worksheets/share_sales/CompensacionEnajenaciones.h"

#include "common/Conv32.h"
#include "common/Gl32.h"
#include "platform/db/Db.h"
#include "store/GlobalF22.h"

namespace worksheets::compensacion_detail {

double suma(platform::db::Connection& cn, const QString& sql) {
    const platform::db::Recordset rs = cn.query(sql);
    return rs.eof() ? 0 : rs.field(0).toDouble();  // Null over no rows reads 0
}

double numero(const platform::db::Recordset& rs, const char* campo) {
    return rs.field(QString::fromLatin1(campo)).toDouble();
}

}  // namespace worksheets::compensacion_detail

namespace worksheets {

double topeDiezUta() { return ValorMonto(textoMonto(Redondear(store::utmMensual(12) * 12 * 10, 0))); }

std::vector<FilaCompensada> compensarEnajenaciones(platform::db::Connection& cn) {
    namespace d = compensacion_detail;
    const double t = d::suma(cn, QStringLiteral("SELECT sum(VMMVALOR) FROM ENAJENACIONES WHERE LINEA = 9"));
    const double n = d::suma(cn, QStringLiteral("SELECT sum(VMMVALOR) FROM ENAJENACIONES WHERE LINEA = 9 AND RELA = 'NO'"));
    const double p = d::suma(
        cn, QStringLiteral("SELECT sum(VMMVALOR) FROM ENAJENACIONES WHERE LINEA = 9 AND RELA = 'NO' AND VMMVALOR > 0"));
    std::vector<FilaCompensada> filas;
    const double tope = topeDiezUta();
    if (t <= tope) return filas;
    std::vector<GananciaNoRelacionada> ganancias;
    for (platform::db::Recordset rs = cn.query(QStringLiteral(
             "SELECT * FROM ENAJENACIONES WHERE LINEA = 9 AND RELA = 'NO' AND VMMVALOR > 0 ORDER BY ID"));
         !rs.eof(); rs.moveNext()) {
        FilaCompensada f;
        f.id = rs.field(QStringLiteral("ID")).toLongLong();
        f.tipo = rs.field(QStringLiteral("TENAJ")).toInt();
        f.nAcciones = d::numero(rs, "NACC");
        f.fecha = rs.field(QStringLiteral("FEC")).toString();
        f.vPrecio = d::numero(rs, "VPRECIO");
        f.vCosto = d::numero(rs, "VCOSTO");
        f.vmmValor = d::numero(rs, "VMMVALOR");
        f.montoP = d::numero(rs, "MONTOP");
        ganancias.push_back({f.vmmValor, f.montoP, f.vPrecio});
        filas.push_back(f);
    }
    const std::vector<Compensacion> c = compensar(t, n, p, tope, ganancias);
    for (size_t i = 0; i < filas.size(); ++i) {
        filas[i].compensacion = c[i];
        // Bound as numbers: no regional separator enters the share.
        cn.execute(QStringLiteral("UPDATE ENAJENACIONES SET PORSMVC = ?, MVCDMV = ?, MVCP = ?, MVCDAS = ? WHERE ID = ?"),
                   {c[i].porcentaje, c[i].compensado, c[i].percibido, c[i].diferido, filas[i].id});
    }
    return filas;
}

}  // namespace worksheets
