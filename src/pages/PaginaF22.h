#pragma once
// The frame every F22 page stands on: a child window of the main window that shows a section of the
// return as rows of amount boxes, one box per F22 code, read from the code store.
//
// A page declares its boxes, its rows and its lock rules as constant tables and hands them to the
// frame; the frame builds the controls (`linea` boxes, `Label3` captions, the hidden redraw trigger
// `ReCa`) and wires their events to the page's procedures under their usual names. What every page
// shares is done here once: the caption and toolbar at load, the lock rules in order, the white-box
// test before a double-click, opening a box's worksheet through the window registry with the shared
// state set first, keys by entry kind (F2 on a typed box that opens a worksheet does what its
// double-click does), the help key on focus and the amount text of the boxes.
//
// Reads: the code store (TraerCodigo), the taxpayer's kind (gTributaComoPersona, gImpuestoAdicional,
// gMarcaCodigo68, gRutCarpeta). Writes: gLineaActual, gCodigoActual, gVarianteHoja, gLineaAyuda,
// gCampoCalculadora; the codes each page stores.
#include <QString>
#include <array>
#include <climits>
#include <functional>
#include <optional>
#include <set>
#include <span>
#include <vector>

#include "common/Conv32.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace pages {

// How a box takes its amount.
enum class Entrada {
    Digitada,     // typed; Enter moves on
    SoloDigitos,  // typed, digits only; Enter moves on and the text becomes amount text
    // The amount of the next two is the page's, never typed: a typed key is refused with one beep
    // and the text kept (teclaCajaConHoja); Enter, F2 and the double-click open the worksheet.
    Calculada,  // from the worksheet the box opens
    Mostrada,   // computed elsewhere; Enter runs the double-click (which only refreshes)
    Texto,      // typed text that is no amount (an account number); Enter moves on
};

// A value of the shared state that the opening leaves as it is.
inline constexpr int kSinCambio = INT_MIN;

struct Propiedad {
    const char* nombre = nullptr;
    const char* valor = nullptr;
};

// What a box opens: the worksheet's form name in the window registry, the variant key set before it
// opens (nullptr: kept) and the worksheet's own properties.
struct Apertura {
    const char* hoja = nullptr;
    const char* variante = nullptr;
    std::array<Propiedad, 2> propiedades{};
};

// One box of a page: its index in `linea`, its code, its line (the current line when it opens its
// worksheet), its entry kind, what it opens (nullptr: nothing), the current code set when it opens
// (kSinCambio: kept), the help key set when it gets the focus (nullptr: kept), and its place: the
// row and the column of the page's layout, and an optional caption of its own left of its code; last,
// whether a typed amount may not be negative (the box left with one refuses it and says why).
struct Casilla {
    int indice;
    double codigo;
    int linea;
    Entrada entrada;
    const Apertura* abre;
    int codigoActual;
    const char* ayuda;
    int fila;
    int columna;
    const char* rotulo = nullptr;
    bool sinNegativo = false;
};

// One row of the layout, top to bottom: the line number (empty for the second row of a line), its
// description, the sign at its end, its height in twips, whether the description is bold and whether
// the row is laid out but never shown (its captions and boxes hidden).
struct Renglon {
    const char* numero;
    const char* descripcion;
    const char* signo;
    int alto;
    bool negrita = false;
    bool oculto = false;
};

// A free caption (column headings, titles), in twips.
struct Rotulo {
    int izquierda, arriba, ancho, alto;
    const char* texto;
    bool encabezado = true;  // heading look (white on grey, bold, centred); else plain text
};

// The fixed layout of a page, in twips: the inside size, the top of the first row, the widths of the
// line-number and description columns, of a box's own caption, code label and box, the left edge of
// each box column (its code label), the left of the sign and the size of the descriptions' font.
struct Diseno {
    int ancho, alto;
    int arriba;
    int anchoNumero, anchoDescripcion;
    int anchoRotulo, anchoCodigo, anchoCaja;
    std::span<const int> columnas;
    int izquierdaSigno;
    double puntosDescripcion = 8;
};

// When a lock rule applies.
enum class Caso {
    NoPersona,                      // the taxpayer is not taxed as a person
    AdicionalOCodigo68,             // additional tax or code 68 marked
    JuridicaConAdicionalOCodigo68,  // the same, for a legal entity
    PersonaJuridica,                // RUT number 50,000,000 or more
    JuridicaConAdicional,           // legal entity with the additional tax
    Adicional,                      // additional tax
    EntradaCerrada,                 // not a person, additional tax or code 68
    Siempre,
};
enum class Accion {
    Bloquear,      // grey and read-only (BloquearControl off)
    Abrir,         // white and editable (BloquearControl on)
    QuitarLocked,  // editable again, the colour kept
};
// A rule of the ordered list a page applies at load; no boxes means every box of the page.
struct ReglaBloqueo {
    Caso caso;
    Accion accion;
    std::vector<int> cajas;
};

