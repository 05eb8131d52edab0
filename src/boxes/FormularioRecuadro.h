#pragma once
// The frame every box form stands on: a window whose text-box array `linea` is bound, box by box, to
// F22 codes by a constant table, with the printed texts in `Label3`. A form declares its boxes (index,
// where a box loads from, where it stores, its kind, whether a negative is accepted, its caption, sign,
// row and container), its layout and its options (placement, keys, leave), and overrides only the
// steps that are its own: what runs before the loader, its computations, its closing steps.
//
// Every showing starts from the design state (texts "0", looks, locks) and then loads from the code
// store, so the code store stays the only home of the values; the boxes are the working copy while the
// window is open. Closing, or leaving it for another section, runs the focused box's leave first.
//
// Reads: the code store (TraerCodigo), group-8 details where a box loads one. Writes: the codes of its
// typed boxes, through GuardarCodigo, when a box is left. A computed box only shows a preview while the
// user types: its code is written by the recalculation, whose end shows the stored figures again
// (mostrarGuardado).
#include <QPointer>
#include <QRect>
#include <QString>
#include <optional>
#include <span>
#include <vector>

#include "common/Conv32.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

class QScrollArea;

namespace platform::forms {
class TabbedDialog;
}

namespace boxes {

// How a box takes its amount.
enum class TipoCaja {
    Digitada,   // white, editable
    Calculada,  // grey &HE0E0E0, locked but focusable; the form previews it, the pass stores it
    Mostrada,   // grey &HE0E0E0, locked; only shows a stored code
    Inactiva,   // grey &HC0C0C0, locked
    Oculta,     // outside the visible area
};

// A code that a box neither loads nor stores.
inline constexpr double kSinCodigo = 0;

// One box of a form: its index in `linea`, the code it loads (kSinCodigo: none) or the group-8 detail
// it loads instead, the code it stores when left (kSinCodigo: none), its kind, whether the leave takes
// a negative, its caption, its sign, the top and height of its row (twips), its container (0: the
// form; others: the containers the form hands to construir) and, for a box of a form with amount
// columns, the left of its code label (0: the layout's).
struct CajaRecuadro {
    int indice;
    double carga;
    const char* detalle;
    double guarda;
    TipoCaja tipo;
    bool negativo;
    const char* leyenda;
    const char* signo;
    int arriba;
    int alto;
    int contenedor = 0;
    int izquierda = 0;
};

// A free label: title (white bold on orange) or heading (white bold on grey), in twips.
struct RotuloRecuadro {
    int contenedor;
    int izquierda, arriba, ancho, alto;
    const char* texto;
    long fondo;
};

// The fixed layout of a form, in twips: the window title (nullptr: none), the inside size, the left
// and width of the captions, the code labels, the boxes and the signs, the box font's size, and the
// width and font size of the boxes placed in amount columns.
struct DisenoRecuadro {
    const char* titulo;
    int ancho, alto;
    int izqLeyenda, anchoLeyenda;
    int izqCodigo, anchoCodigo;
    int izqCaja, anchoCaja;
    int izqSigno, anchoSigno;
    double puntos = 8.25;
    int anchoCajaColumna = 0;
    double puntosColumna = 0;
};

enum class Colocacion { Ninguna, Centrada };
enum class Teclas {
    Ninguna,       // every key reaches the box
    EnterComoTab,  // Enter moves on as Tab; every key reaches the box
    SoloDigitos,   // Enter moves on; Enter and Backspace reformat; other keys but digits dropped
};
enum class Salida {
    Ninguna,
    FormatearYGuardar,  // reformat the box, then the form's saver
    Protegida,          // empty: nothing; negative refused; computations, then the box's own store
    ProtegidaSinVacio,  // the same, an empty box counting 0
};

struct OpcionesRecuadro {
    Colocacion colocacion = Colocacion::Ninguna;
    Teclas teclas = Teclas::Ninguna;
    Salida salida = Salida::Ninguna;
};

inline constexpr long kColorBlanco = 0xFFFFFF;
inline constexpr long kColorInactiva = 0xC0C0C0;
inline constexpr long kColorCodigo = 0x808080;
inline constexpr long kColorTitulo = 0x0080FF;

class FormularioRecuadro : public platform::forms::Form {
public:
    FormularioRecuadro(QWidget* owner, std::span<const CajaRecuadro> cajas, const DisenoRecuadro& diseno,
                       const OpcionesRecuadro& opciones, std::span<const RotuloRecuadro> rotulos = {},
                       bool construirAhora = true);
    ~FormularioRecuadro() override;

