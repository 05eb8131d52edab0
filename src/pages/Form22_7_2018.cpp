/*
 * Shows nine marks, a three-way choice over codes 805 and 813 and a grid of 28 amounts on sales of
 * shares and similar holdings, four of them typed. Marks and options are stored as soon as they
 * are clicked, while the typed amounts wait until a box is left, when the whole page is saved in
 * one transaction. A redraw sends each mark through its click handler, so it writes to the store
 * as well as reading it. The pass is run when a mark loses the focus, not when it is clicked.
 */
#include "pages/Form22_7_2018.h"

#include "common/Conv32.h"
#include "common/GLFRM32.h"
#include "common/GlobalF22Mensual.h"
#include "pages/DeclaracionesPaginas.h"
#include "pages/Recalculo.h"
#include "store/Global.h"
#include "store/GlobalF22.h"
#include "store/Guardado.h"

namespace pages::form22_7detail {
using enum Entrada;
constexpr int kNo = kSinCambio;
// The values index kColumnas, so their order is the order of the columns from left to right.
enum Columna { Cantidad, Precio, Costo, Resultado };

// index, code, line, entry, opens, code set, help key, row, column
const Casilla kCasillas[] = {
    {0, 1067, 0, Mostrada, nullptr, kNo, nullptr, 1, Cantidad},
    {1, 1068, 0, Mostrada, nullptr, kNo, nullptr, 1, Precio},
    {2, 1069, 0, Mostrada, nullptr, kNo, nullptr, 1, Costo},
    {3, 1070, 0, Mostrada, nullptr, kNo, nullptr, 1, Resultado},
    {4, 1071, 0, Mostrada, nullptr, kNo, nullptr, 2, Cantidad},
    {5, 1072, 0, Mostrada, nullptr, kNo, nullptr, 2, Precio},
    {6, 1073, 0, Mostrada, nullptr, kNo, nullptr, 2, Costo},
    {7, 1074, 0, Mostrada, nullptr, kNo, nullptr, 2, Resultado},
    {8, 798, 0, Digitada, nullptr, kNo, nullptr, 3, Cantidad},
    {9, 801, 0, Digitada, nullptr, kNo, nullptr, 3, Precio},
    {10, 1076, 0, Mostrada, nullptr, kNo, nullptr, 5, Cantidad},
    {11, 1077, 0, Mostrada, nullptr, kNo, nullptr, 5, Precio},
    {12, 1078, 0, Mostrada, nullptr, kNo, nullptr, 5, Costo},
    {13, 1079, 0, Mostrada, nullptr, kNo, nullptr, 5, Resultado},
    {14, 1080, 0, Mostrada, nullptr, kNo, nullptr, 6, Cantidad},
    {15, 1081, 0, Mostrada, nullptr, kNo, nullptr, 6, Precio},
    {16, 1082, 0, Mostrada, nullptr, kNo, nullptr, 6, Costo},
    {17, 1083, 0, Mostrada, nullptr, kNo, nullptr, 6, Resultado},
    {18, 1084, 0, Mostrada, nullptr, kNo, nullptr, 8, Cantidad},
    {19, 1085, 0, Mostrada, nullptr, kNo, nullptr, 8, Precio},
    {20, 1086, 0, Mostrada, nullptr, kNo, nullptr, 8, Costo},
    {21, 1087, 0, Mostrada, nullptr, kNo, nullptr, 8, Resultado},
    {22, 1088, 0, Digitada, nullptr, kNo, nullptr, 10, Cantidad},
    {23, 1089, 0, Digitada, nullptr, kNo, nullptr, 10, Precio},
    {27, 1128, 0, Mostrada, nullptr, kNo, nullptr, 9, Cantidad},
    {26, 1129, 0, Mostrada, nullptr, kNo, nullptr, 9, Precio},
    {25, 1130, 0, Mostrada, nullptr, kNo, nullptr, 9, Costo},
    {24, 1131, 0, Mostrada, nullptr, kNo, nullptr, 9, Resultado},
};

constexpr const char* kPercibida = "IGC o IA sobre rentas percibidas, según código 155";
constexpr const char* kDevengada = "Opción a reliquidar el IGC sobre renta devengada, según código 1033";
// The three rows flagged true are headings and hold no boxes. The box table counts them all the
// same: its rows 1 to 3 follow heading 0, rows 5 and 6 heading 4, rows 8 to 10 heading 7.
const Renglon kRenglones[] = {
    {"", "Régimen Tributario de la LIR", "", 600, true},
    {"", kPercibida, "", 420},
    {"", kDevengada, "", 420},
    {"", "Régimen Art. 107 LIR", "", 360},
    {"", "Régimen Tributario de la LIR", "", 600, true},
    {"", kPercibida, "", 420},
    {"", kDevengada, "", 420},
    {"", "Régimen Tributario de la LIR", "", 600, true},
    {"", kPercibida, "", 420},
    {"", kDevengada, "", 420},
    {"", "Régimen Art. 107 LIR.", "", 360},
};

const int kColumnas[] = {3660, 5580, 7500, 9420};
// Top of the first heading row; the later ones are placed from the row heights. 600 + 420 + 420 +
// 360 gives the offset 1800 of the second block, and 600 + 420 + 420 more gives 3240 for the
// third. A changed height changes these offsets too.
constexpr int kArribaGrilla = 2460;
// The four column headings of one block, at the same lefts as kColumnas. Only the first differs
// between blocks, since each counts something else.
#define ENCABEZADO(y, primera)                                                            \
    {3660, y, 1860, 600, primera}, {5580, y, 1860, 600, "Precio o Valor de Enajenación"}, \
        {7500, y, 1860, 600, "Costo Tributario Actualizado"}, {                           \
        9420, y, 1860, 600, "Mayor o Menor valor determinado"                             \
    }
const Rotulo kRotulos[] = {
    {0, 120, 11400, 300, "SISTEMA DE DETERMINACION RENTAS Y FRANQUICIAS TRIBUTARIAS"},
    {0, 1920, 11400, 480,
     "RECUADRO N° 4: ENAJENACIÓN DE ACCIONES, DERECHOS SOCIALES, CUOTAS DE FONDOS MUTUOS Y/O DE INVERSIÓN. "
     "CONTRIBUYENTES AFECTOS AL IGC O IA"},
    ENCABEZADO(kArribaGrilla, "N° Acciones Enajenadas"),
    ENCABEZADO(kArribaGrilla + 1800, "N° de Operaciones de Derechos Sociales Enajenados"),
    ENCABEZADO(kArribaGrilla + 3240,
               "N° Cuota de Fondos Mutuos y/o Fondo de Inversión Enajenados o Rescatados"),
};
#undef ENCABEZADO
const Diseno kDiseno{11400, 7560, kArribaGrilla, 0, 3600, 0, 450, 1380, kColumnas, 0, 7};

// Check boxes: index, code, caption, place (left, top in twips).
struct Marca {
    // Index in the Check array. 1 is not used, which is why the loops over the marks take 0 apart
    // and run from 2 to 9.
    int indice;
    double codigo;
    const char* texto;
    int izquierda, arriba;
};
// A mark added here must keep its index within those loops, or it would be drawn but neither
// redrawn nor saved with the page.
const Marca kMarcas[] = {
    {0, 616, " Asoc. Cta. en Participación", 120, 480},
    {2, 95, " Ley 18.392 / 19.149", 120, 840},
    {3, 68, " D.L. 600", 120, 1200},
    {4, 72, " D.L. N° 701 (F.F)", 2880, 480},
    {5, 69, "Instit. Art. 40 N° 2 y 4 LIR", 2880, 840},
    {6, 73, " D.S. N° 341 (Zona Franca)", 2880, 1200},
    {7, 786, " Ley 19.709 (Tocopilla)", 5640, 480},
    {8, 787, " Ley 19.857(E.I.R.L.)", 5640, 840},
    {9, 846, "SPA (Art 424 y Sgtes C de C)", 5640, 1200},
};

// The farmers' choice between codes 805 and 813: its frame's caption, then its options (index, code
// marked, caption, top in the frame; "< Ninguna >" marks neither).
constexpr const char* kAgricultor = "Agricultor Cont. Simpl. DS 344/2004";
struct Opcion {
    int indice;
    double codigo;
    const char* texto;
    int arriba;
};
// In display order, not index order. Indexes 0 and 1 are fixed to codes 805 and 813 by
// opt805_813_Click, the redraw and the save.
const Opcion kOpciones[] = {{2, 0, "< Ninguna >", 300}, {0, 805, "OPCION", 600}, {1, 813, "RETIRO", 900}};

}  // namespace pages::form22_7detail

