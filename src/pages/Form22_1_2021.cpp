#include "pages/Form22_1_2021.h"

#include "common/Conv32.h"
#include "common/GLFRM32.h"
#include "common/WorksheetLook.h"
#include "engine/LineaSueldos.h"
#include "engine/RecalculoF22.h"
#include "pages/DeclaracionesPaginas.h"
#include "pages/Recalculo.h"
#include "platform/basic/Basic.h"
#include "platform/forms/Services.h"
#include "store/CodeLocations.h"
#include "store/DetailValues.h"
#include "store/Global.h"
#include "store/GlobalF22.h"

namespace pages::form22_1detail {
using enum Entrada;
using enum Caso;
using enum Accion;

const Apertura kDbx255_01{"Dbx255", nullptr, {{{"xIDU05", "01"}, {"Tipo", ""}}}};
const Apertura kDbx255_02{"Dbx255", nullptr, {{{"xIDU05", "02"}, {"Tipo", "DIV"}}}};
const Apertura kDbx001{"Dbx001"};
const Apertura kDbx005{"Dbx005"};
const Apertura kDbx273{"Dbx273"};
const Apertura kDbx287{"Dbx287"};
const Apertura kDbx017{"Dbx017"};
const Apertura kDbx203{"Dbx203"};
const Apertura kDbx026{"Dbx026_2018"};
const Apertura kDbx280{"Dbx280"};
const Apertura kDbx272{"DBX272"};
const Apertura kDbx029{"Dbx029"};
const Apertura kDbx034{"Dbx034"};
const Apertura kDbx169{"Dbx169"};
const Apertura kDbx172{"Dbx172"};
constexpr int kNo = kSinCambio;

// Columns: 0 with restitution, no refund; 1 with restitution, refund; 2 no restitution, no refund;
// 3 no restitution, refund; 4 income. Rows: one per line, two for lines 12 and 14.
// index, code, line, entry, opens, code set, help key, row, column
const Casilla kCasillas[] = {
    {0, 1592, 1, Calculada, &kDbx255_01, 1592, nullptr, 0, 0},
    {1, 1024, 1, Calculada, &kDbx255_01, 1024, nullptr, 0, 1},
    {2, 1593, 1, Calculada, &kDbx255_01, 1593, nullptr, 0, 2},
    {3, 1025, 1, Calculada, &kDbx255_01, 1025, nullptr, 0, 3},
    {4, 104, 1, Calculada, &kDbx255_01, 104, nullptr, 0, 4},
    {5, 1594, 2, Calculada, &kDbx255_02, 1594, nullptr, 1, 0},
    {6, 1026, 2, Calculada, &kDbx255_02, 1026, nullptr, 1, 1},
    {7, 1595, 2, Calculada, &kDbx255_02, 1595, nullptr, 1, 2},
    {8, 1027, 2, Calculada, &kDbx255_02, 1027, nullptr, 1, 3},
    {9, 105, 2, Calculada, &kDbx255_02, 105, nullptr, 1, 4},
    {10, 106, 3, Calculada, &kDbx001, 106, nullptr, 2, 4},
    {42, 1781, 4, Calculada, &kDbx005, 108, "4", 3, 2},
    {11, 603, 4, Calculada, &kDbx005, 108, "4", 3, 3},
    {12, 108, 4, Calculada, &kDbx005, 108, "4", 3, 4},
    {13, 1721, 5, Calculada, &kDbx273, 955, nullptr, 4, 0},
    {14, 1722, 5, Calculada, &kDbx273, 955, nullptr, 4, 1},
    {15, 1596, 5, Calculada, &kDbx273, 955, nullptr, 4, 2},
    {16, 954, 5, Calculada, &kDbx273, 954, nullptr, 4, 3},
    {17, 955, 5, Calculada, &kDbx273, 955, nullptr, 4, 4},
    {18, 1597, 6, Calculada, &kDbx287, kNo, nullptr, 5, 0},
    {19, 1598, 6, Calculada, &kDbx287, kNo, nullptr, 5, 1},
    {20, 1599, 6, Calculada, &kDbx287, kNo, nullptr, 5, 2},
    {21, 1631, 6, Calculada, &kDbx287, kNo, nullptr, 5, 3},
    {22, 1632, 6, Calculada, &kDbx287, kNo, nullptr, 5, 4},
    {23, 110, 7, Calculada, &kDbx017, 110, "6", 6, 4},
    {24, 605, 8, Calculada, &kDbx203, 605, "7", 7, 3},
    {25, 155, 8, Calculada, &kDbx203, 155, "7", 7, 4},
    {26, 1633, 9, Mostrada, nullptr, kNo, nullptr, 8, 0},
    {27, 1105, 9, Mostrada, nullptr, kNo, nullptr, 8, 1},
    {28, 1634, 9, Mostrada, nullptr, kNo, nullptr, 8, 2},
    {29, 606, 9, Mostrada, nullptr, kNo, nullptr, 8, 3},
    {30, 152, 9, Calculada, &kDbx026, 152, nullptr, 8, 4},
    {31, 1635, 10, Calculada, &kDbx280, 1032, nullptr, 9, 2},
    {32, 1031, 10, Calculada, &kDbx280, 1031, nullptr, 9, 3},
    {33, 1032, 10, Calculada, &kDbx280, 1032, nullptr, 9, 4},
    {34, 1104, 11, Calculada, &kDbx272, kNo, nullptr, 10, 4},
    {35, 1098, 12, Calculada, &kDbx029, 1098, nullptr, 11, 3},
    {36, 1030, 12, Digitada, nullptr, kNo, nullptr, 12, 3},
    {37, 161, 12, Mostrada, nullptr, kNo, "9", 11, 4},
    {38, 1774, 13, SoloDigitos, nullptr, kNo, nullptr, 13, 4},
    {39, 159, 14, Calculada, &kDbx034, 159, "10", 14, 3},
    {40, 748, 14, Calculada, &kDbx169, 748, "10", 15, 3},
    {41, 749, 14, Calculada, &kDbx172, 159, "10", 14, 4},
};

// number, description, sign, height (twips)
const Renglon kRenglones[] = {
    {"1", "Retiros o remesas afectos al IGC o IA, según art. 14 letras A) y/o D) N° 3 LIR", "+", 420},
    {"2", "Dividendos afectos al IGC o IA, según art.14 letras A) y/o D) N° 3 LIR", "+", 420},
    {"3", "Gastos rechazados pagados y/o otras partidas a que se refiere el Inc 3° Art. 21.", "+", 420},
    {"4", "Rentas presuntas propias y/o de terceros, según art. 14 letra B) N° 2 y art. 34 LIR", "+", 420},
    {"5",
     "Otras rentas propias y/o de terceros, provenientes de empresas que determinan su renta efectiva sin "
     "contabilidad completa, según art. 14 letra B) N° 1 LIR",
     "+", 720},
    {"6",
     "Rentas asignada propias y/o de terceros, provenientes de empresas sujetas al art. 14 letra D) N° 8 LIR",
     "+", 540},
    {"7",
     "Rentas percibidas de los Arts. 42 Nº 2 (Honorarios) y 48 (Rem. Directores S.A.), según Recuadro N°1.",
     "+", 540},
    {"8",
     "Rentas de capitales mobiliarios (Art. 20 N°2), mayor valor en rescate de cuotas Fondos Mutuos y "
     "enajenación de acciones y derechos sociales (Art. 17 N° 8) y Retiros de ELD (Arts. 42 ter y quáter).",
     "+", 870},
    {"9", "Rentas exentas del Impuesto Global Complementario (Art. 54 N°3).", "+", 420},
    {"10", "Otras Rentas de fuente chilena afectas al IGC ó IA (según instrucciones).", "+", 420},
    {"11", "Otras Rentas de fuente extranjera afectas al IGC ó IA (según instrucciones).", "+", 420},
    {"12", "Sueldos, pensiones y otras rentas similares, de fuente nacional", "+", 390},
    {"", "Sueldos y otras rentas similares de fuente extranjera", "", 390},
    {"13", "Retiro único y extraordinario de fondos previsionales, establecido en la Ley N° 21.295", "+",
     420},
    {"14", "Incremento por impuesto de Primera Categoría, según Arts. 54 N° 1 y 62.", "+", 390},
    {"", "Incremento por impuestos soportados en el exterior, según arts. 41 A LIR", "", 390},
};

// These five positions equal the left edges of the headings in kRotulos, 1470 twips apart, so a
// column and its heading must be moved together.
const int kColumnas[] = {3820, 5290, 6760, 8230, 9700};
const Diseno kDiseno{11500, 8700, 960, 360, 3400, 0, 420, 1050, kColumnas, 11200, 7};

// Column headings: left, top, width, height, text
const Rotulo kRotulos[] = {
    {3820, 0, 5820, 255, "CRÉDITO POR IMPUESTO DE PRIMERA CATEGORÍA"},
    {3820, 270, 2880, 255, "CON OBLIGACIÓN DE  RESTITUCIÓN"},
    {6760, 270, 2880, 255, "SIN OBLIGACIÓN DE RESTITUCIÓN"},
    {3820, 540, 1410, 375, "Sin derecho a devolución"},
    {5290, 540, 1410, 375, "Con derecho a devolución"},
    {6760, 540, 1410, 375, "Sin derecho a devolución"},
    {8230, 540, 1410, 375, "Con derecho a devolución"},
    {9700, 0, 1470, 915, "RENTAS Y REBAJAS"},
};

// Every box but those rule 4 closes for a legal entity with the additional tax.
const std::vector<int> kAbiertasJuridicaConAdicional = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,
                                                        10, 13, 14, 15, 16, 17, 18, 19, 20, 21,
                                                        22, 24, 25, 31, 32, 33, 34, 39, 40, 41};