// A legal entity: the number part of the RUT, read as an amount, is 50,000,000 or more.
bool esPersonaJuridica();
bool seCumple(Caso caso);
// The stored amount of a code as a number (0 when absent).
double valorCodigo(double codigo);

class PaginaF22 : public platform::forms::Form {
public:
    PaginaF22(QWidget* owner, std::span<const Casilla> casillas, std::span<const Renglon> renglones,
              const Diseno& diseno, std::span<const Rotulo> rotulos = {});
    ~PaginaF22() override;

    platform::forms::ControlArray<platform::forms::TextBox> linea{QStringLiteral("linea")};
    platform::forms::ControlArray<platform::forms::Label> Label3{QStringLiteral("Label3")};
    platform::forms::Label* ReCa = nullptr;

    // The row of a box index, nullptr when the page has no such box.
    const Casilla* casilla(int indice) const;
    std::span<const Casilla> casillas() const { return casillas_; }

    // Events of the boxes and of the redraw trigger, by index. Defaults do what the pattern does: a
    // double-click on a white box opens its worksheet, then clears the calculator's target,
    // recalculates forced with messages and redraws; a grey box does nothing.
    virtual void linea_DblClick(int Index);
    virtual void Linea_GotFocus(int Index);
    virtual void linea_KeyPress(int Index, int& KeyAscii);
    // F2 on a box that opens a worksheet, typed or not: the box's double-click (a typed box takes its
    // other keys as its amount).
    void linea_KeyDown(int Index, int& KeyCode, int Shift);
    virtual void linea_LostFocus(int Index) { (void)Index; }
    // A box is left: a typed amount box whose text is not an amount stores nothing and shows its
    // stored amount again, with a beep (and the invalid-number message for a number too long or
    // written with an exponent); so does one that takes no negative left with a negative amount, with
    // "Número ingresado debe ser positivo.". Either keeps the focus for the correction. The page's
    // leave runs only for a box that holds an amount it takes. A leave whose store fails (the store
    // says why) keeps none of the typing on screen: every box shows again what it showed when the box
    // was entered, then what the store holds wherever it can be read.
    void salirDeCaja(int Index);
    virtual void linea_Change(int Index) { (void)Index; }
    virtual void ReCa_Change() {}
    // The page's redraw (its Tv procedure).
    virtual void redibujar() {}
    // Shows every box as the store holds it, the box with the focus included, computing and storing
    // nothing: what a pass computed is on screen at once. The boxes' change events are not run.
    virtual void mostrarGuardado();
    // True while mostrarGuardado fills the boxes.
    bool mostrandoGuardado() const { return mostrandoGuardado_; }
    // Every figure of the page that what is typed and not stored yet, or what was stored since the last
    // pass kept its figures, moves is shown as the pass would compute it (engine::vistaPreviaPasada, over
    // the pass's own steps and declarations), storing nothing: the page's totals follow the typing, and a
    // figure a worksheet's save moves shows as the worksheet closes, whether or not a pass runs then. A box
    // keeps what the user left in it (typed, refused, or changed since the last pass), and a figure the
    // page works out itself stays the page's (figuraPropia); while a box holds what its leave would refuse
    // the figures shown stay, and a figure shown so that nothing moves any more shows the store again. The
    // frame runs it after the page's own reaction to every edit of a box, every refused key, leave,
    // double-click, redraw request and showing of the store.
    void seguirTotales();
    // What leaving the box would store of a typed amount, stored here into the preview's layer: the code
    // by default; a page whose leave stores it otherwise (a donation declared and capped) says so.
    virtual void guardarParaVistaPrevia(int indice, double monto);
    // Whether the page shows the pass's preview of the box's code (not for a box the page shows as 0).
    virtual bool muestraVistaPrevia(int indice) const { (void)indice; return true; }
    // Whether the page works the box's figure out itself as the boxes it follows are typed (a line's own
    // sum or tax, shown as typed and redrawn from the store): the pass's preview leaves it to the page.
    virtual bool figuraPropia(int indice) const { (void)indice; return false; }
    // Whether the box holds a code of another regime than the taxpayer's (CodigoDeOtroRegimen): what
    // it shows stays in the store but counts for nothing. Such a box is shown locked and grey, opens
    // nothing, and says why (its tooltip) at the first key typed on it; Enter moves on.
    bool deOtroRegimen(int indice) const;

protected:
    // Once the page's own load has set its boxes: the boxes of another regime are shown so.
    void afterLoad() override;
    // Load steps every page with a toolbar shares: an empty caption, "Guia" off, "Calculadora" on
    // (off for a page that has no amount to take it).
    void prepararVentana(bool calculadora = true);
    // Applies the rules in their order.
    void aplicarBloqueos(std::span<const ReglaBloqueo> reglas);
    // Only a white box may open its worksheet.
    bool esBlanca(int indice) const;
    // A box whose worksheet opens only in some cases (the taxpayer's regime, a mark) says and shows
    // whether it opens one now: its tooltip and its opener's look.
    void marcarQueAbre(int indice, bool abre);
    // Sets the shared state of the box's opening and shows its worksheet modally through the window
    // registry; false when the box opens nothing or nothing is registered under its name.
    bool abrirCasilla(int indice);
    // Whether the worksheet the last abrirCasilla showed ran a pass that kept what it computed (it was
    // accepted and asked for its pass as it closed): its change is counted, no pass waits for it.
    bool hojaRecalculada() const { return hojaRecalculada_; }
    // Sets the box's text to the amount text of the stored code, or of a number.
    void mostrarCodigo(int indice);
    // Whether the box holds an amount other than the stored amount of its code: a save of the changed
    // boxes stores it; text that is not an amount is no change.
    bool cambiada(int indice) const;
    // Whether the box's text was edited, or its amount changed, since the focus came into the page's
    // boxes (edits: also since the last leave that stored): a box only passed through shows what the
    // store held when the page last drew it, which another desk or program may have replaced since.
    bool tecleada(int indice) const;
    // Stores the box's amount under its code when the user typed it (tecleada) and the store holds
    // another (cambiada); a box only shown stores nothing. True when it stored.
    bool guardarTecleada(int indice);
    // Whether the box was typed since the page last stored it or showed the store's amount in it (the
    // page's own redraws through mostrar and mostrarCodigo, a pass's mostrarGuardado): what a page asks
    // of a box it stores only at its close, whatever boxes were entered since. Only the user's edits
    // count: a box the focus never came into, or whose amount a redraw changed, was not typed.
    bool tecleadaSinGuardar(int indice) const;
    // guardarTecleada for such a box: stores it when tecleadaSinGuardar and cambiada.
    bool guardarTecleadaAlCerrar(int indice);
    void mostrar(int indice, double valor);
    // The digits-only keys: the filter, Enter as Tab, and the text as amount text on Enter or Backspace.
    void teclaSoloDigitos(int indice, int& KeyAscii);
    // Whether the frame checks each key typed on the box as an amount's key (a typed amount box); a page
    // that checks a box's keys itself answers false for it.
    virtual bool filtraTeclasMonto(int indice) const;
    // A key typed on such a box over its whole amount (selected, or its "0"): taken when it starts an
    // amount (a digit or a minus sign; never a blank or "+"). A refused key changes nothing: the text
    // and its selection stay, so the keys after it replace the selected amount as they would have, and
    // the box beeps once for the keys refused in a row. False for a refused key (set to 0).
    bool teclaMontoTomada(int indice, int& KeyAscii);
    // Whether the box's amount comes from the worksheet it opens, so that what is typed on it belongs
    // in that worksheet: a computed or shown box with a worksheet of its own.
    virtual bool abreHojaConTecla(int indice) const;
    // A key on a computed or shown box (with a worksheet or not). Enter runs the double-click, which
    // opens the worksheet, as F2 does. Any other key is taken by nothing: the worksheet window would
    // take the first key to open, lose those typed while it opens and put the rest in its first box,
    // a number cut; and what is typed on a box the page computes the next redraw drops. The box keeps
    // its text selected and beeps once for the keys typed on it in a row.
    void teclaCajaConHoja(int indice, int& KeyAscii);
    // The refusal alone: true for Enter (taken by nothing), which the page answers itself.
    bool teclaRehusada(int indice, int& KeyAscii);

private:
    void construir(const Diseno& diseno, std::span<const Renglon> renglones, std::span<const Rotulo> rotulos);
    std::span<const Casilla> casillas_;
    std::vector<int> posicion_;  // box index -> row of casillas_, -1 for none
    int tecleoRechazado_ = -1;   // the box whose keys were refused since it was entered
    // What every box showed when the box with the focus was entered, by box index: what a leave whose
    // store failed shows again where the store cannot be read.
    std::vector<QString> alEntrar_;
    std::vector<bool> tecleadas_;   // by box index: edited by the user, as tecleada says
    std::vector<bool> sinGuardar_;  // by box index: typed since stored or shown from the store
    void marcarSinGuardar(int indice, bool valor);
    bool guardarSi(int indice, bool tecleado);
    void volverAlGuardado();
    // Runs the page's reaction to the user's typing (a change, a leave); when the store fails meanwhile,
    // every box shows again what the store holds (volverAlGuardado). False then.
    bool sinFallaDelGuardado(const std::function<void()>& reaccion);
    bool mostrandoGuardado_ = false;
    bool hojaRecalculada_ = false;
    bool siguiendo_ = false;  // seguirTotales running
    int editada_ = -1;          // the box the user's edit just changed, until its change event runs
    int rehusadaAlSalir_ = -1;  // the box whose leave refused what it held, until another box is entered
    std::set<int> previstas_;   // the boxes the last seguirTotales showed a preview in
};

}  // namespace pages
