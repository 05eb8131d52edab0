/*
 * Builds the tax figures as a chain through the store, each step reading codes that others here
 * have saved. Code 111 feeds 822, 822 feeds 766, 111 and 766 feed 170, and 170 feeds 157. Run in
 * another order, a step would compute from a stale figure.
 */
#include "engine/BaseImponibleIGC.h"

#include <initializer_list>

#include "common/Gl32.h"
#include "common/GlobalF22Mensual.h"
#include "engine/AccesoMotor.h"
#include "engine/TotalesCapMobi.h"
#include "parameters/ImpuestoGlobal.h"
#include "parameters/ParametrosAnuales.h"
#include "store/Global.h"
#include "store/GlobalF22.h"

namespace base_igc_detail {

using engine::suma;

using engine::anulado;

using engine::guardarAnulable;

}  // namespace base_igc_detail

std::optional<double> CalcTopeCotizaciones() {
    using base_igc_detail::suma;
    const std::optional<double> uf = ufAnioComercial(12);
    if (!uf) return std::nullopt;
    const double a = suma({104, 1024, 1025, 1592, 1593});
    const double b = MinimoDeDos(engine::codigo(1029), engine::detalle(QStringLiteral("TOPEMAXPREV"), 25));
    // Rounded to whole pesos before and after the gross-up: a UF of 30000 gives 29376000, and over
    // 0.73 a cap of 40241096.
    const double tope = Redondear(Redondear(*uf * 979.2, 0) / 0.73, 0);
    return MinimoDeDos(a + b, tope);
}

void CalcCod111() {
    using engine::detalle;
    const double s = detalle(QStringLiteral("TotAFP15"), 25) + detalle(QStringLiteral("TotIsa15"), 25) +
                     detalle(QStringLiteral("TotINP15"), 25);
    // Without contributions the cap is not needed: 111 is what they add up to, up to 0.
    if (s > 0 && !engine::ufDiciembre()) {
        base_igc_detail::guardarAnulable(111, 0);
        return;
    }
    const double tope = CalcTopeCotizaciones().value_or(0);
    base_igc_detail::guardarAnulable(111, s < tope ? s : tope);
}

// A net income below 0 counts as 0, otherwise the smallest of the three limits would be a negative
// rebate. With quotas of 10000000 and a net of 6000000, the limits 2000000 and 1200000 leave
// 1200000, if 50 UTA is higher.
void CalcCod822() {
    using base_igc_detail::suma;
    const double inversion = engine::detalle(QStringLiteral("INVCUOTAS"), 29);
    const engine::IncrementoIDPC r = engine::incrementoIDPC();
    const double incremento = r.retiros + r.dividendos;
    const double a = suma({104, 105, 1029, 955, 959, 110, 155, 1032, 1098}) + incremento;
    const double b = suma({764, 169, 111, 751, 765});
    double neto = a - b;
    if (neto < 0) neto = 0;
    base_igc_detail::guardarAnulable(
        822, MinimoDeTres(Redondear(0.2 * inversion, 0), 50 * gValorUta, Redondear(0.2 * neto, 0)));
}

void CalcCod766() { base_igc_detail::guardarAnulable(766, engine::codigo(765) + engine::codigo(822)); }

// Code 766 already holds 765 and 822, so subtracting either here as well would deduct it twice.
void CalcBaseIGC() {
    using engine::codigo;
    const double x = codigo(158) - codigo(111) - codigo(751) - codigo(766);
    base_igc_detail::guardarAnulable(170, x < 0 ? 0 : x);
}

void CalcImpuestoIGC() {
    using engine::codigo;
    const double rentas =
        base_igc_detail::suma({104, 105, 106, 108, 110, 155, 166, 955, 959, 1029, 1030, 1032, 1104});
    // For example, 170 at 10000000, 152 at 300000, 749 at 200000 and 169 at 100000 leave a base of
    // 9600000.
    double base = codigo(170);
    // None of the thirteen incomes, but wages or capital income: the base leaves out 152 and 749 less 169.
    if (rentas == 0 && (codigo(161) > 0 || codigo(152) > 0))
        base = codigo(170) - (codigo(152) + codigo(749) - codigo(169));
    // This save comes first because the next one must replace it when gTributaComoPersona is 0.
    base_igc_detail::guardarAnulable(157, ImpuestoGlobalComplementario(base, gValorUta));
    if (gTributaComoPersona == 0) engine::guardarCodigo(157, ImpuestoGlobalComplementario(0, gValorUta));
}