// The two JuridicaConAdicional lists split the page's 43 boxes into 13 closed and 30 opened
// without overlap, so a new box needs a place in one of them. Boxes 16 and 17 are closed by the
// PersonaJuridica rule and named again in the later opening rule; keep those two in this order.
const ReglaBloqueo kBloqueos[] = {
    {NoPersona, Bloquear, {}},
    {AdicionalOCodigo68, Bloquear, {37, 30}},
    {JuridicaConAdicionalOCodigo68, Bloquear, {23}},
    {PersonaJuridica, Bloquear, {16, 17}},
    {JuridicaConAdicional, Bloquear, {11, 12, 23, 26, 27, 28, 29, 30, 35, 36, 37, 38, 42}},
    {JuridicaConAdicional, Abrir, kAbiertasJuridicaConAdicional},
    {Adicional, Bloquear, {35, 36}},
};

const QString kSqlCuentaRetiros =
    QStringLiteral("SELECT count(*) as contar From EDAXX2018 where  EDAXX2018.IDU in ('01','02')");
// Uses the same condition as the count above, so exactly the counted kind of row is zeroed. The
// rows themselves stay; only columns c15 to c21 lose their amounts. A change to one condition has
// to be made in the other.
const QString kSqlLimpiaRetiros = QStringLiteral(
    "Update EDAXX2018 set c15 = 0,c16 = 0,c17 = 0,c18 = 0,c19 = 0,c20 = 0,c21 = 0 where  EDAXX2018.IDU in "
    "('01','02')");

}  // namespace pages::form22_1detail

