/*
 * Tests stored codes against each other and against the year's parameters, and tells which rules
 * of the return are broken. The rules from c.43 to A11 come in pairs: one function reads the codes
 * and returns an empty list when the rule holds, or one finding with the codes, their stored
 * figures, the text and the place to correct; its bool partner hands that list to engine::dice.
 * The last four rules have no list form: they show their boxes themselves and answer directly.
 * Nothing is kept between calls, so an answer is only as current as the store at that moment.
 */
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

using engine::aviso;
using engine::cifrasGuardadas;
using engine::hallazgoEnvio;
using engine::tasa;

// Shows the box and answers false in one expression, so that a rule can end with a single return.
// The box's own answer is not used.
bool falla(const QString& texto, int estilo) {
    platform::MsgBox(texto, estilo);
    return false;
}

const QString kPrefijoValidacion = QStringLiteral("Error en validación:\r\n");

// Only the upper side is tested, so a missing, zero or negative amount gives the empty list.
// Nothing ties the text to the code number: each caller must pass a text that names the same code.
std::vector<engine::Hallazgo> tope(int cod, const QString& texto) {
    if (!(engine::codigo(cod) > kTopeMonto)) return {};
    return {hallazgoEnvio({cod}, cifrasGuardadas({cod}), texto, platform::vbExclamation, false,
                          QStringLiteral("El código %1 y los montos que lo forman").arg(cod))};
}

}  // namespace reglas_declaracion_detail

std::vector<engine::Hallazgo> hallazgosC43() {
    return reglas_declaracion_detail::tope(
        198, QStringLiteral("Validación c.43. El código [198] debe ser inferior  a $7.700.000.000 (P358)."));
}

std::vector<engine::Hallazgo> hallazgosC44() {
    return reglas_declaracion_detail::tope(
        83, QStringLiteral("Validación c.44. El código [83] debe ser inferior  a $7.700.000.000 (P358)."));
}

std::vector<engine::Hallazgo> hallazgosC45() {
    return reglas_declaracion_detail::tope(
        82, QStringLiteral("Validación c.45. El código [82] debe ser inferior  a $7.700.000.000 (P358)."));
}

std::vector<engine::Hallazgo> hallazgosC46() {
    return reglas_declaracion_detail::tope(
        740, QStringLiteral("Validación c.46. El código [740] debe ser inferior  a $7.700.000.000 (P358)."));
}

bool val_C43() { return engine::dice(hallazgosC43()); }
bool val_C44() { return engine::dice(hallazgosC44()); }
bool val_C45() { return engine::dice(hallazgosC45()); }
bool val_C46() { return engine::dice(hallazgosC46()); }

std::vector<engine::Hallazgo> hallazgosC49() {
    namespace d = reglas_declaracion_detail;
    // Equal amounts pass, and so do two missing codes, which both read 0. With 617 at 500.000, a
    // code 896 of 499.999 is reported.
    if (!(engine::codigo(896) < engine::codigo(617))) return {};
    return {d::hallazgoEnvio({896, 617}, d::cifrasGuardadas({896, 617}),
                             QStringLiteral("Validación c.49. El código [896] debe ser mayor o igual al código [617]."),
                             platform::vbExclamation, false,
                             QStringLiteral("Recuadro 1 (Honorarios): códigos 617 y 896"))};
}

bool val_C49() { return engine::dice(hallazgosC49()); }

std::vector<engine::Hallazgo> hallazgosC91() {
    namespace d = reglas_declaracion_detail;
    const double base = engine::codigo(1133);
    const double c1135 = engine::codigo(1135);
    const double inferior = 10.0 / 100 * base;
    const double superior = 27.0 / 100 * base;
    // Both ends belong to the range. With 1133 at 1.000.000 the limits are 100.000 and 270.000, so
    // 150.000 passes and 280.000 is reported. With 1133 at 0 both limits are 0, and a code 1135
    // other than 0 is reported.
    if (!(c1135 < inferior || c1135 > superior)) return {};
    return {d::hallazgoEnvio(
        {1135, 1133}, d::cifrasGuardadas({1135, 1133}),
        d::kPrefijoValidacion + QStringLiteral("C.91 COD 1135 debe ser mayor o igual al 10% del cod 1133 y no "
                                               "puede ser mayor al 27% del cod 1133."),
        platform::vbCritical, false, QStringLiteral("Sección Imp. Determinados / L50-L67, códigos 1133 y 1135"))};
}

