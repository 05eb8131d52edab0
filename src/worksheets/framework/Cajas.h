#pragma once
// The boxes part of a worksheet window: each box is a row of the declaration (name and index, place,
// kind, the code or detail value it is bound to, tab order, whether it shows, its keys, the frame it
// sits on). Any window may declare boxes beside its grids; the frame makes them, fills the bound ones
// at load (before any grid reads its rows), gives each kind its reading, its keys and its leave step,
// and stores every bound box (hidden carriers and boxes of hidden tabs included) in the save's one
// transaction, before the rows. A box whose text is not a number stores nothing; an empty box
// counts 0. An amount box refusing its text on leaving beeps and says so once ("Caracter Inválido en
// el número '<text>'"), then shows the amount it held again.
#include <QString>
#include <array>
#include <map>
#include <optional>
#include <vector>

#include "common/RegistroHojas.h"
#include "platform/forms/Colocar.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace worksheets {

using platform::forms::Twips;

enum class TipoCaja {
    Monto,          // regional amount; leaves through ValidarNumero
    // On leaving: a number becomes its absolute value "#,##0" and is stored at once; left empty or with
    // no number it stores nothing and shows what is stored again, and the figures follow it (unless
    // the box is declared vaciaGuardaCero).
    GuardaAlSalir,
    Tasa,           // a rate kept as decimal-comma text, read and written whatever the locale
    NumeroInicial,  // read up to the first character that is not part of a number
    Porcentaje,     // two decimals under the regional separator
    Texto,          // text, stored as typed
    Apertura,       // locked; a double click, Enter or F2 opens a registered child; it takes no typing
    Calculada,      // an amount the worksheet computes: locked, in the computed-box colour, stored
    // An amount typed freely: any key and any paste are taken as typed, and leaving the box has no
    // step of its own: the window's rule (trasAceptarCaja) reads the text and corrects it. A "0"
    // shown stays beside what is typed.
    MontoLibre,
    // A hidden carrier: a value the window writes and reads (a readjusted month shown through labels,
    // a month's UF or deposit day). Never shown, never in the tab order, takes no key and never runs
    // a leave step; stored only when bound.
    Portadora,
};

// What marks a certificate worksheet's screen changed (MarcoCertificado::marcarCambio) in a box; a
// box of any other window marks nothing.
enum class MarcaCambio {
    Ninguna,
    Tecla,  // any key typed into the box, Enter and Backspace included
    Texto,  // any change of its text, typed or written by the window
};

enum class Destino { Ninguno, Codigo, Detalle };

// What the keys do in a box. A declared keyboard also selects the box's text however it is entered
// (Tab or mouse), so typing replaces it.
enum class Teclado {
    Libre,  // any key; Enter moves on
    // Digits only, at most 15 (no sign, no separators, no exponent): any other key is refused and
    // leaves the text as it was; Enter recomputes and moves on. Text that is not an amount (pasted)
    // is refused at leave with a beep and the invalid-number message: the box shows its last amount
    // again and stores nothing.
    Monto,
    Tasa,   // digits and one decimal comma or point; Enter recomputes and moves on
    Texto,  // any key; Enter recomputes and moves on
};

