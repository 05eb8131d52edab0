#include "engine/ReglasDeclaracion.h"

#include <cmath>
#include <initializer_list>

#include "common/Conv32.h"
#include "engine/AccesoMotor.h"
#include "engine/Credito608.h"
#include "engine/RecuadrosRegimen.h"
#include "parameters/ParametrosAnuales.h"
#include "platform/forms/Services.h"
#include "store/Global.h"
#include "store/GlobalF22.h"

namespace reglas_declaracion_detail {

constexpr double kTopeMonto = 7700000000.0;

bool falla(const QString& texto, int estilo) {
    platform::MsgBox(texto, estilo);
    return false;
}

bool errorValidacion(const QString& texto) {
    return falla(QStringLiteral("Error en validación:\r\n") + texto, platform::vbCritical);
}

bool tope(double cod, const QString& texto) {
    if (engine::codigo(cod) > kTopeMonto) return falla(texto, platform::vbExclamation);
    return true;
}

using engine::aviso;

using engine::tasa;

}  // namespace reglas_declaracion_detail

bool val_C43() {
    return reglas_declaracion_detail::tope(
        198, QStringLiteral("Validación c.43. El código [198] debe ser inferior  a $7.700.000.000 (P358)."));
}

bool val_C44() {
    return reglas_declaracion_detail::tope(
        83, QStringLiteral("Validación c.44. El código [83] debe ser inferior  a $7.700.000.000 (P358)."));
}

bool val_C45() {
    return reglas_declaracion_detail::tope(
        82, QStringLiteral("Validación c.45. El código [82] debe ser inferior  a $7.700.000.000 (P358)."));
}

bool val_C46() {
    return reglas_declaracion_detail::tope(
        740, QStringLiteral("Validación c.46. El código [740] debe ser inferior  a $7.700.000.000 (P358)."));
}

bool val_C49() {
    if (engine::codigo(896) < engine::codigo(617))
        return reglas_declaracion_detail::falla(
            QStringLiteral("Validación c.49. El código [896] debe ser mayor o igual al código [617]."),
            platform::vbExclamation);
    return true;
}

bool val_C91() {
    const double base = engine::codigo(1133);
    const double c1135 = engine::codigo(1135);
    const double inferior = 10.0 / 100 * base;
    const double superior = 27.0 / 100 * base;
    if (c1135 < inferior || c1135 > superior)
        return reglas_declaracion_detail::errorValidacion(QStringLiteral(
            "C.91 COD 1135 debe ser mayor o igual al 10% del cod 1133 y no puede ser mayor al 27% "
            "del cod 1133."));
    return true;
}

bool val_E39() {
    const double ingreso = engine::ingresoCreditoEducacion();
    if (engine::codigo(895) == 0) return true;
    // A credit claimed cannot be checked without the December UF.
    const std::optional<double> uf = ufAnioComercial(12);
    if (!uf) return reglas_declaracion_detail::falla(textoFaltaUf(12), platform::vbExclamation);
    const double limite = 792 * *uf;
    if (limite < ingreso)
        return reglas_declaracion_detail::errorValidacion(
            QStringLiteral("e.39 Los ingresos superan las 792 UF para usar el crédito por educación."));
    return true;
}

bool val_E1() {
    using engine::codigo;
    static const double kCodigos[] = {
        18,  19,  20,  32,  34,  74,  76,  77,  79,  104, 105, 106, 108, 109, 110, 111, 113, 114,
        119, 133, 134, 135, 136, 138, 152, 155, 157, 158, 159, 161, 162, 166, 169, 170, 171, 174,
        176, 187, 188, 189, 195, 196, 201, 318, 607, 608, 609, 610, 611, 740, 746, 748, 749, 750,
        751, 752, 753, 754, 755, 765, 766, 822, 834, 866, 867, 895, 907, 908, 909, 913, 951, 952};
    double suma = std::fabs(codigo(304)) + codigo(166) + codigo(907);
    // Line 51 of another regime is kept but not filed: the return is looked at as it is filed.
    for (double c : kCodigos)
        if (!CodigoLineaOtroRegimen(int(c))) suma += codigo(c);
    if (codigo(21) > 0 && suma == 0 && codigo(87) != 0)
        return reglas_declaracion_detail::falla(QStringLiteral("Error en validacion E1."),
                                                platform::vbCritical);
    return true;
}

