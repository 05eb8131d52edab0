/*
 * Lays out two forms of the 2018 return from tables and adds what the tables cannot express. Each
 * row ties a box index to its codes, caption and place; the shared base form builds, loads and
 * stores the boxes from those rows, while the classes here supply containers, storing order and a
 * few rules of their own. In the first form a change in a box recomputes a depreciation
 * difference, and leaving one particular box refuses a negative. The second adds side bands and a
 * caption whose year is set before loading. The last function hands both tables to callers
 * outside.
 */
#include "boxes/Formularios2018.h"

#include <QPainter>
#include <QWidget>

#include "boxes/DeclaracionesRecuadros.h"
#include "common/Conv32.h"
#include "platform/forms/Services.h"
#include "store/Global.h"
#include "store/GlobalF22.h"

namespace formularios_2018_detail {
using namespace boxes;
using enum TipoCaja;
namespace forms = platform::forms;

// ---- boxes 3 to 6 of the 2018 layout
// Containers: 1 the left column, 2 the right column, 3 and 4 the two halves of the bottom group.
const DisenoRecuadro kDiseno9{nullptr, 20880, 10020, 0, 7900, 7980, 435, 8445, 1500, 10005, 285};
// The first number is the container, and left and top count from that container's corner; 0 is the
// form itself, so the last heading can span both bottom halves. The heading at 3090 sits in the
// gap between the box ending at 2670 + 330 = 3000 and the next one, at 3450.
const RotuloRecuadro kRotulos9[] = {
    {1, 0, 0, 10290, 300, "RECUADRO Nº 3: DATOS CONTABLES BALANCE OCHO COLUMNAS", kColorTitulo},
    {1, 0, 3090, 10290, 300, "RECUADRO N° 5: DEPRECIACIÓN", kColorTitulo},
    {2, 0, 0, 10290, 300, "RECUADRO N° 4: DATOS INFORMATIVOS", kColorTitulo},
    {0, 60, 8580, 20700, 300,
     "RECUADRO N° 6: DATOS SOBRE INSTRUMENTOS DE AHORRO ACOGIDOS AL ART. 57 BIS (NUMERAL VI) ART. 3° TR. "
     "LEY N° 20.780)",
     kColorTitulo},
};
// index, loads, detail, stores, kind, negative, caption, sign, top, height, container
const CajaRecuadro kCajas9[] = {
    {0, 101, nullptr, 101, Digitada, true,
     "Saldo de Caja (sólo dinero en efectivo y documentos al día según arqueo)", "", 360, 330, 1},
    {1, 784, nullptr, 784, Digitada, true, "Saldo cuenta corriente bancaria según conciliación", "", 690, 330,
     1},
    {2, 129, nullptr, 129, Digitada, true, "Existencia Final", "", 1020, 330, 1},
    {3, 647, nullptr, 647, Digitada, true, "Activo Inmovilizado", "", 1350, 330, 1},
    {4, 648, nullptr, 648, Digitada, true, "Bienes Adquiridos Contrato Leasing", "", 1680, 330, 1},
    {5, 122, nullptr, 122, Digitada, true, "Total del Activo", "", 2010, 330, 1},
    {6, 123, nullptr, 123, Digitada, true, "Total del Pasivo", "", 2340, 330, 1},
    {7, 844, nullptr, 844, Digitada, true, "Total Capital pagado o enterado", "", 2670, 330, 1},
    {25, 940, nullptr, 940, Digitada, true, "Cantidad de Bienes del Activo Inmovilizado", "", 3450, 330, 1},
    {26, 938, nullptr, 938, Digitada, true,
     "Depreciación tributaria acelerada en un 1/3 del ejercicio (Art.31 N°5)", "+", 3780, 330, 1},
    {27, 942, nullptr, 942, Digitada, true,
     "Depreciación acelerada en 1 año del ejercicio (Art. 31 N° 5 bis)", "+", 4110, 330, 1},
    {28, 949, nullptr, 949, Digitada, true, "Depreciación acelerada en 1/10 del ejercicio (Art. 31 N° 5 bis)",
     "+", 4440, 330, 1},
    {43, 1138, nullptr, 1138, Digitada, true,
     "Depreciación instántanea por el 50% del valor de adquisición del bien físico del activo inmovilizado, "
     "utilizado en el ejercicio (art. 21° transitorio Ley N° 21.210)",
     "+", 4770, 480, 1},
    {44, 1139, nullptr, 1139, Digitada, true,
     "Depreciación instántanea por el 100% del valor de adquisición del bien físico del activo inmovilizado, "
     "adquirido en el ejercicio (art. 22° transitorio Ley N° 21.210)",
     "+", 5250, 480, 1},
    {29, 950, nullptr, 950, Digitada, true,
     "Total depreciación normal de los bienes con depreciación acelerada y/o instantánea informada en los "
     "códigos 938, 942, 949, 1138 y/o 1139",
     "-", 5730, 480, 1},
    {30, 1066, nullptr, 1066, Digitada, true,
     "Diferencia entre depreciaciones aceleradas y/o instantáneas y normales del ejercicio, anteriores", "=",
     6210, 330, 1},
    {8, 783, nullptr, 783, Digitada, true,
     "Préstamos efectuados a propietarios, socios o accionistas en el ejercicio", "+", 360, 330, 2},
    {9, 978, nullptr, 978, Digitada, true,
     "Cantidades adeudadas a relacionados en el exterior, o pagadas cuyo Impuesto Adicional no ha sido "
     "enterado (Arts. 31 inciso 3 y 59 LIR)",
     "+", 690, 480, 2},
    {10, 815, nullptr, 815, Digitada, true, "Monto Inversión Ley Arica", "+", 1170, 330, 2},
    {11, 741, nullptr, 741, Digitada, true, "Monto inversión Ley Austral", "+", 1500, 330, 2},
    {12, 1020, nullptr, 1020, Digitada, true, "Total Pasivos Contraídos en Chile", "+", 1830, 330, 2},
    {13, 102, nullptr, 102, Digitada, true, "Capital Efectivo", "+", 2160, 330, 2},
    {14, 645, nullptr, 645, Digitada, true, "Capital Propio Tributario Positivo", "+", 2490, 330, 2},
    {15, 646, nullptr, 646, Digitada, true, "Capital Propio Tributario Negativo", "+", 2820, 330, 2},
    {38, 893, nullptr, 893, Digitada, true, "Aumentos (Efectivos) de capital del ejercicio actualizados", "+",
     3150, 330, 2},
    {42, 1137, nullptr, 1137, Digitada, true,
     "Crédito por IDPC en carácter de voluntario por rectificación del capital propio tributario, según art. "
     "32° transitorio Ley N° 21.210",
     "+", 3480, 480, 2},
    {39, 894, nullptr, 894, Digitada, true,
     "Disminuciones (Efectivas)  de capital realizadas en el ejercicio actualizadas", "+", 3960, 330, 2},
    {40, 1118, nullptr, 1118, Digitada, true, "Renta Líquida Imponible Negativa del Ejercicio", "+", 4290,
     330, 2},
    {41, 1119, nullptr, 1119, Digitada, true, "Pérdida Tributaria de Ejercicios Anteriores Actualizada", "+",
     4620, 330, 2},
    {16, 1021, nullptr, 1021, Digitada, true,
     "Monto del capital directa o indirectamente financiado por partes relacionadas", "+", 4950, 330, 2},
    {37, 843, nullptr, 843, Digitada, true, "Patrimonio Financiero", "+", 5280, 330, 2},
    {17, 1003, nullptr, 1003, Digitada, true, "Activo Gasto Diferido Goodwill Tributario", "+", 5610, 330, 2},
    {18, 1004, nullptr, 1004, Digitada, true, "Activo Intangible Goodwill Tributario (Ley N° 20.780)", "+",
     5940, 330, 2},
    {19, 1005, nullptr, 1005, Digitada, true,
     "Utilidades Financieras Capitalizadas y Sobreprecio en Colocación  de Acciones", "+", 6270, 330, 2},
    {20, 974, nullptr, 974, Digitada, true, "Renta Neta de Fuente Extranjera (artículo 41 A letra E N° 6)",
     "+", 6600, 330, 2},
    {21, 975, nullptr, 975, Digitada, true, "Gastos adeudados o pagados por cuotas de bienes en leasing", "+",
     6930, 330, 2},
    {22, 976, nullptr, 976, Digitada, true,
     "Total de cantidades adeudadas, pagadas o abonadas a relacionados en el exterior (Arts. 31 Inciso 3° y "
     "59 LIR)",
     "+", 7260, 480, 2},
    {23, 1019, nullptr, 1019, Digitada, true, "Beneficio antes de Gastos Financieros (EBITDA)", "+", 7740,
     330, 2},
    {24, 982, nullptr, 982, Digitada, true, "Remanente FUR para el ejercicio siguiente", "+", 8070, 330, 2},
    {31, 701, nullptr, 701, Mostrada, true, "Total A.N.P. Del Ejercicio", "+", 360, 330, 3},
    {32, 702, nullptr, 702, Mostrada, true, "A.N.P. utilizado en el Ejercicio", "-", 690, 330, 3},
    {33, 703, nullptr, 703, Mostrada, true, "Remanente A.N.P. Ejercicio Siguiente", "=", 1020, 330, 3},
    {34, 704, nullptr, 704, Mostrada, true, "Total A.N.N. del Ejercicio", "+", 360, 330, 4},
    {35, 930, nullptr, 930, Mostrada, true, "Cuota Exenta 10 UTA", "-", 690, 330, 4},
    {36, 705, nullptr, 705, Mostrada, true, "Base para Débito Fiscal del Ejercicio línea 26", "=", 1020, 330,
     4},
};
// Highest box index in kCajas9. The rows are sorted by place on screen, but their indices cover 0
// to 44 without a gap, and loading and storing count on that. A new row needs the next free index
// and this constant raised with it.
constexpr int kUltima9 = 44;
// Code 1066, the box linea_Change fills with the computed difference.
constexpr int kCajaDiferencia = 30;
// Its row in the table allows a negative, so the sign is checked when the focus leaves the box, in
// linea_LostFocus.
constexpr int kCaja1137 = 42;
const QString kMensaje1137 = QStringLiteral("El codigo 1137 debe ser un valor Positivo");

// ---- donations and deferred income of the 2018 layout
const DisenoRecuadro kDiseno12{nullptr, 10260, 8775, 900, 7440, 8400, 435,
                               8835,    1300,  0,    0,   8.25, 1300, 8.25};
// The lefts 4800, 6600 and 8400 are those of the grid boxes 16 to 24 in the table below, so a
// heading and its column have to be moved together.
const RotuloRecuadro kRotulos12[] = {
    {0, 900, 6180, 9235, 285, "Detalle", kColorCodigo},
    {0, 4800, 6465, 1735, 450, "Rentas tributables acumuladas", kColorCodigo},
    {0, 6600, 6465, 1735, 450, "Incremento", kColorCodigo},
    {0, 8400, 6465, 1735, 450, "Crédito", kColorCodigo},
};
// Same columns as the first table; the grid rows add the container and an explicit left, since
// three boxes share each line. Indices are not in screen order: 25 and 26 stand between 13 and 14.
// The grid rows carry kSinCodigo in place of a code to store, and their indices are absent from
// the storing order.
const CajaRecuadro kCajas12[] = {
    {0, 986, nullptr, 986, Digitada, true, "Gastos por donaciones para fines culturales. ", nullptr, 60, 300},
    {1, 987, nullptr, 987, Digitada, true, "Gastos por donaciones para fines educacionales. ", nullptr, 360,
     300},
    {2, 988, nullptr, 988, Digitada, true, "Gastos por donaciones para fines deportivos. ", nullptr, 660,
     300},
    {3, 792, nullptr, 792, Digitada, true, "Gastos por donaciones para fines sociales", nullptr, 960, 300},
    {4, 989, nullptr, 989, Digitada, true,
     "Gastos por donaciones a universidades e instituciones profesionales.", nullptr, 1260, 300},
    {5, 772, nullptr, 772, Digitada, true, "Gastos por otras donaciones según Art. N° 10, Ley N° 19.885.",
     nullptr, 1560, 300},
    {6, 990, nullptr, 990, Digitada, true, "Gastos rechazados por donaciones para fines culturales. ",
     nullptr, 1860, 300},
    {7, 991, nullptr, 991, Digitada, true, "Gastos rechazados por donaciones para fines educacionales. ",
     nullptr, 2160, 300},
    {8, 1001, nullptr, 1001, Digitada, true, "Gastos rechazados por donaciones para fines deportivos. ",
     nullptr, 2460, 300},
    {9, 794, nullptr, 794, Digitada, true, "Gastos rechazados por donaciones para fines sociales.", nullptr,
     2760, 300},
    {10, 993, nullptr, 993, Digitada, true,
     "Gastos rechazados por donaciones a universidades e instituciones profesionales.", nullptr, 3060, 300},
    {11, 811, nullptr, 811, Digitada, true,
     "Gastos rechazados por otras donaciones según Art. N° 10, Ley N° 19.885.", nullptr, 3360, 300},
    {12, 994, nullptr, 994, Digitada, true, "Gastos por donaciones al FNR según Ley N° 20.444/2010.", nullptr,
     3660, 300},
    {13, 873, nullptr, 873, Digitada, true, "Gastos por donaciones según Art. 7° Ley N° 16.282/1965.",
     nullptr, 3960, 300},
    {25, 1122, nullptr, 1122, Digitada, true, "Gasto por donaciones según Ley N° 21.015", nullptr, 4260, 300},
    {26, 1120, nullptr, 1120, Digitada, true, "Gasto por donaciones según Art. 37 D.L. N° 1.939.", nullptr,
     4560, 300},
    {14, 876, nullptr, 876, Digitada, true,
     "Gastos rechazados por donaciones al FNR (Art. 4° y 9° Ley N° 20.444/2010).", nullptr, 4860, 300},
    {15, 1002, nullptr, 1002, Digitada, true,
     "Gastos rechazados por donaciones según Art. 7° Ley N° 16.282/65.", nullptr, 5160, 300},
    {27, 1124, nullptr, 1124, Digitada, true, "Gastos rechazados por donaciones según Ley N° 21.015", nullptr,
     5460, 300},
    {28, 1121, nullptr, 1121, Digitada, true, "Gasto rechazados por donaciones según Art. 37 D.L. N° 1.939.",
     nullptr, 5760, 300},
    // The deferred-income grid: shown only; the first row's caption is the form's own label.
    {16, 1008, nullptr, kSinCodigo, Mostrada, true, nullptr, nullptr, 6915, 600, 0, 4800},
    {17, 1009, nullptr, kSinCodigo, Mostrada, true, nullptr, nullptr, 6915, 600, 0, 6600},
    {18, 1010, nullptr, kSinCodigo, Mostrada, true, nullptr, nullptr, 6915, 600, 0, 8400},
    {19, 1011, nullptr, kSinCodigo, Mostrada, true, "Ingreso Diferido imputado en el ejercicio ", nullptr,
     7515, 600, 0, 4800},
    {20, 1012, nullptr, kSinCodigo, Mostrada, true, nullptr, nullptr, 7515, 600, 0, 6600},
    {21, 1013, nullptr, kSinCodigo, Mostrada, true, nullptr, nullptr, 7515, 600, 0, 8400},
    {22, 1096, nullptr, kSinCodigo, Mostrada, true,
     "Saldo ingreso diferido a imputar en los ejercicios siguientes", nullptr, 8115, 600, 0, 4800},
    {23, 1097, nullptr, kSinCodigo, Mostrada, true, nullptr, nullptr, 8115, 600, 0, 6600},
    {24, 1106, nullptr, kSinCodigo, Mostrada, true, nullptr, nullptr, 8115, 600, 0, 8400},
};
// The typed boxes in the order they are stored.
constexpr int kOrdenGuardado12[] = {0, 1, 2, 3, 5, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 25, 26, 27, 28};
// Ends right after "31.12." so that antesDeCargar can append the year with no separator.
const QString kSaldoAnterior = QStringLiteral(
    "Saldo de ingreso diferido del año anterior reajustado o saldo de rentas pendientes de tributación al "
    "31.12.");

// Shared by both forms. With EnterComoTab the base's key handler passes the key to EnviarTab and
// returns, so its digit filter and its refusal of a minus sign do not run here; a sign rule has to
// be applied elsewhere, as it is for code 1137.
const OpcionesRecuadro kFormatearYGuardar{Colocacion::Ninguna, Teclas::EnterComoTab,
                                          Salida::FormatearYGuardar};

// Makes an empty container from measures in twips. It is a child of padre, which deletes it, so
// callers keep no pointer for cleaning up.
QWidget* panel(QWidget* padre, int izq, int arriba, int ancho, int alto) {
    auto* w = new QWidget(padre);
    w->setGeometry(forms::toPixels(izq), forms::toPixels(arriba), forms::toPixels(ancho),
                   forms::toPixels(alto));
    return w;
}

// A band of vertical side headings, painted bottom to top: each heading spans its rows (twips from
// the band's top) in one of the band's columns.
class BandaLateral : public QWidget {
public:
    // One heading: columna counts from 0 at the left, and arriba and alto are twips, converted to
    // pixels at painting.
    struct Tramo {
        int columna;
        int arriba, alto;
        const char* texto;
    };
    // Only a view of the headings is kept, so the array passed must outlive the widget; the ones
    // used here are constants that last as long as the program. columnas divides the width when
    // painting and must not be 0.
    BandaLateral(QWidget* padre, int izq, int arriba, int ancho, int alto, std::span<const Tramo> tramos,
                 int columnas)
        : QWidget(padre), tramos_(tramos), columnas_(columnas) {
        setGeometry(forms::toPixels(izq), forms::toPixels(arriba), forms::toPixels(ancho),
                    forms::toPixels(alto));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QFont f(QStringLiteral("Arial"));
        f.setPointSizeF(7);
        f.setBold(true);
        p.setFont(f);
        // Whole pixels per column: a band 53 pixels wide with 2 columns gives 26 each and leaves
        // one pixel unpainted at the right.
        const int ancho = width() / columnas_;
        for (const Tramo& t : tramos_) {
            // One pixel less in width and height leaves a thin line between neighbouring headings.
            const QRect r(t.columna * ancho, forms::toPixels(t.arriba), ancho - 1,
                          forms::toPixels(t.alto) - 1);
            // The colour follows the column, not the heading: orange for the first, grey for the
            // others.
            p.fillRect(r, t.columna == 0 ? QColor(0xFF, 0x80, 0x00) : QColor(0x80, 0x80, 0x80));
            p.save();
            // The origin moves to the bottom left corner before the turn. After rotating by -90
            // degrees, x runs up the screen and y runs to the right, so text drawn from 0, 0 fills
            // the rectangle from bottom to top.
            p.translate(r.left(), r.bottom());
            p.rotate(-90);
            p.setPen(Qt::white);
            // Width and height change places because the axes are turned: a heading 26 wide and
            // 240 high gets a text area 240 long and 26 deep, and wraps within it.
            p.drawText(QRect(0, 0, r.height(), r.width()), Qt::AlignCenter | Qt::TextWordWrap,
                       QString::fromUtf8(t.texto));
            // Undoes the move and the turn; without it the next heading would be placed relative
            // to this one.
            p.restore();
        }
    }

private:
    // A view, not a copy.
    std::span<const Tramo> tramos_;
    int columnas_;
};

// The heights follow the 300-twip rows of kCajas12. The first 12 boxes take 12 x 300 = 3600, split
// 6 and 6 into 1800 each; the other 8 take 2400, split 4 and 4 into 1200 each. Adding or moving a
// donation row means changing these figures and the band's height of 6000.
const BandaLateral::Tramo kTramosDonaciones[] = {
    {0, 0, 3600, "SUJETAS A LÍMITE GLOBAL"},
    {0, 3600, 2400, "NO SUJETAS A LÍMITE GLOBAL"},
    {1, 0, 1800, "GASTOS"},
    {1, 1800, 1800, "GASTOS RECHAZADOS"},
    {1, 3600, 1200, "GASTOS"},
    {1, 4800, 1200, "GASTOS RECHAZADOS"},
};
// One heading over the whole band: it starts at 6180 and ends at 6180 + 2535 = 8715, where the
// last grid row, at 8115 and 600 high, ends too.
const BandaLateral::Tramo kTramosDiferido[] = {{0, 0, 2535, "INGRESO DIFERIDO"}};

}  // namespace formularios_2018_detail

