#include "pages/Form22_3_2018.h"

#include "common/Conv32.h"
#include "common/GLFRM32.h"
#include "common/GlobalF22Mensual.h"
#include "common/WorksheetLook.h"
#include "engine/Credito608.h"
#include "engine/CreditosIGC.h"
#include "engine/RecalculoF22.h"
#include "pages/DeclaracionesPaginas.h"
#include "pages/Recalculo.h"
#include "platform/forms/Services.h"
#include "store/CodeLocations.h"
#include "store/Global.h"
#include "store/GlobalF22.h"

namespace pages::form22_3detail {
using enum Entrada;
using enum Caso;
using enum Accion;

const Apertura kDbx043{"DBX043"};
const Apertura kDbx278{"Dbx278"};
const Apertura kDbx093{"Dbx093"};
const Apertura kDbx097{"Dbx097"};
const Apertura kDbx045{"Dbx045New"};
const Apertura kDbx256{"DBX256"};
const Apertura kDbx285{"Dbx285"};
const Apertura kDbx286{"Dbx286"};
const Apertura kDbx287{"Dbx287"};
const Apertura kDbx201{"Dbx201"};
const Apertura kDbx048{"Dbx048"};
const Apertura kDbx049{"DBx049"};
const Apertura kDbx050{"Dbx050"};
const Apertura kDbx257{"DBX257"};
constexpr int kNo = kSinCambio;

// Boxes in row order. index, code, line, entry (keys: typed or opening), opens, code set, help key,
// row, column. The amounts of lines 27 and 35 to 37 and 41 are the page's own (the redraw computes
// them or shows the stored code again): nothing typed there would last, so they take no typing.
const Casilla kCasillas[] = {
    {0, 157, 22, Digitada, nullptr, kNo, "18", 0, 0},
    {1, 1017, 23, Digitada, nullptr, kNo, "20", 1, 0},
    {2, 1033, 24, Digitada, nullptr, kNo, "21", 2, 0},
    {4, 201, 25, Calculada, &kDbx043, 201, "23", 3, 0},
    {5, 1035, 26, Digitada, &kDbx278, 1035, "24", 4, 0},
    {6, 910, 27, Mostrada, nullptr, kNo, "28", 5, 0},
    {7, 1036, 28, Digitada, nullptr, kNo, "29", 6, 0},
    {8, 1101, 29, Digitada, nullptr, kNo, "30", 7, 0},
    {9, 135, 30, Calculada, &kDbx093, 135, "32", 8, 0},
    {10, 136, 31, Calculada, &kDbx097, 136, "19", 9, 0},
    {11, 176, 32, Calculada, &kDbx045, 176, "26", 10, 0},
    {12, 752, 33, Digitada, nullptr, kNo, "27", 11, 0, nullptr, true},
    {13, 608, 34, Calculada, &kDbx256, 608, "25", 12, 0},
    {26, 1636, 35, Calculada, &kDbx285, 1636, nullptr, 13, 0},
    {27, 1637, 36, Calculada, &kDbx286, 1637, nullptr, 14, 0},
    {3, 1638, 37, Calculada, &kDbx287, kNo, "22", 15, 0},
    {14, 895, 38, Digitada, &kDbx201, 895, "31", 16, 0},
    {15, 867, 39, Digitada, nullptr, kNo, nullptr, 17, 0, nullptr, true},
    {16, 609, 40, Digitada, nullptr, kNo, nullptr, 18, 0, nullptr, true},
    {17, 1639, 41, Mostrada, nullptr, kNo, nullptr, 19, 0},
    {18, 1018, 42, Digitada, nullptr, kNo, nullptr, 20, 0},
    {19, 162, 43, Calculada, &kDbx048, 162, nullptr, 21, 0},
    {20, 174, 44, Calculada, &kDbx049, 174, nullptr, 22, 0},
    {25, 610, 45, Calculada, &kDbx050, 610, nullptr, 23, 0},
    {21, 746, 46, Calculada, &kDbx257, 746, nullptr, 24, 0},
    {22, 866, 47, Digitada, nullptr, kNo, nullptr, 25, 0},
    {23, 607, 48, Digitada, nullptr, kNo, nullptr, 26, 0, nullptr, true},
    {24, 304, 49, Mostrada, nullptr, kNo, nullptr, 27, 0},
};

// What leaving a box stores.
enum class Salida { Nada, Monto, Tope, Tope867, Linea26, Educacion };
using enum Salida;
// What the page does with a box besides the frame: the store when it is left and the line that
// focusing it makes current (GetLine). Rows in the order of kCasillas.
struct Comportamiento {
    int indice;
    Salida salida;
    short lineaFoco;
};
const Comportamiento kComportamiento[] = {
    {0, Monto, 22}, {1, Monto, 23},  {2, Monto, 24},  {4, Nada, 26},  {5, Linea26, 27},    {6, Nada, 28},
    {7, Monto, 29}, {8, Monto, 30},  {9, Nada, 31},   {10, Nada, 32}, {11, Nada, 33},      {12, Tope, 34},
    {13, Nada, 35}, {26, Nada, 0},   {27, Nada, 0},   {3, Nada, 0},   {14, Educacion, 36}, {15, Tope867, 37},
    {16, Tope, 38}, {17, Nada, 0},   {18, Monto, 39}, {19, Nada, 40}, {20, Nada, 41},      {25, Nada, 42},
    {21, Nada, 44}, {22, Monto, 45}, {23, Tope, 46},  {24, Nada, 47},
};

const Comportamiento* comportamiento(int indice) {
    for (const Comportamiento& c : kComportamiento)
        if (c.indice == indice) return &c;
    return nullptr;
}

#define R(n, texto, signo) \
    { n, texto, signo, 330 }
const Renglon kRenglones[] = {
    R("22", "Impuesto Global Complementario o IUSC según tabla (Art 47 ó Art. 52 ó 52 bis).", "+"),
    R("23", "Impuesto Global Complementario sobre intereses y otros rendimientos (Art. 54 bis).", "+"),
    R("24", "Reliquidación IGC por ganancias de capital, según art. 17 N° 8 letras a) literal v) y b) LIR",
      "+"),
    R("25",
      "Débito fiscal por ahorro neto negativo (Recuadro N° 3), según art. 3° transitorio numeral VI) Ley N° "
      "20.780 "
      "(ex. art. 57 bis LIR)",
      "+"),
    R("26", "Débito fiscal por restitución crédito por IDPC, según art. 56 N° 3 inc. final LIR", "+"),
    R("27", "Tasa adicional de 10% de IGC, sobre cantidades declaradas en línea 3 art. 21 inc. 3° LIR", "+"),
    R("28", "Crédito al IGC, según art. 52 bis LIR", "-"),
    R("29",
      "Crédito por asignaciones por causa de muerte Ley N° 16.271, según art. 17 N° 8 letra b) literal vi) "
      "LIR",
      "-"),
    R("30", "Crédito al IGC por Fomento Forestal, según D.L. N°701.", "-"),
    R("31", "Crédito proporcional al IGC por rentas exentas declaradas en línea 9, según Art. 56 N°2.", "-"),
    R("32", "Crédito al IGC por Impuesto Tasa Adicional, según ex. Art. 21.", "-"),
    R("33", "Crédito al IGC por donaciones para fines deportivos, según Art.62 y Sgtes. Ley N°19.712.", "-"),
    R("34",
      "Crédito al IGC por IDPC sin derecho a devolución, según arts. 20 N° 1 letra a), 41 A N° 4 letra A) "
      "letra a) y "
      "56 N° 3 LIR",
      "-"),
    R("35",
      "Crédito al IGC del 5% sobre total de retiros o dividendos que excedan de 310 UTA que tengan derecho a "
      "crédito "
      "por IDPC con obligación de restitución, según art. 56 N° 4 LIR",
      "-"),
    R("36",
      "Crédito al IGC por Impuesto Territorial pagado por explotación de bienes raíces no agrícolas, según "
      "art. 56 N° "
      "5 LIR",
      "-"),
    R("37", "Crédito al IGC por art. 33 bis, según art. 14 letra D) N°8 letra a) numeral (v) LIR", "-"),
    R("38", "Crédito al IGC o IUSC por Gasto en Educación, según Art.55 ter.", "-"),
    R("39", "Crédito al IGC o IUSC por donaciones para fines sociales, según Art. 1° bis Ley N° 19.885.",
      "-"),
    R("40",
      "Crédito al IGC por donaciones a Universidades e Institutos Profesionales, según Art.69 Ley N°18.681.",
      "-"),
    R("41", "Crédito al IGC por ingreso diferido, según art. 14 letra D) N°8 letra d) numeral (ii) LIR", "-"),
    R("42",
      "Crédito al IUSC  o IGC por impuestos soportados en el exterior, según arts. 41 A N°4 letra B) o N° 5 "
      "LIR",
      "-"),
    R("43", "Crédito al IGC o IUSC por IUSC, según art. 56 N° 2 LIR", "-"),
    R("44",
      "Crédito al IGC o IUSC por ahorro neto positivo (Recuadro N° 3), según art. 3° Transitorio numeral VI) "
      "Ley N° "
      "20.780 (ex. art. 57 bis LIR)",
      "-"),
    R("45", "Crédito al IGC o IUSC por IDPC con derecho a devolución, según art. 56 N° 3 LIR", "-"),
    R("46",
      "Crédito al IGC por impuestos soportados en el exterior, según arts. 41 A N° 4 letra A) letra b) LIR",
      "-"),
    R("47",
      "Crédito al IGC por donaciones al Fondo Nacional de Reconstrucción, según Art. 5 y 9 Ley N° 20.444.",
      "-"),
    R("48", "Crédito al IGC o IUSC por donaciones para fines culturales, según Art.8 Ley N°18.985.", "-"),
    {"49", "IGC O IUSC, DÉBITO FISCAL Y/O TASA ADICIONAL DETERMINADO", "=", 345, true},
};
#undef R

const int kColumnas[] = {8700};
// Under the lines, room for three lines of the education credit's note.
const Diseno kDiseno{10950, 10260, 120, 360, 8280, 0, 450, 1500, kColumnas, 10680, 7};
constexpr int kArribaNota = 9420;

const ReglaBloqueo kBloqueos[] = {
    {EntradaCerrada, Bloquear, {}},
    {Siempre, QuitarLocked, {1, 12, 15, 16, 22, 23}},
};

}  // namespace pages::form22_3detail

