#include "engine/ResultadoDeclaracion.h"

#include <cmath>
#include <initializer_list>

#include "engine/AccesoMotor.h"
#include "engine/PPMRetenciones.h"
#include "engine/RecuadrosRegimen.h"
#include "engine/TablasRecuadros.h"
#include "store/Global.h"
#include "store/GlobalF22.h"

namespace resultado_detail {

double sumaAbs(std::initializer_list<double> codigos) {
    double s = 0;
    for (double c : codigos) s += std::fabs(engine::codigo(c));
    return s;
}

using engine::suma;

// The IDPC lines of another regime than the taxpayer's are kept but not counted (one base, one regime).
double lineasOtroRegimenAbs() {
    double s = 0;
    for (const boxes::LineasIDPC& l : boxes::kLineasIDPC)
        if (CodigoLineaOtroRegimen(l.impuesto)) s += std::fabs(engine::codigo(l.impuesto));
    return s;
}

// The credits the companies of EDA19 made available to the partner.
double creditosDisponibles() {
    static engine::Guardado<double> guardados;
    static const int kEda19 = platform::db::tableKey(QStringLiteral("EDA19"));
    return engine::guardado(guardados, {kEda19}, {}, [] {
        platform::db::Recordset rs =
            engine::consulta(QStringLiteral("select * from EDA19 order by CORRELAT"));
        double total = 0;
        for (; !rs.eof(); rs.moveNext()) total += engine::campo(rs, QStringLiteral("Monto"));
        return total;
    });
}

}  // namespace resultado_detail

void CalcCod58y305() {
    using engine::codigo;
    using resultado_detail::lineasOtroRegimenAbs;
    using resultado_detail::suma;
    using resultado_detail::sumaAbs;
    // The balance to pay before the credits made available: they can never turn it into a refund.
    double tope =
        sumaAbs({20,  31,  34,   79,   114,  134,  189,  755,  756,  825,  863,  900,  909,  914,
                 925, 952, 1039, 1041, 1042, 1044, 1048, 1053, 1113, 1135, 1136, 1642, 1644, 1649}) -
        sumaAbs({71, 611, 612, 747, 757, 834, 849, 870, 882, 1125, 1645, 1648}) - lineasOtroRegimenAbs();
    if (!(tope > 0)) tope = 0;
    const double disponibles = resultado_detail::creditosDisponibles();
    const double c58 = gTributaComoPersona != 0 ? MinimoDeDos(tope, disponibles) : 0;
    engine::guardarCodigo(58, c58);
    engine::guardarCodigo(871, codigo(58) + codigo(870));
    const double c305 = suma({20,   31,   34,   79,   114,  134,  189,  755,  756,  825,  863,
                              900,  909,  914,  925,  952,  965,  1039, 1041, 1042, 1044, 1047,
                              1048, 1053, 1113, 1132, 1135, 1136, 1642, 1644, 1649, 1796, 9997}) -
                        suma({71, 611, 612, 747, 757, 834, 849, 871, 882, 1125, 1648}) -
                        std::fabs(codigo(1645)) - ImpuestoLineasOtroRegimen();
    engine::guardarCodigo(305, c305);
    CalcCod90();
}

void CalcCod1125() { engine::guardarCodigo(1125, engine::codigo(1123) + engine::codigo(82)); }

void CalcCod85() {
    const double c305 = engine::codigo(305);
    engine::guardarCodigo(85, c305 < 0 ? -c305 : 0);
}

void CalcCod86() {
    if (engine::codigo(305) == 0) {
        engine::guardarCodigo(86, 0);
        return;
    }
    double c86 = engine::codigo(86);
    const double c85 = engine::codigo(85);
    if (c86 > c85)
        c86 = c85;
    else if (c86 < 0)
        c86 = 0;
    engine::guardarCodigo(86, c86);
}

void CalcCod87() {
    if (engine::codigo(305) == 0)
        engine::guardarCodigo(87, 0);
    else
        engine::guardarCodigo(87, engine::codigo(85) - engine::codigo(86));
}

void CalcCod90() {
    const double c305 = engine::codigo(305);
    engine::guardarCodigo(90, c305 > 0 ? c305 : 0);
}

void CalcCod39() {
    if (engine::codigo(305) != 0)
        CalcReajusteArt72();
    else
        engine::guardarCodigo(39, 0);
}

void CalcCod91() {
    if (engine::codigo(305) == 0)
        engine::guardarCodigo(91, 0);
    else
        engine::guardarCodigo(91, engine::codigo(90) + engine::codigo(39));
}

void CalcCod92y93() {
    engine::guardarCodigo(92, 0);
    engine::guardarCodigo(93, 0);
}