struct Caja {
    const char* nombre;  // "Text1"
    int indice;          // control-array index; -1 outside an array
    Twips lugar;         // on its frame; a place beyond the window keeps a carrier box off screen
    TipoCaja tipo;
    Destino destino = Destino::Ninguno;
    int codigo = 0;                 // Destino::Codigo
    const char* detalle = nullptr;  // Destino::Detalle: its name (UTF-8); "%1" takes the box index
    int grupo = 0;                  // the detail group
    int tabIndex = 0;
    bool visible = true;
    const char* hija = nullptr;  // Apertura: the registered child
    Teclado teclado = Teclado::Libre;
    int marco = 0;  // 0: the window's content; another number: the frame given to colocarCajas
    // A declared keyboard: Backspace takes its character away, then the box is left as Enter leaves
    // it (recomputed, moved on).
    bool retrocesoAvanza = false;
    // Backspace takes its character away, then the window recomputes (any keyboard).
    bool retrocesoCalcula = false;
    // Backspace: the window recomputes on the text before the key, then the key acts as its keyboard
    // says; the leave that follows keeps those results, so they lag behind the deletion until the
    // next computation.
    bool retrocesoCalculaAntes = false;
    // Enter and Backspace first run the window's own store (grabar), so what the boxes hold is kept
    // before the key moves on or deletes; then the key acts as its keyboard says.
    bool teclaGuarda = false;
    // The box opens a window (its double click, whatever the window gave it) and takes no typing:
    // Enter and F2 act as its double click, a typed character is refused (teclaComoDobleClic); the
    // box keeps its kind otherwise (a computed box stays locked and coloured). A typed box with a
    // child (`hija`) without it keeps its keys, and F2 or a double click opens the child.
    bool teclaEsDobleClic = false;
    // A box whose double click opens no window (it only reads its figure again, fills it or recomputes
    // the window): what it is or does instead, its tooltip, shown at the box when a key is refused
    // (a box that takes no typing). It carries no opener's look.
    const char* sinVentana = nullptr;
    // A declared keyboard: Enter runs the box's leave step (stored, recomputed) and the focus stays.
    bool enterSeQueda = false;
    MarcaCambio marcaCambio = MarcaCambio::Ninguna;
    // A click on the box reaches the window (VentanaCajas::pulsarCaja; a worksheet's alPulsar with the
    // box's name and index, as a declared button's click does): a box whose click recomputes the window.
    bool clicPulsa = false;
    // A box that stores on leaving (GuardaAlSalir) whose window keeps an emptied box as 0 (its close
    // stores 0 for it): left empty, or with no number, it shows 0 and stores 0 at once. Without it such
    // a box stores nothing and shows what is stored again (Cajas::devolverGuardado).
    bool vaciaGuardaCero = false;
    // A box that stores on leaving (GuardaAlSalir) whose window shows its amounts as the store gives
    // them back, plain digits without separators: what it writes on leaving (the amount being
    // stored, kept on screen after a failed store) reads the same way, never "7.000" beside a stored
    // "4000".
    bool digitosPlanos = false;
};

struct DeclaracionCajas {
    std::vector<Caja> cajas;
    // Beside one grid: the boxes follow the grid in the tab order (the window opens on its rows),
    // in their declared order, instead of coming first; boxes and captions lie over the grid's
    // controls where they touch.
    bool trasGrillas = false;
    // The boxes come in the tab order right after the control of this name that the window makes
    // (a certificate's number above its months), in their declared order; the controls after it
    // follow the boxes. Set once at the first load.
    const char* trasControl = nullptr;
};

// A box of an amount row: with a detail, typed (amount keys) and kept as that detail of `grupo`;
// without one, an amount the worksheet computes.
Caja cajaMontoDetalle(const char* nombre, int indice, Twips lugar, const char* detalle, int grupo,
                      bool retrocesoAvanza = false);
// A column of typed month amounts (amount keys, bound to nothing) named `nombre` 0..meses-1 (twelve,
// or thirteen where January of the next year follows December), each `paso` twips under the one
// before, appended in tab order after the boxes declared so far.
void agregarCajasMes(DeclaracionCajas& d, const char* nombre, Twips primera, int paso, int meses = 12);

// A month column of another kind: `MontoLibre` (any key, Enter moves on, the window's rule reads it)
// or `Portadora` (hidden carriers of values the window keeps, in no tab order); `marcaCambio` for a
// certificate's columns.
struct OpcionesCajasMes {
    TipoCaja tipo = TipoCaja::Monto;
    int meses = 12;
    MarcaCambio marcaCambio = MarcaCambio::Ninguna;
};
void agregarCajasMes(DeclaracionCajas& d, const char* nombre, Twips primera, int paso,
                     const OpcionesCajasMes& opciones);

class Cajas;

