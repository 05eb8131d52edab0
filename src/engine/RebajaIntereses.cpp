#include "engine/RebajaIntereses.h"

#include <array>
#include <cmath>

#include "common/Gl32.h"
#include "engine/AccesoMotor.h"
#include "engine/ProcedimientosApoyo.h"
#include "engine/RebajasAPV.h"
#include "store/GlobalF22.h"

void CalculaRebajaInteresesHipotecarios() {
    using engine::codigo;
    const double uta = Redondear(gValorUta, 0);
    const double ochoUta = Redondear(gValorUta * 8, 0);
    const bool otras = engine::empleadores().otrasRentas;
    const double sueldos = engine::detalle(QStringLiteral("RSRTAACT09"), 28);
    double base = 0;
    if (codigo(152) > 0 && sueldos > 0 && codigo(161) > 0 && !otras)
        base = codigo(1774) + codigo(161) - codigo(765);
    else if (sueldos > 0 && !otras && codigo(152) >= 0)
        // Code 152 positive or nil: the updated wages stand for the taxable income.
        base = codigo(1774) + sueldos - codigo(765);
    else {
        // Reached with other income, without wages or with a negative code 152: the income is then
        // built from its separate codes.
        for (double c : {104, 105, 106, 108, 110, 152, 155, 161, 749, 955, 1032, 1104, 1632, 1774})
            base += codigo(c);
        base -= codigo(765);
    }
    if (base < 0) base = 0;
    // A UTA of 0 gives n = 0, which ends in no rebate instead of a division by zero.
    const double n = uta > 0 ? Redondear(base / uta, 2) : 0;
    const double p = Redondear(n * 1.667, 2);

    using Meses = std::array<std::array<double, 13>, 2>;
    static engine::Guardado<Meses> guardados;
    static const int kEda37 = platform::db::tableKey(QStringLiteral("EDA37"));
    const Meses& meses = engine::guardado(guardados, {kEda37}, engine::factoresActualizacion(), [] {
        Meses r{};
        QStringList columnas;
        for (int m = 1; m <= 12; ++m) columnas << rebajas::columna(QStringLiteral("MES"), m);
        for (platform::db::Recordset rs = engine::consulta(
                 QStringLiteral("select %1 from EDA37 where Linea = 37").arg(columnas.join(u", ")));
             !rs.eof(); rs.moveNext())
            for (int m = 1; m <= 12; ++m) {
                // No column precedes the months in this select, so month 1 is field 0.
                const double v = std::fabs(engine::numero(rs, m - 1));
                if (v == 0) continue;
                r[0][size_t(m)] += v;
                r[1][size_t(m)] += rebajas::reajustado(v, m);
            }
        return r;
    });
    const std::array<double, 13>& h = meses[0];
    const std::array<double, 13>& a = meses[1];
    CreaFilasEDA31();
    static const rebajas::ColumnasLinea cols(rebajas::porMes({"HMes", "AMes"}, {"TOTDIV"}));
    QVariantList valores;
    valores.reserve(25);
    double t = 0;
    for (int m = 1; m <= 12; ++m) {
        valores << h[size_t(m)] << a[size_t(m)];
        t += a[size_t(m)];
    }
    valores << t;
    rebajas::escribeLinea(4, cols, valores);

    double rebaja = 0;
    if (n > 0 && n < 90) {
        rebaja = t < ochoUta ? t : ochoUta;
    } else if (n >= 90 && n <= 150) {
        // f is the percentage kept: at n = 120, p is 200.04 and f 49.96, so interest of 1000000
        // under the cap gives 499600. At n = 150, p is 250.05, hence the floor at 0.
        double f = 250 - p;
        if (f < 0) f = 0;
        const double x = t > ochoUta ? ochoUta : t;
        rebaja = Redondear(Redondear(x * f / 100, 2), 0);
    }
    engine::guardarCodigo(750, rebaja);
}
