#include "engine/ReglasCruzadas.h"

#include <algorithm>

#include "engine/AccesoMotor.h"
#include "engine/Recuadro1Honorarios.h"
#include "platform/forms/Services.h"
#include "store/Global.h"

// Every value is read through the code store as a whole amount: a missing code, or a text that does
// not read as a number, counts 0. The messages are plain boxes without beep or icon.

bool Valida926Igual632() {
    const double c632 = engine::codigo(632);
    const double c926 = engine::codigo(926);
    return c926 == c632 || gRegimenTransparente != 0;
}

bool Valida847Con600() {
    const double c600 = engine::codigo(600);
    const double c847 = engine::codigo(847);
    if (c847 > 0 && c600 <= 0) {
        platform::MsgBox(QStringLiteral("Se debe cumplir que si [847] > 0 entonces [600] > 0 "));
        return false;
    }
    return true;
}

bool Valida600Mayor847() {
    const double c600 = engine::codigo(600);
    const double c847 = engine::codigo(847);
    if (c600 < c847) {
        platform::MsgBox(QStringLiteral("Se debe cumplir que [600] >= [847]"));
        return false;
    }
    return true;
}

std::vector<engine::Hallazgo> hallazgosCod68() {
    // A check-box code: marked only at exactly 1.
    const bool marcado = engine::codigo(68) == 1;
    std::vector<engine::Hallazgo> out;
    // Every test runs, so one call may find up to three.
    for (const int k : {133, 134, 138}) {
        if (engine::codigo(k) == 0 || marcado) continue;
        out.push_back(engine::hallazgoEnvio(
            {k, 68}, engine::cifrasGuardadas({k, 68}),
            QStringLiteral("Si el cód. %1 distinto de cero, entonces debe seleccionar el cód. 68 ").arg(k), 0,
            false,
            QStringLiteral("Sección Imp. Determinados / L50-L67 (código %1) o la marca D.L. 600 (código 68) de "
                           "la sección Recuadro 4 y Franquicias Trib.")
                .arg(k)));
    }
    return out;
}

bool ValidaCod68() { return engine::dice(hallazgosCod68()); }

double CalculaRentaAfectaL6() {
    using engine::codigo;
    if (gTributaComoPersona == 0) return 0;
    // Box 1 first, so that the codes read below are current.
    CalculaRecuadroHonorarios();
    const double c872 = codigo(872);
    const double c850 = codigo(850);
    const double c547 = codigo(547);
    const double c465 = codigo(465);
    const double c494 = codigo(494);
    const double c617 = codigo(617);
    const double c479 = codigo(479);
    const double apv = engine::detalle(QStringLiteral("Field3"), 25);
    // Each clamp applies at its point: they do not commute with the subtractions that follow.
    double afecta = std::max(0.0, c547 - apv);
    afecta = std::max(0.0, afecta - c465 - c494 - c850 - c872);
    // The part of the savings rebate that the gross fees cannot absorb comes off the partnership share.
    double participacion = std::max(0.0, apv - c547);
    participacion = std::max(0.0, c617 - participacion);
    return std::max(0.0, afecta + participacion + c479);
}
