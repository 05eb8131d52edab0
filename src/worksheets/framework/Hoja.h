#pragma once
// The frame every worksheet window stands on. A worksheet declares its window (form name, caption,
// design place, placement, header, help button, close box, buttons and their roles) and writes only
// its own steps: `cargar` (its TV step), `Calc`, `ValidaDatos`, `grabar` (its Gr step). The frame runs
// the load in one order, gives every button the same order of events and keeps the result a child
// hands back to its opener.
//
// A window holds declared parts: boxes (Cajas.h), one or more grids, tabs, captions.
// Load: caption, placement, help button, header, the boxes, the rows, cargar(), Calc(); then, unless the
// load put the focus on a control of its own choosing, the window opens ready to type: the focus on the
// first box that takes typing or on a grid's first cell, in tab order (never on a button).
// A key typed into a box or an amount cell: the number it reads as held at once, and the figures that
// follow it shown again, quietly (seguirCaja / seguirCelda, Seguimiento.h).
// A box left: salirCaja, the kind's step, trasAceptarCaja when the kind accepted the value, then one
// Calc.
// A button: the focused box's leave step, then the accept step of every pending grid cell (a refusal
// stops the button), then its role: accept-and-save (every row checked and ValidaDatos, then boxes,
// rows and grabar() in one transaction; a failed save keeps the window open), accept-and-close,
// cancel, or a Cancel that saves.
// The close box counts as cancel; a worksheet that stores on close stores however it is closed.
// The close hook runs however the window closes.
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "common/BtnZK.h"
#include "common/BtnZKchicos.h"
#include "common/Conv32.h"
#include "common/RegistroHojas.h"
#include "platform/basic/Reinicio.h"
#include "platform/forms/Colocar.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "worksheets/framework/Cajas.h"
#include "worksheets/framework/Grilla.h"
#include "worksheets/framework/Pestanas.h"
#include "worksheets/framework/Seguimiento.h"

namespace platform::db {
class Connection;
}

