/*
 * Limits the deferred-income credit to the effective rate of the final tax and carries forward
 * what that limit leaves unused. Tax and base give a rate, the rate gives a cap, and the smaller
 * of the cap and the available credit is imputed.
 */
#include "engine/CreditoIngresoDiferido.h"

#include "common/Conv32.h"
#include "common/Gl32.h"
#include "common/GlobalF22Mensual.h"
#include "engine/AccesoMotor.h"
#include "engine/TextoDeMonto.h"
#include "store/Global.h"
#include "store/GlobalF22.h"

void CalculaCreditoIngresoDiferido() {
    using engine::codigo;
    using engine::detalle;
    double impuesto = 0, base = 0;
    if (gImpuestoAdicional) {
        base = codigo(32);
        impuesto = Redondear(base * 0.35, 0);
    } else {
        impuesto = codigo(157);
        base = codigo(170);
    }
    // The rate is a percentage with one decimal: 1,234,000 over 10,000,000 rounds to 0.123, so
    // 12.3. A base of 0 or less gives rate 0, and the whole credit goes to the remnant.
    const double tasa = base > 0 ? Redondear(impuesto / base, 3) * 100 : 0;
    const double tope = Redondear(detalle(QStringLiteral("S_MONTOIDC_BASEIMP"), 40) * tasa, 0) / 100;
    const double remanente = detalle(QStringLiteral("REMANETNTEA_ANT"), 43);
    const double reajuste = remanente > 0 ? ActualizarValor(remanente, -1) - remanente : 0;
    const double remanenteReajustado = remanente + reajuste;
    const double recibido =
        detalle(QStringLiteral("S_CREDNSR65"), 40) + detalle(QStringLiteral("S_CREDNSR"), 40);
    const double disponible = recibido + remanenteReajustado;
    // A credit imputed below 0 would be a tax: nothing is imputed then.
    const double imputado = MaximoDeDos(0, MinimoDeDos(tope, disponible));
    const double siguiente = disponible - imputado;
    engine::guardarCodigo(1651, remanenteReajustado);
    engine::guardarCodigo(1652, recibido);
    engine::guardarCodigo(1653, imputado);
    engine::guardarCodigo(1654, siguiente);
    static engine::TextoDeMonto<store::textoSinDecimales> texto;
    engine::guardarDetalle(QStringLiteral("DETL63CREDINGRDIF"), 20, texto(ValorMonto(siguiente)));
    // Code 1653 is read back from the store, so it must be saved first.
    engine::guardarCodigo(1639, gImpuestoAdicional ? 0 : codigo(1653));
}