using namespace pages;

Form22_1_2021::Form22_1_2021(QWidget* owner)
    : PaginaF22(owner, form22_1detail::kCasillas, form22_1detail::kRenglones, form22_1detail::kDiseno,
                form22_1detail::kRotulos) {
    setObjectName(QStringLiteral("Form22_1_2021"));
}

int Form22_1_2021::GetLine(int Index) {
    for (const Casilla& c : form22_1detail::kCasillas)
        if (c.indice == Index) return c.linea;
    return 0;
}

// The current line, code and amount are globals, so they are reset here before anything is drawn;
// otherwise values left from earlier work would still be in them. The lock rules are applied
// before the first draw.
void Form22_1_2021::Form_Load() {
    IniciarCodigosPagina1();
    gLineaActual = 1;
    gCodigoActual = -17;
    gMontoLineaActual.clear();
    prepararVentana();
    aplicarBloqueos(form22_1detail::kBloqueos);
    TvForm22_1();
}

void Form22_1_2021::revisaLineas1y2() {
    if (ValorMonto(TraerDetalle(QStringLiteral("PASOL1L2"), 41)) != 0) return;
    // Without a connection the review ends unmarked, so a later draw tries again.
    if (!store::asegurarConexionF22()) return;
    platform::db::Recordset rs = gConexionF22.query(form22_1detail::kSqlCuentaRetiros);
    // A review that could not read or clear the rows is not marked done: it runs again next time.
    if (!rs.isOpen()) {
        store::reportConnectionFailure(gConexionF22);
        return;
    }
    if (!rs.eof() && rs.field(0).toLongLong() > 0) {
        // Only a negative result counts as failure, so an update that touches no rows still
        // passes.
        if (gConexionF22.execute(form22_1detail::kSqlLimpiaRetiros) < 0) {
            store::reportConnectionFailure(gConexionF22);
            return;
        }
        platform::MsgBox(QStringLiteral("Revisar información ingresada en L1, L2"), platform::vbInformation,
                         QStringLiteral("Información Formulario F22"));
    }
    // Reached also when there was nothing to clear. Rows entered after that are therefore never
    // zeroed by this review.
    GuardarDetalle(QStringLiteral("PASOL1L2"), 41, QStringLiteral("1"), 1);
}

