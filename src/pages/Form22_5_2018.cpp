#include "pages/Form22_5_2018.h"

#include "common/Conv32.h"
#include "common/GLFRM32.h"
#include "common/GlobalF22Mensual.h"
#include "common/RegistroHojas.h"
#include "common/WorksheetLook.h"
#include "engine/LineasDigitadas.h"
#include "pages/DeclaracionesPaginas.h"
#include "pages/Recalculo.h"
#include "platform/basic/Basic.h"
#include "platform/forms/Services.h"
#include "store/CodeLocations.h"
#include "store/Global.h"
#include "store/GlobalF22.h"
#include "store/Guardado.h"

namespace pages::form22_5detail {
using enum Entrada;

// The sheets that boxes open, by name. kCasillas keeps pointers to these constants, so they stand
// before it.
const Apertura kPagos{"FormPagosProvisionales"};
const Apertura kDbx076b{"Dbx076b"};
const Apertura kDbx159{"Dbx159"};
const Apertura kDbx047{"Dbx047"};
const Apertura kDbx160{"Dbx160"};
const Apertura kDbx189{"Dbx189"};
const Apertura kDbx190{"Dbx190"};
const Apertura kDbx252{"Dbx252"};
const Apertura kDbx173{"Dbx173"};
const Apertura kDbx183{"Dbx183"};
const Apertura kDbx081{"Dbx081"};
const Apertura kDbx287{"Dbx287"};
constexpr int kNo = kSinCambio;

// index, code, line, entry, opens, code set, help key, row, column (first amount, second, total),
// caption
const Casilla kCasillas[] = {
    {0, 51, 73, Digitada, nullptr, kNo, "74", 0, 0,
     "Reliquidación IGC por término de giro de empresa acogida al régimen del art. 14 letras A) y D) N° 3, "
     "según art. 38 bis N° 3 LIR"},
    {1, 63, 73, Digitada, nullptr, kNo, "74", 0, 1},
    {2, 71, 73, Digitada, nullptr, kNo, "74", 0, 2},
    {3, 36, 74, Calculada, &kPagos, 36, "47", 1, 0,
     "Pagos provisionales, según art. 84 y 14 letra D) N° 3 letra (k) LIR"},
    {4, 848, 74, Digitada, nullptr, kNo, "53", 1, 1, "Crédito Fiscal AFP, según Art.23 D.L. N°3.500."},
    {5, 849, 74, Calculada, nullptr, kNo, "50", 1, 2},
    {6, 82, 75, Calculada, &kDbx076b, 82, "53", 2, 0,
     "Crédito por Gastos de Capacitación.Según Ley N° 19.518"},
    {30, 1123, 75, Digitada, nullptr, kNo, nullptr, 2, 1,
     "Crédito por desembolsos directos por trazabilidad (Art. 60 quinquies C.T.)"},
    {31, 1125, 75, Calculada, nullptr, kNo, nullptr, 2, 2},
    {7, 83, 76, Digitada, nullptr, kNo, "50", 3, 0, "Crédito Empresas Constructoras."},
    {8, 173, 76, Digitada, nullptr, kNo, "50", 3, 1,
     "Crédito por Reintegro Peajes, según Art.1° Ley N° 19.764."},
    {9, 612, 76, Calculada, &kDbx159, 612, "52", 3, 2},
    {10, 198, 77, Calculada, nullptr, 198, "53", 4, 0,
     "Retenciones por rentas declaradas en código 110 (Recuadro N°1)"},
    {11, 54, 77, Calculada, &kDbx047, 54, "54", 4, 1,
     "Mayor retención por sueldos, pensiones y otras rentas similares declaradas en código 1098"},
    {12, 611, 77, Calculada, &kDbx160, 611, nullptr, 4, 2},
    {13, 832, 78, Calculada, &kDbx189, 832, nullptr, 5, 0,
     "Retenciones por rentas declaradas en códigos 155 y/o 767"},
    {14, 833, 78, Calculada, &kDbx190, 833, "55", 5, 1,
     "Retenciones por rentas declaradas en códigos 104, 106, 108, 955, 1632, 155, 1032, 908, 951 y 32"},
    {15, 834, 78, Calculada, nullptr, kNo, nullptr, 5, 2},
    {16, 912, 79, Calculada, &kDbx252, 912, "48", 6, 0,
     "PPUA sin derecho a devolución, según art. 27 transitorio de la ley N° 21.210"},
    {17, 167, 79, Digitada, nullptr, kNo, "48", 6, 1,
     "PPUA con derecho a devolución, según art. 27 transitorio de la ley N° 21.210"},
    {18, 747, 79, Calculada, &kDbx173, kNo, "48", 6, 2},
    {19, 119, 80, Calculada, nullptr, kNo, "51", 7, 0,
     "Remanente de crédito por reliquidación del IUSC y/o por ahorro neto positivo, proveniente de códigos "
     "162 y/o 174"},
    {20, 116, 80, Calculada, nullptr, kNo, nullptr, 7, 1,
     "Remanente de crédito por IDPC proveniente de códigos 1638 y/o 610"},
    {21, 757, 80, Calculada, &kDbx183, kNo, nullptr, 7, 2},
    {22, 58, 81, Calculada, &kDbx081, 58, nullptr, 8, 0,
     "Créditos puestos a disposición de los socios por la sociedad respectiva, según instrucciones."},
    {23, 870, 81, Digitada, nullptr, kNo, "51", 8, 1,
     "Crédito por Sistemas Solares Térmicos, según Ley N° 20.365."},
    {24, 871, 81, Calculada, nullptr, kNo, nullptr, 8, 2},
    {33, 1645, 82, Calculada, &kDbx287, 1645, nullptr, 9, 2,
     "PPM puestos a disposición de los propietarios de empresas del régimen de transparencia tributaria del "
     "art. 14 letra D) N° 8 LIR"},
    {25, 181, 83, Digitada, nullptr, kNo, "53", 10, 0,
     "Pago Provisional Exportadores, según ex-Art. 13 Ley N° 18.768."},
    {26, 881, 83, Digitada, nullptr, kNo, nullptr, 10, 1,
     "Retenciones sobre intereses, según art. 74 N° 7 LIR"},
    {27, 882, 83, Calculada, nullptr, kNo, nullptr, 10, 2},
    {35, 1646, 84, Digitada, nullptr, kNo, nullptr, 11, 0,
     "Reintegro de devolución anticipada de impuesto a la renta, según art. Primero N° 2 Ley N° 21.207"},
    {36, 1647, 84, Digitada, nullptr, kNo, nullptr, 11, 1, "Excedente crédito por IDPC del código 76"},
    {32, 1648, 84, Calculada, nullptr, kNo, nullptr, 11, 2},
    {28, 900, 85, Mostrada, nullptr, kNo, nullptr, 12, 2,
     "Cargo por Cotizaciones Previsionales según Arts.89 y Sgtes. D.L. N° 3.500."},
    {37, 1796, 86, Digitada, nullptr, kNo, nullptr, 13, 2, "Monto a pagar cuota préstamo Tasa 0%"},
    {29, 305, 87, Mostrada, nullptr, kNo, nullptr, 14, 2,
     "RESULTADO LIQUIDACIÓN ANUAL IMPUESTO RENTA (Si el resultado es negativo o cero, deberá declarar por "
     "Internet)."},
    {34, 1649, 86, Mostrada, nullptr, kNo, nullptr, 15, 2,
     "Cargo por devolución anticipada de retención de honorarios enero y febrero de 2020 (beneficio especial "
     "para trabajadores independientes D.S. N° 420 de 2020, del Min. de Hacienda)"},
};

const Renglon kRenglones[] = {
    {"73", "", "-", 660}, {"74", "", "-", 540}, {"75", "", "-", 540},       {"76", "", "-", 540},
    {"77", "", "-", 660}, {"78", "", "-", 660}, {"79", "", "-", 540},       {"80", "", "-", 660},
    {"81", "", "-", 660}, {"82", "", "-", 780}, {"83", "", "-", 540},       {"84", "", "-", 660},
    {"85", "", "+", 540}, {"86", "", "+", 420}, {"87", "", "=", 660, true}, {"86", "", "+", 660, false, true},
};

// Left edges of the three amount columns, picked by the column number 0, 1 or 2 in kCasillas.
const int kColumnas[] = {3260, 7710, 9320};
const Diseno kDiseno{11200, 9240, 120, 360, 0, 2900, 450, 1100, kColumnas, 10920, 7};

// The boxes the user types an amount in: the page stores these, and only these.
const int kDigitadas[] = {0, 1, 2, 4, 30, 7, 8, 17, 23, 25, 26, 35, 36};

// A line total and the two boxes it adds: shown as a preview while one of them is typed, until the
// pass stores the total and the page shows it.
struct Total {
    // Both fields hold box indexes, the first column of kCasillas, not codes or positions in that
    // table, where box 30 comes right after box 6.
    int caja;
    int sumandos[2];
};
// No total here is also an addend of another, so writing a preview never sets off a second one.
// Boxes 12, 15 and 21 are third-column amounts too but have no preview: they change only when the
// store is shown again.
const Total kTotales[] = {
    {5, {3, 4}}, {31, {6, 30}}, {9, {7, 8}}, {18, {16, 17}}, {24, {22, 23}}, {27, {25, 26}}, {32, {35, 36}},
};

// A legal entity outside the 59 million range: its line 81 credits are not entered on the page.
bool rutSinLinea81(double rut) {
    // 76000000 gives true; 12000000 and 59500000 give false. A RUT of zero or less counts as
    // outside too, so a folder without a usable RUT also has box 22 disabled on load.
    return (rut <= 0 || rut >= 50000000) && !(rut >= 59000000 && rut <= 59999999);
}

}  // namespace pages::form22_5detail

