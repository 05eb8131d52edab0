/*
 * Checks that related codes agree with each other, and fills four codes derived from other codes
 * or from the type of taxpayer. Most rules build a list of findings, empty when the return passes,
 * and a bool partner hands it to engine::dice; the rule for code 827 shows its own box. The Calc
 * functions judge nothing: they overwrite their codes in the store, and none of those codes is
 * read directly by a rule here.
 */
#include "engine/ReglasValidacion.h"

#include "engine/AccesoMotor.h"
#include "engine/Credito608.h"
#include "platform/forms/Services.h"
#include "store/Global.h"
#include "store/GlobalF22.h"

namespace reglas_validacion_detail {

using engine::aviso;
using engine::cifrasGuardadas;
using engine::hallazgoEnvio;

// A plain box, or the program's warning (beep and exclamation).
constexpr int kSimple = platform::vbOKOnly;
constexpr int kAviso = platform::vbExclamation;

const QString kMinero = QStringLiteral("Sección Imp. Determinados / L50-L67, impuesto específico a la actividad "
                                       "minera (códigos 824 y 825)");

}  // namespace reglas_validacion_detail

std::vector<engine::Hallazgo> hallazgosD7() {
    namespace d = reglas_validacion_detail;
    using engine::codigo;
    // A base that is missing, zero or negative fails alike once 76 is positive. The negated
    // comparison is what groups the three cases.
    if (!(codigo(76) > 0 && !(codigo(32) > 0))) return {};
    return {d::hallazgoEnvio(
        {76, 32}, d::cifrasGuardadas({76, 32}),
        QStringLiteral("Si Línea 63 Impuesto Adicional a la Renta Código 76 Rebajas al Impuesto es mayor "
                       "a $ 0 Entonces La "
                       "base imponible de Línea 63 Código 32 debe ser mayor a $ 0"),
        d::kSimple, false,
        QStringLiteral("Sección Imp. Determinados / L50-L67, Impuesto Adicional (códigos 32 y 76)"))};
}

bool val_D7() { return engine::dice(hallazgosD7()); }

std::vector<engine::Hallazgo> hallazgosCod824y825() {
    namespace d = reglas_validacion_detail;
    const double c824 = engine::codigo(824);
    const double c825 = engine::codigo(825);
    std::vector<engine::Hallazgo> out;
    // The order of codigos differs by case, with the code at fault first, while the figures are
    // always given as 824 and then 825.
    const auto falla = [&](std::vector<int> codigos, const QString& texto) {
        out.push_back(d::hallazgoEnvio(std::move(codigos), d::cifrasGuardadas({824, 825}), texto, d::kAviso, true,
                                       d::kMinero));
    };
    if (c825 > 0 && !(c824 > 0))
        falla({825, 824}, QStringLiteral("El valor para  Cod. 824 debe ser mayor que cero si [825] > 0.  "));
    if (c824 > 0 && !(c825 > 0))
        falla({824, 825}, QStringLiteral("El valor para  Cod. 825 debe ser mayor que cero si [824] > 0.  "));
    // The comparison is strict: 824 and 825 both at 100 are reported. It runs even when a test
    // above has already found something, so 825 at 50 with 824 at −10 gives two findings.
    if (c824 != 0 && c825 != 0 && !(c825 < c824))
        falla({824, 825}, QStringLiteral("Si [824] y [825] distintos de CERO, entonces [824] > [825]."));
    return out;
}

bool val_Cod824y825() { return engine::dice(hallazgosCod824y825()); }

bool val_Cod827() {
    // Equal amounts pass. With no code 825, which reads 0, a positive 827 is refused.
    if (engine::codigo(827) > engine::codigo(825)) {
        reglas_validacion_detail::aviso(QStringLiteral("El valor para  [827] debe ser <= [825].  "));
        return false;
    }
    return true;
}

std::vector<engine::Hallazgo> hallazgosCod828a830() { return {}; }

bool val_Cod828a830() { return true; }

