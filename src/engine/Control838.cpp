/*
 * Derives code 838 from three stored codes and tests two relations between amounts of the return.
 * The checks write no code, so their answer holds for what is stored when they are called. One
 * compares two sums that must match; the other adds up absolute amounts to learn whether anything
 * at all is declared.
 */
#include "engine/Control838.h"

#include <cmath>

#include "common/Conv32.h"
#include "engine/AccesoMotor.h"
#include "engine/CodigosRegimen.h"
#include "platform/forms/Services.h"
#include "store/Global.h"
#include "store/GlobalF22.h"

namespace control838_detail {

// Takes the size of the amount whatever sign it was stored with, so the sign in a formula alone
// decides whether it adds or subtracts.
double absCod(double cod) { return std::fabs(engine::codigo(cod)); }
// The IDPC line of another regime than the taxpayer's is kept but not filed: the check sees the return
// as it is filed.
double absCodDelRegimen(double cod) { return CodigoDeOtroRegimen(int(cod)) ? 0 : absCod(cod); }

using engine::aviso;

}  // namespace control838_detail

void CalcCod838() {
    using engine::codigo;
    engine::guardarCodigo(838, codigo(625) + codigo(626) - codigo(627));
}

bool val_A13(bool mostrarMensajes) {
    using control838_detail::absCod;
    using engine::codigo;
    // Codes read with codigo keep their stored sign, and those read with absCod lose it: a stored
    // -500 in 934 lowers this side by 500, while in 318 it raises it by 500.
    const double izquierda = absCod(231) + absCod(318) - absCod(232) + codigo(934);
    const double derecha = absCod(774) + codigo(931) + absCod(775) - codigo(979) - absCod(284) + absCod(225) -
                           codigo(932) + codigo(883) - absCod(229) - absCod(624) + absCod(227) + absCod(776) +
                           absCod(777) + absCod(782) + absCod(835) + absCod(791) - codigo(933) - codigo(889) -
                           absCod(275) - absCod(226);
    // The comparison has no tolerance, so a difference of one peso fails the check.
    if (izquierda == derecha) return true;
    if (mostrarMensajes)
        control838_detail::aviso(
            QStringLiteral(
                "Val. A.13  En el Recuadro Nº 6 : Datos del FUT, se debe cumplir : Cód 231 + Cód 934 + "
                "Cód 318 - Cód 232 debe ser IGUAL a ") +
            QStringLiteral(
                "Cód 774 + Cód 931 + Cód 775  - Cód 979 - Cód 284 + Cód 225 - Cód 932 + Cód  883 - Cód "
                "229 - Cód 624 + Cód 227 + Cód 776 + ") +
            QStringLiteral("Cód 777 + Cód 782 + Cód 835 + Cód 791 - Cód 933 - Cód 889 - Cód 275 - Cód 226 "));
    return false;
}

bool val_Linea66(bool mostrarMensajes) {
    using control838_detail::absCod;
    using engine::detalle;
    // The sum of six amounts of detail group 24, used only to decide below whether code 18 counts.
    const double presunta = detalle(QStringLiteral("Tr04_37"), 24) + detalle(QStringLiteral("BieRai37"), 24) +
                            detalle(QStringLiteral("BieRaiSD37"), 24) +
                            detalle(QStringLiteral("Vehicu37"), 24) +
                            detalle(QStringLiteral("ActMin37"), 24) + detalle(QStringLiteral("OtPres37"), 24);
    const double rut = ValorMonto(gRutCarpeta);
    // Both limits belong to the range: 59,000,000 and 59,499,999 are not outside it.
    const bool rutFuera = rut < 59000000 || rut > 59499999;
    using control838_detail::absCodDelRegimen;
    double t18 = absCodDelRegimen(18);
    // Code 18 is left out when this sum is positive but not above one UTA, the RUT is outside the
    // range and gTributaComoPersona is not 0. With a UTA of 800,000, a sum of 800,000 drops it and
    // 800,001 keeps it.
    if (presunta > 0 && !(presunta > gValorUta) && rutFuera && gTributaComoPersona != 0) t18 = 0;
    // Code 20 counts only when gTributaComoPersona is 0, the case in which code 18 is never
    // dropped.
    const double t20 = gTributaComoPersona == 0 ? absCodDelRegimen(20) : 0;
    static const double kCodigos[] = {104, 105, 106, 108, 110, 1029, 955, 958, 155, 152, 161, 159, 748, 749,
                                      907, 169, 166, 158, 111, 740,  750, 751, 765, 170, 910, 157, 201, 135,
                                      136, 176, 752, 608, 607, 746,  162, 174, 610, 188, 31,  19,  187, 189,
                                      77,  74,  79,  113, 114, 753,  754, 755, 133, 138, 134, 32,  76,  34};
    // Kept apart from the list above because these are added without the regime filter: an amount
    // here counts under whichever regime the taxpayer has.
    static const double kCodigosFinales[] = {611,  119,  822,  766,  764,  1037, 1038, 1039, 963,
                                             1064, 965,  1040, 1041, 1042, 1043, 1011, 1102, 1044,
                                             1045, 1046, 1047, 1048, 1049, 1050, 1051, 1052, 1053};
    // No term from here on is negative, so amounts cannot cancel out and s is 0 only when every
    // one of them is 0.
    double s = t18 + t20;
    for (double c : kCodigos) s += absCodDelRegimen(c);
    for (const char* nombre : {"TR09_54", "TR09_55", "TR09_56"})
        s += std::fabs(detalle(nombre, 25));
    for (double c : kCodigosFinales) s += absCod(c);
    // All three conditions are needed to fail: an amount in 21, nothing in the sum and a nonzero
    // 87. A single peso in one listed code that counts is enough to pass.
    if (absCod(21) > 0 && s == 0 && engine::codigo(87) != 0) {
        if (mostrarMensajes)
            control838_detail::aviso(
                QStringLiteral(
                    "Si Línea 50 Código 21 es mayor que CERO y la suma aritmética de los siguientes "
                    "códigos : 104, ") +
                QStringLiteral(
                    "105, 106, 108, 109, 110, 155, 152, 161, 159, 748, 749, 165, 169, 166, 158, 111, 740, ") +
                QStringLiteral(
                    "750, 751, 765, 170, 157, 201, 135, 136, 171, 176, 607, 608, 752, 746, 609, 162, 174, ") +
                QStringLiteral(
                    "610, 304, 31, 18, 19, 20, 187, 188, 189, 195, 196, 77, 74, 79, 113, 120, 114, 753, "
                    "754, ") +
                QStringLiteral(
                    "755, 133, 138, 134, 32, 76, 34, 163, 164, 25, 611, 119, 764, 822 y 766, es igual a "
                    "CERO, entonces ") +
                QStringLiteral("el valor de la Línea 66 Código 87 debe ser CERO."));
        return false;
    }
    return true;
}