using namespace pages;

Form22_5_2018::Form22_5_2018(QWidget* owner)
    : PaginaF22(owner, form22_5detail::kCasillas, form22_5detail::kRenglones, form22_5detail::kDiseno) {
    setObjectName(QStringLiteral("Form22_5_2018"));
    // Box 37 is declared as typed in kCasillas, but it is coloured as a computed box, locked below
    // and left out of kDigitadas, so this page never stores it.
    linea(37).setBackColor(kColorCajaCalculada);
    for (int i : {15, 24, 27, 29, 33, 37}) linea(i).setLocked(true);
    // Box 10 has no sheet in kCasillas, since linea_DblClick picks one of two when it is opened;
    // its mark must therefore be set by hand.
    marcarQueAbre(10, true);
}

// The line number put in gLineaActual when a box is double-clicked; 0 for a box without one, such
// as 30 and above.
int Form22_5_2018::GetLineNav(int Index) {
    if (Index >= 0 && Index <= 2) return 74;
    if (Index >= 3 && Index <= 5) return 75;
    if (Index == 6) return 76;
    // Integer division takes the boxes in threes: 7 to 9 give 77, 10 to 12 give 78, and 25 to 27
    // give 83.
    if (Index >= 7 && Index <= 27) return 77 + (Index - 7) / 3;
    if (Index == 28) return 85;
    if (Index == 29) return 86;
    return 0;
}