bool val_C91() { return engine::dice(hallazgosC91()); }

std::vector<engine::Hallazgo> hallazgosE39() {
    namespace d = reglas_declaracion_detail;
    const double ingreso = engine::ingresoCreditoEducacion();
    // A return without the credit leaves here, so a missing December UF becomes a finding only for
    // a taxpayer who claims code 895.
    if (engine::codigo(895) == 0) return {};
    const QString enmienda =
        QStringLiteral("Sección Impto. Glob. Compl. / L22-L49, crédito por educación (código 895)");
    // A credit claimed cannot be checked without the December UF.
    const std::optional<double> uf = ufAnioComercial(12);
    if (!uf)
        return {d::hallazgoEnvio({895}, d::cifrasGuardadas({895}), textoFaltaUf(12), platform::vbExclamation, false,
                                 QStringLiteral("Los parámetros del año (UF de diciembre)"))};
    // The empty case has returned above, so uf holds a value here. With a UF of 38.000, for
    // example, the limit is 30.096.000: an income equal to it passes and one peso more is
    // reported.
    const double limite = 792 * *uf;
    if (!(limite < ingreso)) return {};
    // The income is a computed figure and not one of the codes listed, so it is appended to the
    // stored figures by hand. Rounding serves the text only; the comparison used the unrounded
    // value.
    return {d::hallazgoEnvio(
        {895}, d::cifrasGuardadas({895}) + QStringLiteral(", ingresos %1").arg(qRound64(ingreso)),
        d::kPrefijoValidacion + QStringLiteral("e.39 Los ingresos superan las 792 UF para usar el crédito por educación."),
        platform::vbCritical, false, enmienda)};
}

bool val_E39() { return engine::dice(hallazgosE39()); }

std::vector<engine::Hallazgo> hallazgosE1() {
    namespace d = reglas_declaracion_detail;
    using engine::codigo;
    // The amounts whose presence makes E1 pass. A code left out of both this list and the sum
    // below does not count as another amount, so a return holding only that one besides 21 and 87
    // would be reported.
    static const double kCodigos[] = {
        18,  19,  20,  32,  34,  74,  76,  77,  79,  104, 105, 106, 108, 109, 110, 111, 113, 114,
        119, 133, 134, 135, 136, 138, 152, 155, 157, 158, 159, 161, 162, 166, 169, 170, 171, 174,
        176, 187, 188, 189, 195, 196, 201, 318, 607, 608, 609, 610, 611, 740, 746, 748, 749, 750,
        751, 752, 753, 754, 755, 765, 766, 822, 834, 866, 867, 895, 907, 908, 909, 913, 951, 952};
    // Code 304 enters by its absolute value, so that a negative amount counts as an amount present
    // instead of lowering the sum.
    double suma = std::fabs(codigo(304)) + codigo(166) + codigo(907);
    // Line 51 of another regime is kept but not filed: the return is looked at as it is filed.
    for (double c : kCodigos)
        if (!CodigoLineaOtroRegimen(int(c))) suma += codigo(c);
    // All three conditions are needed. With 21 and 87 at 50.000 and the rest at 0 the return is
    // reported; a code 18 of 1, or a code 87 of 0, is enough for it to pass.
    if (!(codigo(21) > 0 && suma == 0 && codigo(87) != 0)) return {};
    return {d::hallazgoEnvio({21, 87}, d::cifrasGuardadas({21, 87}) + QStringLiteral(", ningún otro monto"),
                             QStringLiteral("Error en validacion E1."), platform::vbCritical, false,
                             QStringLiteral("Sección Deduc. a Impuestos / L73-L87, PPM de talleres artesanales "
                                            "(código 21), y la devolución (código 87) de la sección Resumen"))};
}

