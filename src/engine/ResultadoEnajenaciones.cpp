#include "engine/ResultadoEnajenaciones.h"

#include "common/Conv32.h"
#include "common/GlobalF22Mensual.h"
#include "engine/AccesoMotor.h"
#include "engine/SumasCapitales.h"
#include "platform/basic/Basic.h"
#include "store/Global.h"
#include "store/GlobalF22.h"

namespace resultado_enajenaciones_detail {

// One sum of the sale rows; a sum over no rows is Null and reads 0.
double suma(const QString& sql, const QString& columna) {
    const platform::db::Recordset rs = engine::consulta(sql);
    return rs.eof() ? 0 : engine::campo(rs, columna);
}

// Str puts a blank where a non-negative number has no sign: without the trim, 5 would be stored as
// " 5".
void guardar(const char* nombre, double valor) {
    engine::guardarDetalle(nombre, 4, platform::basic::Str(valor).trimmed());
}

}  // namespace resultado_enajenaciones_detail

void CalcResultadoEnajenaciones() {
    namespace d = resultado_enajenaciones_detail;
    // With choice 1 these stay 0 and are still stored, which clears the amounts of an earlier run.
    double p1 = 0, p2 = 0, p3 = 0;
    // The taxpayer's choice 1 on the sales worksheet leaves the partial amounts out.
    if (engine::detalle(QStringLiteral("DECISIONTRIB"), 4) != 1) {
        const platform::db::Recordset rs = engine::consulta(QStringLiteral(
            "Select Sum(MVCP) as SumaMVCP, Sum(MVCDAS) as SumaMVCDAS from ENAJENACIONES  where  "
            "linea= 9 and  TENAJ in (0,1,2)"));
        if (!rs.eof()) {
            p1 = engine::campo(rs, QStringLiteral("SumaMVCP"));
            p2 = engine::campo(rs, QStringLiteral("SumaMVCDAS"));
        }
        p3 = p2 + p1;
    }
    // Left signed, unlike the total below, because its sign decides which amount becomes RESBV1.
    const double noRelacionadas = d::suma(
        QStringLiteral("Select Sum(VMMVALOR) as SumaVMMVALORNO from ENAJENACIONES  where linea= 9 and "
                       "RELA = 'NO' and TENAJ in (0,1,2)"),
        QStringLiteral("SumaVMMVALORNO"));
    const double total = MaximoDeDos(
        0,
        d::suma(QStringLiteral("Select Sum(VMMVALOR) as SumaVMMVALOR from ENAJENACIONES  where linea= 9 and "
                               "TENAJ in (0,1,2)"),
                QStringLiteral("SumaVMMVALOR")));
    // With unrelated sales of -30 and related ones of 100, the total is 70 and RESBV1 takes 70;
    // with +30 it takes 100.
    const double relacionadas =
        d::suma(QStringLiteral("Select Sum(VMMVALOR) as SumaVMMVALORSINEG from ENAJENACIONES  where linea= 9 "
                               "and RELA = 'SI' and TENAJ in (0,1,2)"),
                QStringLiteral("SumaVMMVALORSINEG"));
    // A loss on the unrelated sales makes the related-party amount the whole floored gain.
    const double b = MaximoDeDos(0, noRelacionadas < 0 ? total : relacionadas);
    const bool sinRentasAfectas = !HayRentasAfectasGlobal() && !gImpuestoAdicional && !gMarcaCodigo68;
    const double u = 20 * store::utmMensual(12);
    const bool exento = sinRentasAfectas && u <= total;

    d::guardar("RESA1V1", p1);
    d::guardar("RESA1V2", p2);
    d::guardar("RESA1V3", p3);
    d::guardar("RESA2V2", 0);
    d::guardar("RESBV1", b);
    d::guardar("RESCV1", sinRentasAfectas ? 0 : 1);
    d::guardar("RESCV2", ValorMonto(platform::basic::CStr(u)));
    d::guardar("RESCV3", total);
    d::guardar("RESCV4", exento ? 0 : 1);

    double totalEnajenacion = 0;
    // RESA2V1 and RESA1V4 are not set in this function: they count as they stand in the details.
    for (const char* nombre : {"RESA1V1", "RESA2V1", "RESA2V2", "RESBV1", "RESA1V4"})
        totalEnajenacion += engine::detalle(nombre, 4);
    d::guardar("TOTALENAJENACION", totalEnajenacion);
}