std::vector<engine::Hallazgo> hallazgosRoyaltyMinero() {
    namespace d = reglas_validacion_detail;
    using engine::codigo;
    bool ok = false;
    // Code 924 is read as text because a blank and a stored 0 mean different things here: the
    // blank switches the rule off, while the text "0" leaves it on.
    const QString texto924 = TraerCodigo(924, &ok);
    if (!ok) engine::codigo(924);  // raises the failure of the read
    const double x = texto924.trimmed().isEmpty() ? 0 : codigo(824);
    const double s = codigo(884) + codigo(885) + codigo(886) + codigo(887);
    // The four codes are tested by their sum, so one positive code can be enough: 824 at 1.000
    // with 886 at 20 and the others at 0 passes.
    if (!(x > 0 && !(s > 0))) return {};
    return {d::hallazgoEnvio(
        {824, 884, 885, 886, 887}, d::cifrasGuardadas({824, 884, 885, 886, 887}),
        QStringLiteral("Si línea 39 Impuesto Específico Actividad Minera Código 824 es mayor a $ 0 "
                       "Entonces La sumatoria de "
                       "los siguientes códigos del Recuadro 11: Royalty Minero debe ser mayor a $ 0: "
                       "Código 884 Agregados a la "
                       "RLI  (o Pérdida Tributaria) de Primera Categoría  según Art. 64 ter Código 885 "
                       "Deducciones a la RLI (o "
                       "Pérdida Tributaria) de Primera Categoría según Art. 64 ter Código 886 Ventas "
                       "expresadas en toneladas "
                       "métricas de cobre fino según Art. 64 bis Código 887 Margen Operacional Minero "
                       "según Art. 64 bis"),
        d::kSimple, false, QStringLiteral("Recuadro 11: Royalty Minero (códigos 884 a 887), o el código 824"))};
}

bool val_RoyaltyMinero() { return engine::dice(hallazgosRoyaltyMinero()); }

std::vector<engine::Hallazgo> hallazgosCredEducacion() {
    namespace d = reglas_validacion_detail;
    // The tax comes from impuestoCreditoEducacion and is not read from code 162 here, although 162
    // is shown among the figures. Without a credit in 895 the rule does not apply.
    if (!(engine::codigo(895) > 0 && !(engine::impuestoCreditoEducacion() > 0))) return {};
    return {d::hallazgoEnvio(
        {895, 162}, d::cifrasGuardadas({895, 162}),
        QStringLiteral("Si Línea 36 Crédito por Educación (Código 895) es mayor a $ 0 Entonces Línea 22 Impuesto "
                       "Global Complementario + Línea 40 Código 162 Deben ser mayor a $ 0"),
        d::kSimple, false, QStringLiteral("Sección Impto. Glob. Compl. / L22-L49, crédito por educación (código 895)"))};
}

bool val_CredEducacion() { return engine::dice(hallazgosCredEducacion()); }

std::vector<engine::Hallazgo> hallazgosD79() {
    namespace d = reglas_validacion_detail;
    // The rule works in one direction only: 161 may stand without 162, but a positive 162 needs a
    // positive 161.
    if (!(engine::codigo(162) > 0 && !(engine::codigo(161) > 0))) return {};
    return {d::hallazgoEnvio({162, 161}, d::cifrasGuardadas({162, 161}),
                             QStringLiteral("Error de validación d.79. si [162]>0 entonces [161] > 0."),
                             platform::vbCritical, false,
                             QStringLiteral("Sección Impto. Glob. Compl. / L22-L49, códigos 161 y 162"))};
}

bool val_D79() { return engine::dice(hallazgosD79()); }

// The sum replaces whatever 834 held, so an amount typed there does not survive. It has to run
// again after 832 or 833 changes.
void CalcCod834() { engine::guardarCodigo(834, engine::codigo(832) + engine::codigo(833)); }

// Stored in the same way as 834: the previous value of 863 is lost, and a missing addend counts 0.
void CalcCod863() { engine::guardarCodigo(863, engine::codigo(767) + engine::codigo(862)); }

void CalcCod846y787() {
    using engine::guardarCodigo;
    // Both codes are written in every branch, so that a change of type leaves no old mark behind.
    // Going from type 5 to 6 turns 846 from 1 to 0 and sets 787 to 1; any other type clears both.
    switch (gTipoContribuyente) {
        case 5:
            guardarCodigo(846, 1);
            guardarCodigo(787, 0);
            break;
        case 6:
            guardarCodigo(787, 1);
            guardarCodigo(846, 0);
            break;
        default:
            guardarCodigo(846, 0);
            guardarCodigo(787, 0);
            break;
    }
}
