/*
 * Builds four box forms from constant tables, with one row per box holding its codes, kind,
 * caption and place. Each constructor hands its tables and an option set to the FormularioRecuadro
 * base, and the methods here add what a table cannot say: a computation before loading, a loading
 * order, a formula. Box 9 stores its two results as it shows them, while box 10 shows its
 * difference on a change. Loading, reading and showing address a box by its index, not by its row.
 */
#include "boxes/FormulariosRecuadros.h"

#include "boxes/DeclaracionesRecuadros.h"
#include "common/Conv32.h"
#include "engine/AhorroNeto.h"
#include "engine/Recuadro9.h"

namespace formularios_recuadros_detail {
using namespace boxes;
using enum TipoCaja;

// ---- box 3
const DisenoRecuadro kDiseno3{
    "Recuadro 3: Inversiones Ex-art 57 bis", 12225, 11115, 60, 8955, 9000, 435, 9420, 1635, 11040, 285};
const RotuloRecuadro kRotulos3[] = {
    {0, 60, 90, 11265, 285,
     "RECUADRO N° 3: DATOS SOBRE INSTRUMENTOS DE AHORRO ACOGIDOS AL ART. 57 BIS (NUMERAL VI) ART. 3° TR. LEY "
     "N° "
     "20.780)",
     kColorTitulo},
};
// index, loads, detail, stores, kind, negative, caption, sign, top, height
const CajaRecuadro kCajas3[] = {
    {1, 701, nullptr, kSinCodigo, Mostrada, true, "Total A.N.P. Del Ejercicio", "+", 390, 330},
    {2, 702, nullptr, kSinCodigo, Mostrada, true, "A.N.P. utilizado en el Ejercicio", "-", 720, 330},
    {3, 703, nullptr, kSinCodigo, Mostrada, true, "Remanente A.N.P. Ejercicio Siguiente", "=", 1050, 330},
    {4, 704, nullptr, kSinCodigo, Mostrada, true, "Total A.N.N. del Ejercicio", "+", 1380, 330},
    {5, 930, nullptr, kSinCodigo, Mostrada, true, "Cuota Exenta 10 UTA", "-", 1710, 330},
    {6, 705, nullptr, kSinCodigo, Mostrada, true,
     "Base para débito fiscal del ejercicio a registrar en código 201", "=", 2040, 330},
};

// ---- box 9
const DisenoRecuadro kDiseno9{"Recuadro 9 FUR", 11400, 10035, 210, 8760, 8940, 435, 9360, 1635, 10980, 285};
const RotuloRecuadro kRotulos9[] = {
    {0, 180, 420, 11055, 465, "RECUADRO N° 9: REGISTRO FUR", kColorTitulo},
};
// The focus starts on the CIDPC remnant: its box is first in the tab order.
const CajaRecuadro kCajas9[] = {
    {13, 1174, nullptr, 1174, Calculada, false, "Remanente CIDPC para el ejercicio siguiente", "=", 4950,
     300},
    {0, 1160, nullptr, 1160, Digitada, false, "Remanente FUR ejercicio anterior debidamente reajustado", "+",
     870, 300},
    {1, 1161, nullptr, 1161, Digitada, false, "FUR afectado con IS", "-", 1170, 300},
    {2, 1162, nullptr, 1162, Digitada, false, "IS pagado que afectó al FUR", "-", 1470, 300},
    {3, 1163, nullptr, 1163, Digitada, false,
     "Rebaja FUR por devolución de capital, enajenación de acciones o derechos sociales y reorganización "
     "empresarial, debidamente reajustados",
     "-", 1770, 390},
    {4, 1164, nullptr, 1164, Digitada, false,
     "Rebaja FUR acogido a IS por devolución de capital, enajenación de acciones o derechos sociales y "
     "reorganización empresarial, debidamente reajustados",
     "-", 2160, 390},
    {5, 1166, nullptr, 1166, Digitada, false,
     "Aumento FUR por reorganización empresarial debidamente reajustado", "+", 2550, 300},
    {6, 1167, nullptr, 1167, Calculada, false, "Reclasificación FUR por rentas afectadas IS", "+", 2850, 300},
    {7, 1168, nullptr, 1168, Digitada, false,
     "Remanente para el ejercicio siguiente de rentas afectadas con IS", "=", 3150, 300},
    {8, 1169, nullptr, 1169, Digitada, false,
     "Remanente FUR para el ejercicio siguiente afectos a impuestos finales", "=", 3450, 300},
    {9, 1170, nullptr, 1170, Digitada, false, "Remanente FUR para el ejercicio siguiente exentos e INR", "=",
     3750, 300},
    {10, 1171, nullptr, 1171, Digitada, false, "Remanente CIDPC ejercicio anterior debidamente reajustado",
     "+", 4050, 300},
    {11, 1172, nullptr, 1172, Digitada, false, "CIDPC utilizado en el ejercicio", "-", 4350, 300},
    {12, 1173, nullptr, 1173, Digitada, false, "CIDPC recibido en el ejercicio", "+", 4650, 300},
};

// ---- box 10
const DisenoRecuadro kDiseno10{
    "Recuadro 10: Depreciación", 11400, 10035, 180, 8895, 9060, 435, 9480, 1695, 11160, 195};
const RotuloRecuadro kRotulos10[] = {
    {0, 120, 60, 11175, 345, "RECUADRO N° 10: DEPRECIACIÓN", kColorTitulo},
};
// Every box is typed but box 9, the difference, which the form shows on every change and the pass
// computes and stores (code 1066).
const CajaRecuadro kCajas10[] = {
    {1, 940, nullptr, 940, Digitada, true, "Cantidad de Bienes del Activo Inmovilizado", "", 450, 360},
    {2, 938, nullptr, 938, Digitada, true,
     "Depreciación tributaria acelerada en un 1/3 del ejercicio (Art.31 N°5)", "+", 780, 360},
    {4, 949, nullptr, 949, Digitada, true, "Depreciación acelerada en 1/10 del ejercicio (Art. 31 N° 5 bis)",
     "+", 1110, 330},
    {7, 1158, nullptr, 1158, Digitada, true,
     "Depreciación instántanea por el 100% del valor de adquisición del bien físico del activo inmovilizado, "
     "adquirido en el ejercicio (art. 22° transitorio bis Ley N° 21.210, incorporado por la Ley N°21.256)",
     "+", 1410, 570},
    {8, 950, nullptr, 950, Digitada, true,
     "Total depreciación normal de los bienes con depreciación acelerada y/o instantánea informada en los "
     "códigos 938, 949 y 1158",
     "-", 1950, 540},
    {9, 1066, nullptr, 1066, Calculada, true,
     "Diferencia entre depreciaciones aceleradas y/o instantáneas y normales del ejercicio, anteriores", "=",
     2460, 360},
};
// The loader's order (its results show box 9's formula over the loaded values).
const int kOrdenCarga10[] = {1, 2, 4, 8, 9, 7};

// ---- box 11
const DisenoRecuadro kDiseno11{nullptr, 9600, 2610, 240, 7125, 7350, 435, 7770, 1365, 9120, 195};
const RotuloRecuadro kRotulos11[] = {
    {0, 240, 120, 9070, 300, "RECUADRO N° 11: ROYALTY MINERO ", kColorTitulo},
};
// No signs and no arithmetic: each box loads and stores its own code. The rows are stacked without
// gaps, each top being the previous top plus its height (1080 + 270 = 1350), so a changed height
// must be carried to the rows below.
const CajaRecuadro kCajas11[] = {
    {0, 884, nullptr, 884, Digitada, true,
     "Agregados a la RLI (o Pérdida Tributaria) de Primera Categoría según Art. 64 ter.", "", 480, 300},
    {1, 885, nullptr, 885, Digitada, true,
     "Deducciones a la RLI (o Pérdida Tributaria) de Primera Categoría según Art. 64 ter.", "", 780, 300},
    {2, 886, nullptr, 886, Digitada, true,
     "Ventas expresadas en tons métricas de cobre fino según Art 64 bis", "", 1080, 270},
    {3, 985, nullptr, 985, Digitada, true,
     "Ventas de relacionados expresadas en toneladas métricas de cobre fino según Art 64 bis.", "", 1350,
     300},
    {4, 887, nullptr, 887, Digitada, true, "Margen Operacional Minero según Art 64 bis", "", 1650, 300},
};

// Box 3 takes the option defaults: its boxes are all Mostrada with kSinCodigo, so there is nothing
// to store.
const OpcionesRecuadro kSoloMostrar{};
const OpcionesRecuadro kProtegida{Colocacion::Centrada, Teclas::SoloDigitos, Salida::Protegida};
// Boxes 10 and 11 share this set, so a change made for one form also changes the other.
const OpcionesRecuadro kFormatearYGuardar{Colocacion::Ninguna, Teclas::EnterComoTab,
                                          Salida::FormatearYGuardar};

}  // namespace formularios_recuadros_detail