namespace worksheets {

class ModoMes;

// The placement rows of the forms layer, under the names the worksheets' declarations use.
using platform::forms::AspectoBoton;
using platform::forms::Boton;
using platform::forms::Eleccion;
using platform::forms::Etiqueta;
using platform::forms::kMarcoVentana;
using platform::forms::kTabTrasLoHecho;
using platform::forms::Marco;
using platform::forms::RolBoton;
using platform::forms::tabTrasLoHecho;
using platform::forms::TipoEleccion;
// The alignments a declared caption takes.
using platform::forms::vbCenter;
using platform::forms::vbLeftJustify;
using platform::forms::vbRightJustify;

// The style of a figure the window works out and shows (never typed): a bordered, right-aligned
// caption, empty until computed, element `indice` of its control array (-1 outside one), on frame
// `marco` (0: the window's content; another: the frame given to colocarCajas).
constexpr Etiqueta figura(const char* nombre, Twips lugar, int indice = -1, int marco = 0) {
    return {.nombre = nombre,
            .caption = nullptr,
            .lugar = lugar,
            .alineacion = vbRightJustify,
            .indice = indice,
            .borde = true,
            .marco = marco};
}

// A plain button of the window's own in the worksheets' look `estilo` (BtnZK: 0 accept, 1 cancel,
// 2 and 3 the others), element `indice` of its control array, on frame `marco`, at `tabIndex` among
// the declared boxes (kTabTrasLoHecho: after the controls made by hand).
constexpr Boton botonZK(const char* nombre, const char* caption, Twips lugar, int estilo, int indice = -1,
                        int marco = 0, int tabIndex = kTabTrasLoHecho) {
    return {.nombre = nombre,
            .caption = caption,
            .lugar = lugar,
            .estilo = estilo,
            .indice = indice,
            .marco = marco,
            .tabIndex = tabIndex};
}
// The small calculator button (BtnZKchicos style 4) named "Calculadora".
constexpr Boton botonCalculadora(Twips lugar, int marco = 0, int tabIndex = kTabTrasLoHecho) {
    return {.nombre = "Calculadora",
            .caption = nullptr,
            .lugar = lugar,
            .aspecto = AspectoBoton::Chico,
            .estilo = 4,
            .marco = marco,
            .tabIndex = tabIndex};
}

// Where the window goes at load.
enum class Colocacion {
    Diseno,               // the design position, as it stands
    Centra,               // CentraFormulario: the middle of the screen
    CentrarModo0,         // CentrarFormulario mode 0: the design position kept inside the screen
    CentrarModo2,         // CentrarFormulario mode 2: centred
    CentrarModo0YCentra,  // mode 0, then CentraFormulario
};

// The header written into `linea` at load.
enum class Encabezado {
    Ninguno,
    LineaActual,    // MuestraLineaActual: "Estamos en la línea L, Cód. C" with the icons and TotLin
    LineaSimple,    // MuestraLineaSimple: the text alone
    SetLine,        // the worksheets' own line header, with the declared code part (see DeclaracionHoja)
    LineaOReverso,  // MuestraLineaActual on a line; without one (-1) "Estamos en el Cód N Reverso"
    TextoLibre,     // the declared text
    Propio,         // the worksheet's own header step (encabezadoPropio)
};

// The line-help button `Libro` (AyudaLineaActual).
enum class Libro {
    Ausente,
    Deshabilitado,  // present, disabled at load
    BotonL,         // a plain button captioned "L", enabled
};

struct DeclaracionHoja {
    const char* nombre;   // form name, as registered
    const char* caption;  // window caption
    Twips lugar;          // design position and outer size
    Colocacion colocacion = Colocacion::CentrarModo0;
    Encabezado encabezado = Encabezado::Ninguno;
    const char* textoEncabezado = nullptr;
    // SetLine: "Estamos en la línea" and the line with a leading blank, then the code part: this text
    // and the code (with a leading blank, or without blanks), or ", Cód. S/C" without a code or for
    // the code shown without number; "Estamos en la línea S/L, Cód. S/C" with neither. A null code
    // part shows the line alone.
    const char* setLineCodigo = ", Cód. ";
    bool setLineCodigoConBlanco = true;
    int setLineCodigoSinNumero = 0;
    // A code written after ", " alone, without the word of the code part (the one line whose code
    // the worksheet names bare).
    int setLineCodigoSolo = 0;
    // The words before the line number ("Estamos en la línea"); a line and code none is S/L whatever.
    const char* setLinePrefijo = "Estamos en la línea";
    Libro libro = Libro::Ausente;
    bool cajaCierre = true;       // false: designed without a close box
    bool guardaAlCerrar = false;  // the close box (and any close) stores
    // Role buttons (accept, cancel ...) and the window's own, whose click reaches alPulsar; in tab
    // order (see Boton::tabIndex).
    std::vector<Boton> botones = {};
    std::vector<Etiqueta> etiquetas = {};
    // Check boxes, options and lists; their click reaches alPulsar.
    std::vector<Eleccion> elecciones = {};
    // Plain captioned frames, each with its number; made before the tab controls, so a strip may stand
    // on one and one on a tab's frame.
    std::vector<Marco> marcos = {};
    // Tab controls, each tab with its numbered frame; a nested one after the one it stands on.
    std::vector<DeclaracionPestanas> pestanas = {};
    // Content that scrolls under the fixed buttons: the visible area and the content's full height
    // (twips); a zero area keeps everything on the window itself.
    Twips areaDesplazable = {0, 0, 0, 0};
    int altoContenido = 0;
    // The content's full width (twips): wider than the area, it scrolls sideways under the fixed
    // buttons; 0 keeps it to the area's width.
    int anchoContenido = 0;
    const char* claveAyuda = nullptr;  // help key of the worksheet ("7L"), or
    int contextoAyuda = 0;             // its help context number
    const char* tituloMensajes = "Validación";
    bool ignorarErroresHija = false;  // errors while a child runs are not shown
};

class Hoja : public platform::forms::Form, public VentanaGrilla, public VentanaCajas {
public:
    // The declaration is kept by reference: a constant of the worksheet's file, never a temporary.
    Hoja(const DeclaracionHoja& declaracion, QWidget* owner = nullptr);
    // With a boxes part (kept by reference too); nullptr: none.
    Hoja(const DeclaracionHoja& declaracion, const DeclaracionCajas* cajas, QWidget* owner);
    ~Hoja() override;

