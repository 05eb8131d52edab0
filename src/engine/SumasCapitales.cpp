#include "engine/SumasCapitales.h"

#include "common/Conv32.h"
#include "engine/TotalesCapMobi.h"
#include "platform/basic/Basic.h"
#include "store/DetailValues.h"
#include "store/GlobalF22.h"

namespace sumas_capitales {

// An amount rounded to whole units through its display text.
double redondeado(double x) {
    return ValorMonto(platform::basic::Format(x, platform::basic::kAmountPattern));
}

}  // namespace sumas_capitales

bool HayRentasAfectasGlobal() {
    double suma = 0;
    for (double codigo : {104, 105, 106, 108, 1632, 1032, 1104, 110, 155, 955, 957, 109})
        suma += ValorMonto(TraerCodigo(codigo));
    return suma > 0;
}

void TotalesCapitalesMobiliarios(double& codigo105, double& resultado2, double& positivos, double& ajuste,
                                 double& negativos, double& resultado3) {
    using sumas_capitales::redondeado;
    codigo105 = ValorMonto(TraerCodigo(105));
    double i1 = 0, i2 = 0, i3 = 0, i4 = 0, i5 = 0;
    CalculaIncrementoIDPC(i1, i2, i3, i4, i5);
    resultado2 = redondeado(i2);
    resultado3 = redondeado(i3);
    double c1 = 0, c2 = 0, c3 = 0, c4 = 0, c5 = 0, c6 = 0, c7 = 0, c8 = 0, c9 = 0;
    CalculaTotalCapMobi(c1, c2, c3, c4, c5, c6, c7, c8, c9);
    if (c1 == 0) {
        resultado3 += ajuste;
        ajuste = 0;
    }
    positivos = redondeado(SumaResultadosCapitales(7));
    negativos = SumaResultadosCapitales(8);
}

double SumaResultadosCapitales(int tipo) {
    const double t = ValorMonto(TraerDetalle(QStringLiteral("TotalCapMobi"), 4));
    double g1 = 0, g2 = 0, g3 = 0, g4 = 0;
    CalculaTotalGananciaCap(g1, g2, g3, g4);
    double f1 = 0, f2 = 0, f3 = 0, f4 = 0, f5 = 0, f6 = 0, f7 = 0, f8 = 0;
    CalculaTotalFondosMut(f1, f2, f3, f4, f5, f6, f7, f8);
    double a1 = 0, a2 = 0;
    CalculaTotalAPV(a1, a2);
    double v1 = 0, v2 = 0;
    CalculaTotalAhorroVol(v1, v2);
    double e1 = 0, e2 = 0;
    CalculaTotalELD(e1, e2);
    double c1 = 0, c2 = 0, c3 = 0, c4 = 0, c5 = 0, c6 = 0, c7 = 0, c8 = 0, c9 = 0;
    CalculaTotalCapMobi(c1, c2, c3, c4, c5, c6, c7, c8, c9);
    double x1 = 0, x2 = 0, x3 = 0;
    CalculaTotalDivExt(x1, x2, x3);
    double d1 = 0, d2 = 0, d3 = 0, d4 = 0, d5 = 0;
    CalculaDividendosCapMobi(d1, d2, d3, d4, d5);
    // The certificates' last result is positive or negative by the stored certificates total.
    const double capPositivo = t > 0 ? c9 : 0;
    const double capNegativo = t > 0 ? 0 : c9;
    if (tipo == 7) return capPositivo + g1 + f1 + a1 + v1 + x1;
    return f2 + g2 + a2 + v2 + capNegativo + d5;
}

double SumaEnajenacionesLinea(int linea, int campo, int pestana) {
    QString sql;
    QVariantList valores;
    if (linea == 9) {
        sql = QStringLiteral(
            "SELECT sum(VMMVALOR) as sumVMMVALOR, sum(MontoP) as sumMonto   from ENAJENACIONES where Linea = "
            "? ");
        valores = {linea};
    } else {
        sql = QStringLiteral(
            "SELECT sum(VMMVALOR) as sumVMMVALOR, sum(MontoP) as sumMonto  from ENAJENACIONES where Linea = "
            "? "
            "and Tab = ? ");
        valores = {linea, pestana};
    }
    store::asegurarConexionF22();
    auto rs = gConexionF22.query(sql, valores);
    if (!rs.isOpen()) {
        store::reportConnectionFailure(gConexionF22);
        return 0;
    }
    store::reportSuccess();
    if (rs.eof()) return 0;
    QVariant v;
    if (campo == 0)
        v = rs.field(QStringLiteral("sumVMMVALOR"));
    else if (campo == 1)
        v = rs.field(QStringLiteral("sumMonto"));
    else
        return 0;
    return v.isNull() || !v.isValid() ? 0 : v.toDouble();
}
