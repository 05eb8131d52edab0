/*
 * Previews the loan instalment as a chain over thirteen boxes: 0 and 1 give 2, the prepayment in 3
 * reduces it to 4, boxes 5 to 8 add up to 9, and comparing 9 with 4 fills 10 or 11. An edit is
 * stored first, and then Calc1CODREC24 reloads every box from the store before it computes, so an
 * amount not yet stored would be lost from the screen. The answer SI or NO follows the same path,
 * with two flags: seleccionando_ silences selections made by code, and respuestaSinGuardar_
 * protects an answer that could not be stored.
 */
#include "boxes/FrmRec24.h"

#include "boxes/AyudasRecuadros.h"
#include "boxes/DeclaracionesRecuadros.h"
#include "common/Conv32.h"
#include "common/GLFRM32.h"
#include "common/Gl32.h"
#include "common/RegistroHojas.h"
#include "platform/forms/Services.h"
#include "store/DetailValues.h"
#include "store/GlobalF22.h"

namespace frm_rec24_detail {
using namespace boxes;
using enum TipoCaja;

const DisenoRecuadro kDiseno{
    "Recuadro 24: Pago préstamo tasa 0%", 11820, 9240, 60, 8400, 8580, 600, 9240, 2100, 11400, 300};
// Each band fits in a gap between the box tops of kCajas: the one at 2760 is 300 high and ends at
// 3060, just above box 3 at 3090. Moving a box means moving its band as well.
const RotuloRecuadro kRotulos[] = {
    {0, 60, 480, 11700, 345, "RECUADRO N° 24: PAGO PRÉSTAMO TASA 0% PERCIBIDO EN EL AÑO COMERCIAL 2020",
     kColorTitulo},
    {0, 60, 900, 11700, 300, "DETERMINACIÓN CUOTA ANUAL", kColorTitulo},
    {0, 60, 2760, 11700, 300, "ANTICIPOS", kColorTitulo},
    {0, 60, 3960, 11700, 300, "RETENCIONES ADICIONALES Y PPMA", kColorTitulo},
    {0, 60, 7290, 11700, 300, "RELIQUIDACIÓN", kColorTitulo},
    {0, 60, 8340, 11700, 300, "", kColorTitulo},
};
// index, loads, detail, stores, kind, negative, caption, sign, top, height. Boxes 7 and 8 take only
// what the worksheet stores: their keys open it.
const CajaRecuadro kCajas[] = {
    {0, 1784, nullptr, 1784, Calculada, false,
     "5% de las rentas que forman parte de la declaración anual de impuestos a la renta en conformidad al "
     "art. 65 LIR (calculado sobre el código [170])",
     nullptr, 1230, 480},
    {1, 1785, nullptr, 1785, Digitada, false,
     "Primera cuota anual (10% del monto del préstamo tasa 0%), según art. 6 (art. primero) Ley N° 21.242 "
     "y/o art. 7 (art. primero)        Ley N° 21.252",
     nullptr, 1740, 480},
    {2, 1786, nullptr, 1786, Calculada, false,
     "Cuota a pagar, mínimo entre el monto registrado en el código 1784 y en el monto registrado en el "
     "código 1785",
     nullptr, 2250, 480},
    {3, 1787, nullptr, 1787, Digitada, false,
     "Pago anticipado por reintegro del préstamo tasa 0%, según el art. 6 (art. primero) Ley N° 21.242 y/o "
     "art. 7 (art. primero) Ley N° 21.252 (formulario 50 y/o 10 TGR)",
     "-", 3090, 480},
    {4, 1788, nullptr, 1788, Calculada, false, "Cuota a pagar después de anticipos", "=", 3600, 330},
    {5, 1789, nullptr, 1789, Mostrada, false,
     "Retención adicional sobre rentas del art. 42 N° 1 LIR con tasa del 3%, por reintegro del préstamo tasa "
     "0%, según  art. 9 letra a) (art. primero) Ley N° 21.252 (retención a trabajadores dependientes)",
     "-", 4290, 630},
    {6, 1790, nullptr, 1790, Mostrada, false,
     "Retención adicional sobre rentas del art. 42 N° 2 LIR con tasa del 3%, por reintegro del préstamo tasa "
     "0%, según art. 7 (art. primero) Ley N° 21.242 y art. 9 letra b) (art. primero) Ley N° 21.252 "
     "(retención a trabajadores independientes)",
     "-", 4950, 630},
    {7, 1791, nullptr, 1791, Digitada, false,
     "PPMA Primera Categoría art. 84 letra a) y 14 letra D) N° 3 letra (k) y N° 8 letra (a) numeral (viii) "
     "LIR, con tasa 3%, por reintegro de préstamo tasa 0%, según art. 9 letra c) (art. primero) Ley N° "
     "21.252 (EI)",
     "-", 5610, 630},
    {8, 1792, nullptr, 1792, Digitada, false,
     "PPMA Segunda Categoría art. 84 letra b) LIR, con tasa 3%, por reintegro de préstamo  tasa 0%, según "
     "art. 7 (art. primero) Ley N° 21.242 y art. 9 letra b) (art. primero) Ley N° 21.252 (trabajadores "
     "independientes)",
     "-", 6270, 630},
    {9, 1793, nullptr, 1793, Calculada, false, "Total retenciones adicionales y PPMA", "=", 6930, 330},
    {10, 1794, nullptr, 1794, Calculada, false, "Cuota a pagar después de retenciones adicionales y PPMA",
     nullptr, 7620, 330},
    {11, 1795, nullptr, 1795, Calculada, false,
     "Saldo a devolver por retenciones adicionales y PPMA en exceso", nullptr, 7980, 330},
    {12, 1797, nullptr, 1797, Digitada, false,
     "Monto del código 1795 destinado voluntariamente a pagar el saldo pendiente del préstamo tasa 0% o "
     "futuras cuotas de dicho préstamo",
     nullptr, 8670, 480},
};

const OpcionesRecuadro kOpciones{Colocacion::Ninguna, Teclas::SoloDigitos, Salida::Protegida};

// The loader reads the answer and Option1_Click writes it under this same name and group, so both
// have to change together.
const QString kDetalle = QStringLiteral("REC24_MANTIENESALDO");
constexpr double kGrupo = 44;
// Positions in Option1, not stored values: SI is option 0 but is stored as "1", and NO is option 1
// but is stored as "0".
constexpr int kSi = 0;
constexpr int kNo = 1;
constexpr long kColorHoja = 0xC00000;  // blue text of the worksheet boxes

// The one test behind the special treatment of these boxes in typing, pasting, double click and
// F2.
bool esCajaHoja(int indice) { return indice == 7 || indice == 8; }
const QString kAyudaHoja = QStringLiteral("Enter, F2 o doble clic: abre la hoja de trabajo");

}  // namespace frm_rec24_detail

