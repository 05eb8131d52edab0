#include "engine/ImpuestosUnicos.h"

#include <cmath>

#include "common/Gl32.h"
#include "common/GlobalF22Mensual.h"
#include "engine/AccesoMotor.h"
#include "engine/ImpuestoAdicional.h"
#include "engine/ImpuestoUnicoArt21.h"
#include "platform/basic/Basic.h"
#include "platform/forms/Services.h"
#include "store/Global.h"

namespace impuestos_unicos_detail {

using engine::aviso;

using engine::tasa;

// 35 % of a whole amount to one decimal, halves to the even digit. In tenths it is monto × 3.5, a whole
// number of halves, so the tie is decided exactly and not on the binary approximation of 0.35.
double trentaYCincoPorCiento(double monto) {
    const double mitades = monto * 7;  // tenths × 2
    double decimos = std::floor(mitades / 2);
    const double resto = mitades - 2 * decimos;  // 0 or 1: 1 is a tie
    if (resto == 1 && std::fmod(decimos, 2) != 0) decimos += 1;
    return decimos / 10;
}

}  // namespace impuestos_unicos_detail

bool CalcCod79() {
    double t = Redondear(engine::codigo(77) * 0.4, 0) - engine::codigo(74);
    bool resultado = true;
    if (t < 0) {
        impuestos_unicos_detail::aviso(
            QStringLiteral("El Saldo no puede ser negativo en la Línea 43 Cód. 79"));
        t = 0;
        resultado = false;
    }
    engine::guardarCodigo(79, t);
    return resultado;
}

bool ActualizaMarcaCodigo68() {
    gMarcaCodigo68 = engine::codigo(68) == 1;
    return gMarcaCodigo68;
}

bool CalcCod114() {
    const double rebaja = engine::codigo(1007);
    bool resultado = true;
    double tasa = 40;
    if (ActualizaMarcaCodigo68()) {
        // The line's worksheet offers these three rates with code 68 marked; anything else is the top one.
        const double elegida = impuestos_unicos_detail::tasa(QStringLiteral("Tasa45"), 5);
        tasa = (elegida == 49.5 || elegida == 40 || elegida == 42) ? elegida : 49.5;
    }
    CalculaImpuestoUnicoArt21();
    double t = Redondear(engine::codigo(113) * (tasa / 100), 0) - rebaja;
    if (t < 0) {
        impuestos_unicos_detail::aviso(
            QStringLiteral("El Saldo no puede ser negativo en la línea 44, Cód. 114"));
        t = 0;
        resultado = false;
    }
    engine::guardarCodigo(114, t);
    return resultado;
}

void CalcCod133y138() {
    if (gMarcaCodigo68) engine::guardarCodigo(133, engine::codigo(158) - engine::codigo(152));
}

bool CalcDL600() {
    if (gMarcaCodigo68) {
        const double tasa = impuestos_unicos_detail::tasa(QStringLiteral("TASA50"), 36);
        // Without a rate there is nothing to compute: the tax stays as its worksheet stored it.
        if (tasa != 0) {
            const double d = tasa * engine::codigo(133) / 100 - engine::codigo(138);
            engine::guardarCodigo(134, d >= 0 ? d : 0);
        }
    } else {
        engine::guardarCodigo(133, 0);
        engine::guardarCodigo(134, 0);
        engine::guardarCodigo(138, 0);
    }
    if (gImpuestoAdicional) engine::guardarCodigo(134, 0);
    return true;
}

void CalcCod32a34() {
    if (gImpuestoAdicional) {
        engine::guardarCodigo(32, engine::codigo(158) - engine::codigo(152));
        const double impuesto = impuestos_unicos_detail::trentaYCincoPorCiento(engine::codigo(32));
        engine::guardarDetalle(QStringLiteral("DETL63IA30"), 20, platform::basic::CStr(impuesto));
        engine::impuestoAdicional();  // stores codes 76 and 34
    } else {
        engine::guardarCodigo(32, 0);
        engine::guardarCodigo(76, 0);
        engine::guardarCodigo(34, 0);
        engine::guardarDetalle(QStringLiteral("DETL63IA30"), 20, QStringLiteral("0"));
    }
}

void CalcCod1045a1047() {
    using engine::detalle;
    engine::guardarCodigo(1045,
                          detalle(QStringLiteral("RET_BASE"), 7) + detalle(QStringLiteral("RENTA_BASE"), 7));
    engine::guardarCodigo(
        1046, detalle(QStringLiteral("RET_IDPCIP"), 7) + detalle(QStringLiteral("RENTA_IDPCIP"), 7));
    engine::guardarCodigo(
        1047, detalle(QStringLiteral("RET_NETOPAGAR"), 7) + detalle(QStringLiteral("RENTA_NETOPAGAR"), 7));
}
