#include "worksheets/share_sales/CompensacionEnajenaciones.h"

#include "common/Conv32.h"
#include "common/Gl32.h"
#include "platform/basic/Basic.h"
#include "platform/db/Db.h"
#include "platform/db/Transaccion.h"
#include "store/GlobalF22.h"

namespace worksheets::compensacion_detail {

// A field read as a number (Null, or a text that is none, reads 0); a field SQLite holds as a
// number is read without making a QVariant of it.
double numero(const platform::db::Recordset& rs, int campo) {
    if (const std::optional<double> v = rs.fieldNumber(campo)) return *v;
    return rs.field(campo).toDouble();
}

}  // namespace worksheets::compensacion_detail

namespace worksheets {

double topeDiezUta() {
    return platform::basic::amountReadBack(Redondear(store::utmMensual(12) * 12 * 10, 0));
}

std::vector<FilaCompensada> compensarEnajenaciones(platform::db::Connection& cn, QString* error) {
    namespace d = compensacion_detail;
    // The three sums in one reading of the year's sales: all of them, the unrelated ones, their gains.
    const platform::db::Recordset sumas = cn.query(QStringLiteral(
        "SELECT sum(VMMVALOR), sum(CASE WHEN RELA = 'NO' THEN VMMVALOR END), "
        "sum(CASE WHEN RELA = 'NO' AND VMMVALOR > 0 THEN VMMVALOR END) FROM ENAJENACIONES WHERE LINEA = 9"));
    // Null over no rows reads 0.
    const double t = sumas.eof() ? 0 : d::numero(sumas, 0);
    const double n = sumas.eof() ? 0 : d::numero(sumas, 1);
    const double p = sumas.eof() ? 0 : d::numero(sumas, 2);
    std::vector<FilaCompensada> filas;
    const double tope = topeDiezUta();
    if (t <= tope) return filas;
    // Every opening of the worksheet runs this: the changed rows are written in one transaction, all of
    // them or none, and read in it, so that each row written is one row read (its ID names it) and the
    // writes need not wait for the server's answers one by one.
    platform::db::Transaccion tr(cn);
    bool bien = tr.abierta();
    std::vector<GananciaNoRelacionada> ganancias;
    // The columns as stored: a row whose compensation is already there is not written again.
    std::vector<Compensacion> guardadas;
    std::vector<bool> conValor;
    for (platform::db::Recordset rs = cn.query(QStringLiteral(
             "SELECT ID, TENAJ, NACC, FEC, VPRECIO, VCOSTO, VMMVALOR, MONTOP, PORSMVC, MVCDMV, MVCP, MVCDAS "
             "FROM ENAJENACIONES WHERE LINEA = 9 AND RELA = 'NO' AND VMMVALOR > 0 ORDER BY ID"));
         !rs.eof(); rs.moveNext()) {
        // The fields by their place in the statement above.
        FilaCompensada f;
        f.id = rs.field(0).toLongLong();
        f.tipo = rs.field(1).toInt();
        f.nAcciones = d::numero(rs, 2);
        f.fecha = rs.field(3).toString();
        f.vPrecio = d::numero(rs, 4);
        f.vCosto = d::numero(rs, 5);
        f.vmmValor = d::numero(rs, 6);
        f.montoP = d::numero(rs, 7);
        ganancias.push_back({f.vmmValor, f.montoP, f.vPrecio});
        filas.push_back(f);
        Compensacion g;
        g.porcentaje = d::numero(rs, 8);
        g.compensado = d::numero(rs, 9);
        g.percibido = d::numero(rs, 10);
        g.diferido = d::numero(rs, 11);
        guardadas.push_back(g);
        conValor.push_back(!rs.fieldIsNull(8) && !rs.fieldIsNull(9) && !rs.fieldIsNull(10) &&
                           !rs.fieldIsNull(11));
    }
    const std::vector<Compensacion> c = compensar(t, n, p, tope, ganancias);
    for (size_t i = 0; i < filas.size(); ++i) {
        filas[i].compensacion = c[i];
        const Compensacion& g = guardadas[i];
        if (!bien || (conValor[i] && g.porcentaje == c[i].porcentaje && g.compensado == c[i].compensado &&
                      g.percibido == c[i].percibido && g.diferido == c[i].diferido))
            continue;
        // Bound as numbers: no regional separator enters the share. One row each: on a server the writes
        // go without waiting for their answers, and one that fails fails the commit.
        bien = cn.executeAhead(
                   QStringLiteral("UPDATE ENAJENACIONES SET PORSMVC = ?, MVCDMV = ?, MVCP = ?, MVCDAS = ? "
                                  "WHERE ID = ?"),
                   {c[i].porcentaje, c[i].compensado, c[i].percibido, c[i].diferido, filas[i].id}, 1) >= 0;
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
