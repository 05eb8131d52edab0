#include "boxes/FormularioRecuadro.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyle>
#include <QTabBar>
#include <algorithm>
#include <cmath>

#include "boxes/AyudasRecuadros.h"
#include "common/CR_PRINT.h"
#include "common/Conv32.h"
#include "common/GLFRM32.h"
#include "common/OrdenLectura.h"
#include "common/RegistroHojas.h"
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
    l->setCaption(texto);
    ponerFuente(*l, puntos, negrita);
    l->QLabel::setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    l->setWordWrap(true);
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
const QString kMensajePositivo = QStringLiteral("Número ingresado debe ser positivo.");

// A typed amount with decimals is stored in whole units: "Los montos se declaran en unidades: 12,5 queda
// en 13."
QString mensajeRedondeo(const QString& texto) {
    return QStringLiteral("Los montos se declaran en unidades: %1 queda en %2.")
        .arg(texto.trimmed(), textoMonto(ValorMonto(texto)));
}

// Ctrl+Tab and Ctrl+Shift+Tab on a form shown in the main window's area of child windows: the area takes
// them for itself before any control of the form sees them (to pass between its windows, of which the
// program shows one at a time), so the form listens at the application, ahead of the area.
class PestanasEnArea final : public QObject {
public:
    explicit PestanasEnArea(boxes::FormularioRecuadro& forma) : QObject(&forma), forma_(forma) {}

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() != QEvent::KeyPress) return false;
        const auto* k = static_cast<QKeyEvent*>(evento);
        if (!(k->modifiers() & Qt::ControlModifier) ||
            (k->key() != Qt::Key_Tab && k->key() != Qt::Key_Backtab))
            return false;
        auto* w = qobject_cast<QWidget*>(objeto);
        if (!w || !forma_.isVisible() || !forma_.isAncestorOf(w)) return false;
        const bool atras = k->key() == Qt::Key_Backtab || (k->modifiers() & Qt::ShiftModifier);
        return forma_.cambiarPestana(!atras);
    }

private:
    boxes::FormularioRecuadro& forma_;
};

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

void FormularioRecuadro::prepararTeclado() {
    if (tecladoPreparado_) return;
    tecladoPreparado_ = true;
    for (QTabBar* barra : findChildren<QTabBar*>()) {
        barra->setFocusPolicy(Qt::NoFocus);
        for (QAbstractButton* flecha : barra->findChildren<QAbstractButton*>())
            flecha->setFocusPolicy(Qt::NoFocus);
    }
    for (QScrollBar* barra : findChildren<QScrollBar*>()) barra->setFocusPolicy(Qt::NoFocus);
    // Every text box of the form, its own grids' too: a locked one is passed over by Tab, now and
    // whenever a form locks or unlocks it (by regime, by an answer).
    for (forms::TextBox* caja : findChildren<forms::TextBox*>()) {
        caja->installEventFilter(this);
        caja->setTabStop(!caja->Locked());
    }
    // Ctrl+Tab changes tab from any control, a grid or a button too.
    for (forms::ControlBase* c : Controls())
        if (c->focusable() && !dynamic_cast<forms::TextBox*>(c)) c->widget()->installEventFilter(this);
    // Tab goes down the screen: the typed boxes in reading order, whatever the locks and the tab shown.
    new OrdenDeLectura(*this);
}