    const DeclaracionHoja& declaracion() const { return decl_; }

    // The opener's properties (applied by the factory before the load).
    void setPropiedades(const pages::Propiedades& p) { propiedades_ = p; }
    QVariant propiedad(const QString& nombre) const { return propiedades_.value(nombre); }

    // The worksheet's steps under the system's names.
    virtual void Calc() {}
    virtual bool ValidaDatos() { return true; }

    // How the window closed: accepted (an accept button, or a save of a Cancel that saves).
    bool Aceptada() const { return aceptada_; }
    // Values handed back to the opener (an opening box copies them into its boxes of the same names).
    virtual std::map<QString, QString> valoresDevueltos() const { return {}; }

    // Presses a button of the declaration by name, with the frame's order of events: its role, with
    // no step of the window before it (alPulsarRol).
    void pulsar(const QString& nombreBoton);
    BtnZK* boton(const QString& nombre) const;

    // The whole save: the pending edits accepted, ValidaDatos, then guardarEnTransaccion inside one
    // transaction on the F22 connection. A failure is shown (its description, critical box) and
    // answers false with everything rolled back.
    bool guardar() override;

    // A message box titled as the worksheet declares.
    int mensaje(const QString& texto, int estilo = 0) override;
    // The warning of a refused or adjusted entry: a beep, then the exclamation box, titled so.
    void aviso(const QString& texto);
    // The UF of month mes of the income year for a figure of the window: nullopt when the parameters
    // hold none, after the window has said so ("Falta el valor de la UF de diciembre de 2021 en los
    // parámetros.", once per opening however often it computes). The figure is then not computed.
    std::optional<double> ufDelAnio(int mes = 12);

    // Opens a registered child with the frame's error rule; false when nothing was shown.
    bool abrirHija(const QString& nombre, const pages::Propiedades& p, const pages::AlCerrarHoja& alCerrar);

    // Where the declared boxes, grids and captions go: the scrolling content, or the window.
    QWidget* contenedor() const { return contenido_ ? contenido_ : const_cast<Hoja*>(this); }

    // The boxes part; nullptr when the window declares no boxes.
    Cajas* cajas() const { return cajas_.get(); }
    Cajas* partesCajas() const override { return cajas_.get(); }
    // A declared caption by name and index (-1 outside an array); nullptr when none is declared.
    platform::forms::Label* etiqueta(const char* nombre, int indice = -1) const;
    // A declared box by name and index; nullptr when none is declared.
    platform::forms::TextBox* cajaDe(const char* nombre, int indice = -1) const;
    // The number a declared box holds (Cajas::valor), and the box given one to hold and show
    // (Cajas::escribir); 0, and nothing written, for a control that is no declared box.
    double montoCaja(const platform::forms::TextBox* caja) const;
    void ponerMonto(platform::forms::TextBox* caja, double monto);
    // A control array of declared boxes or captions, indices desde..desde+N-1, for a worksheet's
    // members: `std::array<TextBox*, 6> Text1 = cajasDe<6>("Text1");` (the frame has made them by
    // the time the members are initialised).
    template <std::size_t N>
    std::array<platform::forms::TextBox*, N> cajasDe(const char* nombre, int desde = 0) const {
        std::array<platform::forms::TextBox*, N> a{};
        for (std::size_t i = 0; i < N; ++i) a[i] = cajaDe(nombre, desde + int(i));
        return a;
    }
    template <std::size_t N>
    std::array<platform::forms::Label*, N> etiquetasDe(const char* nombre, int desde = 0) const {
        std::array<platform::forms::Label*, N> a{};
        for (std::size_t i = 0; i < N; ++i) a[i] = etiqueta(nombre, desde + int(i));
        return a;
    }
    // Moves the captions, buttons, choices, boxes and declared frames declared on frame `marco` onto
    // `padre` (once the frames exist), at their declared places, the tab order kept; the captions lie
    // under the boxes, as a frame's design stacks them. Hidden with their tab they still load, compute
    // and store. A declared frame or tab's frame gets its controls from the frame itself.
    void colocarCajas(int marco, QWidget* padre);
    // The frame numbered `marco` (a declared frame, a declared tab's, or one given to colocarCajas);
    // the window's content for 0; nullptr when none.
    QWidget* marco(int marco) const;
    // A declared tab control by name; nullptr when none is declared.
    Pestanas* pestanas(const char* nombre) const;
    platform::forms::TabStrip* tira(const char* nombre) const {
        Pestanas* p = pestanas(nombre);
        return p ? &p->tira() : nullptr;
    }
    // A declared button, choice or frame of class C by name and index (-1 outside an array); nullptr
    // when none is declared (or it is of another class). For a worksheet's members:
    // `BtnZK* BtElim = declarado<BtnZK>("BtElim");`, `Frame* Frame1a = declarado<Frame>("Frame1a");`.
    template <class C>
    C* declarado(const char* nombre, int indice = -1) const {
        return dynamic_cast<C*>(controlDeclarado(nombre, indice));
    }
    template <class C, std::size_t N>
    std::array<C*, N> declarados(const char* nombre, int desde = 0) const {
        std::array<C*, N> a{};
        for (std::size_t i = 0; i < N; ++i) a[i] = declarado<C>(nombre, desde + int(i));
        return a;
    }

