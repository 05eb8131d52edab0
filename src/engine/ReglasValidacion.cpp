#include "engine/ReglasValidacion.h"

#include "engine/AccesoMotor.h"
#include "engine/Credito608.h"
#include "platform/forms/Services.h"
#include "store/Global.h"
#include "store/GlobalF22.h"

namespace reglas_validacion_detail {

using engine::aviso;

}  // namespace reglas_validacion_detail

bool val_D7() {
    using engine::codigo;
    if (codigo(76) > 0 && !(codigo(32) > 0)) {
        platform::MsgBox(
            QStringLiteral("Si Línea 63 Impuesto Adicional a la Renta Código 76 Rebajas al Impuesto es mayor "
                           "a $ 0 Entonces La "
                           "base imponible de Línea 63 Código 32 debe ser mayor a $ 0"));
        return false;
    }
    return true;
}

bool val_Cod824y825() {
    namespace d = reglas_validacion_detail;
    const double c824 = engine::codigo(824);
    const double c825 = engine::codigo(825);
    bool resultado = true;
    if (c825 > 0 && !(c824 > 0)) {
        d::aviso(QStringLiteral("El valor para  Cod. 824 debe ser mayor que cero si [825] > 0.  "));
        resultado = false;
    }
    if (c824 > 0 && !(c825 > 0)) {
        d::aviso(QStringLiteral("El valor para  Cod. 825 debe ser mayor que cero si [824] > 0.  "));
        resultado = false;
    }
    if (c824 != 0 && c825 != 0 && !(c825 < c824)) {
        d::aviso(QStringLiteral("Si [824] y [825] distintos de CERO, entonces [824] > [825]."));
        resultado = false;
    }
    return resultado;
}

bool val_Cod827() {
    if (engine::codigo(827) > engine::codigo(825)) {
        reglas_validacion_detail::aviso(QStringLiteral("El valor para  [827] debe ser <= [825].  "));
        return false;
    }
    return true;
}

bool val_Cod828a830() { return true; }

bool val_RoyaltyMinero() {
    using engine::codigo;
    bool ok = false;
    const QString texto924 = TraerCodigo(924, &ok);
    if (!ok) engine::codigo(924);  // raises the failure of the read
    const double x = texto924.trimmed().isEmpty() ? 0 : codigo(824);
    const double s = codigo(884) + codigo(885) + codigo(886) + codigo(887);
    if (x > 0 && !(s > 0)) {
        platform::MsgBox(
            QStringLiteral("Si línea 39 Impuesto Específico Actividad Minera Código 824 es mayor a $ 0 "
                           "Entonces La sumatoria de "
                           "los siguientes códigos del Recuadro 11: Royalty Minero debe ser mayor a $ 0: "
                           "Código 884 Agregados a la "
                           "RLI  (o Pérdida Tributaria) de Primera Categoría  según Art. 64 ter Código 885 "
                           "Deducciones a la RLI (o "
                           "Pérdida Tributaria) de Primera Categoría según Art. 64 ter Código 886 Ventas "
                           "expresadas en toneladas "
                           "métricas de cobre fino según Art. 64 bis Código 887 Margen Operacional Minero "
                           "según Art. 64 bis"));
        return false;
    }
    return true;
}

bool val_CredEducacion() {
    if (engine::codigo(895) > 0 && !(engine::impuestoCreditoEducacion() > 0)) {
        platform::MsgBox(QStringLiteral(
            "Si Línea 36 Crédito por Educación (Código 895) es mayor a $ 0 Entonces Línea 22 Impuesto Global "
            "Complementario + Línea 40 Código 162 Deben ser mayor a $ 0"));
        return false;
    }
    return true;
}

bool val_D79() {
    if (engine::codigo(162) > 0 && !(engine::codigo(161) > 0)) {
        platform::MsgBox(QStringLiteral("Error de validación d.79. si [162]>0 entonces [161] > 0."),
                         platform::vbCritical);
        return false;
    }
    return true;
}

void CalcCod834() { engine::guardarCodigo(834, engine::codigo(832) + engine::codigo(833)); }

void CalcCod863() { engine::guardarCodigo(863, engine::codigo(767) + engine::codigo(862)); }

void CalcCod846y787() {
    using engine::guardarCodigo;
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