// Recalculation comes first so that the boxes show the new results. It runs for every taxpayer,
// while the figures are filled in only for one taxed as a person; for others the boxes are left as
// they are.
void Form22_1_2021::TvForm22_1() {
    revisaLineas1y2();
    recalcular(true, true);
    if (gTributaComoPersona == 0) return;
    // Box 31 shows code 1635 only as filed under this page.
    platform::db::Recordset rs = TraerCodigosFormulario(QStringLiteral("form22_1"));
    for (; rs.isOpen() && !rs.eof(); rs.moveNext()) {
        bool ok = false;
        // A filed index that is not a number, or that has no box in the window, is skipped instead
        // of reaching mostrar.
        const int indice = rs.field(QStringLiteral("indice")).toString().trimmed().toInt(&ok);
        if (ok && linea.exists(indice))
            mostrar(indice, ValorMonto(rs.field(QStringLiteral("valor")).toString()));
    }
    // Draws every other box again from its code, so of the filed amounts shown just above only box
    // 31's is left standing. If no row was filed for index 31, that box keeps the text it had.
    for (const Casilla& c : form22_1detail::kCasillas)
        if (c.indice != 31) mostrarCodigo(c.indice);
    seguirTotales();
}

bool Form22_1_2021::muestraVistaPrevia(int indice) const {
    // As the redraw: figures for a taxpayer taxed as a person only; box 31 shows code 1635 only as filed
    // under this page.
    return gTributaComoPersona != 0 && indice != 31;
}

void Form22_1_2021::mostrarGuardado() {
    // As the redraw: the page shows its figures for a taxpayer taxed as a person only.
    if (gTributaComoPersona == 0) return;
    // The general redraw goes first, so that whatever it leaves in box 31 is replaced below.
    PaginaF22::mostrarGuardado();
    // Box 31 shows code 1635 only as filed under this page.
    QString caja31 = QStringLiteral("0");
    platform::db::Recordset rs = TraerCodigosFormulario(QStringLiteral("form22_1"));
    // The index is compared as trimmed text. If several rows carry 31 the last one read wins, and
    // if none does the box shows the 0 set above.
    for (; rs.isOpen() && !rs.eof(); rs.moveNext())
        if (rs.field(QStringLiteral("indice")).toString().trimmed() == QLatin1String("31"))
            caja31 = textoMonto(ValorMonto(rs.field(QStringLiteral("valor")).toString()));
    MostrarEnCaja(linea(31), caja31);
}