    // Controls the frame makes.
    platform::forms::Label* linea = nullptr;
    platform::forms::PictureBox* Picture1[2] = {nullptr, nullptr};
    platform::forms::Label* TotLin = nullptr;
    platform::forms::ControlBase* LibroBtn = nullptr;  // named "Libro"

    void Form_Load() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    // A window with no button that accepts or cancels (each month stored as it is left) is accepted by
    // Ctrl+Enter as by its close: the box being typed is taken, then the window closes. A window that
    // only shows, whose one role button closes it, is accepted by that button.
    bool AcceptWithoutButton() override;
    // A declared button other than the window's own (one that accepts, cancels or closes it).
    bool tieneBotonDeRol() const;
    void Form_Unload(int& Cancel) override;

protected:
    // The worksheet's load (TV step) and save (Gr step: whatever it stores besides the frame's own,
    // inside the save's transaction; false rolls everything back).
    virtual void cargar() {}
    bool grabar() override { return true; }
    // The frame's own load before the worksheet's (grid set-up and stored rows, boxes).
    virtual void prepararCarga() {}
    // The frame's own checks of a save, before anything is written (every row, every box); false
    // refuses the save with the frame's message shown.
    virtual bool validarAntesDeGuardar() { return true; }
    // Runs `escribir` as one save on the window's connection (store::enUnaTransaccion: a failure rolls
    // everything back and is shown once).
    bool enUnaTransaccion(const std::function<bool()>& escribir);
    // The frame's own writes of a save after the boxes' (rows), then grabar(), inside the transaction.
    virtual bool guardarEnTransaccion() { return grabar(); }
    // The accept step of the pending grid cells; false refuses. (The focused box leaves before it.)
    virtual bool confirmarPendiente() { return true; }
    // The month mode's switch (ModoMes::cambiar()): true refuses it, and the refusal is told with
    // nothing changed; otherwise the layout step of the mode switched to (totalised or detail).
    virtual bool bloqueaCambioDeModo() const { return false; }
    virtual void disponerModo(bool aTotalizado) { (void)aTotalizado; }
    // Runs however the window closes, before it goes.
    virtual void alCerrar() {}
    // The worksheet's own header (Encabezado::Propio).
    virtual void encabezadoPropio() {}
    // Runs at the window's first paint.
    virtual void alPrimerPintado() {}
    // The header's icons and line amount placed after its caption again (a window that changes the
    // caption at its load: a longer one ran into the amount).
    void ubicarJuntoALinea();
    // The declared captions over every control made so far.
    void etiquetasAlFrente();
    // Tab order for a frame that makes controls after the window's: `c` takes the tab place just
    // before `siguiente`, the controls from there on one place later.
    void tabAntesDe(platform::forms::ControlBase& c, const platform::forms::ControlBase& siguiente);
    // The role buttons declared without a tab number take the tab places after every control made
    // so far, in the order of the declaration: made by the frame before a grid, they still come after
    // its rows, so Tab goes from the boxes into the rows and on to the buttons.
    void botonesDeRolTrasLoHecho();
    // The connection of the saves (the taxpayer's F22 database).
    platform::db::Connection& conexionF22() override;

