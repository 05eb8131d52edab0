/*
 * Shows, checks and stores a form of informative figures spread over five tabs, driven by one
 * table that gives each box its code, caption, place and tab. Loading fills the boxes from the
 * store and then locks or opens some of them by regime, in that order, since locking overwrites
 * what was loaded. Leaving a box checks its text and stores it alone; closing the window stores
 * the open boxes together. Two boxes hold rates and take their own path throughout: they are read
 * by leerTasa, normalised by ValidaDecimal and kept as text codes, while the others are whole
 * amounts kept as numeric codes.
 */
#include "boxes/FrmRec6.h"

#include "boxes/AyudasRecuadros.h"
#include "boxes/DeclaracionesRecuadros.h"
#include "common/Conv32.h"
#include "common/GLFRM32.h"
#include "platform/forms/Services.h"
#include "store/Global.h"
#include "store/GlobalF22.h"
#include "store/TasaIdpc.h"

namespace frm_rec6_detail {
using namespace boxes;
using enum TipoCaja;

// Sized to fit the main window's area beside its frame: boxes wide enough for 15 digits and their
// separators.
const DisenoRecuadro kDiseno{
    "RECUADRO N° 6: DATOS INFORMATIVOS", 11520, 5940, 60, 8490, 8670, 630, 9360, 1800, 0, 0};
// Only the title is a free label; the boxes' captions come from kCajas.
const RotuloRecuadro kRotulos[] = {
    {0, 60, 60, 11400, 345, "RECUADRO N° 6: DATOS INFORMATIVOS", kColorTitulo},
};
// index, loads, detail, stores, kind, negative, caption, sign, top, height, container (1 to 5: the
// tabs' frames). Box 0 lies outside the tabs and is bound to nothing. Rows in each tab's order.
const CajaRecuadro kCajas[] = {
    {0, kSinCodigo, nullptr, kSinCodigo, Oculta, false, nullptr, nullptr, 60, 285, 0},
    {1, 783, nullptr, 783, Digitada, false,
     "Préstamos efectuados a propietarios, socios o accionistas en el ejercicio", nullptr, 120, 360, 1},
    {2, 976, nullptr, 976, Digitada, false,
     "Total de cantidades adeudadas, pagadas, abonadas en cuenta o puestas a disposición de relacionados en "
     "el exterior (arts. 31 inc. 3° y 59 LIR)",
     nullptr, 540, 480, 1},
    {3, 978, nullptr, 978, Digitada, false,
     "Cantidades adeudadas, pagadas, abonadas en cuenta o puestas a disposición de relacionados en el "
     "exterior, cuyo IA no ha sido enterado (arts. 31 inc.  3° y 59 LIR)",
     nullptr, 1080, 480, 1},
    {4, 1020, nullptr, 1020, Digitada, false, "Total pasivos contraídos en Chile", nullptr, 1620, 360, 1},
    {5, 1019, nullptr, 1019, Digitada, true, "Beneficio antes de gastos financieros (EBITDA)", nullptr, 2040,
     360, 1},
    {6, 974, nullptr, 974, Digitada, false, "Renta imponible extranjera (art. 41 A  N° 3 LIR)", nullptr, 2460,
     360, 1},
    {7, 122, nullptr, 122, Digitada, false, "Total del activo", nullptr, 120, 360, 2},
    {8, 123, nullptr, 123, Digitada, false, "Total del pasivo", nullptr, 540, 360, 2},
    {9, 101, nullptr, 101, Digitada, false,
     "Saldo de caja (sólo dinero en efectivo y documentos al día, según arqueo)", nullptr, 960, 360, 2},
    {10, 102, nullptr, 102, Digitada, false, "Capital efectivo", nullptr, 1380, 360, 2},
    {11, 784, nullptr, 784, Digitada, false, "Saldo cuenta corriente bancaria según, conciliación", nullptr,
     1800, 360, 2},
    {12, 129, nullptr, 129, Digitada, false, "Existencia final", nullptr, 2220, 360, 2},
    {13, 648, nullptr, 648, Digitada, false, "Bienes adquiridos contrato leasing", nullptr, 2640, 360, 2},
    {14, 647, nullptr, 647, Digitada, false, "Activo inmovilizado", nullptr, 3060, 360, 2},
    {15, 1003, nullptr, 1003, Digitada, false, "Activo gasto diferido goodwill tributario", nullptr, 3480,
     360, 2},
    {16, 1004, nullptr, 1004, Digitada, false, "Activo intangible goodwill tributario (Ley N° 20.780)",
     nullptr, 3900, 360, 2},
    {17, 843, nullptr, 843, Digitada, true, "Patrimonio financiero", nullptr, 4320, 360, 2},
    {18, 1005, nullptr, 1005, Digitada, false, "Utilidades financieras capitalizadas ", nullptr, 120, 360, 3},
    {19, 975, nullptr, 975, Digitada, false, "Gastos adeudados o pagados por cuotas de bienes en leasing",
     nullptr, 540, 360, 3},
    {20, 1021, nullptr, 1021, Digitada, false,
     "Monto del capital  directa o indirectamente financiado por partes relacionadas", nullptr, 960, 360, 3},
    {21, 1191, nullptr, 1191, Calculada, false, "TEX", nullptr, 1380, 360, 3},
    {22, 1192, nullptr, 1192, Calculada, false, "TEF", nullptr, 1800, 360, 3},
    {23, 1193, nullptr, 1193, Calculada, false,
     "Retiros, remesas o distribuciones afectos a IGC o IA, no Imputados a los RRE ", nullptr, 2220, 360, 3},
    {24, 1194, nullptr, 1194, Calculada, false,
     "Retiros, remesas o distribuciones afectos a IGC o IA, imputados a las utilidades de balance en exceso "
     "de las tributables (UBET)",
     nullptr, 2640, 480, 3},
    {33, 1782, nullptr, 1782, Digitada, false,
     "Depreciación acelerada vehículos eléctricos o híbridos con recarga eléctrica exterior u otros "
     "calificados como cero emisiones por resolución fundada del Ministerio de Energía (art. 8 Ley N° "
     "21.305)",
     nullptr, 3180, 660, 3},
    {34, 1783, nullptr, 1783, Digitada, false,
     "Depreciación normal vehículos eléctricos o híbridos con recarga eléctrica exterior u otros calificados "
     "como cero emisiones por resolución fundada del Ministerio de Energía (art. 8 Ley N° 21.305)",
     nullptr, 3900, 660, 3},
    {25, 1195, nullptr, 1195, Calculada, false,
     "Saldo total de rentas exentas de IGC (art. 11 Ley N° 18.401, rentas del capitalismo popular)", nullptr,
     120, 360, 4},
    {26, 1691, nullptr, 1691, Calculada, false,
     "Saldo exceso de retiros de 2014, determinados al 31 de diciembre para ejercicios siguientes", nullptr,
     540, 360, 4},
    {27, 1196, nullptr, 1196, Calculada, false,
     "Saldo de crédito por IDPC no sujetos a restitución generados hasta el 31.12.2019", nullptr, 960, 360,
     4},
    {28, 1197, nullptr, 1197, Calculada, true,
     "Saldo de crédito por IDPC no sujetos a restitución generados a contar del 01.01.2020", nullptr, 1380,
     360, 4},
    {29, 1137, nullptr, 1137, Digitada, false,
     "Crédito por IDPC en carácter de voluntario por rectificación del capital propio tributario, según art. "
     "32° transitorio Ley N° 21.210",
     nullptr, 1800, 480, 4},
    {30, 238, nullptr, 238, Calculada, false, "Saldo crédito Impuesto Tasa Adicional ex art. 21 LIR", nullptr,
     2340, 360, 4},
    {31, 859, nullptr, 859, Calculada, false,
     "Crédito por gastos de capacitación mensual con derecho a devolución (art. 6 Ley N° 20.326)", nullptr,
     2760, 360, 4},
    {32, 1586, nullptr, 1586, Digitada, false,
     "Saldo de excedente base imponible IDPC voluntario a imputar ejercicio siguientes", nullptr, 3180, 360,
     4},
    {35, 1823, nullptr, 1823, Digitada, false,
     "Saldo o aporte inicial del ejercicio de la asociación o cuentas en participación o del encargo "
     "fiduciario a informar por el gestor ",
     nullptr, 120, 480, 5},
    {36, 1824, nullptr, 1824, Digitada, false,
     "Saldo final del ejercicio de la asociación o cuentas en participación o del encargo fiduciario a "
     "informar por el gestor ",
     nullptr, 660, 480, 5},
    {37, 1825, nullptr, 1825, Digitada, false,
     "Credito por IDPC asignado en el ejercicio a los partícipes o beneficiarios de la asociación o cuentas "
     "en participación o del encargo fiduciario",
     nullptr, 1200, 480, 5},
    {38, 1826, nullptr, 1826, Digitada, false,
     "Crédito IPE asignado en el ejercicio a los partícipes o beneficiarios de la asociación o cuentas en "
     "participación o del encargo fiduciario ",
     nullptr, 1740, 480, 5},
};

// In the order of the containers in kCajas: entry 0 is the tab of container 1, entry 4 that of
// container 5. Moving a caption here without renumbering the containers puts boxes under the wrong
// title.
const char* const kPestanas[] = {"Operaciones Internacionales", "Datos de Balance", "Otros Antecedentes",
                                 "Saldos ", "Cuentas en participación y demás encargos fiduciarios"};
// The tab that restaurarPropio brings back; it is not the first one.
constexpr int kPestanaInicial = 2;

const OpcionesRecuadro kOpciones{};

// The boxes open to regimes 1 and 2 only.
constexpr int kSoloRegimenes12[] = {21, 22, 23, 24, 25, 26, 27, 28, 30};

// The two boxes whose codes are kept as text. Every read, check and store below branches on this,
// because the numeric path would treat the rate as an amount.
bool esTasa(int indice) { return indice == 21 || indice == 22; }
// Any index other than 21 gives "1192", so call it only where esTasa holds.
QString claveTasa(int indice) { return indice == 21 ? QStringLiteral("1191") : QStringLiteral("1192"); }
// Repeats the "negative" column of kCajas, which is true for these same three rows. Change both
// together, or the keys, the pasting and the check on leaving will disagree with the table.
bool aceptaNegativo(int indice) { return indice == 5 || indice == 17 || indice == 28; }

// A box's text as a number: rates by their explicit rule, amounts under the regional settings.
std::optional<double> numero(int indice, const QString& texto) {
    return esTasa(indice) ? leerTasa(texto) : leerMonto(texto);
}

}  // namespace frm_rec6_detail

