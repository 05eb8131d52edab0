/*
 * Lists the credits that count for less than was entered, with both amounts and the reason in
 * words. Three collectors append to one list: donations of box 8, the independent worker's APV and
 * the education credit. They read what the pass has stored, so they need a finished pass. The
 * notice turns that same list into text and hands it on by code.
 */
#include "engine/CreditosAjustados.h"

#include <optional>

#include "common/Gl32.h"
#include "engine/AccesoMotor.h"
#include "engine/AvisosPasada.h"
#include "engine/Credito608.h"
#include "engine/CreditosIGC.h"
#include "engine/RebajasAPV.h"
#include "engine/Recuadro1Honorarios.h"
#include "engine/TablasRecuadros.h"
#include "platform/basic/Basic.h"
#include "store/Global.h"
#include "store/GlobalF22.h"

namespace creditos_ajustados_detail {

QString pesos(double v) {
    return QStringLiteral("$ ") + platform::basic::Format(v, platform::basic::kAmountPattern);
}

// The regimes whose pass imputes box 8's credits against the IDPC (art. 14 A, Pro Pyme, art. 14 G).
bool imputaRecuadro8() { return gTipoRegimen == 1 || gTipoRegimen == 2 || gTipoRegimen == 7; }

// Box 8: each donation credit typed in the credit grid counts up to what its donation gives.
void donaciones(std::vector<engine::CreditoAjustado>& out) {
    if (!imputaRecuadro8()) return;
    for (const boxes::CreditoIDPC& c : boxes::kCreditosIDPC) {
        const int donacion = engine::donacionDelCredito(c.codigo);
        // A 0 here means the credit does not come from a donation, so it has no donation ceiling
        // to compare with.
        if (!donacion) continue;
        const double digitado = engine::detalle(QString::fromUtf16(c.generado), 8);
        const double contado = engine::creditoDonacion(digitado, engine::topeDonacion(c.codigo, 0));
        // Equal amounts make no entry; only a typed credit above the counted one is reported.
        if (!(digitado > contado)) continue;
        QString ley;
        for (const engine::DonacionRecuadro8& d : engine::kDonacionesRecuadro8)
            if (d.credito == c.codigo) ley = QString::fromUtf8(d.ley);
        const double monto = engine::codigo(donacion);
        // Rounding guards against binary fractions: a share such as 0.29 times 100 gives
        // 28.999..., which plain truncation would show as 28.
        const int parte = qRound(engine::kParteCreditoDonacion * 100);
        // The two texts number their markers differently, so the order of the arg calls differs
        // too: share first in one, donation code first in the other.
        const QString regla =
            monto > 0
                ? QStringLiteral("El crédito es a lo más el %1% de la donación reajustada (código %2, %3).")
                      .arg(parte)
                      .arg(donacion)
                      .arg(pesos(monto))
                : QStringLiteral(
                      "Sin donación (código %1 en $ 0) no hay crédito: el crédito es a lo más el %2% "
                      "de la donación reajustada.")
                      .arg(donacion)
                      .arg(parte);
        out.push_back({c.codigo, QStringLiteral("crédito por donaciones, %1").arg(ley), digitado, contado,
                       regla,
                       QStringLiteral("Recuadro N° 8 (Total gasto, Gasto rechazado, Crédito) y la hoja de "
                                      "créditos contra el IDPC")});
    }
}

// The independent worker's APV: what the pass took of the deposits (Field2) as the rebate (Field3).
void apvIndependiente(std::vector<engine::CreditoAjustado>& out) {
    const double digitado = engine::detalle("Field2", 25);
    const double contado = engine::detalle("Field3", 25);
    if (!(digitado > contado)) return;
    // Rounded to the peso so that the comparison below is not decided by a fraction of a peso.
    const double honorarios = Redondear(engine::rentaHonorariosAntesApv(), 0);
    // The limit that was reached picks the reason. With 5,000,000 deposited and 3,000,000 counted,
    // a fee income of 3,000,000 blames the income, while one of 8,000,000 blames the UF ceiling.
    const QString regla =
        contado >= honorarios
            ? QStringLiteral(
                  "La rebaja se toma de la renta de honorarios (recuadro N° 1, honorarios menos "
                  "gastos: %1) y no la supera.")
                  .arg(pesos(honorarios))
            : QStringLiteral(
                  "La rebaja tiene un tope anual de 600 UF (%1), que los depósitos de APV como "
                  "trabajador dependiente usan primero.")
                  .arg(pesos(Redondear(rebajas::topeApv(gUfCierre), 0)));
    out.push_back({770, QStringLiteral("rebaja por APV del trabajador independiente"), digitado, contado,
                   regla,
                   QStringLiteral("Hoja de depósitos de APV del trabajador independiente y recuadro N° 1 "
                                  "(honorarios)")});
}

// The education credit: the children listed against the family income and the tax it reduces.
void educacion(std::vector<engine::CreditoAjustado>& out) {
    const QString motivo = engine::motivoTopeEducacion();
    if (motivo.isEmpty()) return;
    const std::optional<engine::CreditoEducacion> c = engine::creditoEducacion();
    if (!c) return;
    // The entered side includes the children over the income limit, the counted side does not and
    // is also held to the tax. If two children would give 300, one within the limit gives 150 and
    // the tax is 100, the entry shows 300 against 100.
    out.push_back({895, QStringLiteral("crédito por gastos en educación"), c->pedido,
                   engine::creditoEducacionTopado(c->completo), motivo,
                   QStringLiteral("Línea 38 (código 895) y su hoja de hijos con gastos en educación")});
}

}  // namespace creditos_ajustados_detail

namespace engine {

std::vector<CreditoAjustado> creditosAjustados() {
    namespace d = creditos_ajustados_detail;
    // The order of the collectors follows that of kCodigosCreditosAjustados: donation codes, then
    // 770, then 895.
    std::vector<CreditoAjustado> out;
    d::donaciones(out);
    d::apvIndependiente(out);
    d::educacion(out);
    return out;
}

QString textoCreditoAjustado(const CreditoAjustado& c) {
    namespace d = creditos_ajustados_detail;
    // The texts go in through a single arg call, so a percent sign inside the name or the rule is
    // not taken for a marker of this template.
    return QStringLiteral("Código %1 (%2): se ingresó %3 y se cuenta %4. %5")
        .arg(c.codigo)
        .arg(c.nombre, d::pesos(c.digitado), d::pesos(c.contado), c.regla);
}

void avisarCreditosAjustados() {
    std::vector<AvisoCodigo> partes;
    for (const CreditoAjustado& c : creditosAjustados())
        partes.push_back({c.codigo, c.digitado, c.contado, textoCreditoAjustado(c)});
    // The list is handed over even when it is empty, that is, when nothing was reduced.
    avisarPorCodigo(kCodigosCreditosAjustados, partes);
}

}  // namespace engine
