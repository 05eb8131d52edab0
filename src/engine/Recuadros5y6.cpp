/*
 * Derives codes of boxes 5 and 6 and two credit codes from stored codes and writes the results
 * back. The functions share no variables: each reads and writes through the engine's code access,
 * so a result depends on what earlier steps have stored. The box 6 checks and code 838 also warn
 * the user through message boxes.
 */
#include "engine/Recuadros5y6.h"

#include <cmath>
#include <initializer_list>

#include "engine/AccesoMotor.h"
#include "engine/LineasSuma.h"
#include "engine/TotalesCapMobi.h"
#include "platform/forms/Services.h"

namespace recuadros56_detail {

double absCod(double cod) { return std::fabs(engine::codigo(cod)); }

void ceros(std::initializer_list<double> codigos) {
    for (double c : codigos) engine::guardarCodigo(c, 0);
}

// Beeps and warns when both codes hold a value.
bool ambos(double a, double b, const QString& texto) {
    // The sign does not matter: -5 in one code and 3 in the other count as a clash, while a 0 in
    // either one passes.
    if (absCod(a) != 0 && absCod(b) != 0) {
        platform::Beep();
        platform::MsgBox(texto, platform::vbExclamation);
        return false;
    }
    return true;
}

}  // namespace recuadros56_detail

bool CalcRecuadro5Acciones(bool) {
    using engine::codigo;
    // With 935 = 100, 939 = 50 and 904 = 180 the balance is -30, so 936 is stored as 0.
    const double t = codigo(935) + codigo(939) - codigo(904);
    engine::guardarCodigo(936, t < 0 ? 0 : t);
    recuadros56_detail::ceros({943, 944, 945, 946, 947, 948});
    engine::compensaGananciaPerdida();  // refreshes the capital-gains total
    recuadros56_detail::ceros({796, 799, 802, 797, 800, 803});
    double r1 = 0, r2 = 0, r3 = 0, r4 = 0;
    CalculaTotalGananciaCap(r1, r2, r3, r4);
    return true;
}

bool ValidaRecuadro6FUT() {
    using recuadros56_detail::ambos;
    const QString exceso = QStringLiteral(
        "Si Usted tiene datos en el Código 320 (Exceso de retiros para el ejercicio siguiente) del Reverso "
        "del "
        "Formulario 22 (Recuadro No. 6 : DATOS DEL FUT), el valor del Código ");
    bool resultado = true;
    // &= evaluates its right side even when resultado is already false, so every check runs and
    // one call can show several warnings.
    resultado &=
        ambos(320, 231,
              exceso + QStringLiteral("231 (Remanente FUT para el Ejerc. Sgte., con crédito) debe estar en "
                                      "CERO."));
    resultado &=
        ambos(320, 318,
              exceso + QStringLiteral("318 (Remanente FUT para el Ejerc. Sgte., sin crédito) debe estar en "
                                      "CERO."));
    resultado &= ambos(
        320, 228, exceso + QStringLiteral("228 (Remanente FUNT Ejercicio Siguiente) debe estar en CERO."));
    resultado &= ambos(
        225, 229,
        QStringLiteral(
            "Usted NO puede tener simultáneamente valores distintos de CERO en los Códigos 225 (RLI 1a. "
            "Categoría del ejercicio) y 229 (Pérdida Tributaria 1a. Categoría del ejercicio) del Reverso "
            "del Formulario 22 (Recuadro No. 6 : DATOS DEL FUT)."));
    // Stored whatever the checks above returned.
    const double c705 = engine::codigo(704) - engine::codigo(930);
    engine::guardarCodigo(705, c705 < 0 ? 0 : c705);
    return resultado;
}

void CalcCod838Control() {
    using engine::codigo;
    const double c625 = codigo(625), c626 = codigo(626), c627 = codigo(627);
    if (c625 == 0 && c626 == 0 && c627 == 0) {
        engine::guardarCodigo(838, 0);
        return;
    }
    const double s = c625 + c626 - c627;
    // A balance of exactly 0 is valid: 100 + 20 - 120 stores 0 with no message.
    if (s >= 0)
        engine::guardarCodigo(838, s);
    else
        platform::MsgBox(QStringLiteral("Error, el cód. 838 debe ser positivo. ([625]+[626]-[627])"),
                         platform::vbCritical);
}

void CalcCod840() {
    using engine::codigo;
    // With 842 = 500, 818 = 450, 819 = 80 and the rest 0 the sum is -30, and 0 replaces whatever
    // 840 held.
    const double t =
        codigo(842) - codigo(818) - codigo(980) + codigo(981) - codigo(819) + codigo(837) + codigo(820);
    engine::guardarCodigo(840, t > 0 ? t : 0);
}