using namespace pages;

// Builds marks and options from their tables, then locks and colours the boxes that are only
// shown, which leaves 8, 9, 22 and 23 open for typing. The options belong to the frame.
Form22_7_2018::Form22_7_2018(QWidget* owner)
    : PaginaF22(owner, form22_7detail::kCasillas, form22_7detail::kRenglones, form22_7detail::kDiseno,
                form22_7detail::kRotulos) {
    namespace forms = platform::forms;
    setObjectName(QStringLiteral("Form22_7_2018"));
    // The redraw ticks the marks itself and then calls their handling once for each.
    setClickOnValueSet(false);
    for (const form22_7detail::Marca& m : form22_7detail::kMarcas) {
        auto* c = Check.add(m.indice, new forms::CheckBox(this));
        c->setCaption(QString::fromUtf8(m.texto));
        c->Move(m.izquierda, m.arriba, 2700, 300);
    }
    panArt14Bis = new forms::Frame(this);
    panArt14Bis->setObjectName(QStringLiteral("panArt14Bis"));
    panArt14Bis->setCaption(QString::fromUtf8(form22_7detail::kAgricultor));
    panArt14Bis->Move(8520, 420, 2760, 1260);
    for (const form22_7detail::Opcion& o : form22_7detail::kOpciones) {
        auto* b = opt805_813.add(o.indice, new forms::OptionButton(panArt14Bis));
        b->setCaption(QString::fromUtf8(o.texto));
        b->Move(240, o.arriba, 2400, 285);
    }
    for (const Casilla& c : casillas()) {
        if (c.entrada != Entrada::Mostrada) continue;
        linea(c.indice).setLocked(true);
        linea(c.indice).setBackColor(kColorCajaCalculada);
    }
    Check.Click = [this](int i) { Check_Click(i); };
    Check.LostFocus = [this](int i) { Check_LostFocus(i); };
    opt805_813.Click = [this](int i) { opt805_813_Click(i); };
}

