#include "engine/SumasCapitales.h"

#include "common/Conv32.h"
#include "engine/AccesoMotor.h"
#include "engine/AvisosPasada.h"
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
        suma += store::montoMostradoCodigo(codigo);
    return suma > 0;
}

void TotalesCapitalesMobiliarios(double& codigo105, double& resultado2, double& positivos, double& ajuste,
                                 double& negativos, double& resultado3) {
    using sumas_capitales::redondeado;
    codigo105 = store::montoMostradoCodigo(105);
    const engine::IncrementoIDPC incremento = engine::incrementoIDPC();
    resultado2 = redondeado(incremento.dividendos);
    resultado3 = redondeado(incremento.codigos);
    double c1 = 0, c2 = 0, c3 = 0, c4 = 0, c5 = 0, c6 = 0, c7 = 0, c8 = 0, c9 = 0;
    CalculaTotalCapMobi(c1, c2, c3, c4, c5, c6, c7, c8, c9);
    if (c1 == 0) {
        resultado3 += ajuste;
        ajuste = 0;
    }
    positivos = redondeado(SumaResultadosCapitales(7));
    negativos = SumaResultadosCapitales(8);
}

namespace engine {
TotalesCapitales totalesCapitales() {
    TotalesCapitales t;
    TotalesCapitalesMobiliarios(t.codigo105, t.incrementoDividendos, t.positivos, t.ajuste, t.negativos,
                                t.incrementoCodigos);
    return t;
}
}  // namespace engine

double SumaResultadosCapitales(int tipo) {
    const double t = ValorMonto(TraerDetalle(QStringLiteral("TotalCapMobi"), 4));
    const engine::ResultadosCapitales r = engine::resultadosCapitales();
    // The certificates' last result is positive or negative by the stored certificates total.
    const double certificados = r.capitalesMobiliarios.totalCertificados;
    const double capPositivo = t > 0 ? certificados : 0;
    const double capNegativo = t > 0 ? 0 : certificados;
    if (tipo == 7)
        return capPositivo + r.gananciaCapital.gravado + r.fondosMutuos.gravado + r.apv.gravado +
               r.ahorroVoluntario.gravado + r.dividendosExtranjeros.gravado;
    return r.fondosMutuos.exento + r.gananciaCapital.exento + r.apv.exento + r.ahorroVoluntario.exento +
           capNegativo + r.dividendos.exentosResultado;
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
    // Read as the pass reads the worksheets (kept while ENAJENACIONES is not written, a word in an
    // amount column refused): inside a pass a failure ends the pass as every other worksheet sum does;
    // a worksheet asks too, and to it a failure is told and reads 0.
    platform::db::Recordset rs;
    try {
        rs = engine::consulta(sql, valores);
    } catch (const engine::ErrorMotor& e) {
        if (engine::enPasada()) throw;
        store::reportFailure(e.descripcion());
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
