#include "engine/RetirosAPV.h"

#include <array>
#include <cmath>
#include <cstring>

#include "common/Conv32.h"
#include "common/Gl32.h"
#include "engine/AccesoMotor.h"
#include "engine/OtrasRetenciones.h"
#include "engine/ProcedimientosApoyo.h"
#include "engine/RebajasAPV.h"
#include "engine/TextoDeMonto.h"
#include "parameters/ImpuestoGlobal.h"
#include "store/GlobalF22.h"

void CalculaRetirosAPV() {
    using Meses = std::array<std::array<double, 13>, 4>;
    // The sums are kept under the EDA00 key and the update factors they are computed with. Another
    // input to the lambda would have to join them.
    static engine::Guardado<Meses> guardados;
    static const int kEda00 = platform::db::tableKey(QStringLiteral("EDA00"));
    const Meses& sumas = engine::guardado(guardados, {kEda00}, engine::factoresActualizacion(), [] {
        Meses s{};
        QStringList columnas;
        for (int j = 0; j <= 11; ++j) columnas << rebajas::columna(QStringLiteral("MES"), j);
        for (int j = 0; j <= 11; ++j) columnas << rebajas::columna(QStringLiteral("RETIRO"), j);
        for (platform::db::Recordset rs = engine::consulta(
                 QStringLiteral("select %1 from EDA00 where TIVALMES = 'RETAPV'").arg(columnas.join(u", ")));
             !rs.eof(); rs.moveNext())
            for (int m = 1; m <= 12; ++m) {
                // Columns are read by position, 0 to 11 the withdrawals and 12 to 23 the
                // withholding: March, m = 3, takes 2 and 14. A negative amount adds its size.
                const double w = std::fabs(engine::numero(rs, m - 1));
                const double x = std::fabs(engine::numero(rs, 11 + m));
                s[0][size_t(m)] += w;
                s[1][size_t(m)] += rebajas::reajustado(w, m);
                s[2][size_t(m)] += x;
                s[3][size_t(m)] += rebajas::reajustado(x, m);
            }
        return s;
    });
    const auto& [h, a, mx, r] = sumas;
    CreaFilasEDA31();
    double ta = 0, tr = 0;
    if (rebajas::existeLinea(3)) {
        static const rebajas::ColumnasLinea cols(rebajas::porMes({"HMes", "AMes", "MAX", "REB"}, {"TOTDIV"}));
        // The line's values and totals are made again only when the sums they come from changed (to the
        // bit) since the last pass.
        static Meses hechas{};
        static QVariantList valores;
        static double totalA = 0, totalR = 0;
        // hechas starts as all zeros, so with no withdrawals the comparison alone would see no
        // change; the empty test forces the first build.
        if (valores.isEmpty() || std::memcmp(&hechas, &sumas, sizeof(Meses)) != 0) {
            QVariantList nuevos;
            nuevos.reserve(49);
            double sa = 0, sr = 0;
            for (int m = 1; m <= 12; ++m) {
                // Four values a month in the order of the names given to cols, then TOTDIV: 12 * 4
                // + 1 = 49.
                nuevos << h[size_t(m)] << a[size_t(m)] << mx[size_t(m)] << r[size_t(m)];
                sa += a[size_t(m)];
                sr += r[size_t(m)];
            }
            nuevos << sa;
            valores = std::move(nuevos);
            totalA = sa;
            totalR = sr;
            hechas = sumas;
        }
        ta = totalA;
        tr = totalR;
        rebajas::escribeLinea(3, cols, valores);
    }
    static engine::TextoDeMonto<store::textoSinDecimales> texto19, texto105;
    engine::guardarDetalle(QStringLiteral("Field19"), 25, texto19(ValorMonto(ta)));
    engine::guardarDetalle(QStringLiteral("TR119_105"), 25, texto105(ValorMonto(tr)));
    // The other withholding of the line (OTRRET105) is the total Dbx103 stores; the total of its
    // certificates is kept here all the same (in the file too), so that their summary opened after the
    // taxpayer finds it without reading their amounts.
    engine::totalOtrasRetenciones();
}

void CalculaImpuestoRetirosAPV() {
    const double opcion = engine::detalle(QStringLiteral("Field18"), 25);
    CreaFilasEDA31();
    double retiros = 0;
    {
        static const QStringList columnas = rebajas::porMes({"AMES"});
        static const QString sql =
            QStringLiteral("select %1 from EDA31 where TIPO = '31' AND LINEA = 3").arg(columnas.join(u", "));
        const platform::db::Recordset rs = engine::consulta(sql);
        if (!rs.eof())
            for (int i = 0; i < columnas.size(); ++i) retiros += engine::numero(rs, i);
    }
    const double base = engine::codigo(170);
    const double conRetiros = ImpuestoGlobalComplementario(base + retiros, gValorUta);
    const double sinRetiros = ImpuestoGlobalComplementario(base, gValorUta);
    // If withdrawals of 1,000,000 raise the tax by 80,000, media is 0.08: the plain rate is 8, the
    // raised one 0.08 * 100 * 1.1 + 3 = 11.8, and code 767 takes 80,000 or 118,000. Without
    // withdrawals the test avoids dividing by zero.
    const double media = retiros != 0 ? (conRetiros - sinRetiros) / retiros : 0;
    const double tasaIncrementada = Redondear(media * 100 * 1.1 + 3, 2);
    const double tasaSimple = Redondear(media * 100, 2);
    const double tasa = opcion != 0 ? tasaSimple : tasaIncrementada;
    engine::guardarCodigo(767, ValorMonto(Redondear(retiros * tasa / 100, 0)));
}