void Form22_1_2021::Linea_GotFocus(int Index) {
    PaginaF22::Linea_GotFocus(Index);
    // Formatted after the base handler has run, so this is the text the user starts editing.
    if (Index == 36)
        linea(36).setText(platform::basic::Format(linea(36).Text(), platform::basic::kAmountPattern));
    // Keeps the global current line in step with the focus: entering box 36 or box 37 sets it to
    // 12.
    gLineaActual = GetLine(Index);
}

// No key pressed in box 36 reaches the base handler. Enter there is treated as leaving the box;
// the other keys pass unchanged.
void Form22_1_2021::linea_KeyPress(int Index, int& KeyAscii) {
    if (Index == 36) {
        if (KeyAscii == platform::forms::vbKeyReturn) salirDeCaja(36);
        return;
    }
    PaginaF22::linea_KeyPress(Index, KeyAscii);
}

// Only boxes 36 and 38 do anything on leaving, since the base handler is not called for the rest.
void Form22_1_2021::linea_LostFocus(int Index) {
    if (Index == 36) {
        // Only the foreign wages are typed here: the national wages come from their worksheet and the
        // line's sum from the pass, which the change asks for.
        platform::forms::TextBox& caja = linea(36);
        // An emptied box is turned into 0 before saving, so clearing it counts as typing zero.
        if (caja.Text().isEmpty()) caja.setText(QStringLiteral("0"));
        const bool cambio = guardarTecleada(36);
        // A typed amount is shown as the amounts around it are.
        if (const auto v = leerMonto(caja.Text())) mostrar(36, *v);
        // Leaving the box with the amount unchanged causes neither a recalculation nor a redraw.
        if (cambio) {
            recalcularTrasGuardar(false);
            // Until a pass stores it, line 12's total stays the one the typing showed (mostrarGuardado
            // follows what was stored).
            mostrarGuardado();
        }
    } else if (Index == 38) {
        // The typed text is saved first and only then formatted for display. Unlike box 36, a
        // change here does not ask for a recalculation.
        guardarTecleada(38);
        linea(38).setText(platform::basic::Format(linea(38).Text(), platform::basic::kAmountPattern));
    }
}

// Opens the worksheet behind a box and then draws the whole page again. The current line is set
// before opening, so that the global already names the clicked box's line while the worksheet is
// up.
void Form22_1_2021::linea_DblClick(int Index) {
    if (!esBlanca(Index)) return;
    gLineaActual = GetLine(Index);
    if (Index == 10) {
        // What goes wrong while the line-3 worksheet is shown is not the page's to report.
        try {
            abrirCasilla(Index);
        } catch (...) {
        }
    } else {
        abrirCasilla(Index);
    }
    if (Index >= 0 && Index <= 4) {
        gCampoCalculadora = nullptr;
        TvForm22_1();
    }
    // The global calculator field is dropped once the worksheet has returned, so it does not
    // outlast the double click.
    gCampoCalculadora = nullptr;
    // A full draw rather than a plain refresh, because its recalculation carries what the
    // worksheet changed into the other boxes.
    TvForm22_1();
}

namespace pages {
// Passes on the very tables the constructor hands to the window, so a label looked up without a
// window matches the one on the page.
DeclaracionPagina declaracionForm22_1_2021() {
    return {form22_1detail::kCasillas, form22_1detail::kRenglones, "Form22_1_2021", &form22_1detail::kDiseno,
            form22_1detail::kRotulos};
}
}  // namespace pages