// What the boxes ask of the window they stand on, as a grid asks its window (VentanaGrilla): the
// window itself (its focus, controls and tab order), its computation, its own save step, a child
// opened with its error rule, and the box hooks, each with its default. A form implements it. The window runs
// none of the hooks (nor its computation) before its load has begun.
class VentanaCajas {
public:
    VentanaCajas() = default;
    VentanaCajas(const VentanaCajas&) = delete;
    VentanaCajas& operator=(const VentanaCajas&) = delete;

    // The window the boxes stand on: the form that answers for them.
    platform::forms::Form& ventana();
    // The boxes part; nullptr when the window declares no boxes.
    virtual Cajas* partesCajas() const { return nullptr; }
    // Whether the hooks may run (default: at once; a window says so once its load began).
    virtual bool enMarcha() const { return true; }
    // The window's computation (nothing before its load has begun).
    virtual void calcular() {}

protected:
    ~VentanaCajas() = default;

    // The window's own save step (a box that saves on Enter or Backspace runs it).
    virtual bool grabar() { return true; }
    // Opens a registered child with the window's error rule: the values it handed back when it was
    // accepted, nullopt otherwise (default: a window that opens no child).
    virtual std::optional<std::map<QString, QString>> abrirHijaDeCaja(const QString& nombre,
                                                                      const pages::Propiedades& p) {
        (void)nombre;
        (void)p;
        return std::nullopt;
    }

    // The box hooks (the window overrides only where it differs).
    // The leave step of a box (default: its kind's); false when its text was refused.
    virtual bool salirCaja(int i);
    // A box's kind accepted its value on leaving (`caja` the box's number, `indice` its array index,
    // `valor` what it holds by its kind's reading): the window's own rule, before the leave's one
    // Calc. Never call Calc from here.
    virtual void trasAceptarCaja(int caja, int indice, double valor) {
        (void)caja;
        (void)indice;
        (void)valor;
    }
    // A typed box's text read as a number at a key (`valor`, which the box now holds): the figures
    // that follow it are shown again as it is typed (default: the window's computation), and again
    // when the leave refuses the text and the box gives back the amount it held (the default then
    // leaves it to the leave's one Calc, which comes next). It runs under
    // SeguimientoTecleo (Seguimiento.h): no message, no typed box written; the leave's steps still
    // run when the box is left. A window whose computation stores or reads the store, or whose
    // figures follow a box through its leave rule, shows here the figures alone.
    virtual void seguirCaja(int caja, int indice, double valor);
    // A typed box took the focus (after its kind's own entry step): the box the window's calculator
    // and projections follow.
    virtual void entrarCaja(int i) { (void)i; }
    // A key typed into a box, before its keyboard acts: false discards it (the hook says why).
    virtual bool teclaCaja(int i, int k) {
        (void)i;
        (void)k;
        return true;
    }
    // An opening box: the child's properties, and the named step after it closed.
    virtual pages::Propiedades propiedadesHijaCaja(int i) const {
        (void)i;
        return {};
    }
    virtual void trasHijaCaja(int i, bool aceptada) {
        (void)i;
        (void)aceptada;
    }
    // An opening box was double-clicked or typed into: opens its child. The default opens the
    // declared child, copies its returned values into the boxes of the same names and runs
    // trasHijaCaja; a window whose child hands back a typed result (or that opens a different child
    // by the box) opens it itself here.
    virtual void abrirHijaCaja(int i);
    // A box declared `clicPulsa` was clicked (default: nothing).
    virtual void pulsarCaja(int i) { (void)i; }

private:
    friend class Cajas;  // the boxes run the window's box hooks
};

// A window whose screen its boxes mark changed (a certificate's: MarcaCambio): the boxes tell it so.
class CambiosDeCajas {
public:
    virtual void marcarCambio() = 0;

protected:
    ~CambiosDeCajas() = default;
};