// The code put in gCodigoActual on a double click, looked up by box index; -1 means none. The list
// covers indexes 0 to 17, and 31 is answered apart.
int Form22_5_2018::GetCodNav(int Index) {
    static const int kCodigos[] = {71,  612, 36, -1, 116, 611, 119, 198, 54,
                                   747, 757, 58, -1, -1,  305, 173, -1,  82};
    if (Index >= 0 && Index < int(std::size(kCodigos))) return kCodigos[Index];
    return Index == 31 ? 912 : -1;
}

// TvForm22_5 must come last: it sets the lock of boxes 16 and 18 and the enabling of box 10 from
// the regime and taxpayer type, and these settings have the final word over the blocking done
// here.
void Form22_5_2018::Form_Load() {
    IniciarCodigosPagina5();
    prepararVentana();
    for (int i : {3, 6, 9, 10, 11, 12, 16, 18, 19, 20, 21, 22}) BloqueaCaja(linea(i));
    if (form22_5detail::rutSinLinea81(ValorMonto(gRutCarpeta))) BloquearControl(linea(22), false);
    TvForm22_5();
}

// Stores typed amounts that have not been stored yet. Cancel is left as it came, so the page never
// holds up its own closing.
void Form22_5_2018::Form_Unload(int& Cancel) {
    (void)Cancel;
    GrForm22_5();
}

void Form22_5_2018::TvForm22_5() {
    // Line 79's PPUA belongs to regimes 14 A and Pro Pyme; line 77's withholdings of code 198 are not
    // entered for taxpayers of these types.
    const bool ppua = gTipoRegimen == 1 || gTipoRegimen == 2;
    // Enabled and locked are set both ways on each redraw, so a change of regime takes effect
    // without reloading the page.
    for (int i : {16, 17, 18}) {
        linea(i).setEnabled(ppua);
        linea(i).setLocked(!ppua);
    }
    const int tipo = gTipoContribuyente;
    linea(10).setEnabled(!(tipo == 2 || tipo == 4 || tipo == 5 || tipo == 9));
    // Every figure, the line totals and the result included, as the store holds it: the last pass
    // computed them, and the page computes and stores none of them.
    mostrarGuardado();
}