    // The hooks of the window's grids are declared by the grid (VentanaGrilla), those of its boxes
    // by the boxes (VentanaCajas, Cajas.h), each with its default. The frame runs none of them (nor
    // Calc) before the window's load has begun, so a worksheet's hook may rely on every control its
    // constructor makes.
    // Whether the frame may run the worksheet's hooks: the load has begun.
    bool enMarcha() const override { return enMarcha_; }
    std::optional<std::map<QString, QString>> abrirHijaDeCelda(const QString& nombre,
                                                               const pages::Propiedades& p) override;
    // A box's child opens as a cell's does.
    std::optional<std::map<QString, QString>> abrirHijaDeCaja(const QString& nombre,
                                                              const pages::Propiedades& p) override {
        return abrirHijaDeCelda(nombre, p);
    }
    // A box that takes clicks reaches alPulsar as a button does, by its name and index.
    void pulsarCaja(int i) override;

    void paintEvent(QPaintEvent* e) override;
    void showEvent(QShowEvent* e) override;

    // Places a control made by the frame or the worksheet: on the window unless a parent is given.
    template <class C>
    C* poner(const char* nombre, const Twips& t, QWidget* padre = nullptr) {
        return platform::forms::poner<C>(padre ? padre : this, nombre, t);
    }
    // A plain button of the worksheet's own (no declared role), captioned, on `padre` or the window's
    // content; its click reaches alPulsar with its name and index.
    platform::forms::CommandButton* ponerBoton(const char* nombre, const char* caption, const Twips& t,
                                               QWidget* padre = nullptr);
    // The same in the worksheets' button look `estilo` (BtnZK::Properties), element `indice` of its
    // control array (-1 outside one).
    BtnZK* ponerBotonZK(const char* nombre, const char* caption, const Twips& t, int estilo,
                        QWidget* padre = nullptr, int indice = -1);
    // The click of a declared plain button, check, option or list, or of a button made with
    // ponerBoton / ponerBotonZK, by its name and index (-1 outside an array): the window switches on
    // the name and calls its own handler. A selection made by code while the window loads runs
    // nothing; once loaded, a list's selection by code clicks as the user's does. Default: nothing.
    virtual void alPulsar(const QString& nombre, int indice) {
        (void)nombre;
        (void)indice;
    }
    // A role button clicked (by the mouse, its keys or as the default button): default, its role
    // (pulsar). A window whose button first runs a step of its own (sets the answer it hands back,
    // stores, or closes by another role) overrides it, switches on the name and calls pulsar with the
    // role it ends in, or nothing to stay open.
    virtual void alPulsarRol(const QString& nombre) { pulsar(nombre); }
    // The user changed the tab of a declared tab control (its name); `anterior` is the tab left
    // (0-based). A selection by code runs nothing. Default: nothing.
    virtual void alCambiarPestana(const QString& nombre, int anterior) {
        (void)nombre;
        (void)anterior;
    }

private:
    friend class ModoMes;  // the month mode runs the window's mode hooks
    // The focused box's leave step, then the pending cells'.
    bool confirmarTodo();
    // Calc for the window's parts: only once the load has begun.
    void calcular() override {
        if (enMarcha_) Calc();
    }
    void colocar();
    void ponerBotonDeclarado(const Boton& b);
    void ponerMarcos();
    void ponerPestanas();
    // Declared controls without a tab number follow every control made by then (once, at load).
    void ordenarDeclarados();
    // Every captioned button gets an underlined letter of its own (once, at load).
    void darTeclasDeAcceso();
    platform::forms::ControlBase* controlDeclarado(const char* nombre, int indice) const;
    void escribirEncabezado();
    void totalAntesDelLibro();
    void cerrar();
    void enfocarAlAbrir();