// A column of declared month boxes (twelve, or thirteen), January first, reached as the system writes
// it: RImpon(m). For a worksheet's members: `CajasDeMes RImpon{*this, "RImpon"};` (the frame has made
// the boxes by the time the members are initialised).
// A rule reads a month's number (`RImpon.valor(m)`) and writes one (`RImpon.escribir(m, v)`); the
// boxes themselves are for focus, look and layout.
struct CajasDeMes {
    CajasDeMes() = default;
    CajasDeMes(const VentanaCajas& hoja, const char* nombre, int meses = 12);
    std::array<platform::forms::TextBox*, 13> cajas{};
    platform::forms::TextBox& operator()(int m) const { return *cajas[size_t(m)]; }
    platform::forms::TextBox* at(int m) const { return cajas[size_t(m)]; }
    // The number month m holds; 0 for a month not declared.
    double valor(int m) const;
    void escribir(int m, double v) const;
    // The months 0..n-1 summed.
    double suma(int n = 12) const;

private:
    Cajas* partes_ = nullptr;
    std::array<int, 13> indices_{};
};

class Cajas {
public:
    // The boxes of the declaration, made on `contenedor` (the window's content).
    Cajas(VentanaCajas& hoja, const DeclaracionCajas& cajas, QWidget* contenedor);
    Cajas(const Cajas&) = delete;
    Cajas& operator=(const Cajas&) = delete;

    int cantidad() const { return int(cajas_.size()); }
    platform::forms::TextBox* caja(int i) const { return cajas_[size_t(i)]; }
    const Caja& declaracion(int i) const { return dc_.cajas[size_t(i)]; }
    // The box of a name and index; -1 when there is none.
    int indiceDe(const QString& nombre, int indice = -1) const;
    // The one reading of a box's text by its kind (an amount, a rate, a percentage, a leading
    // number); nullopt when the text is not a number (empty: 0). Only the box's own steps read its
    // text: a rule asks for valor(i).
    std::optional<double> leer(int i) const;
    // A box that stores on leaving left with no number stores nothing: it shows again what is stored
    // (`guardado`; by default its code or detail, or the amount it last accepted when it is bound to
    // nothing or its store cannot be read), and the window's figures follow it as after a refused
    // entry. The kind's leave step does this itself; a window that runs its own leave calls it.
    void devolverGuardado(int i, std::optional<double> guardado = std::nullopt);
    // A box whose store failed (the store has said why) keeps what was typed and takes the focus
    // back, so nothing typed is lost: a Tab stays on it, and a button pressed meanwhile runs its leave
    // again before it acts, so it acts only once the amount is stored (or the box emptied). The
    // kind's leave step does this itself; a window that stores a box itself calls it.
    void quedarseTrasFalla(int i);
    // Whether the figures follow the amount a refused entry or an emptied box gave back (the leave's
    // Calc comes next).
    bool devolviendo() const { return devolviendo_; }
    // The number the box holds: what was loaded, what is being typed as soon as it reads as a number
    // (a refused text gives back the last one accepted), the last text accepted (typed and left, taken
    // by a key that computes, or written by code as text), or what the window wrote with escribir. An
    // amount is held as the screen shows it, in whole pesos; a text that is no number holds 0.
    double valor(int i) const { return montos_[size_t(i)]; }
    // The box holds v and shows it in its kind's form (the one amount writer for amounts).
    void escribir(int i, double v);
    // The text typed so far becomes the box's number when it reads as one (a key that computes
    // before the box is left); false, and the number kept, when it does not.
    bool tomar(int i);
    // The box of a control; -1 when it is none of these.
    int indiceDe(const platform::forms::TextBox* caja) const;
    // The detail name of a bound box.
    QString nombreDetalle(int i) const;
    // The stored text of a box (what its destination receives); nullopt: stores nothing.
    std::optional<QString> textoGuardado(int i) const;
    bool guardarCaja(int i);