// The base call has to come first: it fills the boxes from the store, and the zeros then cover the
// amounts that do not apply. The zeros are for display only, as none of the boxes 16, 18, 20 and
// 21 is in kDigitadas. Box 18 follows 16 so that its zero also replaces any total previewed when
// 16 changed.
void Form22_5_2018::mostrarGuardado() {
    PaginaF22::mostrarGuardado();
    // Line 79's PPUA belongs to regimes 14 A and Pro Pyme (its typed box shows its code all the same),
    // line 80's remainders to a person.
    if (gTipoRegimen != 1 && gTipoRegimen != 2)
        for (int i : {16, 18}) MostrarEnCaja(linea(i), QStringLiteral("0"));
    if (gTributaComoPersona == 0)
        for (int i : {20, 21}) MostrarEnCaja(linea(i), QStringLiteral("0"));
}

// Takes the index of a total box, not of an addend, and does nothing for a box that is not in
// kTotales. The result is only shown; the stored total comes from the pass.
void Form22_5_2018::previsualizarTotal(int total) {
    for (const form22_5detail::Total& t : form22_5detail::kTotales) {
        if (t.caja != total) continue;
        const std::optional<double> a = leerMonto(linea(t.sumandos[0]).Text());
        const std::optional<double> b = leerMonto(linea(t.sumandos[1]).Text());
        // While a number is still being typed (a lone sign, letters) the total shown stays.
        if (a && b) mostrar(total, TotalLineaDigitada(ValorMonto(*a), ValorMonto(*b)));
    }
}

void Form22_5_2018::linea_Change(int Index) {
    for (const form22_5detail::Total& t : form22_5detail::kTotales)
        if (t.sumandos[0] == Index || t.sumandos[1] == Index) previsualizarTotal(t.caja);
}

// Refreshes four of the seven previews. The totals in boxes 5, 9 and 18 are refreshed by
// linea_Change alone.
void Form22_5_2018::CALCULA_AT2011() {
    for (int total : {24, 27, 31, 32}) previsualizarTotal(total);
}

// Goes through all the typed boxes, not just the one being left, in a single transaction. Returns
// true when at least one was stored, which linea_LostFocus uses to decide whether the pass is
// needed.
bool Form22_5_2018::guardarDigitadas() {
    bool cambio = false;
    store::enUnaTransaccion([&] {
        // A box only shown may hold what another desk has since replaced: not stored back.
        for (int i : form22_5detail::kDigitadas)
            if (guardarTecleada(i)) cambio = true;
    });
    return cambio;
}

void Form22_5_2018::Linea_GotFocus(int Index) {
    PaginaF22::Linea_GotFocus(Index);
    if (Index >= 0 && Index <= 2) {
        // Selects the amount from its start, up to 20 characters, so that the first key typed
        // replaces it.
        linea(Index).setSelStart(0);
        linea(Index).setSelLength(20);
    }
    if (Index == 24 || Index == 26 || Index == 27) CALCULA_AT2011();
}

void Form22_5_2018::linea_KeyPress(int Index, int& KeyAscii) {
    switch (Index) {
        case 0:
        case 1:
        case 2:
            EnviarTab(KeyAscii);
            return;
        case 4:
        case 7:
        case 8:
        case 17:
        case 23:
        case 25:
        case 26:
        case 30:
        case 35:
        case 36:
        case 37:
            EnviarTab(KeyAscii);
            // The key is not in the box's text yet, so these totals are those before it;
            // linea_Change brings them up to date once the text changes.
            CALCULA_AT2011();
            return;
        case 28:
            // A message on every key would take the keys typed after it: they are refused as on any
            // box the page fills, and Enter says why. The box keeps the amount it shows.
            if (teclaRehusada(Index, KeyAscii))
                platform::MsgBox(QStringLiteral("El Código 900, solo puede ser determinado por el SII. "),
                                 platform::vbOKOnly | platform::vbInformation);
            return;
        default:
            teclaCajaConHoja(Index, KeyAscii);
            return;
    }
}

