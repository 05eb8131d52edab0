#include "worksheets/capital_income/Veredictos.h"

#include "common/Conv32.h"
#include "engine/FuncionesF22.h"
#include "platform/basic/Basic.h"
#include "platform/db/Db.h"
#include "store/DetailValues.h"
#include "store/GlobalF22.h"
#include "worksheets/framework/Hoja.h"

namespace worksheets::veredictosdetail {

double codigo(double c) { return ValorMonto(TraerCodigo(c)); }
double d4(const char* n) { return detalleMonto(n, 4); }
QString texto4(const char* n) { return TraerDetalle(QString::fromLatin1(n), 4); }
bool afectaRecortada(const char* n) { return texto4(n).trimmed() == kRentaAfecta; }
// Shown, then read back: whole units.
double redondeo(double v) { return ValorMonto(textoMonto(v)); }

// The certificate sums of one fund row, as stored (no rounding, no absolute values).
void sumasFondo(const QString& sql, double& pos, double& neg) {
    pos = 0;
    neg = 0;
    platform::db::Recordset rs = gConexionF22.query(sql);
    for (; !rs.eof(); rs.moveNext()) {
        pos += rs.field(QStringLiteral("NETPOSIT")).toDouble();
        neg += rs.field(QStringLiteral("NETNEGAT")).toDouble();
    }
}

}  // namespace worksheets::veredictosdetail

namespace worksheets {

namespace vd = veredictosdetail;

QString textoEntero(double v) { return QString::number(v, 'f', 0); }

double limiteTreintaUtm() { return 30 * store::utmMensual(12); }

QString veredictoTreintaUtm(double neto, double otros) {
    const double s = vd::codigo(104) + vd::codigo(106) + vd::codigo(108) + vd::codigo(109) + vd::codigo(110) + otros;
    const bool soloSueldos = vd::codigo(161) > 0 && s == 0;
    return soloSueldos && neto < limiteTreintaUtm() ? kRentaExenta : kRentaAfecta;
}

double terminoVeinteUtm() {
    if (CapitalMobiliarioAfecto() <= 0) return 0;
    return vd::d4("campo034") + vd::d4("campo041") + vd::d4("campo036");
}

double otrosIngresosFondos() {
    double o = terminoVeinteUtm();
    if (vd::afectaRecortada("campo046")) o += vd::d4("Posit_1");
    o += vd::d4("campo002");
    o += vd::d4("campo007") + vd::d4("campo011");
    if (vd::texto4("campo049") == kRentaAfecta) o += vd::d4("campo015");
    const double dif = vd::redondeo(vd::d4("campo020") - vd::d4("campo021"));
    if (vd::afectaRecortada("campo048") && dif > 0) o += dif;
    if (vd::afectaRecortada("campo047")) o += vd::d4("campo032");
    o += vd::d4("Field25");
    return o;
}

double otrosIngresosAhorro(bool apv) {
    double o = terminoVeinteUtm();
    if (vd::texto4("campo045") == kRentaAfecta) o += vd::d4("campo024") + vd::d4("campo028");
    if (apv) {
        if (vd::texto4("campo046") == kRentaAfecta) o += vd::d4("Posit_1");
    } else {
        if (vd::texto4("campo047") == kRentaAfecta) o += vd::d4("campo032");
    }
    o += vd::d4("Field25");
    return o;
}

FilasFondos cargarFilasFondos() {
    FilasFondos f;
    const char* k1[4] = {"campo024", "campo025", "campo026", "campo027"};
    const char* k2[4] = {"campo028", "campo029", "campo030", "campo031"};
    for (int i = 0; i < 4; ++i) {
        f.t1[i] = vd::d4(k1[i]);
        f.t2[i] = vd::d4(k2[i]);
    }
    if (f.t1[0] == 0 || f.t1[1] == 0 || f.t1[3] == 0)
        vd::sumasFondo(QStringLiteral("select * from EDAFONDO where LINEA = '34'"), f.t1[0], f.t1[1]);
    if (f.t2[0] == 0 || f.t2[1] == 0 || f.t2[3] == 0)
        vd::sumasFondo(QStringLiteral("select * from EDAFONDO where TipoItem = 'FM54' and  LINEA = '12'"), f.t2[0],
                       f.t2[1]);
    if (TraerDetalle(QStringLiteral("NUMAP19"), 26) == QLatin1String("N")) {
        platform::db::Recordset rs = gConexionF22.query(QStringLiteral("select * from EDA63 Order by NUMITEM"));
        if (!rs.eof()) {
            f.t3[0] = vd::redondeo(rs.field(QStringLiteral("R_Pos")).toDouble());
            f.t3[1] = vd::redondeo(rs.field(QStringLiteral("R_neg")).toDouble());
        }
    }
    return f;
}

QString veredictoFondosMutuos() {
    const FilasFondos f = cargarFilasFondos();
    // The window shows each amount as a whole number before it judges.
    const double neto = (vd::redondeo(f.t1[0]) - vd::redondeo(f.t1[1])) + (vd::redondeo(f.t2[0]) - vd::redondeo(f.t2[1])) +
                        (f.t3[0] - f.t3[1]);
    return veredictoTreintaUtm(neto, otrosIngresosFondos());
}

QString veredictoAhorro(bool apv) {
    const double neto = apv ? vd::d4("campo032") - vd::d4("campo033") : vd::d4("Posit_1") - vd::d4("Negat_1");
    return veredictoTreintaUtm(neto, otrosIngresosAhorro(apv));
}

}  // namespace worksheets
