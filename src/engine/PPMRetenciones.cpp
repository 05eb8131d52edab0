/*
 * Computes several F22 codes from stored details and other codes, and creates the month rows of
 * the PPM worksheets in EDAXX2018. Results travel through the store: a step reads what stands
 * there and writes its own figure, so a code must be computed before the sums that take it, as 82
 * before 769 and 36 before 849. SumaHojaPPMCod36 brings the worksheet rows into code 36.
 */
#include "engine/PPMRetenciones.h"

#include <cmath>
#include <stdexcept>

#include "common/Conv32.h"
#include "common/Gl32.h"
#include "engine/AccesoMotor.h"
#include "store/GlobalF22.h"
#include "store/Guardado.h"

namespace ppm_detail {

// Whole pesos as the detail value's text.
QString texto(double monto) { return store::textoSinDecimales(ValorMonto(monto)); }

}  // namespace ppm_detail

void CalcCod21() {
    using engine::detalle;
    const double actualizado = detalle(QStringLiteral("PPMAct57"), 33);
    const double pagado = detalle(QStringLiteral("PPMPag57"), 33);
    const double meses = detalle(QStringLiteral("Meses57"), 33);
    // The month count is a small integer; anything beyond that is a damaged value, not a count.
    if (!(std::fabs(meses) <= 32767)) throw std::overflow_error("Desbordamiento");
    // The negated comparison above also stops a NaN, so this cast is defined; a fraction is
    // dropped, 5.9 giving 5.
    const int m = static_cast<int>(meses);
    const double utm = std::fabs(gUtmMensual[11]);
    // With a UTM of 60000 and 5 months: 60000 * 10 / 12 = 50000.
    const double proporcional = Redondear(utm * (2 * m) / 12, 0);
    engine::guardarDetalle(QStringLiteral("PROP57"), 33, ppm_detail::texto(proporcional));
    // A MonProp57 of 0 selects the whole-year minimum, 120000 with that UTM, although PROP57 is
    // stored either way.
    const double minimo = detalle(QStringLiteral("MonProp57"), 33) == 0 ? 2 * utm : proporcional;
    if (detalle(QStringLiteral("SINO57"), 33) != 0) {
        engine::guardarDetalle(QStringLiteral("Tr57_62"), 33, ppm_detail::texto(pagado));
        engine::guardarCodigo(21, actualizado > minimo ? actualizado : minimo);
    } else {
        // Both results are overwritten with 0, so that those of an earlier run do not remain.
        engine::guardarDetalle(QStringLiteral("Tr57_62"), 33,
                               ppm_detail::texto(ValorMonto(QStringLiteral("0"))));
        engine::guardarCodigo(21, 0);
    }
}

void CalcCod769() { engine::guardarCodigo(769, engine::codigo(82) + engine::codigo(768)); }

double SumaHojaPPMCod36() {
    // Each column summed on its own: a column left empty in every row adds nothing, and takes nothing
    // of the others with it.
    platform::db::Recordset rs = engine::consulta(QStringLiteral(
        " select (coalesce(sum(c3), 0) + coalesce(sum(c5), 0) + coalesce(sum(c7), 0) + coalesce(sum(c9), 0) + "
        "coalesce(sum(c11), 0) + coalesce(sum(c13), 0) + coalesce(sum(c15), 0)) as suma  from EDAXX2018 "
        " where CODIGOF22 = '36' AND IDU ='74' group by CODIGOF22"));
    double suma = 0;
    // The grouping makes an empty worksheet answer no row, so the loop is skipped and the 0
    // stands.
    for (; !rs.eof(); rs.moveNext()) suma = engine::campo(rs, QStringLiteral("suma"));
    return suma;
}

void CalcPPMCod36() {
    engine::guardarCodigo(36, engine::codigo(829) + SumaHojaPPMCod36());
    // Reads code 36 back from the store: saved after this line, it would leave 849 with the
    // previous figure.
    engine::guardarCodigo(849, engine::codigo(36) + engine::codigo(848));
}

void CalcCod82() { engine::guardarCodigo(82, std::fabs(engine::detalle(QStringLiteral("GAREACT64"), 34))); }

void CalcCod198() { engine::guardarCodigo(198, engine::detalle(QStringLiteral("Tr06_67"), 25)); }

void CalcCod747() { engine::guardarCodigo(747, engine::codigo(167) + engine::codigo(912)); }

void CalcCod832() {
    engine::guardarCodigo(832, engine::detalle(QStringLiteral("TR119_105"), 25) +
                                   engine::detalle(QStringLiteral("OTRRET105"), 25));
}

void CalcReajusteArt72() {
    const double c90 = engine::codigo(90);
    // The rate is a percentage: 1.5 on a code 90 of 200000 gives 3000.
    engine::guardarCodigo(39, RedondearProducto(c90 > 0 ? c90 : 0, gTasaReajustePago / 100));
}

double Factores(int indice) {
    static constexpr double kFactores[kMesesPPM] = {1.063, 1.056, 1.054, 1.050, 1.046, 1.043, 1.043,
                                                    1.034, 1.031, 1.018, 1.005, 1,     1};
    return indice >= 0 && indice < kMesesPPM ? kFactores[indice] : 0;
}

bool ExistenFilasPPM(const FilasMesesPPM& f) {
    // The first row answers: counting them all would go through every row of a long list.
    platform::db::Recordset rs = engine::consulta(
        QStringLiteral("SELECT 1 FROM EDAXX2018 WHERE IDU = ? AND CODIGOF22 = ? LIMIT 1"),
        {QString::fromLatin1(f.idu), QString::fromLatin1(f.codigo)});
    return rs.isOpen() && !rs.eof();
}

bool CrearFilasPPM(const FilasMesesPPM& f) {
    QString columnas = QStringLiteral("IDU, CODIGOF22, NUMITEM, C1");
    QString valores = QStringLiteral("?, ?, ?, ?");
    // Two columns per kind follow C1: seven kinds end at C15, two at C5.
    for (int c = 2; c <= 1 + 2 * f.columnas; ++c) {
        columnas += QStringLiteral(", C%1").arg(c);
        valores += QStringLiteral(", 0");
    }
    const QString sql = QStringLiteral("INSERT INTO EDAXX2018 (%1) VALUES (%2)").arg(columnas, valores);
    // One failed insert undoes the months before it. Rows already there are not looked for;
    // ExistenFilasPPM answers that beforehand.
    return store::enUnaTransaccion([&] {
        for (int i = 0; i < kMesesPPM; ++i)
            if (engine::ejecutar(sql, {QString::fromLatin1(f.idu), QString::fromLatin1(f.codigo), QString::number(i),
                                       Factores(i)}) < 0)
                return false;
        return true;
    });
}
