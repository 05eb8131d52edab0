/*
 * Decides whether mutual funds, savings and APV withdrawals are exempt, working from stored codes
 * and details. Each verdict function works out a net for its category and collects the other
 * capital income that counts against it, then passes both to one shared test. Which other amounts
 * count depends on verdict texts stored earlier in detail group 4, so those texts have to match
 * the constants compared here.
 */
#include "worksheets/capital_income/Veredictos.h"

#include "common/Conv32.h"
#include "engine/FuncionesF22.h"
#include "platform/basic/Basic.h"
#include "platform/db/Db.h"
#include "store/DetailValues.h"
#include "store/GlobalF22.h"
#include "worksheets/framework/Hoja.h"

namespace worksheets::veredictosdetail {

QString texto4(const char* n) { return TraerDetalle(QString::fromLatin1(n), 4); }
// Spaces around the stored text are ignored here, whereas the comparisons that use texto4 directly
// need the exact text.
bool afectaRecortada(const char* n) { return texto4(n).trimmed() == kRentaAfecta; }
// Shown, then read back: whole units.
double redondeo(double v) { return ValorMonto(textoMonto(v)); }

// The certificate sums of one fund row, as stored (no rounding, no absolute values).
void sumasFondo(const QString& sql, double& pos, double& neg) {
    // Both outputs start from 0, so a query without rows replaces the caller's amounts with 0.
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
    const double s =
        codigoOCero(104) + codigoOCero(106) + codigoOCero(108) + codigoOCero(109) + codigoOCero(110) + otros;
    // Exemption needs a positive code 161 and other income of exactly 0; a single unit of other
    // income makes the category taxable however small its net.
    const bool soloSueldos = codigoOCero(161) > 0 && s == 0;
    // The comparison is strict: with a UTM of 50,000, a net of 1,499,999 is exempt and one of
    // 1,500,000 is taxable.
    return soloSueldos && neto < limiteTreintaUtm() ? kRentaExenta : kRentaAfecta;
}

double terminoVeinteUtm() {
    if (CapitalMobiliarioAfecto() <= 0) return 0;
    return detalleOCero("campo034", 4) + detalleOCero("campo041", 4) + detalleOCero("campo036", 4);
}

double otrosIngresosFondos() {
    double o = terminoVeinteUtm();
    if (vd::afectaRecortada("campo046")) o += detalleOCero("Posit_1", 4);
    o += detalleOCero("campo002", 4);
    o += detalleOCero("campo007", 4) + detalleOCero("campo011", 4);
    if (vd::texto4("campo049") == kRentaAfecta) o += detalleOCero("campo015", 4);
    // Only a positive difference counts, so a loss here cannot offset the other income.
    const double dif = vd::redondeo(detalleOCero("campo020", 4) - detalleOCero("campo021", 4));
    if (vd::afectaRecortada("campo048") && dif > 0) o += dif;
    if (vd::afectaRecortada("campo047")) o += detalleOCero("campo032", 4);
    o += detalleOCero("Field25", 4);
    return o;
}

double otrosIngresosAhorro(bool apv) {
    double o = terminoVeinteUtm();
    if (vd::texto4("campo045") == kRentaAfecta)
        o += detalleOCero("campo024", 4) + detalleOCero("campo028", 4);
    // The category being judged must not count as its own other income: APV takes its net from
    // campo032 and so adds Posit_1 here, and savings does the reverse.
    if (apv) {
        if (vd::texto4("campo046") == kRentaAfecta) o += detalleOCero("Posit_1", 4);
    } else {
        if (vd::texto4("campo047") == kRentaAfecta) o += detalleOCero("campo032", 4);
    }
    o += detalleOCero("Field25", 4);
    return o;
}

FilasFondos cargarFilasFondos() {
    FilasFondos f;
    const char* k1[4] = {"campo024", "campo025", "campo026", "campo027"};
    const char* k2[4] = {"campo028", "campo029", "campo030", "campo031"};
    for (int i = 0; i < 4; ++i) {
        f.t1[i] = detalleOCero(k1[i], 4);
        f.t2[i] = detalleOCero(k2[i], 4);
    }
    // Entry 2 is not part of the test. One 0 among the others is enough to replace both the
    // positive and the negative amount, even if one of them was stored; entries 2 and 3 stay as
    // loaded.
    if (f.t1[0] == 0 || f.t1[1] == 0 || f.t1[3] == 0)
        vd::sumasFondo(QStringLiteral("select * from EDAFONDO where LINEA = '34'"), f.t1[0], f.t1[1]);
    if (f.t2[0] == 0 || f.t2[1] == 0 || f.t2[3] == 0)
        vd::sumasFondo(QStringLiteral("select * from EDAFONDO where TipoItem = 'FM54' and  LINEA = '12'"), f.t2[0],
                       f.t2[1]);
    if (TraerDetalle(QStringLiteral("NUMAP19"), 26) == QLatin1String("N")) {
        platform::db::Recordset rs = gConexionF22.query(QStringLiteral("select * from EDA63 Order by NUMITEM"));
        // Only the first row by NUMITEM is used; without one, or when NUMAP19 is not "N", the
        // third row stays 0.
        if (!rs.eof()) {
            f.t3[0] = vd::redondeo(rs.field(QStringLiteral("R_Pos")).toDouble());
            f.t3[1] = vd::redondeo(rs.field(QStringLiteral("R_neg")).toDouble());
        }
    }
    return f;
}

QString veredictoFondosMutuos() {
    // The third row was already rounded when loaded, so only the first two are rounded below.
    // FilasFondos::neto() does no rounding and can therefore differ from this net.
    const FilasFondos f = cargarFilasFondos();
    // The window shows each amount as a whole number before it judges.
    const double neto = (vd::redondeo(f.t1[0]) - vd::redondeo(f.t1[1])) + (vd::redondeo(f.t2[0]) - vd::redondeo(f.t2[1])) +
                        (f.t3[0] - f.t3[1]);
    return veredictoTreintaUtm(neto, otrosIngresosFondos());
}

QString veredictoAhorro(bool apv) {
    const double neto = apv ? detalleOCero("campo032", 4) - detalleOCero("campo033", 4)
                            : detalleOCero("Posit_1", 4) - detalleOCero("Negat_1", 4);
    return veredictoTreintaUtm(neto, otrosIngresosAhorro(apv));
}

}  // namespace worksheets