    platform::forms::ControlArray<platform::forms::TextBox> linea{QStringLiteral("linea")};
    platform::forms::ControlArray<platform::forms::Label> Label3{QStringLiteral("Label3")};

    const CajaRecuadro* caja(int indice) const;
    std::span<const CajaRecuadro> cajas() const { return cajas_; }
    // Whether the box holds what the user types: a box of the form's table that is not locked (a form
    // unlocks some computed boxes for typing, by regime or by an answer).
    bool tecleada(int indice) const;

    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    virtual void linea_KeyPress(int Index, int& KeyAscii);
    virtual void linea_LostFocus(int Index);
    // A box is left: a typed amount box whose text is not an amount stores nothing and shows its
    // stored amount again, with a beep (and the invalid-number message for a number too long or
    // written with an exponent); the form's leave runs only for a box that holds an amount.
    void salirDeCaja(int Index);
    virtual void linea_Change(int Index) { (void)Index; }

    // Fills every box from the code store, in the table's order (a form's own order overrides it).
    virtual void cargar();
    // Stores every typed box that stores, in the table's order, skipping text that is not a number, in
    // one transaction; false (rolled back, reported) when the store failed. A box the form computes or
    // only shows (locked) is not stored: what it shows is a preview, and the pass writes its code.
    bool guardarTodas();
    // The same for the given boxes, in the given order.
    bool guardarEnOrden(std::span<const int> indices);

    // True while a showing resets and loads: selections made by code then run no handler.
    bool cargando() const { return cargando_; }
    // Shows every box that loads a code (or a detail) as the store holds it, the box with the focus
    // included, computing and storing nothing: what a pass computed is on screen at once. The boxes'
    // change events are not run.
    virtual void mostrarGuardado();

    // Ctrl+Tab (adelante) and Ctrl+Shift+Tab: the next or previous enabled tab of the tabs around the
    // focus, the innermost first, passing to the enclosing tabs at its last (first) tab and wrapping
    // round at the outermost; the focus goes to the first control Tab reaches on the tab shown. False
    // when the focus is on no tab.
    bool cambiarPestana(bool adelante);

    // A window that a tab of another form opens (a register): Ctrl+Tab and Ctrl+Shift+Tab close it as
    // Esc does, asking its opener for the tab after (or before) the one that opened it, so those keys
    // go through every tab and window of the form and on. pestanaPedida: +1, -1, or 0 when it was
    // closed otherwise.
    virtual bool ventanaDePestana() const { return false; }
    int pestanaPedida() const { return pestanaPedida_; }


protected:
    // The keys every box form shares, before the box's own handling: Ctrl+Tab and Ctrl+Shift+Tab change
    // tab; a box taking the focus is scrolled into view. A box nothing can be typed into (locked: the
    // form computes or only shows it) is no Tab stop, and a character typed on it (it was clicked) is
    // refused with one beep for a run of them, its text kept and selected: Tab runs from typed box to
    // typed box, so an amount typed after a Tab always lands in the box it was meant for. Tab on the
    // only box Tab stops at takes its amount as a leave does.
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

    // Opens the window registered as `nombre` for tab `abierta` of `t` and, once it closed, shows the
    // tab it asked for (the next or the one before, round, with the focus on its first control Tab
    // reaches), or `vuelta` when it asked for none.
    void abrirVentanaDePestana(const QString& nombre, platform::forms::TabbedDialog& t, int abierta,
                               int vuelta);
    // The focus on the first control Tab reaches on the tab `t` shows.
    void enfocarPestana(platform::forms::TabbedDialog& t);

    // A form shown in a window of its own (a regime form, a register): a dialog of a fixed size with its
    // title and close box only.
    void ventanaFija();
    // Builds the boxes and labels; containers[0] is the form itself.
    void construir(std::span<QWidget* const> contenedores);
    // Before the loader: the form's own steps (a computation, codes reset).
    virtual void antesDeCargar() {}
    // The design state of the form's own controls (tabs, options) before the loader.
    virtual void restaurarPropio() {}
    // The guarded leave's computations, before the box is stored.
    virtual void calcular() {}
    // The reformat-and-save leave's saver.
    virtual void guardar() { guardarTodas(); }
    // The closing steps, after the focused box's leave.
    virtual void alCerrar() {}
    // Whether the form, as it opens while the last pass that ran failed, tells the user so: a form
    // whose grey figures the pass works out (box 7's total, box 17's bases) would otherwise show the
    // last kept pass's figures beside the amounts typed since, without a word.
    virtual bool avisaPasadaFallida() const { return false; }

