#include "engine/SumasCapitales.h"

#include "common/Conv32.h"
#include "engine/AccesoMotor.h"
#include "engine/AvisosPasada.h"
#include "engine/TotalesCapMobi.h"
#include "platform/basic/Basic.h"
#include "store/DetailValues.h"
#include "store/GlobalF22.h"

namespace sumas_capitales {

// An amount rounded to whole units through its display text: the amount text of x read back as an
// amount, that is the read-back of the read-back (amountReadBack, which finds a whole amount's at once
// instead of writing and reading the text; a text that does not read gives 0 either way).
double redondeado(double x) { return platform::basic::amountReadBack(platform::basic::amountReadBack(x)); }

}  // namespace sumas_capitales

bool HayRentasAfectasGlobal() {
    double suma = 0;
    for (double codigo : {104, 105, 106, 108, 1632, 1032, 1104, 110, 155, 955, 957, 109})
        suma += store::montoMostradoCodigo(codigo);
    return suma > 0;
}

namespace sumas_capitales {

// The positive (tipo 7) or negative (any other) capital results of one run of the capital computations,
// the certificates' last result counted by the stored certificates total t.
double resultados(int tipo, const engine::ResultadosCapitales& r, double t) {
    const double certificados = r.capitalesMobiliarios.totalCertificados;
    const double capPositivo = t > 0 ? certificados : 0;
    const double capNegativo = t > 0 ? 0 : certificados;
    if (tipo == 7)
        return capPositivo + r.gananciaCapital.gravado + r.fondosMutuos.gravado + r.apv.gravado +
               r.ahorroVoluntario.gravado + r.dividendosExtranjeros.gravado;
    return r.fondosMutuos.exento + r.gananciaCapital.exento + r.apv.exento + r.ahorroVoluntario.exento +
           capNegativo + r.dividendos.exentosResultado;
}

double totalCertificadosGuardado() { return ValorMonto(TraerDetalle(QStringLiteral("TotalCapMobi"), 4)); }

}  // namespace sumas_capitales

void TotalesCapitalesMobiliarios(double& codigo105, double& resultado2, double& positivos, double& ajuste,
                                 double& negativos, double& resultado3) {
    namespace s = sumas_capitales;
    codigo105 = store::montoMostradoCodigo(105);
    const engine::IncrementoIDPC incremento = engine::incrementoIDPC();
    resultado2 = s::redondeado(incremento.dividendos);
    resultado3 = s::redondeado(incremento.codigos);
    // One run of the capital computations gives the certificates' total and both sums of results: nothing
    // in between writes what they read, so running them again (once for each figure) would store and
    // hand back the same.
    const engine::ResultadosCapitales r = engine::resultadosCapitales();
    if (r.capitalesMobiliarios.gravado == 0) {
        resultado3 += ajuste;
        ajuste = 0;
    }
    const double t = s::totalCertificadosGuardado();
    positivos = s::redondeado(s::resultados(7, r, t));
    negativos = s::resultados(8, r, t);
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
    const double t = sumas_capitales::totalCertificadosGuardado();
    return sumas_capitales::resultados(tipo, engine::resultadosCapitales(), t);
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