// Gives 0 for an index without a mark; callers must pass 0 or 2 to 9, as the result is used
// directly as the code to store.
double Form22_7_2018::codigoMarca(int Index) {
    for (const form22_7detail::Marca& m : form22_7detail::kMarcas)
        if (m.indice == Index) return m.codigo;
    return 0;
}

void Form22_7_2018::Form_Load() {
    prepararVentana();
    TvForm22_7A();
}

// Settles the two marks that follow from the taxpayer's kind, then shows marks, options and
// amounts. The kind comes first because the marks are read back from the store.
void Form22_7_2018::TvForm22_7A() {
    const int tipo = gTipoContribuyente;
    // Kind 5 sets 846 and kind 6 sets 787; each clears the other, and any other kind clears both.
    // The user cannot change them, so their boxes are disabled below.
    if (tipo == 5) {
        GuardarCodigo(846, 1, 1);
        GuardarCodigo(787, 1, 0);
    } else if (tipo == 6) {
        GuardarCodigo(787, 1, 1);
        GuardarCodigo(846, 1, 0);
    } else {
        GuardarCodigo(787, 1, 0);
        GuardarCodigo(846, 1, 0);
    }
    Check(8).setEnabled(false);
    Check(9).setEnabled(false);
    // Only a stored 1 ticks the box. The handler then writes back what is shown, so any other
    // value becomes 0 in the store.
    const auto marcar = [this](int i) {
        Check(i).setValue(valorCodigo(codigoMarca(i)) == 1 ? 1 : 0);
        Check_Click(i);
    };
    marcar(0);
    const auto elegir = [this](int i) {
        opt805_813(i).setValue(true);
        opt805_813_Click(i);
    };
    // Both are read before either option is applied. If both hold 1, option 0 first clears 813,
    // but c813 is still true and option 1 then clears 805: 813 wins.
    const bool c805 = valorCodigo(805) == 1;
    const bool c813 = valorCodigo(813) == 1;
    if (c805) elegir(0);
    if (c813) elegir(1);
    // "< Ninguna >" is chosen only when both codes are exactly 0; another value leaves the options
    // as they were.
    if (!c805 && !c813 && valorCodigo(805) == 0 && valorCodigo(813) == 0) elegir(2);
    for (int i = 2; i <= 9; ++i) {
        marcar(i);
        if (i == 3) gMarcaCodigo68 = valorCodigo(68) == 1;
    }
    for (const Casilla& c : casillas()) mostrar(c.indice, valorCodigo(c.codigo));
}