namespace boxes {

namespace fr6 = frm_rec6_detail;
namespace forms = platform::forms;

// Checks the shape by counting digits and decimal marks, then converts. "0,25" and "0.25" both
// give 0.25, and ",5" gives 0.5; "1.234,5" has two marks and is refused, so a grouped number is
// never mistaken for a rate.
std::optional<double> leerTasa(const QString& texto) {
    const QString t = texto.trimmed();
    // enteros counts the digits before the first mark, leading zeros included.
    int digitos = 0, marcas = 0, enteros = 0;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        // isDigit also accepts the digits of other scripts; the test below 128 keeps to 0-9, and
        // the others fall through to the refusal.
        if (c.isDigit() && c.unicode() < 128) {
            ++digitos;
            if (marcas == 0) ++enteros;
        } else if (c == QLatin1Char(',') || c == QLatin1Char('.'))
            ++marcas;
        else if (i != 0 || (c != QLatin1Char('-') && c != QLatin1Char('+')))
            return std::nullopt;
    }
    // A whole part longer than an amount's is no rate (decimals beyond six are cut when stored).
    if (digitos == 0 || marcas > 1 || enteros > kDigitosMonto) return std::nullopt;
    // The shape is already known to hold one mark at most, so this replacement cannot produce a
    // second point.
    QString c = t;
    c.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = c.toDouble(&ok);  // QString::toDouble reads the C locale
    return ok ? std::optional<double>(v) : std::nullopt;
}