    const DeclaracionHoja& decl_;
    std::unique_ptr<Cajas> cajas_;
    std::vector<platform::forms::Label*> etiquetas_;  // in the order of the declaration
    pages::Propiedades propiedades_;
    std::vector<BtnZK*> botones_;
    std::vector<platform::forms::ControlBase*> botonesDeclarados_;  // one per declared button
    std::vector<platform::forms::ControlBase*> elecciones_;         // one per declared choice
    std::vector<platform::forms::Frame*> marcosDeclarados_;         // one per declared frame
    std::vector<std::unique_ptr<Pestanas>> pestanas_;               // one per declared tab control
    std::map<int, QWidget*> marcos_;                                // the numbered frames
    bool ordenados_ = false;
    QWidget* contenido_ = nullptr;
    bool aceptada_ = false;
    bool faltaUfDicha_ = false;
    bool cerrandoPorBoton_ = false;
    bool tomadaAlAceptar_ = false;  // Ctrl+Enter took the box being typed before its close
    bool pintada_ = false;
    bool enCierre_ = false;
    bool enMarcha_ = false;
    bool abierta_ = false;  // shown since its load: the opening focus was given
    bool teclasDadas_ = false;  // the buttons' access keys, once
};

// The SetLine header text of the current line and code.
QString textoSetLine(const DeclaracionHoja& d, int linea, int codigo);
// The header of a back-page worksheet opened with no current line.
QString textoReverso(int codigoReverso);

// The lenient readers of a window: a code's or a detail value of the open taxpayer as an amount,
// where empty or text that is not a number reads 0 (ValorMonto of TraerCodigo / TraerDetalle). A
// computation that must tell a failed read or a stored value that is no number uses the store's
// strict montoCodigo / montoDetalle instead.
double codigoOCero(double codigo);
double detalleOCero(const QString& nombre, double grupo);

// Registers a worksheet class under its form name: the factory makes it with the opener's
// properties applied before its load. A worksheet whose shape follows them (a mode, a period) has a
// constructor W(owner, propiedades), used when it exists; W(owner) otherwise.
// Records a worksheet form name registered through registrarHoja (once per name).
void anotarHojaRegistrada(const QString& nombre);
// The worksheet form names registered so far, in registration order (the declaration check walks
// them).
QStringList hojasRegistradas();

template <class W>
void registrarHoja(const QString& nombre) {
    anotarHojaRegistrada(nombre);
    pages::registrarHoja(nombre, [](QWidget* owner, const pages::Propiedades& p) {
        std::unique_ptr<W> w;
        if constexpr (std::is_constructible_v<W, QWidget*, const pages::Propiedades&>)
            w = std::make_unique<W>(owner, p);
        else
            w = std::make_unique<W>(owner);
        w->setPropiedades(p);
        return std::unique_ptr<platform::forms::Form>(std::move(w));
    });
}

namespace hoja_unica_detail {
template <class W>
QPointer<W>& unica() {
    static QPointer<W> u;
    return u;
}
}  // namespace hoja_unica_detail

// A modeless worksheet of one instance (opened from a menu): made and shown the first time, brought
// forward while it is open, made again after it closed.
template <class W>
W* mostrarHojaUnica(QWidget* owner = nullptr) {
    QPointer<W>& unica = hoja_unica_detail::unica<W>();
    if (unica && unica->Loaded()) {
        unica->show();
        unica->raise();
        unica->activateWindow();
        return unica;
    }
    if (!unica) {
        unica = new W(owner);
        unica->setAttribute(Qt::WA_DeleteOnClose);
        // The one window of its kind is run-long state: the run's reset closes it.
        platform::registrarReinicio([] { delete hoja_unica_detail::unica<W>().data(); });
    }
    unica->Show(platform::forms::vbModeless);
    return unica;
}

// Closes that window when it is open, as its close box does (one that stores on close stores, on the
// taxpayer it shows): before another taxpayer is opened under it. False when it stayed open.
template <class W>
bool cerrarHojaUnica() {
    QPointer<W>& unica = hoja_unica_detail::unica<W>();
    if (!unica || !unica->Loaded()) return true;
    return unica->Unload(platform::forms::vbFormControlMenu);
}

}  // namespace worksheets