namespace boxes {

namespace fr24 = frm_rec24_detail;
namespace forms = platform::forms;

FrmRec24::FrmRec24(QWidget* owner)
    : FormularioRecuadro(owner, fr24::kCajas, fr24::kDiseno, fr24::kOpciones, fr24::kRotulos) {
    setObjectName(QStringLiteral("FrmRec24"));
    Pregunta = new forms::Label(this);
    Pregunta->Move(60, 60, 8400, 345);
    Pregunta->setFontName(QStringLiteral("Arial"));
    Pregunta->setWordWrap(true);
    Pregunta->setCaption(QStringLiteral(
        "Mantiene saldo pendiente de pago, o se les efectuó retenciones adicionales o efectuó PPMA"));
    auto* si = Option1.add(fr24::kSi, new forms::OptionButton(this));
    si->setCaption(QStringLiteral("SI"));
    si->Move(8580, 60, 900, 345);
    auto* no = Option1.add(fr24::kNo, new forms::OptionButton(this));
    no->setCaption(QStringLiteral("NO"));
    no->Move(9600, 60, 900, 345);
    for (auto* o : {si, no}) {
        o->setFontName(QStringLiteral("Arial"));
        o->setBackColor(kColorBlanco);
    }
    for (const int i : {7, 8}) {
        linea(i).setForeColor(fr24::kColorHoja);
        linea(i).setToolTipText(fr24::kAyudaHoja);
        forms::marcarCajaQueAbre(linea(i));
    }
    // Without this guard, showing a stored answer would count as a click and write it to the store
    // again.
    Option1.Click = [this](int i) {
        if (!seleccionando_) Option1_Click(i);
    };
    linea.DblClick = [this](int i) { linea_DblClick(i); };
    // Only a plain F2 opens the worksheet; with Shift, Ctrl or Alt the key goes on untouched.
    // Clearing k marks it as used.
    linea.KeyDown = [this](int i, int& k, int shift) {
        if (!fr24::esCajaHoja(i) || k != forms::vbKeyF2 || shift != 0) return;
        k = 0;
        abrirHojaPpma();
    };
    // The form starts on NO, in line with MantieneSaldo at 0, and the loader relies on this to
    // notice that a stored SI is a change.
    seleccionar(fr24::kNo);
}

// The flag has to surround setValue, because the Click handler looks at it while the value is
// being set.
void FrmRec24::seleccionar(int indice) {
    seleccionando_ = true;
    Option1(indice).setValue(true);
    seleccionando_ = false;
}

// Going back to NO makes the next load treat a stored SI as a change once more, and clearing the
// flag lets that load read the answer from the store again.
void FrmRec24::restaurarPropio() {
    seleccionar(fr24::kNo);
    MantieneSaldo = 0;
    respuestaSinGuardar_ = false;
}

// With SI stored and NO selected it runs twice, nested: Option1_Click calls Calc1CODREC24, which
// calls this loader again. The inner run finds SI already selected, so cambia is false and the
// nesting stops there.
void FrmRec24::TVFor22_8_2018() {
    for (const CajaRecuadro& c : cajas()) cargarCaja(c);
    // After a failed store the old answer is still in the store; reading it here would undo what
    // the user has just chosen.
    if (!respuestaSinGuardar_) {
        // A failed read counts 0 (NO); the store has reported it.
        const bool si = ValorMonto(TraerDetalle(fr24::kDetalle, fr24::kGrupo)) == 1;
        // Must be worked out before seleccionar, which changes the very option it looks at.
        const bool cambia = si && !Option1(fr24::kSi).Value();
        // Has to come before Option1_Click: that handler stores only for an option that is
        // selected, and the nested load would otherwise see a change again and never end.
        seleccionar(si ? fr24::kSi : fr24::kNo);
        MantieneSaldo = si ? 1 : 0;
        // The answer changed from NO to SI (a showing with SI stored): its handling runs now that the
        // boxes are loaded; the computation's own loader finds SI selected and goes no further.
        if (cambia) Option1_Click(fr24::kSi);
    }
    // Comes last because it needs MantieneSaldo, and it replaces the stored amount that cargarCaja
    // put in box 0.
    Calc1784();
}

// With SI and 12.345.678 in code 170, 5 % is 617.283,9 and box 0 shows 617.284. With NO it shows
// 0, which also brings the minimum in box 2 to 0 when box 1 holds a positive amount.
void FrmRec24::Calc1784() {
    mostrar(0, MantieneSaldo == 1 ? Redondear(0.05 * ValorMonto(TraerCodigo(170)), 0) : 0.0);
}

// With 1784 at 500.000, 1785 at 400.000 and 1787 at 100.000, 1786 is 400.000 and 1788 is 300.000.
// Withholdings of 350.000 then leave 1794 at 0 and an excess of 50.000; with 20.000 in 1797, 1795
// shows 30.000.
void FrmRec24::Calc1CODREC24() {
    TVFor22_8_2018();
    // The instalment, the balances and the totals as the pass computes them, from the boxes as loaded.
    const double c1784 = valor(0);
    const double c1786 = MinimoDeDos(c1784, valor(1));
    // A prepayment larger than the instalment leaves 0 to pay; the surplus is not carried into the
    // excess of 1795.
    const double c1788 = MaximoDeDos(0, c1786 - valor(3));
    const double c1793 = valor(5) + valor(6) + valor(7) + valor(8);
    mostrar(2, c1786);
    mostrar(4, c1788);
    mostrar(9, c1793);
    // At most one of boxes 10 and 11 is above 0; when the withholdings equal the instalment, both
    // are 0.
    mostrar(10, c1793 < c1788 ? c1788 - c1793 : 0.0);
    // An amount in 1797 larger than the excess gives 0, not a negative balance.
    mostrar(11, c1793 > c1788 ? MaximoDeDos(c1793 - c1788 - valor(12), 0) : 0.0);
}

void FrmRec24::linea_KeyPress(int Index, int& KeyAscii) {
    if (!fr24::esCajaHoja(Index)) {
        FormularioRecuadro::linea_KeyPress(Index, KeyAscii);
        return;
    }
    // The box takes only what the worksheet stores: Enter opens it, a digit is refused.
    if (teclaCajaQueAbre(Index, KeyAscii)) abrirHojaPpma();
}

// The worksheet's boxes take only what the worksheet stores: nothing pasted.
void FrmRec24::admitirPegado(forms::TextBox& caja, int indice) {
    if (fr24::esCajaHoja(indice))
        caja.AdmiteInsercion = [](const QString&) { return false; };
    else
        FormularioRecuadro::admitirPegado(caja, indice);
}

void FrmRec24::linea_DblClick(int Index) {
    if (fr24::esCajaHoja(Index)) abrirHojaPpma();
}

// Picks up only what the worksheet has stored by the time abrirHoja returns. The new amounts
// change the total in box 9, so the whole preview runs again.
void FrmRec24::abrirHojaPpma() {
    pages::abrirHoja(QStringLiteral("Dbx288"), this);
    cargarCaja(*caja(7));
    cargarCaja(*caja(8));
    Calc1CODREC24();
}

void FrmRec24::linea_LostFocus(int Index) {
    forms::TextBox& t = linea(Index);
    // Nothing is stored for an emptied box, and no preview runs.
    if (t.Text().isEmpty()) return;
    const auto v = leerMonto(t.Text());
    if (!v) return;  // the frame's leave showed the stored amount again
    // Refused before guardarCaja, so a negative amount does not reach the store from here.
    if (*v < 0) {
        rechazarNegativo(Index);
        return;
    }
    // Storing has to come before the preview: Calc1CODREC24 reloads the boxes, and in the opposite
    // order the old amount would replace the one just typed.
    guardarCaja(Index);
    Calc1CODREC24();
}

// Acts on the answer only if the option is the selected one, but previews in either case.
// MantieneSaldo follows the screen even when the store fails, so that 1784 agrees with the answer
// shown; a later click that does store clears the flag.
void FrmRec24::Option1_Click(int Index) {
    const bool si = Index == fr24::kSi;
    if (Option1(Index).Value()) {
        // A failed store (reported by the store) keeps the answer selected on screen.
        respuestaSinGuardar_ =
            !GuardarDetalle(fr24::kDetalle, fr24::kGrupo, si ? QStringLiteral("1") : QStringLiteral("0"), 1);
        MantieneSaldo = si ? 1 : 0;
    }
    Calc1CODREC24();
}

}  // namespace boxes

namespace boxes {
// The table is local to this source file, and this function hands it out. The span copies nothing
// and stays valid because the table lives as long as the program.
std::vector<std::span<const CajaRecuadro>> cajasFrmRec24() {
    return {std::span<const CajaRecuadro>(frm_rec24_detail::kCajas)};
}
}  // namespace boxes
