#include "engine/LineasCreditoAhorro.h"

#include <cmath>

#include "common/Conv32.h"
#include "common/GlobalF22Mensual.h"
#include "engine/AccesoMotor.h"
#include "engine/CreditosArt56.h"
#include "engine/LineasSuma.h"
#include "engine/TextoDeMonto.h"
#include "platform/basic/Basic.h"
#include "store/DetailValues.h"
#include "store/Global.h"
#include "store/GlobalF22.h"

double gSelectorAhorro = 0;

namespace credito_ahorro_detail {

// Code 116 is cleared for a legal entity and under either flag (stored once, as it ends).
bool sinCredito116() { return engine::personaJuridicaOMarcada(); }

// The part of each savings line that the five amounts make; they are all 0 today.
void lineaAhorro(double cod) {
    const engine::AhorroSeleccionado a = engine::ahorroSeleccionado();
    engine::guardarCodigo(cod, engine::codigo(cod) + a.suma());
}

}  // namespace credito_ahorro_detail

void CalcCod2225() {
    using engine::codigo;
    const double grupo = TraerIdDetalleCodigo(QStringLiteral("2225"));
    const double saldo = engine::detalle(QStringLiteral("SALDOANTERIOR"), grupo);
    const double tope = codigo(972) - codigo(973) + codigo(2222) - codigo(2223) + codigo(2224);
    // The balance readjusted with the previous year's factor, through its texts (regional).
    static engine::CifraRegional reajuste2225;
    const double reajustado = reajuste2225({saldo, store::factorActualizacion(-1)}, [&] {
        return ValorMonto(ActualizarMontoTexto(platform::basic::CStr(saldo), -1));
    });
    const double reajuste = ValorMonto(reajustado - saldo);
    const double total = reajuste + saldo;
    engine::guardarCodigo(2225, total != 0 && total >= tope ? tope : total);
}

bool CalcCod628y651() {
    using engine::detalle;
    const double s = detalle(QStringLiteral("campo007"), 4) + detalle(QStringLiteral("campo020"), 4) +
                     detalle(QStringLiteral("campo011"), 4) + detalle(QStringLiteral("campo015"), 4) +
                     detalle(QStringLiteral("campo002"), 4);
    engine::compensaGananciaPerdida();  // refreshes the capital-gains total
    // Only the worksheets' amounts: adding the code's own value would grow it by S at every pass.
    engine::guardarCodigo(628, s >= 0 ? s : 0);
    engine::guardarCodigo(651, 0);
    return false;
}

void CalculaAhorroSeleccionado(double& a1, double& a2, double& a3, double& a4, double& a5) {
    if (gSelectorAhorro == 639 || gSelectorAhorro == 640 || gSelectorAhorro == 641)
        engine::guardarCodigo(gSelectorAhorro, 0);
    a1 = a2 = a3 = a4 = a5 = 0;
}

namespace engine {

AhorroSeleccionado ahorroSeleccionado() {
    AhorroSeleccionado r;
    auto& m = r.montos;
    CalculaAhorroSeleccionado(m[0], m[1], m[2], m[3], m[4]);
    return r;
}

}  // namespace engine

void CalcCod641() { credito_ahorro_detail::lineaAhorro(641); }

void CalcCod640() { credito_ahorro_detail::lineaAhorro(640); }

void CalcCod639() { credito_ahorro_detail::lineaAhorro(639); }

void CalcCod116() {
    using engine::codigo;
    const double credito = codigo(610);
    double t = std::fabs(codigo(304)) - codigo(31) - codigo(746);
    if (t < 0) t = 0;
    const double x = credito < t ? credito : t;
    engine::guardarCodigo(116, credito_ahorro_detail::sinCredito116() ? 0 : MaximoDeDos(0, x));
}

void CalcCod119y757() {
    using engine::codigo;
    engine::debitoArt56Final();  // stores code 1035
    // Both limits read the same codes; the stores of 119 between touch none of them.
    const double c304 = codigo(304), c866 = codigo(866), c746 = codigo(746), c610 = codigo(610),
                 c1638 = codigo(1638);
    const double x1 = MaximoDeDos(-c304 - c866 - c746 - c610 - c1638, 0);
    engine::guardarCodigo(119, MinimoDeDos(codigo(174) + codigo(162), x1));
    if (gTributaComoPersona == 0) engine::guardarCodigo(119, 0);
    const double x2 = MaximoDeDos(0, -c304 - c866 - c746);
    const double y = MinimoDeDos(c610 + c1638, x2);
    engine::guardarCodigo(116, credito_ahorro_detail::sinCredito116() ? 0 : MaximoDeDos(0, y));
    engine::guardarCodigo(757, codigo(119) + codigo(116));
}