bool Form22_5_2018::abreHojaConTecla(int indice) const {
    // Named here because kCasillas gives box 10 no sheet, although linea_DblClick opens one for
    // it.
    return indice == 10 || PaginaF22::abreHojaConTecla(indice);
}

// Every case that ends in break reaches the common end, where the pass runs forced and the page is
// redrawn, whether or not a sheet was opened. Only the two early returns skip it.
void Form22_5_2018::linea_DblClick(int Index) {
    if (!esBlanca(Index)) return;
    gLineaActual = GetLineNav(Index);
    gCodigoActual = GetCodNav(Index);
    const double rut = ValorMonto(gRutCarpeta);
    switch (Index) {
        case 9:
            gVarianteDbx159 = QStringLiteral("48");
            abrirCasilla(Index);
            break;
        case 10: {
            gLineaActual = 77;
            gCodigoActual = 198;
            const bool rut59 = rut >= 59000000 && rut <= 59999999;
            // A taxpayer not taxed as a person gets Dbx163 whatever the RUT. One taxed as a person
            // gets it only with a RUT in the 59 million range and either mark set: 59500000 with
            // gImpuestoAdicional opens Dbx163, 12000000 opens Dbx079.
            const bool dbx163 = gTributaComoPersona == 0 || (rut59 && (gMarcaCodigo68 || gImpuestoAdicional));
            abrirHoja(dbx163 ? QStringLiteral("Dbx163") : QStringLiteral("Dbx079"), this);
            break;
        }
        case 16:
            abrirCasilla(Index);
            // Shows what the sheet stored before the pass starts; the redraw at the end then shows
            // what the pass made of it.
            TvForm22_5();
            break;
        case 19:
            gLineaActual = 81;
            break;
        case 22:
            gLineaActual = 81;
            gCodigoActual = 58;
            // This range starts at 50 million, wider than the one for box 10. With RUT 52000000
            // and an amount stored in code 86, the sheet stays closed and neither the pass nor the
            // redraw runs.
            if (rut >= 50000000 && rut <= 59999999 && valorCodigo(86) != 0) {
                platform::Beep();
                platform::MsgBox(
                    QStringLiteral(
                        "Usted tiene crédito puesto a disposición de los socios (Línea 55 Código 86). "
                        "Elimine estos créditos antes de ingresar detalles en la Línea 52 Código 58."),
                    platform::vbOKOnly | platform::vbExclamation);
                return;
            }
            abrirCasilla(Index);
            CALCULA_AT2011();
            break;
        default:
            abrirCasilla(Index);
            break;
    }
    gCampoCalculadora = nullptr;
    recalcular(true, true);
    TvForm22_5();
}

void Form22_5_2018::linea_LostFocus(int Index) {
    // A transfer fills the store itself: the page leaves it alone.
    if (gTraspasoEnCurso == -1) return;
    platform::forms::TextBox& caja = linea(Index);
    // The text is settled before anything is stored: a readable amount is rewritten in the page's
    // format, and an empty box becomes 0. Text that is still not an amount ends the method, so it
    // stays in the box, nothing is stored and the page is not redrawn.
    if (const std::optional<double> v = leerMonto(caja.Text())) caja.setText(textoMonto(*v));
    if (caja.Text().isEmpty()) caja.setText(QStringLiteral("0"));
    if (!leerMonto(caja.Text())) return;
    // These credits and payments are never negative.
    if (Index == 7 || Index == 8 || Index == 17 || Index == 25 || Index == 30) ValidarNumero(caja);
    // Only what was typed is stored; the line totals and the result are the pass's, which the change
    // asks for.
    if (guardarDigitadas()) recalcularTrasGuardar(false);
    // Runs even when nothing changed, so that a previewed total gives way to the stored one.
    TvForm22_5();
}

// Stores and redraws without asking for the pass: the result of guardarDigitadas is not used here,
// unlike in linea_LostFocus.
void Form22_5_2018::GrForm22_5() {
    guardarDigitadas();
    TvForm22_5();
}

namespace pages {
// Hands out the page's tables without creating the page. The name is the one the constructor sets
// as object name, and the last member is empty because this page has no column headings.
DeclaracionPagina declaracionForm22_5_2018() {
    return {
        form22_5detail::kCasillas, form22_5detail::kRenglones, "Form22_5_2018", &form22_5detail::kDiseno, {}};
}
}  // namespace pages
