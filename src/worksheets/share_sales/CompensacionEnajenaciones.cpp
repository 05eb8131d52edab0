#include "worksheets/share_sales/CompensacionEnajenaciones.h"

#include "common/Conv32.h"
#include "common/Gl32.h"
#include "platform/basic/Basic.h"
#include "platform/db/Db.h"
#include "platform/db/Transaccion.h"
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

double topeDiezUta() {
    return platform::basic::amountReadBack(Redondear(store::utmMensual(12) * 12 * 10, 0));
}

std::vector<FilaCompensada> compensarEnajenaciones(platform::db::Connection& cn, QString* error) {
    namespace d = compensacion_detail;
    const double t = d::suma(cn, QStringLiteral("SELECT sum(VMMVALOR) FROM ENAJENACIONES WHERE LINEA = 9"));
    const double n = d::suma(cn, QStringLiteral("SELECT sum(VMMVALOR) FROM ENAJENACIONES WHERE LINEA = 9 AND RELA = 'NO'"));
    const double p = d::suma(
        cn, QStringLiteral("SELECT sum(VMMVALOR) FROM ENAJENACIONES WHERE LINEA = 9 AND RELA = 'NO' AND VMMVALOR > 0"));
    std::vector<FilaCompensada> filas;
    const double tope = topeDiezUta();
    if (t <= tope) return filas;
    std::vector<GananciaNoRelacionada> ganancias;
    // The columns as stored: a row whose compensation is already there is not written again.
    std::vector<Compensacion> guardadas;
    std::vector<bool> conValor;
    for (platform::db::Recordset rs = cn.query(QStringLiteral(
             "SELECT ID, TENAJ, NACC, FEC, VPRECIO, VCOSTO, VMMVALOR, MONTOP, PORSMVC, MVCDMV, MVCP, MVCDAS "
             "FROM ENAJENACIONES WHERE LINEA = 9 AND RELA = 'NO' AND VMMVALOR > 0 ORDER BY ID"));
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
        Compensacion g;
        g.porcentaje = d::numero(rs, "PORSMVC");
        g.compensado = d::numero(rs, "MVCDMV");
        g.percibido = d::numero(rs, "MVCP");
        g.diferido = d::numero(rs, "MVCDAS");
        guardadas.push_back(g);
        conValor.push_back(
            !rs.field(QStringLiteral("PORSMVC")).isNull() && !rs.field(QStringLiteral("MVCDMV")).isNull() &&
            !rs.field(QStringLiteral("MVCP")).isNull() && !rs.field(QStringLiteral("MVCDAS")).isNull());
    }
    const std::vector<Compensacion> c = compensar(t, n, p, tope, ganancias);
    // Every opening of the worksheet runs this: the changed rows are written in one transaction, all
    // of them or none.
    platform::db::Transaccion tr(cn);
    bool bien = tr.abierta();
    for (size_t i = 0; i < filas.size(); ++i) {
        filas[i].compensacion = c[i];
        const Compensacion& g = guardadas[i];
        if (!bien || (conValor[i] && g.porcentaje == c[i].porcentaje && g.compensado == c[i].compensado &&
                      g.percibido == c[i].percibido && g.diferido == c[i].diferido))
            continue;
        // Bound as numbers: no regional separator enters the share.
        bien = cn.execute(
                   QStringLiteral("UPDATE ENAJENACIONES SET PORSMVC = ?, MVCDMV = ?, MVCP = ?, MVCDAS = ? "
                                  "WHERE ID = ?"),
                   {c[i].porcentaje, c[i].compensado, c[i].percibido, c[i].diferido, filas[i].id}) >= 0;
    }
    if (!bien) {
        if (error) *error = cn.errorDescription();
        tr.rollback();
    } else if (!tr.commit()) {
        if (error) *error = tr.errorCommit().isEmpty() ? cn.errorDescription() : tr.errorCommit();
    }
    return filas;
}

}  // namespace worksheets
