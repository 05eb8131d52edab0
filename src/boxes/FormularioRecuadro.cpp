#include "boxes/FormularioRecuadro.h"

#include <QScopedValueRollback>
#include <algorithm>
#include <cmath>

#include "boxes/AyudasRecuadros.h"
#include "common/CR_PRINT.h"
#include "common/Conv32.h"
#include "common/GLFRM32.h"
#include "common/RegistroHojas.h"
#include "engine/RecalculoF22.h"
#include "platform/basic/Basic.h"
#include "platform/forms/Services.h"
#include "platform/forms/TabStrip.h"
#include "store/DetailValues.h"
#include "store/GlobalF22.h"

namespace formulario_recuadro_detail {

namespace forms = platform::forms;

// A box's or label's font: Arial, at `puntos` (0: the size it has) and bold when asked, set in one
// step: each change of a control's font lays its text out again and asks for its font anew, and a form
// sets the fonts of hundreds of controls as it is made.
void ponerFuente(QWidget& w, double puntos, bool negrita) {
    QFont f = w.font();
    f.setFamily(QStringLiteral("Arial"));
    if (puntos > 0) f.setPointSizeF(puntos);
    if (negrita) f.setBold(true);
    w.setFont(f);
}

forms::Label* rotulo(boxes::FormularioRecuadro& f, QWidget* padre, int indice, const QString& texto, int izq,
                     int arriba, int ancho, int alto, double puntos = 0, bool negrita = false) {
    auto* l = f.Label3.add(indice, new forms::Label(padre));
    l->Move(izq, arriba, ancho, alto);
    // The caption is set last, once its font, alignment and wrapping are the box's: it is fitted once,
    // on its lines. Set first, it was fitted on one line and that squeezed font kept as the caption's
    // own, so a long caption stayed squeezed small where it fits whole on two lines.
    l->QLabel::setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    l->QLabel::setWordWrap(true);
    ponerFuente(*l, puntos, negrita);
    l->setCaption(texto);
    return l;
}

// A title or a code label (its font made bold by rotulo): white on `fondo`, centred.
void encabezado(forms::Label& l, long fondo) {
    l.setBackColor(fondo);
    l.setForeColor(forms::vbWhite);
    l.QLabel::setAlignment(Qt::AlignCenter);
    l.setAutoFillBackground(true);
}

const QString kMensajeNegativo = QStringLiteral("El valor Ingresado deber ser mayor o igual a cero");

// A typed amount with decimals is stored in whole units: "Los montos se declaran en unidades: 12,5 queda
// en 13."
QString mensajeRedondeo(const QString& texto) {
    return QStringLiteral("Los montos se declaran en unidades: %1 queda en %2.")
        .arg(texto.trimmed(), textoMonto(ValorMonto(texto)));
}

// The form whose tab is opening a window of its own (a register), while it does.
boxes::FormularioRecuadro* abridorEnCurso = nullptr;

}  // namespace formulario_recuadro_detail