using namespace pages;

Form22_3_2018::Form22_3_2018(QWidget* owner)
    : PaginaF22(owner, form22_3detail::kCasillas, form22_3detail::kRenglones, form22_3detail::kDiseno) {
    setObjectName(QStringLiteral("Form22_3_2018"));
    linea(17).setLocked(true);
    ayudaEducacion_ = linea(14).ToolTipText();
    // What the law did with the children's credit is said under the lines, where it is read, not only
    // in line 38's tooltip, which no key opens.
    notaEducacion_ = new platform::forms::Label(this);
    notaEducacion_->setObjectName(QStringLiteral("LblNotaEducacion"));
    notaEducacion_->Move(120, form22_3detail::kArribaNota, form22_3detail::kDiseno.ancho - 240, 780);
    notaEducacion_->setWordWrap(true);
    notaEducacion_->QLabel::setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

bool Form22_3_2018::entradaCerrada() { return seCumple(Caso::EntradaCerrada); }

short Form22_3_2018::GetLine(short Index) {
    const form22_3detail::Comportamiento* c = form22_3detail::comportamiento(Index);
    return c && Index <= 25 ? c->lineaFoco : 0;
}

double Form22_3_2018::calculoIGC(double monto) {
    return engine::creditoDonacion(monto, engine::topeDonacion(752, valorCodigo(170)));
}

double Form22_3_2018::calculoIGC_C867(double monto) {
    return engine::creditoDonacion(monto, engine::topeDonacion(867, valorCodigo(170)));
}

void Form22_3_2018::Form_Load() {
    IniciarCodigosPagina3();
    prepararVentana();
    gCodigoActual = -1;
    gLineaActual = 1;
    aplicarBloqueos(form22_3detail::kBloqueos);
    TvForm22_3();
}

void Form22_3_2018::TvForm22_3() {
    // The credits and line 49's total as the last pass computed and stored them; the page computes none.
    for (const Casilla& c : form22_3detail::kCasillas) mostrar(c.indice, valorCodigo(c.codigo));
    // Line 38 shows the credit as the tax it reduces limits it, and says why it is not all claimed.
    mostrar(14, valorCodigo(895));
    const QString motivo = engine::motivoTopeEducacion();
    linea(14).setToolTipText(motivo.isEmpty() ? ayudaEducacion_ : ayudaEducacion_ + u'\n' + motivo);
    notaEducacion_->setCaption(motivo.isEmpty() ? QString() : QStringLiteral("Línea 38: ") + motivo);
    seguirTotales();
}

void Form22_3_2018::guardarParaVistaPrevia(int indice, double monto) {
    using form22_3detail::Salida;
    const form22_3detail::Comportamiento* k = form22_3detail::comportamiento(indice);
    const Casilla* c = casilla(indice);
    if (!k || !c || entradaCerrada()) return;
    switch (k->salida) {
        case Salida::Nada:
            return;
        case Salida::Tope:
        case Salida::Tope867:
            engine::declararDonacion(int(c->codigo), monto);
            return;
        case Salida::Linea26:
            GuardarCodigo(1035, 1, sinDebitoLinea26() ? 0 : monto);
            return;
        case Salida::Monto:
        case Salida::Educacion:
            GuardarCodigo(c->codigo, 1, monto);
            return;
    }
}

bool Form22_3_2018::sinDebitoLinea26() {
    return ValorMonto(gRutCarpeta) > 50000000 || gImpuestoAdicional || gMarcaCodigo68;
}

void Form22_3_2018::Linea_GotFocus(int Index) {
    PaginaF22::Linea_GotFocus(Index);
    gLineaActual = GetLine(short(Index));
}

void Form22_3_2018::linea_KeyPress(int Index, int& KeyAscii) {
    if (entradaCerrada()) {
        KeyAscii = 0;
        return;
    }
    // A donation is never negative: a sign that would start the amount is refused as a box that takes
    // no negative refuses it, and the box keeps what it held. One typed after digits leaves a text that
    // is no amount, which leaving the box refuses.
    const platform::forms::TextBox& caja = linea(Index);
    const bool alComienzo = caja.SelStart() == 0 || caja.SelLength() == caja.Text().size();
    if (KeyAscii == '-' && esDonacion(Index) && !caja.Locked() && alComienzo) {
        KeyAscii = 0;
        rechazarNegativo();
        return;
    }
    PaginaF22::linea_KeyPress(Index, KeyAscii);
}

bool Form22_3_2018::esDonacion(int Index) {
    const form22_3detail::Comportamiento* k = form22_3detail::comportamiento(Index);
    return k && (k->salida == form22_3detail::Salida::Tope || k->salida == form22_3detail::Salida::Tope867);
}

void Form22_3_2018::rechazarNegativo() {
    platform::Beep();
    platform::MsgBox(QStringLiteral("Número ingresado debe ser positivo."), platform::vbExclamation);
}

void Form22_3_2018::linea_DblClick(int Index) {
    if (entradaCerrada()) return;
    gLineaActual = GetLine(short(Index));
    if (Index == 0 || Index == 24) {
        if (Index == 0) gLineaActual = 22;
        platform::Beep();
    } else if (Index == 1) {
        gLineaActual = 23;
        guardarTecleada(1);
    } else {
        abrirCasilla(Index);
    }
    gCampoCalculadora = nullptr;
    // A worksheet accepted with its own pass has had its change counted; one cancelled changed nothing,
    // and what a worksheet stores tells of its change itself.
    if (!hojaRecalculada()) recalcularTrasGuardar(false);
    TvForm22_3();
}

void Form22_3_2018::linea_LostFocus(int Index) {
    using form22_3detail::Salida;
    if (entradaCerrada() || gTraspasoEnCurso == -1 || saliendo_) return;
    const Casilla* c = casilla(Index);
    const form22_3detail::Comportamiento* k = form22_3detail::comportamiento(Index);
    if (!c || !k) return;
    // The amount check of line 38 puts the focus back into its box: the box it comes from is not left
    // by the user, and its redraw would overwrite the corrected amount before it is stored.
    saliendo_ = true;
    struct Fin {
        bool& b;
        ~Fin() { b = false; }
    } fin{saliendo_};
    const double monto = ValorMonto(linea(Index).Text());
    // Only a typed amount that changed is stored (a box only passed through may show what another desk
    // has since replaced); the credits and totals are the pass's, which the change asks for.
    bool cambio = tecleada(Index) && cambiada(Index);
    switch (k->salida) {
        case Salida::Nada:
            break;
        case Salida::Monto:
            if (cambio) GuardarCodigo(c->codigo, 1, monto);
            break;
        case Salida::Tope:
        case Salida::Tope867:
            // A negative amount (pasted, or in parentheses) is no donation: the page base refuses it
            // before this step (the box takes no negative), the stored credit back in the box.
            // The box shows the credit under today's cap; only an amount the user typed is declared
            // anew (the pass caps what was declared again whenever the income moves).
            if (cambio) engine::declararDonacion(c->codigo, monto);
            break;
        case Salida::Linea26: {
            const double debito = sinDebitoLinea26() ? 0 : monto;
            cambio = debito != valorCodigo(1035);
            if (cambio) GuardarCodigo(1035, 1, debito);
            break;
        }
        case Salida::Educacion: {
            // Asked before the check, which may put the focus back into the box (its entry starts the
            // typing over) with the amount corrected.
            const bool tecleado = tecleada(14);
            ValidarNumero(linea(14));
            if (tecleado && cambiada(14)) GuardarCodigo(895, 1, ValorMonto(linea(14).Text()));
            gCampoCalculadora = nullptr;
            break;
        }
    }
    if (cambio && k->salida != Salida::Nada) recalcularTrasGuardar(false);
    // Until a pass stores them, the totals stay those the typing showed (the redraw follows what was stored).
    TvForm22_3();
}

namespace pages {
DeclaracionPagina declaracionForm22_3_2018() {
    return {
        form22_3detail::kCasillas, form22_3detail::kRenglones, "Form22_3_2018", &form22_3detail::kDiseno, {}};
}
}  // namespace pages
