/*
 * Zeroes the box 6 balances and rates that a return still holds when its taxpayer is in regime 3
 * or 7, and leaves other regimes alone. The balances go through the engine's numeric codes; the
 * rates are text and go through the text functions, whose failures are turned into exceptions
 * here.
 */
#include "engine/Recuadro6Regimen.h"

#include <algorithm>

#include "engine/AccesoMotor.h"
#include "store/Global.h"
#include "store/GlobalF22.h"

namespace recuadro6_regimen_detail {

constexpr int kSaldos[] = {1193, 1194, 1195, 1691, 1196, 1197, 238};
constexpr const char* kTasas[] = {"1191", "1192"};

[[noreturn]] void fallar() {
    const QString d = store::describirFallo(gConexionF22);
    throw engine::ErrorMotor(
        d.isEmpty() ? QStringLiteral("Error %1 en la base de datos del F22.").arg(gConexionF22.errorNumber())
                    : d);
}

}  // namespace recuadro6_regimen_detail

void CalcRecuadro6OtrosRegimenes() {
    namespace d = recuadro6_regimen_detail;
    if (gTipoRegimen != 3 && gTipoRegimen != 7) return;
    for (const int c : d::kSaldos)
        if (engine::codigo(c) != 0) engine::guardarCodigo(c, 0);
    for (const char* t : d::kTasas) {
        const QString clave = QString::fromLatin1(t);
        bool leido = false;
        // An empty text has no digit above 0 either, so a failed read has to be told apart through
        // leido before the test below.
        const QString tasa = TraerCodigoTexto(clave, &leido).trimmed();
        if (!leido) d::fallar();
        // A rate is text with its decimals ("0,250000"): one without a digit above 0 is no rate.
        if (std::none_of(tasa.begin(), tasa.end(),
                         [](QChar c) { return c >= QLatin1Char('1') && c <= QLatin1Char('9'); }))
            continue;
        if (!GuardarCodigoTexto(clave, 2, QStringLiteral("0"))) d::fallar();
    }
}
