#include "engine/RebajaDFL2.h"

#include <array>
#include <cmath>

#include "engine/AccesoMotor.h"
#include "engine/ProcedimientosApoyo.h"
#include "engine/RebajasAPV.h"
#include "platform/forms/Services.h"
#include "store/GlobalF22.h"

namespace rebaja_dfl2_detail {

// A packed pair of the instalment count: a leading 4 stands for a zero.
int par(const QString& p) {
    // A number cannot keep a leading zero, hence the 4: "43" is 3, "40" is 0 and "12" stays 12.
    // Empty text gives 0.
    const QString digitos = p.startsWith(u'4') ? p.mid(1) : p;
    return digitos.toInt();
}

}  // namespace rebaja_dfl2_detail

bool CalculaRebajaDividendosDFL2() {
    namespace d = rebaja_dfl2_detail;
    struct Filas {
        std::array<double, 13> h{}, a{};
        bool p0 = false, p1 = false, p2 = false;
        int delAnio = 0, atrasadas = 0;
    };
    static engine::Guardado<Filas> guardados;
    static const int kEda00 = platform::db::tableKey(QStringLiteral("EDA00"));
    // The factors are part of the key because the kept sums are already readjusted; anything else
    // the lambda came to read would need its own mark here.
    const Filas& f = engine::guardado(guardados, {kEda00}, engine::factoresActualizacion(), [] {
        QStringList columnas{QStringLiteral("CREDEX21")};
        for (int m = 1; m <= 12; ++m) columnas << rebajas::columna(QStringLiteral("MES"), m);
        for (int m = 1; m <= 12; ++m) columnas << rebajas::columna(QStringLiteral("PPM"), m);
        Filas r;
        auto& h = r.h;
        auto& a = r.a;
        auto& p0 = r.p0;
        auto& p1 = r.p1;
        auto& p2 = r.p2;
        auto& delAnio = r.delAnio;
        auto& atrasadas = r.atrasadas;
        for (platform::db::Recordset rs = engine::consulta(
                 QStringLiteral("select %1 from EDA00 where TIVALMES = 'DFL200'").arg(columnas.join(u", ")));
             !rs.eof(); rs.moveNext()) {
            bool conMonto = false;
            for (int m = 1; m <= 12; ++m) {
                // Field 0 is CREDEX21, so month m is field m here and its instalments are field 12
                // + m below.
                const double v = std::fabs(engine::numero(rs, m));
                if (v == 0) continue;
                conMonto = true;
                h[size_t(m)] += v;
                a[size_t(m)] += rebajas::reajustado(v, m);
            }
            // Only a row with dividends says in which period its obligation was taken: a row saved
            // without amounts must not lift the cap of the others.
            const QVariant categoria = rs.field(0);
            if (conMonto && !categoria.isNull() && !categoria.toString().trimmed().isEmpty()) {
                const double c = engine::numero(categoria);
                p0 = p0 || c == 0;
                p1 = p1 || c == 1;
                p2 = p2 || c == 2;
            }
            for (int m = 1; m <= 12; ++m) {
                // The first two digits count the year's instalments and the next two the overdue
                // ones: 4103 gives 1 and 3. Rows without amounts add theirs too.
                const QString s = QString::number(engine::numero(rs, 12 + m), 'f', 0).trimmed();
                delAnio += d::par(s.left(2));
                atrasadas += d::par(s.mid(2, 2));
            }
        }
        return r;
    });
    const auto& [h, a, p0, p1, p2, delAnio, atrasadas] = f;
    // When rows of several periods mix, the highest allowance wins: periods 1 and 2 together give
    // 6. Without a period the limit is 0.
    const double utmPorCuota = p0 ? 10 : p1 ? 6 : p2 ? 3 : 0;
    double total = 0;
    for (int m = 1; m <= 12; ++m) total += h[size_t(m)];
    // Each count stops at 12 on its own: 15 of the year and 4 overdue make 16.
    const int cuotas = std::min(delAnio, 12) + std::min(atrasadas, 12);
    if (total > 0 && cuotas == 0) {
        platform::Beep();
        platform::MsgBox(QStringLiteral("En la línea 15 Código 740, el número de cuotas pagadas (del año y "
                                        "atrasadas) es igual a CERO.\nPor favor, corrija esta información "
                                        "antes de continuar."),
                         platform::vbExclamation);
        return false;
    }
    CreaFilasEDA31();
    // The months only when the line is there; the totals always.
    static const rebajas::ColumnasLinea conMeses(
        rebajas::porMes({"HMes", "AMes"}, {"TOTDIV", "Max01", "Max02", "TOTREB"}));
    static const rebajas::ColumnasLinea soloTotales(
        rebajas::porMes({}, {"TOTDIV", "Max01", "Max02", "TOTREB"}));
    QVariantList valores;
    valores.reserve(28);
    double reajustados = 0;
    const bool hayLinea = rebajas::existeLinea(1);
    if (hayLinea) {
        for (int m = 1; m <= 12; ++m) {
            // The order must match conMeses, HMes then AMes month by month, since the values are
            // bound by position.
            valores << h[size_t(m)] << a[size_t(m)];
            reajustados += a[size_t(m)];
        }
    }
    // With a December UTM of 60000, 10 UTM and 12 instalments the limit is 7200000, so dividends
    // of 8000000 are cut to that.
    const double tope = std::fabs(store::utmMensual(12)) * (utmPorCuota * cuotas);
    const double rebaja = tope >= reajustados ? reajustados : tope;
    valores << reajustados << cuotas << utmPorCuota << rebaja;
    rebajas::escribeLinea(1, hayLinea ? conMeses : soloTotales, valores);
    engine::guardarCodigo(740, rebaja);
    return true;
}