// The tabs and their frames are created before construir runs, because the boxes are placed inside
// them.
FrmRec6::FrmRec6(QWidget* owner)
    : FormularioRecuadro(owner, fr6::kCajas, fr6::kDiseno, fr6::kOpciones, fr6::kRotulos, false) {
    setObjectName(QStringLiteral("FrmRec6"));
    SSTab1 = pestanasRecuadro(this, 60, 480, 11400, 5400, 5, fr6::kPestanas);
    SSTab1->tabBar()->setElideMode(Qt::ElideNone);
    // The five captions fit the strip in the form's own font.
    SSTab1->setStyleSheet(QStringLiteral("QTabBar::tab { font-family: Arial; font-size: 8pt; }"));
    // Indexed by the container column of kCajas: 0 is the form itself, for box 0, and 1 to 5 are
    // the frames made in the loop, so page i goes to entry i + 1.
    QWidget* contenedores[6] = {this};
    for (int i = 0; i < 5; ++i) {
        contenedores[i + 1] = marcoRecuadro(SSTab1->page(i), 60, 420, 11280, 4920);
    }
    construir(contenedores);
    // linea_GotFocus is not an override, unlike the key and leave handlers, so it is connected by
    // hand.
    linea.GotFocus = [this](int i) { linea_GotFocus(i); };
}

