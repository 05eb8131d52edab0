/*
 * Holds the fixed table of the form's sections and decides which of them apply to the open
 * taxpayer. The section number links the two: the applicable list carries only numbers, and a
 * lookup turns each into its table entry. The choice is worked out from the global taxpayer data
 * at each call, so a list obtained earlier does not follow a change of taxpayer.
 */
#include "shell/SeccionesF22.h"

#include "common/Conv32.h"
#include "store/Global.h"

namespace shell {

const QList<SeccionF22>& seccionesF22() {
    // Built at the first call and kept until the process ends, so references and pointers into it
    // stay good. The entry at index i must carry number i + 1, because seccionF22 finds it by
    // position without reading the number.
    static const QList<SeccionF22> t = {
        {1, QStringLiteral("anverso: Rentas Afectas / L1-L14"), QStringLiteral("Form22_1_2021"),
         QStringLiteral("Form22_1")},
        {2, QStringLiteral("............. Rebajas a la Renta / L15-L21"), QStringLiteral("Form22_2_2018"),
         QStringLiteral("Form22_2")},
        {3, QStringLiteral("............. Impto. Glob. Compl. / L22-L49"), QStringLiteral("Form22_3_2018"),
         QStringLiteral("Form22_3")},
        {4, QStringLiteral("............. Imp. Determinados / L50-L67"), QStringLiteral("Form22_4_2021"),
         QStringLiteral("Form22_4")},
        {5, QStringLiteral("............. Imp. Determinados / L68-L72"), QStringLiteral("Form22_4New_2020"),
         QStringLiteral("Form22_4New_2020")},
        {6, QStringLiteral("............. Deduc. a Impuestos / L73-L87"), QStringLiteral("Form22_5_2018"),
         QStringLiteral("Form22_5")},
        {7, QStringLiteral("............. Resumen / L88-L96"), QStringLiteral("Form22_6_2018"),
         QStringLiteral("Form22_6")},
        {8, QStringLiteral("Recuadro 2: Enaj. de Bienes Raíces"), QStringLiteral("Form22_8_2018"),
         QStringLiteral("Form22_8_2018")},
        {9, QStringLiteral("............. Recuadro 3: Inversiones Ex-art 57 bis"), QStringLiteral("FrmRec3"),
         QStringLiteral("FrmRec3")},
        {10, QStringLiteral("............. Recuadro 4 y Franquicias Trib."), QStringLiteral("Form22_7_2018"),
         QStringLiteral("Form22_7_2018")},
        {11, QStringLiteral("............. : Recuadro 5: Crédito por Ingreso diferido"),
         QStringLiteral("FrmRec5"), QStringLiteral("FrmRec5")},
        {12, QStringLiteral("............. : Recuadro 6: Datos Informativos"), QStringLiteral("FrmRec6"),
         QStringLiteral("FrmRec6")},
        {13, QStringLiteral("............. : Recuadro 9: FUR"), QStringLiteral("FrmRec9FUR"),
         QStringLiteral("FrmRec9FUR")},
        {14, QStringLiteral("............. : Recuadro 10: Depreciación"), QStringLiteral("FrmRec10"),
         QStringLiteral("FrmRec10")},
        {15, QStringLiteral("............. : Recuadro 11: Royalty Minero"), QStringLiteral("Form22_11_2018"),
         QStringLiteral("Form22_11")},
        {16, QStringLiteral("............. : Recuadros 14D8"), QStringLiteral("Form22_Recuadros14D_2021"),
         QStringLiteral("Form22_Recuadros14D")},
        {17, QStringLiteral("............. Recuadro 24: Pago préstamo tasa 0%"), QStringLiteral("FrmRec24"),
         QStringLiteral("Form22_Recuadros24")},
        {18, QStringLiteral("............. Datos del Contribuyente"), QStringLiteral("Form22_9"),
         QStringLiteral("Form22_Contrib")},
    };
    return t;
}

const SeccionF22* seccionF22(int numero) {
    // Gives null outside 1 to 18, which callers must test for. The 18 is written by hand and must
    // follow the table's length.
    if (numero < 1 || numero > 18) return nullptr;
    return &seccionesF22()[numero - 1];
}

// Gives the numbers in ascending order, because the calls below are made in that order. It is
// never empty: 4, 5, 6, 7, 10 and 18 are unconditional. For example, type 7 without additional
// tax, regime 0 and RUT 12000000 gets 1 to 11, 17 and 18.
QList<int> seccionesAplicables() {
    const int tipo = gTipoContribuyente;
    const bool adicional = gImpuestoAdicional;
    const int regimen = gTipoRegimen;
    const double rut = ValorMonto(gRutCarpeta);
    const bool persona = tipo == 7;
    QList<int> out;
    const auto si = [&out](bool condicion, int n) {
        if (condicion) out << n;
    };
    si(persona || adicional, 1);
    si(persona || adicional, 2);
    // Additional tax removes this section and 9 even for type 7, while 1, 2, 8 and 11 accept
    // either condition.
    si(persona && !adicional, 3);
    si(true, 4);
    si(true, 5);
    si(true, 6);
    si(true, 7);
    si(persona || adicional, 8);
    si(persona && !adicional, 9);
    si(true, 10);
    si(persona || adicional, 11);
    si(regimen == 1 || regimen == 2 || regimen == 3 || regimen == 7, 12);
    // Needs a RUT above 50000000 and section 17 one below it, so the two never appear together.
    si(rut > 50000000 && (regimen == 1 || regimen == 2) && tipo != 10, 13);
    si(regimen == 1 || regimen == 7, 14);
    si(regimen == 1, 15);
    si(regimen == 3, 16);
    si(rut < 50000000, 17);
    si(true, 18);
    return out;
}

}  // namespace shell