// Ticking mark 3 resets the text code "IA" to "0". Resultado comes out as 0 in every case. As the
// redraw passes through Check_Click, the reset is repeated on each redraw while code 68 is 1.
void Form22_7_2018::ValidaFranquicias(int& Index, int& Valor, int& Resultado) {
    if (Index == 3 && Valor == 1) GuardarCodigoTexto(QStringLiteral("IA"), 1, QStringLiteral("0"));
    Resultado = 0;
}

// Stores the mark without running the pass. The index is copied because ValidaFranquicias takes
// its arguments by reference.
void Form22_7_2018::Check_Click(int Index) {
    int valor = Check(Index).Value() == 1 ? 1 : 0;
    if (Index == 3) {
        int indice = Index;
        int resultado = 0;
        ValidaFranquicias(indice, valor, resultado);
    }
    GuardarCodigo(codigoMarca(Index), 1, valor);
}

void Form22_7_2018::Check_LostFocus(int Index) {
    (void)Index;
    recalcular(true, true);
}

// Writes both codes each time, so at most one is 1; option 2 sets both to 0.
void Form22_7_2018::opt805_813_Click(int Index) {
    GuardarCodigo(805, 1, Index == 0 ? 1 : 0);
    GuardarCodigo(813, 1, Index == 1 ? 1 : 0);
}

void Form22_7_2018::linea_KeyPress(int Index, int& KeyAscii) {
    (void)Index;
    EnviarTab(KeyAscii);
}

// An empty box is left empty instead of being rewritten as an amount. The save that follows covers
// the whole page, marks included.
void Form22_7_2018::linea_LostFocus(int Index) {
    // A typed amount is shown as the amounts around it are.
    if (const auto v = leerMonto(linea(Index).Text()); v && !linea(Index).Text().trimmed().isEmpty())
        mostrar(Index, *v);
    GrForm22_7A();
}

// Marks and options are taken from the controls and written whether or not they changed; grouping
// them in one transaction keeps them together with the typed amounts.
void Form22_7_2018::GrForm22_7A() {
    store::enUnaTransaccion([this] {
        GuardarCodigo(616, 1, Check(0).Value() == 1 ? 1 : 0);
        GuardarCodigo(805, 1, opt805_813(0).Value() ? 1 : 0);
        GuardarCodigo(813, 1, opt805_813(1).Value() ? 1 : 0);
        for (int i = 2; i <= 9; ++i) GuardarCodigo(codigoMarca(i), 1, Check(i).Value() == 1 ? 1 : 0);
        // Only the typed amounts that changed: text that is not an amount writes nothing, and a box only
        // shown may hold what another desk has since replaced.
        for (int i : {8, 9, 22, 23}) guardarTecleada(i);
    });
}

namespace pages {
// The nine marks go first, then the two options under their frame's caption. "< Ninguna >" has
// code 0, names nothing to declare and is skipped.
DeclaracionPagina declaracionForm22_7_2018() {
    DeclaracionPagina d{form22_7detail::kCasillas, form22_7detail::kRenglones, "Form22_7_2018",
                        &form22_7detail::kDiseno, form22_7detail::kRotulos};
    for (const form22_7detail::Marca& m : form22_7detail::kMarcas) d.marcas.push_back({m.codigo, m.texto});
    for (const form22_7detail::Opcion& o : form22_7detail::kOpciones)
        if (o.codigo > 0) d.marcas.push_back({o.codigo, o.texto, form22_7detail::kAgricultor});
    return d;
}
}  // namespace pages