void FrmRec6::restaurarPropio() { SSTab1->setTab(fr6::kPestanaInicial); }

void FrmRec6::cargar() { TvForm22_Rec6(); }

// Loads first and locks afterwards. In the reverse order the stored figure would replace the 0
// that a closed box has to show.
void FrmRec6::TvForm22_Rec6() {
    for (int i = 1; i <= 38; ++i) {
        const CajaRecuadro* c = caja(i);
        if (!c) continue;
        if (fr6::esTasa(i))
            mostrarTasa(i);
        else
            cargarCaja(*c);
    }
    // Box 31 is marked Calculada in kCajas but is not in the list below, so this step never opens
    // it.
    const bool abiertas = gTipoRegimen == 1 || gTipoRegimen == 2;
    for (const int i : fr6::kSoloRegimenes12) {
        forms::TextBox& t = linea(i);
        if (abiertas) {
            t.setBackColor(kColorBlanco);
            t.setLocked(false);
        } else {
            // Shown as zero, as the pass keeps them for these regimes.
            t.setText(QStringLiteral("0"));
            t.setBackColor(kColorCajaCalculada);
            t.setLocked(true);
        }
    }
}

// The stored text goes into the box without being parsed, so its decimals are kept as they are.
// For box 22 "0.25" is shown as "0,25", with the mark that ValidaDecimal looks for.
void FrmRec6::mostrarTasa(int indice) {
    const QString texto = TraerCodigoTexto(fr6::claveTasa(indice));
    // Other parts of the system store the TEF with a decimal point.
    linea(indice).setText(indice == 22 ? QString(texto).replace(QLatin1Char('.'), QLatin1Char(',')) : texto);
}

// Boxes that are locked or hold no number are skipped and do not stop the rest; a failed store
// ends the loop and returns false to the transaction. The zeros shown in closed boxes are
// therefore never written over stored values.
bool FrmRec6::GrForm22_Rec6() {
    return store::enUnaTransaccion([this] {
        for (int i = 1; i <= 38; ++i) {
            const CajaRecuadro* c = caja(i);
            // A locked box (never open, or open to another regime) is not the user's to store.
            if (!c || !tecleada(i)) continue;
            const QString texto = linea(i).Text();
            // A box whose text is not a number keeps its stored value.
            if (!fr6::numero(i, texto)) continue;
            // A rate is stored exactly as the box shows it. ValidaDecimal is not called here; it
            // runs when the box is left.
            const bool ok = fr6::esTasa(i) ? GuardarCodigoTexto(fr6::claveTasa(i), 2, texto)
                                           : GuardarCodigo(c->guarda, 1, ValorMonto(texto));
            if (!ok) return false;
        }
        return true;
    });
}

// Works on texto and on the box at once: the caller's string and the visible text end up equal,
// and linea_LostFocus relies on that when it stores the box's text.
void FrmRec6::ValidaDecimal(QString& texto, int index) {
    QString resultado = texto;
    // Pads with zeros and cuts at six decimals without rounding: "0,3" becomes "0,300000" and
    // "0,12345678" becomes "0,123456". A text with no comma, such as "0", stays as it is.
    if (const qsizetype coma = texto.indexOf(QLatin1Char(',')); coma >= 0)
        resultado =
            texto.left(coma) + QLatin1Char(',') + (texto.mid(coma + 1) + QStringLiteral("000000")).left(6);
    if (index == 22) {
        // Stays 0 for the other regimes, which the test below takes as no limit. The regime comes
        // from TipoRegimenTasa(), not from the gTipoRegimen used for the locks.
        double limite = 0;
        switch (TipoRegimenTasa()) {
            case 1:
                limite = 0.369863;
                break;
            case 2:
                limite = 0.333333;
                break;
            default:
                break;
        }
        // A rate equal to the limit is accepted.
        if (limite > 0 && fr6::leerTasa(resultado).value_or(0.0) > limite) {
            platform::MsgBox(QStringLiteral("el valor del TEF no debe superar el '%1'")
                                 .arg(QString::number(limite, 'f', 6)),
                             platform::vbExclamation);
            // A rate over the limit becomes 0, not the limit. The cut to six decimals comes first:
            // under regime 1 "0,3698639" is cut to "0,369863" and accepted, while "0,369864" is
            // refused.
            resultado = QStringLiteral("0");
        }
    }
    texto = resultado;
    linea(index).setText(resultado);
}