bool FormularioRecuadro::eventFilter(QObject* objeto, QEvent* evento) {
    auto* texto = dynamic_cast<forms::TextBox*>(objeto);
    if (evento->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(evento);
        const bool ctrl = k->modifiers() & Qt::ControlModifier;
        if (ctrl && (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab)) {
            const bool atras = k->key() == Qt::Key_Backtab || (k->modifiers() & Qt::ShiftModifier);
            if (cambiarPestana(!atras)) return true;
            if (ventanaDePestana() && Loaded()) {
                pestanaPedida_ = atras ? -1 : 1;
                Unload(forms::vbFormControlMenu);
                return true;
            }
        }
        const bool sinControl = !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        // Tab on the one box of the form Tab stops at: the focus has nowhere to go, and the amount is
        // taken as a leave takes it.
        if (sinControl && (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) && texto &&
            caja(texto->Index()) && &linea(texto->Index()) == texto && unicaParada(*texto)) {
            if (Loaded() && !cerrando_) salirDeCaja(texto->Index());
            texto->selectAll();
            return true;
        }
        if (texto && texto->Locked() && sinControl) {
            // Control keys (Enter moving on, Backspace) go on to the form's own handling.
            const QString escrito = k->text();
            if (!escrito.isEmpty() && escrito.at(0) >= QLatin1Char(' ')) {
                int tecla = escrito.at(0).unicode();
                forms::teclaCajaQueAbre(*texto, texto->Index(), tecleoRechazado_, tecla);
                return true;
            }
        }
    } else if (evento->type() == QEvent::FocusIn) {
        tecleoRechazado_ = -1;
        if (auto* caja = qobject_cast<QWidget*>(objeto)) mostrarEnfocada(*this, *caja, conSusTotales(*caja));
    } else if (evento->type() == QEvent::ReadOnlyChange && texto) {
        texto->setTabStop(!texto->Locked());
    }
    return Form::eventFilter(objeto, evento);
}