    // The box's text: the code (leerCodigo) or the stored detail as amount text.
    void cargarCaja(const CajaRecuadro& c);
    // A code as this form reads it: in a window a tab of another form opened (a register), the figure
    // that form shows, typed there or its preview of what the pass will store (the RAI of the year the
    // 14 A form computes, say); otherwise, and for a code that form does not show, the stored amount.
    double leerCodigo(double codigo) const;
    // Shows an amount in a box; never in the box being typed while its figures follow its keys.
    void mostrar(int indice, double valor);
    double valor(int indice) const;  // the box's amount (ValorMonto), 0 for no box
    // The amount the form shows for a code: the box that stores it (else a box that only shows it),
    // what the user typed or what the form previews; the stored amount when no box shows the code. A
    // computation that reads another box's result reads it here, since a preview is never stored.
    double figuraDe(double codigo) const;
    // Stores one typed box's text under its code; false when the text is not a number, the box is one
    // the form computes or only shows (locked), or nothing was stored (nothing is, while the figures
    // follow a box's keys).
    bool guardarCaja(int indice);
    // The figures the form computes follow a typed amount as each key is typed, as they do once the box
    // is left; what the form stores waits for the leave, and the box being typed is not written over.
    // A form whose figures follow the keys calls it from linea_Change.
    void seguirTecleo(int Index);
    // A leave refuses a negative amount: the message, then the box shows "0" (nothing is stored).
    void rechazarNegativo(int indice);
    // Shows the box's stored amount again (a refused text): what the box loads, else the code it stores.
    virtual void mostrarGuardado(const CajaRecuadro& c);
    // A typed box's text as the number it stores, nothing when it is not one (an amount by default;
    // a form reads its rate boxes by their own rule).
    virtual std::optional<double> leerCaja(int indice, const QString& texto) const {
        (void)indice;
        return leerMonto(texto);
    }
    // A key typed on a box that opens a window (a worksheet): true for Enter, the caller opening the
    // window; any other character is refused with one beep for a run of them and the box's text kept
    // and selected, so a number typed on it is never cut by the window opening on its first key. The
    // key never reaches the box (tecla becomes 0); control keys pass unsaid.
    bool teclaCajaQueAbre(int indice, int& tecla);
    // How a typed box takes pasted (or dropped) text: whole or refused with a beep, as its keys allow:
    // digits only in a form that takes digits only, any amount otherwise.
    virtual void admitirPegado(platform::forms::TextBox& caja, int indice);

private:
    int tecleando_ = -1;  // the box whose keys the figures follow now, or -1
    void restaurarDiseno();
    // Ctrl+Tab heard at the application while the form stands inside the main window.
    QObject* pestanasEnArea_ = nullptr;
    // The tab bars, their scroll arrows and the scroll bars take no Tab stop: the keys change tab
    // and a box taking the focus scrolls into view, so Tab runs from box to box.
    void prepararTeclado();
    bool tecladoPreparado_ = false;
    // What a box taking the focus is shown with: itself and the figures the form computes right below
    // it (the totals its amount goes into, the result of the box at the foot of a column), which Tab
    // passes over, so that the total moves in view as the amount is typed. In the box's coordinates.
    QRect conSusTotales(QWidget& caja) const;
    // Whether the box is the only control of its window that Tab stops at.
    bool unicaParada(QWidget& caja) const;
    // The box (by its index) that refused a key since the focus last came to a box; -1 none.
    int tecleoRechazado_ = -1;
    // Stores one box that stores, unless its text is not a number; false when the store failed.
    bool guardarSiNumero(const CajaRecuadro& c);
    std::span<const CajaRecuadro> cajas_;
    const DisenoRecuadro& diseno_;
    OpcionesRecuadro opciones_;
    std::span<const RotuloRecuadro> rotulos_;
    std::vector<int> posicion_;
    bool cargando_ = false;
    bool cerrando_ = false;
    bool mostrandoGuardado_ = false;
    int pestanaPedida_ = 0;
    // The form whose tab opened this window, while it is open.
    QPointer<FormularioRecuadro> abridor_;
};

}  // namespace boxes