// Selects the whole text, so that the first key typed replaces the old figure. The length of 100
// exceeds any amount the box is sized for.
void FrmRec6::linea_GotFocus(int Index) {
    forms::TextBox& t = linea(Index);
    t.setSelStart(0);
    t.setSelLength(100);
}

void FrmRec6::linea_KeyPress(int Index, int& KeyAscii) {
    EnviarTab(KeyAscii);
    // Enter and Backspace are dealt with here and return, so they never reach the digit filter at
    // the end.
    if (KeyAscii == forms::vbKeyReturn || KeyAscii == forms::vbKeyBack) {
        forms::TextBox& t = linea(Index);
        if (t.Text().isEmpty()) return;
        const bool retroceso = KeyAscii == forms::vbKeyBack;
        if (fr6::esTasa(Index)) {
            // A rate is written as typed: a Backspace edits it as in any box.
            if (!retroceso) reescribirAntesDeTecla(t, t.Text(), false);
        } else if (const auto v = leerMonto(t.Text())) {
            // Reads the amount and writes it back in the standard format before the key acts on
            // it.
            reescribirAntesDeTecla(t, textoMonto(*v), retroceso);
        }
        // Pasted text that is not a number stays as it is.
        return;
    }
    // No key filter for rates, since they need a decimal mark; leerTasa judges the whole text
    // instead.
    if (fr6::esTasa(Index)) return;
    // Has to come before the digit filter, which is meant for boxes without a sign.
    if (fr6::aceptaNegativo(Index) && KeyAscii == '-') return;
    FiltrarDigitos(KeyAscii);
}

// An empty box stores 0 when left.
std::optional<double> FrmRec6::leerCaja(int indice, const QString& texto) const {
    // Empty text is handled here because leerTasa gives nullopt for it, which would count as not a
    // number.
    return texto.isEmpty() ? std::optional<double>(0.0) : fr6::numero(indice, texto);
}

// Pasted text as the box's keys allow: a rate, an amount with its sign, or digits.
void FrmRec6::admitirPegado(forms::TextBox& caja, int indice) {
    // The test wants a complete, readable rate: "0,25" passes, while "1.234,5" or a lone "-" does
    // not. For amounts, the flag passed on is true for the boxes that take no sign.
    if (fr6::esTasa(indice))
        caja.AdmiteInsercion = [](const QString& nuevo) { return leerTasa(nuevo).has_value(); };
    else
        AdmitirMontoEntero(caja, !fr6::aceptaNegativo(indice));
}

// The rates are read again through their text codes; the base class serves the numeric ones.
void FrmRec6::mostrarGuardado(const CajaRecuadro& c) {
    if (fr6::esTasa(c.indice))
        mostrarTasa(c.indice);
    else
        FormularioRecuadro::mostrarGuardado(c);
}

// The checks run from text to store: empty becomes 0, then not a number, negative and locked each
// end the method before anything is written.
void FrmRec6::linea_LostFocus(int Index) {
    forms::TextBox& t = linea(Index);
    if (t.Text().isEmpty()) t.setText(QStringLiteral("0"));
    // The frame's leave already showed the stored value again for text that is not a number.
    const auto v = fr6::numero(Index, t.Text());
    if (!v) return;
    // Rates are not among the boxes that accept a sign, so "-0,1" is refused here although
    // leerTasa reads it.
    if (*v < 0 && !fr6::aceptaNegativo(Index)) {
        rechazarNegativo(Index);
        return;
    }
    const CajaRecuadro* c = caja(Index);
    // Stops boxes bound to no code, such as box 0, and locked boxes. Without it, passing through a
    // closed box would store the 0 it shows.
    if (!c || c->guarda == kSinCodigo || !tecleada(Index)) return;
    if (fr6::esTasa(Index)) {
        QString texto = t.Text();
        // Must precede the store: it rewrites the box, and the next line stores the box's text,
        // already normalised and checked against the limit.
        ValidaDecimal(texto, Index);
        GuardarCodigoTexto(fr6::claveTasa(Index), 2, t.Text());
    } else {
        GuardarCodigo(c->guarda, 1, ValorMonto(t.Text()));
    }
}

}  // namespace boxes

namespace boxes {
// The span points at the static table and copies nothing, so it stays valid after the return.
std::vector<std::span<const CajaRecuadro>> cajasFrmRec6() {
    return {std::span<const CajaRecuadro>(frm_rec6_detail::kCajas)};
}
}  // namespace boxes