QRect FormularioRecuadro::conSusTotales(QWidget& caja) const {
    // The boxes below it in its column, nearest first, up to the next box Tab stops at.
    std::vector<QWidget*> debajo;
    if (!dynamic_cast<forms::TextBox*>(&caja) || !caja.parentWidget()) return caja.rect();
    for (QWidget* w : caja.parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        auto* otra = dynamic_cast<forms::TextBox*>(w);
        if (!otra || otra == &caja || !otra->isVisibleTo(this) || otra->y() <= caja.y() ||
            otra->x() >= caja.x() + caja.width() || otra->x() + otra->width() <= caja.x())
            continue;
        debajo.push_back(otra);
    }
    std::sort(debajo.begin(), debajo.end(), [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
    QRect zona = caja.rect();
    for (QWidget* w : debajo) {
        const auto* otra = static_cast<forms::TextBox*>(w);
        if (!otra->Locked() && otra->isEnabled()) break;
        // A row or more apart, it is no total of this box's.
        if (otra->y() - (caja.y() + zona.height()) >= caja.height()) break;
        // A sibling: its place in the box's coordinates.
        zona |= otra->geometry().translated(-caja.pos());
    }
    return zona;
}

bool FormularioRecuadro::teclaCajaQueAbre(int indice, int& tecla) {
    if (tecla != forms::vbKeyReturn && tecla < 32) {
        tecla = 0;
        return false;
    }
    return forms::teclaCajaQueAbre(linea(indice), indice, tecleoRechazado_, tecla);
}

bool FormularioRecuadro::unicaParada(QWidget& caja) const {
    for (QWidget* w = caja.nextInFocusChain(); w && w != &caja; w = w->nextInFocusChain())
        if (w->window() == caja.window() && (w->focusPolicy() & Qt::TabFocus) && w->isVisible() &&
            w->isEnabled())
            return false;
    return true;
}

void FormularioRecuadro::showEvent(QShowEvent* evento) {
    // Inside the main window, ahead of its area's own use of the keys that change tab (installed again
    // at each showing, so it stays the first to hear them).
    if (!isWindow()) {
        if (!pestanasEnArea_) pestanasEnArea_ = new frd::PestanasEnArea(*this);
        qApp->installEventFilter(pestanasEnArea_);
    }
    // Shown as a window of its own, the form fits its screen as every window does (Form::showEvent).
    Form::showEvent(evento);
}


bool FormularioRecuadro::cambiarPestana(bool adelante) {
    QWidget* foco = focusWidget();
    if (!foco) return false;
    // The tabs around the focus, the innermost first.
    std::vector<forms::TabbedDialog*> pestanas;
    for (QWidget* w = foco->parentWidget(); w && w != this; w = w->parentWidget())
        if (auto* t = dynamic_cast<forms::TabbedDialog*>(w)) pestanas.push_back(t);
    if (pestanas.empty()) return false;
    for (size_t n = 0; n < pestanas.size(); ++n) {
        forms::TabbedDialog& t = *pestanas[n];
        const bool ultima = n + 1 == pestanas.size();
        int destino = -1;
        for (int paso = 1; paso < t.Tabs(); ++paso) {
            int i = t.Tab() + (adelante ? paso : -paso);
            if (!ultima && (i < 0 || i >= t.Tabs())) break;  // on to the enclosing tabs
            i = (i % t.Tabs() + t.Tabs()) % t.Tabs();
            if (t.TabEnabled(i) && t.TabVisible(i)) {
                destino = i;
                break;
            }
        }
        if (destino < 0) continue;
        t.setTab(destino);
        // Backwards into a tab that holds tabs of its own: its last one, so every tab is passed once.
        if (!adelante)
            for (QWidget* w : t.page(t.Tab())->findChildren<QWidget*>())
                if (auto* interior = dynamic_cast<forms::TabbedDialog*>(w))
                    for (int i = interior->Tabs() - 1; i > 0; --i)
                        if (interior->TabEnabled(i) && interior->TabVisible(i)) {
                            interior->setTab(i);
                            break;
                        }
        // A tab that opened a window of its own may have come back elsewhere.
        enfocarPestana(t);
        return true;
    }
    return true;
}

void FormularioRecuadro::enfocarPestana(forms::TabbedDialog& t) {
    if (!isVisible()) return;
    QWidget* pagina = t.page(t.Tab());
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
        if (pagina->isAncestorOf(w) && w->isVisible() && w->isEnabled() &&
            (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::TabFocusReason);
            break;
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

void FormularioRecuadro::mostrar(int indice, double v) { linea(indice).setText(textoMonto(v)); }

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
    if (!c || c->guarda == kSinCodigo || !tecleada(indice)) return false;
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

void FormularioRecuadro::linea_KeyPress(int Index, int& KeyAscii) {
    switch (opciones_.teclas) {
        case Teclas::Ninguna:
            return;
        case Teclas::EnterComoTab:
            EnviarTab(KeyAscii);
            return;
        case Teclas::SoloDigitos:
            break;
    }
    EnviarTab(KeyAscii);
    forms::TextBox& t = linea(Index);
    if (KeyAscii == forms::vbKeyReturn || KeyAscii == forms::vbKeyBack) {
        if (t.Text().isEmpty()) return;
        // Pasted text that is not a number stays as it is.
        if (const auto v = platform::basic::readRegionalNumber(t.Text())) {
            t.setText(textoMonto(*v));
            // The caret rests at the start of the new text, so a Backspace there deletes nothing.
            t.setCursorPosition(0);
        }
        return;
    }
    if (KeyAscii == '-' && !t.Locked()) {
        const CajaRecuadro* c = caja(Index);
        // A box that takes a negative takes its sign.
        if (c && c->negativo) return;
        // Dropping the sign alone would turn the digits typed after it into a positive amount: the
        // refusal is said, and the box keeps what it held.
        KeyAscii = 0;
        platform::Beep();
        platform::MsgBox(frd::kMensajePositivo, platform::vbExclamation);
        return;
    }
    if (KeyAscii >= '0' && KeyAscii <= '9' && !t.Locked() && !teclaMontoAdmitida(t, KeyAscii)) {
        KeyAscii = 0;
        platform::Beep();
        platform::MsgBox(mensajeNumeroLargo(), platform::vbExclamation);
        return;
    }
    FiltrarDigitos(KeyAscii);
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