namespace boxes {

namespace frr = formularios_recuadros_detail;

FrmRec3::FrmRec3(QWidget* owner)
    : FormularioRecuadro(owner, frr::kCajas3, frr::kDiseno3, frr::kSoloMostrar, frr::kRotulos3) {
    setObjectName(QStringLiteral("FrmRec3"));
}

// Being static, the pointer is shared by every FrmRec3: a replacement stays in force for later
// openings until reiniciarFormulariosRecuadros puts this default back.
FrmRec3::CalculoAhorro FrmRec3::calculoAhorroNeto = &CalcCreditoAhorroNeto;

// Refreshes 701-703 before they are shown.
void FrmRec3::antesDeCargar() {
    // A null pointer skips the computation, and the loader then shows whatever the codes already
    // hold.
    if (calculoAhorroNeto) calculoAhorroNeto();
}

FrmRec9FUR::FrmRec9FUR(QWidget* owner)
    : FormularioRecuadro(owner, frr::kCajas9, frr::kDiseno9, frr::kProtegida, frr::kRotulos9) {
    setObjectName(QStringLiteral("FrmRec9FUR"));
}

void FrmRec9FUR::cargar() {
    // Goes by index because the table starts with box 13 for the tab order. Every index from 0 to
    // 13 must have a row in kCajas9, as the result of caja(i) is dereferenced unchecked.
    for (int i = 0; i <= 13; ++i) cargarCaja(*caja(i));
}

// The figures the transfer stores too: one computation for both.
void FrmRec9FUR::CalcTotalREc9() {
    // Box 1 carries 1161, and boxes 10, 11 and 12 carry 1171, 1172 and 1173. With 500, 200 and 50
    // in those three, the remnant for 1174 is 500 - 200 + 50 = 350; the reclassification equals
    // 1161.
    const TotalesRecuadro9 t = totalesRecuadro9(valor(1), valor(10), valor(11), valor(12));
    mostrar(6, t.reclasificacion);
    mostrar(13, t.remanenteCidpc);
    guardarCaja(6);
    guardarCaja(13);
}

FrmRec10::FrmRec10(QWidget* owner)
    : FormularioRecuadro(owner, frr::kCajas10, frr::kDiseno10, frr::kFormatearYGuardar, frr::kRotulos10) {
    setObjectName(QStringLiteral("FrmRec10"));
}

// The three codes this box does not show (942, 1138, 1139) keep their values: the accounting transfer
// writes 942 and the printing reads all three.
void FrmRec10::cargar() {
    // Each index listed must exist in kCajas10. A box added to that table but not to kOrdenCarga10
    // would not be loaded here.
    for (const int i : frr::kOrdenCarga10) cargarCaja(*caja(i));
}

void FrmRec10::linea_Change(int Index) {
    // Ignores a change raised while this method is itself writing boxes, and one for an index the
    // table lacks, such as 3, 5 or 6.
    if (calculando_ || !caja(Index)) return;
    calculando_ = true;
    // An emptied box goes back to 0. The flag is already up, so a change raised by this setText or
    // by mostrar below returns at the guard instead of recursing.
    if (linea(Index).Text().isEmpty()) linea(Index).setText(QStringLiteral("0"));
    // A box whose text is not a number counts 0 in the difference.
    const auto n = [this](int i) { return leerMonto(linea(i).Text()).value_or(0.0); };
    // Boxes 2, 4, 7 and 8 are codes 938, 949, 1158 and 950: 100, 50, 30 and 40 give 100 + 50 + 30
    // - 40 = 140. The result may be negative, which box 9 admits. Box 1, a count of assets, stays
    // out.
    const double diferencia = n(2) + n(4) + n(7) - n(8);
    // A change to box 9 itself also ends here, so a figure written there gives way to the one
    // worked out from the other boxes.
    mostrar(9, diferencia);
    calculando_ = false;
}

Form22_11_2018::Form22_11_2018(QWidget* owner)
    : FormularioRecuadro(owner, frr::kCajas11, frr::kDiseno11, frr::kFormatearYGuardar, frr::kRotulos11) {
    setObjectName(QStringLiteral("Form22_11_2018"));
    // The label takes the form as its parent, so Qt deletes it with the form. It stays hidden,
    // since it exists just to be found.
    ReCa = new platform::forms::Label(this);
    ReCa->setObjectName(QStringLiteral("ReCa"));
    ReCa->setCaption(QStringLiteral("R"));
    ReCa->setVisible(false);
}

}  // namespace boxes

void boxes::reiniciarFormulariosRecuadros() { FrmRec3::calculoAhorroNeto = &CalcCreditoAhorroNeto; }

namespace boxes {
std::vector<std::span<const CajaRecuadro>> cajasFormulariosRecuadros() {
    namespace d = formularios_recuadros_detail;
    // The spans look into the constant tables without copying them, so they stay valid for the
    // whole run and the caller frees nothing. Rows keep their table order, which for box 9 begins
    // with box 13.
    return {std::span<const CajaRecuadro>(d::kCajas3), std::span<const CajaRecuadro>(d::kCajas9),
            std::span<const CajaRecuadro>(d::kCajas10), std::span<const CajaRecuadro>(d::kCajas11)};
}
}  // namespace boxes