bool val_E1() { return engine::dice(hallazgosE1()); }

std::vector<engine::Hallazgo> hallazgosCod829() {
    namespace d = reglas_declaracion_detail;
    // Zero passes, and so does a missing code; only a negative balance is reported.
    if (!(engine::codigo(829) < 0)) return {};
    return {d::hallazgoEnvio(
        {829}, d::cifrasGuardadas({829}),
        QStringLiteral("Si existe Remanente crédito IEAM a devolver  cod 829 esta debe ser positiva."),
        platform::vbCritical, false, QStringLiteral("El remanente de crédito IEAM a devolver (código 829)"))};
}

bool val_Cod829() { return engine::dice(hallazgosCod829()); }

std::vector<engine::Hallazgo> hallazgosA11() {
    namespace d = reglas_declaracion_detail;
    using engine::codigo;
    const double c704 = codigo(704);
    const double c705 = codigo(705);
    // The rule applies only when 705 is given and 704 is positive. With 704 at 500, 930 at 100 and
    // 705 at 300, the net 400 is above 300 and is reported; a 705 of 400 passes.
    if (!(c705 != 0 && c704 > 0 && c704 - codigo(930) > c705)) return {};
    return {d::hallazgoEnvio(
        {705, 704, 930}, d::cifrasGuardadas({705, 704, 930}),
        QStringLiteral("Recuadro 3 Datos Artículo 57 Bis Base Debito Fiscal (Código 705)\r\n"
                       "Debe ser mayor o igual a\r\n"
                       "Valor Positivo de (Total Ahorro Neto Negativo código 904 - Cuota Exenta Código 930)"),
        platform::vbOKOnly, false, QStringLiteral("Recuadro 3: Inversiones Ex-art 57 bis (códigos 704, 705 y 930)"))};
}

bool val_A11() { return engine::dice(hallazgosA11()); }

bool val_Linea72() {
    using engine::codigo;
    using reglas_declaracion_detail::aviso;
    // The cap corrects and does not fail the rule: a stored rate of 50 becomes 45, the user is
    // told, and the answer still depends on the three checks below. A second call finds 45 and
    // leaves the detail alone.
    if (reglas_declaracion_detail::tasa(QStringLiteral("Tasa60"), 34) > 45) {
        aviso(
            QStringLiteral("El valor de la tasa ingresada en la línea 72 código 71 es mayor que 46. Se "
                           "ajustará su valor al tope.\nPor favor revise los valores ingersados si es "
                           "necesario."));
        engine::guardarDetalle(QStringLiteral("Tasa60"), 34, QStringLiteral("45"));
    }
    // The result is collected instead of returning at the first failure, so that one call shows
    // every message that applies: 51 at 0 with both 63 and 71 positive shows two.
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
    // Either code can support the base, since only their sum is tested: with 51 positive, 71 at 0
    // and 63 at 10 pass.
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
    // The absolute value lets a detail with a negative net still match the totals: with 625 at
    // 100, 627 at 150 and the others at 0, the net is −50 and 936 + 838 must add up to 50.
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
    // The balance is checked only when 838 is positive and 854 and 904 are both 0. With 625 at
    // 300, 626 at 200 and 627 at 100, code 838 must be exactly 400. When the balance is 0 or
    // negative the expected value is 0, so a positive 838 is reported.
    if (c838 > 0 && codigo(854) == 0 && codigo(904) == 0 && c838 != (saldo > 0 ? saldo : 0))
        return reglas_declaracion_detail::falla(
            QStringLiteral(
                "existir saldo de Crédito con derecho a devolución Cod.838 y Código 854 y 904 son iguales "
                "a 0, la operatoria entre Código 625+626-627 debe ser mayor a 0."),
            platform::vbOKOnly);
    return true;
}