namespace boxes {

namespace frd = formulario_recuadro_detail;
namespace forms = platform::forms;

FormularioRecuadro::FormularioRecuadro(QWidget* owner, std::span<const CajaRecuadro> cajas,
                                       const DisenoRecuadro& diseno, const OpcionesRecuadro& opciones,
                                       std::span<const RotuloRecuadro> rotulos, bool construirAhora)
    : Form(owner), cajas_(cajas), diseno_(diseno), opciones_(opciones), rotulos_(rotulos) {
    if (diseno.titulo) setCaption(QString::fromUtf8(diseno.titulo));
    Move(0, 0, diseno.ancho + 120, diseno.alto + 405);
    setBackColor(forms::vbWhite);
    setEnteraEnPantalla(true);
    // Escape closes a box form as its close box does: the box being typed is left (and stored) first,
    // which is the only way out for a keyboard without a window manager.
    if (construirAhora) {
        QWidget* const propio[] = {this};
        construir(propio);
    }
    linea.KeyPress = [this](int i, int& k) { linea_KeyPress(i, k); };
    // A box left while the window closes has had its leave already (Form_Unload).
    linea.LostFocus = [this](int i) {
        if (Loaded() && !cerrando_) salirDeCaja(i);
    };
    // Showing the store is no change of the user's: the form's reactions to a change do not run.
    linea.Change = [this](int i) {
        if (!mostrandoGuardado_) linea_Change(i);
    };
}

FormularioRecuadro::~FormularioRecuadro() = default;

void FormularioRecuadro::construir(std::span<QWidget* const> contenedores) {
    const DisenoRecuadro& d = diseno_;
    int etiqueta = 0;
    for (const RotuloRecuadro& r : rotulos_) {
        forms::Label* l = frd::rotulo(*this, contenedores[size_t(r.contenedor)], etiqueta++,
                                      QString::fromUtf8(r.texto), r.izquierda, r.arriba, r.ancho, r.alto, 0, true);
        frd::encabezado(*l, r.fondo);
    }
    int tab = 0;
    for (const CajaRecuadro& c : cajas_) {
        if (c.indice >= int(posicion_.size())) posicion_.resize(size_t(c.indice) + 1, -1);
        posicion_[size_t(c.indice)] = int(&c - cajas_.data());
        QWidget* padre = contenedores[size_t(c.contenedor)];
        const int altoCaja = std::min(c.alto, 330);
        const int top = c.arriba + (c.alto - altoCaja) / 2;
        const bool enColumna = c.izquierda > 0;
        const int izqCodigo = enColumna ? c.izquierda : d.izqCodigo;
        const int izqCaja = enColumna ? c.izquierda + d.anchoCodigo : d.izqCaja;
        const double puntos = enColumna && d.puntosColumna > 0 ? d.puntosColumna : d.puntos;
        if (c.leyenda) {
            const int ancho =
                enColumna ? std::min(d.anchoLeyenda, c.izquierda - d.izqLeyenda - 60) : d.anchoLeyenda;
            frd::rotulo(*this, padre, etiqueta++, QString::fromUtf8(c.leyenda), d.izqLeyenda, c.arriba, ancho,
                        c.alto, d.puntos);
        }
        const double codigo = c.carga != kSinCodigo ? c.carga : c.guarda;
        if (codigo != kSinCodigo && d.anchoCodigo > 0)
            frd::encabezado(*frd::rotulo(*this, padre, etiqueta++, QString::number(qint64(codigo)), izqCodigo,
                                         top, d.anchoCodigo, altoCaja, 0, true),
                            kColorCodigo);
        if (c.signo && d.anchoSigno > 0 && !enColumna)
            frd::encabezado(*frd::rotulo(*this, padre, etiqueta++, QString::fromUtf8(c.signo), d.izqSigno,
                                         top, d.anchoSigno, altoCaja, 0, true),
                            kColorCodigo);
        auto* caja = linea.add(c.indice, new forms::TextBox(padre));
        caja->Move(izqCaja, top, enColumna && d.anchoCajaColumna > 0 ? d.anchoCajaColumna : d.anchoCaja,
                   altoCaja);
        caja->setAlignment(forms::vbRightJustify);
        frd::ponerFuente(*caja, puntos, false);
        caja->setTabIndex(tab++);
        SeleccionarAlEntrar(*caja);
        caja->installEventFilter(this);
    }
    restaurarDiseno();
}

void FormularioRecuadro::ventanaFija() {
    // A dialog to the window manager even when it opens without an owner; the frame gives it its title
    // bar and keeps its size.
    setWindowFlags((windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
    setBorderStyle(forms::vbFixedDialog);
}

const CajaRecuadro* FormularioRecuadro::caja(int indice) const {
    if (indice < 0 || indice >= int(posicion_.size()) || posicion_[size_t(indice)] < 0) return nullptr;
    return &cajas_[size_t(posicion_[size_t(indice)])];
}

void FormularioRecuadro::restaurarDiseno() {
    for (const CajaRecuadro& c : cajas_) {
        forms::TextBox& t = linea(c.indice);
        t.setText(QStringLiteral("0"));
        t.setVisible(c.tipo != TipoCaja::Oculta);
        const bool bloqueada = c.tipo != TipoCaja::Digitada && c.tipo != TipoCaja::Oculta;
        const long fondo = !bloqueada                        ? kColorBlanco
                           : c.tipo == TipoCaja::Inactiva ? kColorInactiva
                                                          : kColorCajaCalculada;
        // A box whose colour a showing left as designed keeps its palette: a palette set again is
        // worked out again, box by box, at every showing.
        if (t.BackColor() != fondo) t.setBackColor(fondo);
        t.setLocked(bloqueada);
    }
}

void FormularioRecuadro::abrirVentanaDePestana(const QString& nombre, forms::TabbedDialog& t, int abierta,
                                               int vuelta) {
    int pedida = 0;
    {
        // The window reads this form's figures while it is open (Form_Load takes them).
        const QScopedValueRollback<FormularioRecuadro*> abridor(frd::abridorEnCurso, this);
        pages::abrirHoja(nombre, this, {}, [&pedida](forms::Form& f) {
            if (auto* r = dynamic_cast<FormularioRecuadro*>(&f)) pedida = r->pestanaPedida();
        });
    }
    // The form is the active window again, as when the window closed by Esc.
    if (isVisible()) window()->activateWindow();
    if (pedida == 0) {
        t.setTab(vuelta);
        return;
    }
    const int n = t.Tabs();
    int destino = vuelta;
    for (int paso = 1; paso < n; ++paso) {
        const int i = ((abierta + pedida * paso) % n + n) % n;
        if (t.TabEnabled(i) && t.TabVisible(i)) {
            destino = i;
            break;
        }
    }
    t.setTab(destino);
    // The tab shown may have opened another window, which came back to a tab of its own choosing.
    enfocarPestana(t);
}

void FormularioRecuadro::Form_Load() {
    pestanaPedida_ = 0;
    abridor_ = ventanaDePestana() ? frd::abridorEnCurso : nullptr;
    prepararTeclado();
    cerrando_ = false;
    cargando_ = true;
    restaurarDiseno();
    restaurarPropio();
    // Every box: a form unlocks some computed boxes for typing (by regime, by an answer).
    for (const CajaRecuadro& c : cajas_) admitirPegado(linea(c.indice), c.indice);
    if (opciones_.colocacion == Colocacion::Centrada) CentraFormulario(*this);
    antesDeCargar();
    cargar();
    cargando_ = false;
    // The stored figures are the last kept pass's: the user reads why they may not follow the typed
    // amounts, in the words the failed pass used.
    if (avisaPasadaFallida())
        if (const QString causa = engine::causaPasadaFallida(); !causa.isEmpty())
            platform::MsgBox(causa, platform::vbCritical);
}

void FormularioRecuadro::Form_Unload(int& Cancel) {
    (void)Cancel;
    // The box being edited keeps what was typed: its leave runs before the window goes. A box the
    // user has not changed is not left, so opening and closing a form stores nothing.
    if (forms::ControlBase* activo = ActiveControl()) {
        for (const CajaRecuadro& c : cajas_)
            if (activo == &linea(c.indice)) {
                if (linea(c.indice).isModified()) salirDeCaja(c.indice);
                break;
            }
    }
    cerrando_ = true;
    alCerrar();
}

void FormularioRecuadro::cargarCaja(const CajaRecuadro& c) {
    double v = 0;
    if (c.detalle)
        v = ValorMonto(TraerDetalle(QString::fromUtf8(c.detalle), 8));
    else if (c.carga != kSinCodigo)
        v = leerCodigo(c.carga);
    else
        return;
    linea(c.indice).setText(textoMonto(v));
}

double FormularioRecuadro::leerCodigo(double codigo) const {
    return abridor_ ? abridor_->figuraDe(codigo) : ValorMonto(TraerCodigo(codigo));
}

void FormularioRecuadro::mostrarGuardado() {
    if (!Loaded()) return;
    const bool cargando = cargando_;
    const bool mostrando = mostrandoGuardado_;
    cargando_ = mostrandoGuardado_ = true;
    for (const CajaRecuadro& c : cajas_) {
        if (!linea.exists(c.indice)) continue;
        if (c.detalle)
            MostrarEnCaja(linea(c.indice),
                          textoMonto(ValorMonto(TraerDetalle(QString::fromUtf8(c.detalle), 8))));
        else if (c.carga != kSinCodigo)
            MostrarEnCaja(linea(c.indice), textoMonto(ValorMonto(TraerCodigo(c.carga))));
    }
    cargando_ = cargando;
    mostrandoGuardado_ = mostrando;
}

void FormularioRecuadro::cargar() {
    for (const CajaRecuadro& c : cajas_) cargarCaja(c);
}

void FormularioRecuadro::mostrar(int indice, double v) {
    if (indice != tecleando_) linea(indice).setText(textoMonto(v));
}

void FormularioRecuadro::seguirTecleo(int Index) {
    if (!Loaded() || cargando() || tecleando_ >= 0 || !tecleada(Index) || linea(Index).Locked()) return;
    tecleando_ = Index;
    calcular();
    tecleando_ = -1;
}

double FormularioRecuadro::valor(int indice) const {
    if (!caja(indice)) return 0;
    return ValorMonto(const_cast<FormularioRecuadro*>(this)->linea(indice).Text());
}

double FormularioRecuadro::figuraDe(double codigo) const {
    for (const CajaRecuadro& c : cajas_)
        if (c.guarda == codigo) return valor(c.indice);
    for (const CajaRecuadro& c : cajas_)
        if (c.guarda == kSinCodigo && c.carga == codigo) return valor(c.indice);
    return ValorMonto(TraerCodigo(codigo));
}

bool FormularioRecuadro::tecleada(int indice) const {
    return caja(indice) && !const_cast<FormularioRecuadro*>(this)->linea(indice).Locked();
}

bool FormularioRecuadro::guardarCaja(int indice) {
    const CajaRecuadro* c = caja(indice);
    // A box the form computes or only shows is never stored from its text: the pass writes its code.
    if (tecleando_ >= 0 || !c || c->guarda == kSinCodigo || !tecleada(indice)) return false;
    const QString texto = linea(indice).Text();
    // Text that is not a number stores nothing: the code keeps its value.
    if (!leerMonto(texto)) return false;
    return GuardarCodigo(c->guarda, 1, ValorMonto(texto));
}

void FormularioRecuadro::rechazarNegativo(int indice) {
    platform::MsgBox(frd::kMensajeNegativo, platform::vbExclamation);
    linea(indice).setText(QStringLiteral("0"));
}

bool FormularioRecuadro::guardarSiNumero(const CajaRecuadro& c) {
    const QString texto = linea(c.indice).Text();
    if (c.guarda == kSinCodigo || !tecleada(c.indice) || !leerMonto(texto)) return true;
    return GuardarCodigo(c.guarda, 1, ValorMonto(texto));
}

bool FormularioRecuadro::guardarTodas() {
    return store::enUnaTransaccion([this] {
        for (const CajaRecuadro& c : cajas_)
            if (!guardarSiNumero(c)) return false;
        return true;
    });
}

bool FormularioRecuadro::guardarEnOrden(std::span<const int> indices) {
    return store::enUnaTransaccion([&] {
        for (const int i : indices)
            if (const CajaRecuadro* c = caja(i); c && !guardarSiNumero(*c)) return false;
        return true;
    });
}

void FormularioRecuadro::salirDeCaja(int Index) {
    const CajaRecuadro* c = caja(Index);
    // A box the user can type into (a form unlocks some computed ones), whatever its declared kind.
    if (c && c->tipo != TipoCaja::Oculta && !linea(Index).Locked()) {
        forms::TextBox& t = linea(Index);
        const QString texto = t.Text();
        if (!leerCaja(Index, texto)) {
            platform::Beep();
            if (montoExcedido(texto)) platform::MsgBox(mensajeMontoExcedido(texto), platform::vbExclamation);
            mostrarGuardado(*c);
            return;
        }
    }
    linea_LostFocus(Index);
}

void FormularioRecuadro::admitirPegado(forms::TextBox& caja, int indice) {
    (void)indice;
    AdmitirMontoEntero(caja, opciones_.teclas == Teclas::SoloDigitos);
}

void FormularioRecuadro::mostrarGuardado(const CajaRecuadro& c) {
    if (c.detalle || c.carga != kSinCodigo)
        cargarCaja(c);
    else
        mostrar(c.indice, c.guarda != kSinCodigo ? ValorMonto(TraerCodigo(c.guarda)) : 0.0);
}

void FormularioRecuadro::linea_LostFocus(int Index) {
    forms::TextBox& t = linea(Index);
    switch (opciones_.salida) {
        case Salida::Ninguna:
            return;
        case Salida::FormatearYGuardar:
            if (const auto v = leerMonto(t.Text()); v && !t.Text().trimmed().isEmpty()) {
                // Codes hold whole units: a typed decimal is rounded, and the user is told so.
                if (!t.Locked() && *v != std::trunc(*v))
                    platform::MsgBox(frd::mensajeRedondeo(t.Text()), platform::vbInformation);
                t.setText(textoMonto(*v));
            }
            guardar();
            return;
        case Salida::Protegida:
            if (t.Text().isEmpty()) return;
            break;
        case Salida::ProtegidaSinVacio:
            break;
    }
    const auto v = leerMonto(t.Text());
    if (!v) return;  // a locked box the program wrote: nothing computed, nothing stored
    const CajaRecuadro* c = caja(Index);
    if (*v < 0 && !(c && c->negativo)) {
        rechazarNegativo(Index);
        return;
    }
    // The computations' codes and the box's own go in together or not at all.
    store::enUnaTransaccion([&] {
        calcular();
        guardarCaja(Index);
    });
    // The amount as stored, in the amount format (a computation may have written the box itself).
    if (const auto w = leerMonto(t.Text()); w && !t.Text().trimmed().isEmpty()) t.setText(textoMonto(*w));
}

}  // namespace boxes