namespace boxes {

namespace f18 = formularios_2018_detail;
namespace forms = platform::forms;

// The panels need this form as their parent, so they are made once the base is constructed, and
// construir is called here after them.
Form22_9_2018::Form22_9_2018(QWidget* owner)
    : FormularioRecuadro(owner, f18::kCajas9, f18::kDiseno9, f18::kFormatearYGuardar, f18::kRotulos9, false) {
    setObjectName(QStringLiteral("Form22_9_2018"));
    // The position in this array is the container number used in kCajas9 and kRotulos9, so the
    // order must not change. Each panel is tall enough for its last box: in the right column that
    // one ends at 8070 + 330 = 8400, within 8460. Qt clips a child to its parent, so longer
    // columns need taller panels.
    QWidget* const contenedores[] = {
        this, f18::panel(this, 60, 60, 10350, 6600), f18::panel(this, 10470, 60, 10350, 8460),
        f18::panel(this, 60, 8580, 10350, 1380), f18::panel(this, 10470, 8580, 10350, 1380)};
    construir(contenedores);
}

// Goes by index, not by row of the table. The result of caja(i) is used unchecked, which holds
// only while every index up to kUltima9 has a row.
void Form22_9_2018::cargar() {
    for (int i = 0; i <= f18::kUltima9; ++i) cargarCaja(*caja(i));
}

// Stores all 45 boxes in index order, the shown ones 31 to 36 included, and returns what
// guardarEnOrden reports.
bool Form22_9_2018::GrFor22_9_2018() {
    int indices[f18::kUltima9 + 1];
    for (int i = 0; i <= f18::kUltima9; ++i) indices[i] = i;
    return guardarEnOrden(indices);
}

// Any change in a box of the table recomputes the difference, whether or not that box takes part
// in it. The handler writes to boxes itself, so calculando_ makes it ignore changes raised by its
// own writing; otherwise it could call itself again.
void Form22_9_2018::linea_Change(int Index) {
    if (calculando_ || !caja(Index)) return;
    calculando_ = true;
    // An emptied box goes back to 0 at once, so the sum below finds a number in it.
    if (linea(Index).Text().isEmpty()) linea(Index).setText(QStringLiteral("0"));
    // A box whose text is not a number counts 0 in the difference.
    const auto n = [this](int i) { return leerMonto(linea(i).Text()).value_or(0.0); };
    // Codes 938, 942, 949, 1138 and 1139 are added and 950 is taken away. With 500 in box 26, 200
    // in box 27, 300 in box 29 and 0 in the rest, box 30 shows 400. The result may be negative. A
    // change to box 30 itself also ends here, so the computed figure replaces it.
    mostrar(f18::kCajaDiferencia, n(26) + n(27) + n(28) + n(43) + n(44) - n(29));
    calculando_ = false;
}

// Checks code 1137 before the base's own handling of the leave, so the base finds the corrected
// text and not the refused one.
void Form22_9_2018::linea_LostFocus(int Index) {
    forms::TextBox& t = linea(Index);
    if (Index == f18::kCaja1137 && !t.Text().isEmpty()) {
        const auto v = leerMonto(t.Text());
        // Only a number below zero is refused: -5 brings the message and becomes 0, while 0 itself
        // passes. Text that is not a number gives no value and goes on unchanged to the base.
        if (v && *v < 0) {
            platform::MsgBox(f18::kMensaje1137, platform::vbOKOnly);
            t.setText(QStringLiteral("0"));
        }
    }
    FormularioRecuadro::linea_LostFocus(Index);
}

// Unlike the first form, this one makes no containers and does not call construir: its table
// places everything on container 0. What is added here is the part the tables do not describe, the
// side bands and the two labels, all children of the form and deleted with it.
Form22_12_2018::Form22_12_2018(QWidget* owner)
    : FormularioRecuadro(owner, f18::kCajas12, f18::kDiseno12, f18::kFormatearYGuardar, f18::kRotulos12) {
    setObjectName(QStringLiteral("Form22_12_2018"));
    new f18::BandaLateral(this, 60, 60, 780, 6000, f18::kTramosDonaciones, 2);
    new f18::BandaLateral(this, 60, 6180, 780, 2535, f18::kTramosDiferido, 1);
    LabelSaldo = new forms::Label(this);
    LabelSaldo->setObjectName(QStringLiteral("LabelSaldo"));
    // This caption belongs to boxes 16 to 18, whose rows have none, and so repeats their top of
    // 6915 and height of 600. Whatever izqLeyenda is, left plus width comes to 4800 - 60 = 4740,
    // just short of the first grid column.
    LabelSaldo->Move(f18::kDiseno12.izqLeyenda, 6915, 4800 - f18::kDiseno12.izqLeyenda - 60, 600);
    LabelSaldo->setFontName(QStringLiteral("Arial"));
    LabelSaldo->setFontSize(f18::kDiseno12.puntos);
    LabelSaldo->setWordWrap(true);
    LabelSaldo->setCaption(f18::kSaldoAnterior);
    ReCa = new forms::Label(this);
    ReCa->setObjectName(QStringLiteral("ReCa"));
    ReCa->setCaption(QStringLiteral("R"));
    ReCa->setVisible(false);
}

// Puts the year into the caption: for tax year 2018 it ends in "31.12.2016". It starts from the
// constant each time and not from the label's current text, so loading again does not append a
// second year.
void Form22_12_2018::antesDeCargar() {
    LabelSaldo->setCaption(f18::kSaldoAnterior + QString::number(gAnioTributario - 2));
}

// The order comes from the list and not from the table: box 5 goes before box 4, boxes 25 to 28
// follow 15, and the grid boxes 16 to 24 are left out because they are only shown.
bool Form22_12_2018::Gr_form22_11() { return guardarEnOrden(f18::kOrdenGuardado12); }

}  // namespace boxes

namespace boxes {
// Returns views of the two constant tables, with no rows copied; they stay valid while the program
// runs.
std::vector<std::span<const CajaRecuadro>> cajasFormularios2018() {
    return {std::span<const CajaRecuadro>(formularios_2018_detail::kCajas9),
            std::span<const CajaRecuadro>(formularios_2018_detail::kCajas12)};
}
}  // namespace boxes