    // Moves the boxes of `marco` onto `padre` at their declared places; the tab order stays.
    void colocar(int marco, QWidget* padre);
    // The bound boxes from their codes and details.
    void cargar();
    // The amount each box holds becomes the one a refused text gives back.
    void recordarMontos();
    // Every bound box stored (inside the save's transaction).
    bool guardar();
    // The leave step of the box with the focus, if one of these has it; false when refused.
    bool salirActiva();
    // The kind's own leave step (the default of VentanaCajas::salirCaja): the kind's step, the window's
    // trasAceptarCaja when the value was accepted, then the leave's one Calc.
    bool salirPorTipo(int i);
    // The declared child of an opening box, its returned values copied, then the window's step
    // (the default of VentanaCajas::abrirHijaCaja).
    void abrirDeclarada(int i);

private:
    void tecla(int i, int& k);
    void teclaPorTeclado(int i, int& k);
    // The user changed a typed box's text: a text that reads as a number becomes the box's number at
    // once and the window follows it (VentanaCajas::seguirCaja).
    void seguir(int i);
    // The window follows the number box i holds now (VentanaCajas::seguirCaja, quietly).
    void seguirNumero(int i);
    // A box on screen that takes the user's typing (not a computed figure or a hidden carrier).
    bool delUsuario(int i) const;
    // The kind's step alone: reads, refuses or writes the box; no hook, no Calc.
    bool pasoPorTipo(int i);
    // The leave step: the window's hook once the window runs, the kind's own before.
    bool salir(int i);
    // The computation of a leave, unless a Backspace computed just before it.
    void calcularAlSalir(int i);
    // A certificate worksheet's screen marked changed.
    void marcarCambio();
    // The boxes placed in the tab order after the declared control (trasControl).
    void ordenarTrasControl();
    void abrirDesdeCaja(int i);

    VentanaCajas& hoja_;
    const DeclaracionCajas& dc_;
    std::vector<platform::forms::TextBox*> cajas_;
    // The text the frame itself puts on screen: the number it is written from is already held.
    void mostrar(int i, const QString& texto);
    // A text code wrote into the box (a shared procedure, a returned value) read once as its number.
    void tomarDeCodigo(int i);
    // The text and number a refused entry gives back; the window's figures follow them.
    void restaurar(int i);

    // The number the box holds, whole pesos for an amount; a rate, a percentage or a leading number
    // as its kind reads it.
    double sostenido(int i, double v) const;

    std::vector<double> montos_;         // the number each box holds
    std::vector<bool> legible_;          // its text reads as a number (else the number is the last one)
    std::vector<bool> pendiente_;        // typed since its number was taken
    std::vector<QString> aceptado_;      // the last amount the box held (loaded, entered or left)
    std::vector<double> montoAceptado_;  // its number
    bool escribiendo_ = false;           // the frame is writing a box: the number is set already
    std::vector<bool> recienEntrada_;    // entered, no key or mouse release since
    std::vector<bool> calculoRetenido_;  // computed before a Backspace: its leave does not recompute
    bool ordenados_ = false;
    int rechazada_ = -1;  // the locked typed box that refused a key since it was entered
    int seguida_ = -1;    // the box whose typing the window is following now
    bool devolviendo_ = false;  // following the amount a refused entry gave back
};

// The declared carriers (TipoCaja::Portadora) named as the array, 0..n-1, gathered in it for the
// procedures that take a control array (mostrarComoEtiquetas). Only carriers: the array's events
// would take the place of a typed box's own.
void reunirPortadoras(const VentanaCajas& hoja,
                      platform::forms::ControlArray<platform::forms::TextBox>& arreglo, int n = 12);

// `t` opens a window and takes no typing: Enter and F2 do what its double click does; a typed
// character is refused with one beep for a run of them (the run starts again each time the box is
// entered) and the box's text stays selected, so no key typed on it is lost in the window it would
// have opened. Its tooltip says so, unless it has one of its own, and it looks like a box that opens a
// window (platform::forms::marcarCajaQueAbre) unless `abreVentana` is false (a box whose double click
// only reads its figure again or fills it: its tooltip says what it does instead).
void teclaComoDobleClic(platform::forms::TextBox& t, bool abreVentana = true);

// Rates kept as decimal-comma text ("4,5"), whatever the regional settings.
std::optional<double> leerTasa(const QString& texto);
QString escribirTasa(double v);

}  // namespace worksheets