bool val_Cod829() {
    if (engine::codigo(829) < 0)
        return reglas_declaracion_detail::falla(
            QStringLiteral("Si existe Remanente crédito IEAM a devolver  cod 829 esta debe ser positiva."),
            platform::vbCritical);
    return true;
}

bool val_A11() {
    using engine::codigo;
    const double c704 = codigo(704);
    const double c705 = codigo(705);
    if (c705 != 0 && c704 > 0 && c704 - codigo(930) > c705)
        return reglas_declaracion_detail::falla(
            QStringLiteral(
                "Recuadro 3 Datos Artículo 57 Bis Base Debito Fiscal (Código 705)\r\n"
                "Debe ser mayor o igual a\r\n"
                "Valor Positivo de (Total Ahorro Neto Negativo código 904 - Cuota Exenta Código 930)"),
            platform::vbOKOnly);
    return true;
}

bool val_Linea72() {
    using engine::codigo;
    using reglas_declaracion_detail::aviso;
    if (reglas_declaracion_detail::tasa(QStringLiteral("Tasa60"), 34) > 45) {
        aviso(
            QStringLiteral("El valor de la tasa ingresada en la línea 72 código 71 es mayor que 46. Se "
                           "ajustará su valor al tope.\nPor favor revise los valores ingersados si es "
                           "necesario."));
        engine::guardarDetalle(QStringLiteral("Tasa60"), 34, QStringLiteral("45"));
    }
    bool resultado = true;
    const double c51 = codigo(51);
    const double c63 = codigo(63);
    const double c71 = codigo(71);
    if (c63 > 0 && c51 == 0) {
        aviso(
            QStringLiteral("Si Usted tiene Rebajas al Impuesto (Línea 72 Cód. 63), NO puede tener una Base "
                           "Imponible (Línea 72 Cód 51) igual a CERO."));
        resultado = false;
    }
    if (c51 > 0 && c71 + c63 <= 0) {
        aviso(
            QStringLiteral("Si Usted tiene Base Imponible (Línea 72 Cód. 51), la suma de los códigos 63 y "
                           "71 debe ser mayor a cero"));
        resultado = false;
    }
    if (c71 > 0 && c51 == 0) {
        aviso(
            QStringLiteral("Si Usted tiene Rebajas al Impuesto (Línea 72 Cód. 71), NO puede tener una Base "
                           "Imponible (Línea 72 Cód 51) igual a CERO."));
        resultado = false;
    }
    return resultado;
}

bool val_A23() {
    if (engine::codigo(868) != engine::codigo(883))
        return reglas_declaracion_detail::falla(
            QStringLiteral("Validación a.23.El código [868] debe ser igual al código [883]"),
            platform::vbExclamation);
    return true;
}

bool val_ControlCreditosRec6() {
    using engine::codigo;
    const double detalle =
        std::fabs(codigo(935) + codigo(625) + codigo(626) + codigo(939) - codigo(627) - codigo(904));
    if (codigo(936) + codigo(838) != detalle)
        return reglas_declaracion_detail::falla(
            QStringLiteral(
                "Corregir control de créditos de Recuadro 6, ya que sumatorias de código 838 y 936 no "
                "cuadran con información en detalle ingresado en código [625] + [935] + [626] + [939] - "
                "[627] - [904]"),
            platform::vbOKOnly);
    return true;
}

bool val_SaldoCod838() {
    using engine::codigo;
    const double c838 = codigo(838);
    const double saldo = codigo(625) + codigo(626) - codigo(627);
    if (c838 > 0 && codigo(854) == 0 && codigo(904) == 0 && c838 != (saldo > 0 ? saldo : 0))
        return reglas_declaracion_detail::falla(
            QStringLiteral(
                "existir saldo de Crédito con derecho a devolución Cod.838 y Código 854 y 904 son iguales "
                "a 0, la operatoria entre Código 625+626-627 debe ser mayor a 0."),
            platform::vbOKOnly);
    return true;
}
