#include "platform/forms/Form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFont>
#include <QLabel>
#include <QPalette>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyle>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Mdi.h"
#include "platform/forms/Services.h"

namespace platform::forms {

namespace form_detail {

std::vector<Form*> loaded;  // load order
Form* active = nullptr;
int screenPointer = 0;

void forget(Form* f) {
    loaded.erase(std::remove(loaded.begin(), loaded.end(), f), loaded.end());
    if (active == f) {
        active = nullptr;
        // The most recently loaded form still on screen becomes the active one.
        for (auto it = loaded.rbegin(); it != loaded.rend(); ++it)
            if ((*it)->isVisible()) {
                active = *it;
                break;
            }
    }
}

// Brings back a window minimised although it asked for no minimize box, once the state change that
// minimised it has run its course.
void restaurarSiMinimizada(QWidget& ventana) {
    if (!ventana.isWindow() || !(ventana.windowState() & Qt::WindowMinimized) ||
        (ventana.windowFlags() & Qt::WindowMinimizeButtonHint))
        return;
    QTimer::singleShot(0, &ventana, [v = QPointer<QWidget>(&ventana)] {
        if (!v || !(v->windowState() & Qt::WindowMinimized)) return;
        v->setWindowState(v->windowState() & ~Qt::WindowMinimized);
        if (!v->isVisible()) return;
        v->show();
        v->raise();
        v->activateWindow();
        if (QWindow* w = v->windowHandle()) w->requestActivate();
    });
}

class SinMinimizar final : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::WindowStateChange)
            if (auto* w = qobject_cast<QWidget*>(o)) restaurarSiMinimizada(*w);
        return false;
    }
};

}  // namespace form_detail

void quedaSinMinimizar(QWidget& ventana) { ventana.installEventFilter(new form_detail::SinMinimizar(&ventana)); }

Form::Form(QWidget* owner) : QWidget(owner, banderasVentana(owner ? Qt::Dialog : Qt::Window, true, false)) {
    setAttribute(Qt::WA_KeyCompression, false);
    // The forms are laid out in twips for the platform's 8-point sans serif; Arial (Liberation Sans
    // where it is not installed) has its metrics, so captions fit the boxes they were measured for.
    setFont(QFont(QStringLiteral("Arial"), 8));
}

Qt::WindowFlags Form::banderasVentana(Qt::WindowType tipo, bool controlBox, bool minMax) {
    Qt::WindowFlags f = tipo | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (controlBox) f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (minMax) f |= Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint;
    return f;
}

void Form::setControlBox(bool b) {
    if (b == controlBox_) return;
    controlBox_ = b;
    ponerBanderas();
}

void Form::setMinMaxButtons(bool b) {
    if (b == minMaxButtons_) return;
    minMaxButtons_ = b;
    ponerBanderas();
}

void Form::setBorderStyle(int style) {
    if (style == borderStyle_) return;
    borderStyle_ = style;
    if (style == vbFixedDialog) minMaxButtons_ = false;
    ponerBanderas();
    if (style == vbFixedDialog) {
        if (isVisible()) fijarTamano();
    } else {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
}

void Form::fijarTamano() {
    if (borderStyle_ == vbFixedDialog && isWindow()) setFixedSize(size());
}

void Form::redimensionar(QSize tamano) {
    if (borderStyle_ == vbFixedDialog) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    resize(tamano);
    if (isVisible()) fijarTamano();
}

void Form::ponerBanderas() {
    // The window's type and the hints that are no title-bar box (frameless, on top) stay as they are.
    const Qt::WindowFlags cajas = Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                  Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                                  Qt::WindowMaximizeButtonHint | Qt::WindowType_Mask;
    const bool visible = isVisible();
    setWindowFlags((windowFlags() & ~cajas) | banderasVentana(windowType(), controlBox_, minMaxButtons_));
    // New flags hide a window on show.
    if (visible) show();
}

Form::~Form() {
    form_detail::forget(this);
    // The derived form's members are gone: no handler may run while Qt deletes the controls.
    for (ControlBase* c : Controls()) c->clearHandlers();
}

void Form::Load() {
    if (loaded_) return;
    loaded_ = true;
    focusEntered_ = false;
    form_detail::loaded.push_back(this);
    try {
        Form_Load();
        if (loaded_) afterLoad();
    } catch (const std::exception& e) {
        reportHandlerError(e);
    } catch (...) {
        reportHandlerError();
    }
}

void Form::Show(int modal) {
    Load();
    if (!loaded_) return;  // Form_Load unloaded it
    holguraDeControles();
    applyTabOrder();
    if (modal == vbModal) {
        services().showModal(this);
        return;
    }
    show();
    raise();
    activateWindow();
}

// The twips a window keeps clear between its edges and the controls on show at its right and foot.
constexpr int kHolguraControles = 60;

// A window designed with a control on its right edge or its foot (an accept button on the bottom
// edge, a grid to the right end) grows until each control on show keeps a clear margin inside it. A
// bordered caption (a figure, a frame drawn round a group of boxes) is seen as a control is; one that
// spans the window from edge to edge is made to fill it.
void Form::holguraDeControles() {
    if (!isWindow() || desplazamiento_ || propia_) return;
    int derecha = 0, pie = 0;
    for (QObject* o : children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->isWindow() || !w->isVisibleTo(this)) continue;
        const auto* etiqueta = qobject_cast<QLabel*>(w);
        if (!ControlBase::of(w) && !(etiqueta && etiqueta->frameShape() != QFrame::NoFrame)) continue;
        // A control placed while the window was hidden takes its size at its resize, which Qt holds
        // back until the window shows (an image button placed wider than its picture keeps only the
        // picture): it is measured at the size it shows with, not at the place it was given.
        if (w->testAttribute(Qt::WA_PendingResizeEvent)) {
            QResizeEvent pendiente(w->size(), QSize());
            QCoreApplication::sendEvent(w, &pendiente);
            w->setAttribute(Qt::WA_PendingResizeEvent, false);
        }
        // A control made to fill the window from one edge to the other (a title band, an editor that
        // fills it) keeps to those edges: it leaves no margin that way.
        const QRect g = w->geometry();
        if (g.left() > 0 || g.right() + 1 < width()) derecha = std::max(derecha, g.right() + 1);
        if (g.top() > 0 || g.bottom() + 1 < height()) pie = std::max(pie, g.bottom() + 1);
    }
    const int margen = toPixels(kHolguraControles);
    if (derecha + margen > width()) setWidth(Width() + toTwips(derecha + margen - width()));
    if (pie + margen > height()) setHeight(Height() + toTwips(pie + margen - height()));
}

void Form::Hide() { hide(); }

bool Form::Unload(int mode) {
    if (unloading_) return true;
    if (!loaded_) {
        hide();
        return true;
    }
    int cancel = 0;
    raiseEvent([this](int& c, int m) { Form_QueryUnload(c, m); }, cancel, mode);
    if (cancel) return false;
    raiseEvent([this](int& c) { Form_Unload(c); }, cancel);
    if (cancel) return false;
    unloading_ = true;
    loaded_ = false;
    form_detail::forget(this);
    hide();
    // Loaded again, the form opens as it did the first time (or on the box its loading or its opener
    // chooses): the control that had the focus when it went, which the hidden window would otherwise
    // give the focus back to, is forgotten.
    if (QWidget* recordado = focusWidget()) recordado->clearFocus();
    unloading_ = false;
    if (testAttribute(Qt::WA_DeleteOnClose)) deleteLater();
    return true;
}

void Form::closeEvent(QCloseEvent* e) {
    if (unloading_ || !loaded_) {
        e->accept();
        return;
    }
    if (Unload(vbFormControlMenu))
        e->accept();
    else
        e->ignore();
}

bool Form::event(QEvent* e) {
    switch (e->type()) {
        case QEvent::Show:
            // The program is used by keys as much as by the mouse: the focused control shows its mark
            // (a check box's frame, a button's) from the window's opening, not only after a first key
            // moved the focus.
            if (isWindow()) setAttribute(Qt::WA_KeyboardFocusChange);
            if (isWindow() && form_detail::active != this) {
                form_detail::active = this;
                raiseEvent([this] { Form_Activate(); });
            }
            break;
        case QEvent::WindowTitleChange:
            // A caption changed on show (a window that names what it shows) widens the window as its
            // caption did when it opened.
            if (const QScreen* pantalla = screen(); pantalla && isWindow() && isVisible()) {
                anchoParaSuTitulo(pantalla->availableGeometry());
            }
            break;
        case QEvent::WindowStateChange:
            form_detail::restaurarSiMinimizada(*this);
            break;
        case QEvent::WindowActivate:
            if (form_detail::active != this) {
                Form* previous = form_detail::active;
                form_detail::active = this;
                if (previous) raiseEvent([previous] { previous->Form_Deactivate(); });
                raiseEvent([this] { Form_Activate(); });
            }
            break;
        default:
            break;
    }
    return QWidget::event(e);
}

// An Escape no control took (no cancel button pressed it): the close box's way out, in a window of
// its own. The close runs through closeEvent, so Form_QueryUnload sees vbFormControlMenu.
void Form::keyPressEvent(QKeyEvent* e) {
    if (cierraVentana(*e)) {
        e->accept();
        cerrarVentanaDe(*this);
        return;
    }
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier && escapeCloses_ && isWindow() &&
        !dynamic_cast<MdiParent*>(this)) {
        e->accept();
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

namespace form_detail {

// Scrolls the area so the whole control shows (as much of it as the view holds, from its top left),
// not only its caret: the figure being typed is read whole. A grid shows the cell being typed in.
void seguirFoco(QScrollArea& area, QWidget& control) {
    if (!area.widget() || !area.widget()->isAncestorOf(&control)) return;
    if (auto* grilla = dynamic_cast<FlexGrid*>(ControlBase::of(&control))) {
        grilla->showCurrentCell();
        return;
    }
    const QRect r(control.mapTo(area.widget(), QPoint(0, 0)), control.size());
    const QSize vista = area.viewport()->size();
    const int medioAncho = std::min(r.width(), vista.width()) / 2;
    const int medioAlto = std::min(r.height(), vista.height()) / 2;
    area.ensureVisible(r.left() + medioAncho, r.top() + medioAlto, medioAncho + 1, medioAlto + 1);
}

void seguirFocoEn(QAbstractScrollArea* area);

// The scrolling area of a window larger than its screen. Tab moves the focus through it as the
// area's own rule would, which shows the top left of a control wider than the view: it shows what
// seguirFoco shows instead.
class AreaVentana final : public QScrollArea {
public:
    using QScrollArea::QScrollArea;

protected:
    bool focusNextPrevChild(bool next) override {
        if (!QWidget::focusNextPrevChild(next)) return false;
        if (QWidget* foco = focusWidget()) seguirFoco(*this, *foco);
        return true;
    }
};

}  // namespace form_detail

void Form::showEvent(QShowEvent* e) {
    // Shown by the program (not restored by the window system): it fits the screen it opens on.
    if (isWindow() && !e->spontaneous()) {
        const QScreen* pantalla = screen() ? screen() : QGuiApplication::primaryScreen();
        if (pantalla) ajustarAPantalla(pantalla->availableGeometry());
        // Fitted and widened for its caption: a fixed dialog keeps that size from here on.
        fijarTamano();
    }
    QWidget::showEvent(e);
}

QSize tamanoEnPantalla(QSize diseno, QSize maximo, int barra, bool& desplaza) {
    bool vertical = diseno.height() > maximo.height();
    bool horizontal = diseno.width() > maximo.width();
    QSize tamano = diseno + QSize(vertical ? barra : 0, horizontal ? barra : 0);
    if (!horizontal && tamano.width() > maximo.width()) {
        horizontal = true;
        tamano.rheight() += barra;
    }
    if (!vertical && tamano.height() > maximo.height()) {
        vertical = true;
        tamano.rwidth() += barra;
    }
    desplaza = vertical || horizontal;
    return tamano.boundedTo(maximo);
}

// What a title bar takes beside its title, in lines of the title's height (measured under openbox: its
// icon, three buttons and the frame's padding take about six and a half, and a caption that had six
// was still cut).
constexpr double kLineasDeTituloAlLado = 8;

int anchoParaTitulo(const QString& titulo, int disponible) {
    if (titulo.isEmpty()) return 0;
    QFont negrita = QApplication::font();
    negrita.setBold(true);
    const QFontMetricsF fm(negrita);
    const double ancho = fm.horizontalAdvance(titulo) + kLineasDeTituloAlLado * fm.height();
    return std::max(0, std::min(int(std::ceil(ancho)), disponible));
}

// The frame the window system gave the window, or, until it is known, the border and title bar the
// program's layouts allow for.
QSize Form::marcoVentana() const {
    return (frameGeometry().size() - size())
        .expandedTo(QSize(toPixels(frameWidthTwips_), toPixels(frameHeightTwips_)));
}

void Form::anchoParaSuTitulo(const QRect& disponible) {
    if (!isWindow() || !disponible.isValid()) return;
    const QSize marco = marcoVentana();
    const int ancho = anchoParaTitulo(windowTitle(), disponible.width()) - marco.width();
    if (ancho <= width()) return;
    const int centro = pos().x() + width() / 2;
    redimensionar(QSize(ancho, height()));
    seguirAnchoLateral();
    const int x = std::max(disponible.left(),
                           std::min(centro - ancho / 2, disponible.right() + 1 - (ancho + marco.width())));
    if (x != pos().x()) move(x, pos().y());
}

void Form::ajustarAPantalla(const QRect& disponible) {
    if (!isWindow() || !disponible.isValid()) return;
    const QSize marco = marcoVentana();
    const QSize maximo = (disponible.size() - marco).expandedTo(QSize(1, 1));
    QSize diseno = desplazamiento_ ? desplazamiento_->widget()->size()
                   : propia_       ? disenoPropia_
                                   : size();
    const bool deLado = lateral_ && !desplazamiento_ && !propia_;
    // The width a sideways area gave up to an earlier screen counts back.
    if (deLado) diseno.rwidth() += std::max(0, anchoLateral_ - lateral_->width());
    bool desplaza = false;
    const int barra = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    QSize tamano = propia_ ? diseno.boundedTo(maximo) : tamanoEnPantalla(diseno, maximo, barra, desplaza);
    if (deLado && desplaza && diseno.height() <= maximo.height() && anchoMinimoLateral() <= maximo.width()) {
        tamano = QSize(maximo.width(), diseno.height());
        desplaza = false;
    }
    // The caption shown whole: only the window widens, its content stays as designed.
    const int anchoTitulo = anchoParaTitulo(windowTitle(), disponible.width()) - marco.width();
    if (anchoTitulo > tamano.width()) tamano.setWidth(anchoTitulo);
    if (desplaza && !desplazamiento_) {
        // The content keeps its designed width inside the window's scrolling area.
        if (deLado) setMinimumWidth(0);
        if (deLado && size() != diseno) redimensionar(diseno);
        envolverEnDesplazamiento();
    }
    // A sizable window whose own area scrolls sideways is narrowed by the user only as far as its
    // other controls stay whole (its buttons were cut off); its area takes the rest.
    if (deLado && !desplazamiento_ && borderStyle_ != vbFixedDialog)
        setMinimumWidth(std::min(anchoMinimoLateral(), tamano.width()));
    // A window that fits stays where the program placed it (unless it keeps itself whole inside the
    // area); a shrunk one keeps its centre (a centred window stays centred) and then lies whole, its
    // frame too, inside the area.
    if (tamano == size() && !enteraEnPantalla_) return;
    QPoint esquina = pos();
    if (tamano != size()) {
        const QPoint centro = pos() + QPoint(width() / 2, height() / 2);
        redimensionar(tamano);
        seguirAnchoLateral();
        esquina = centro - QPoint(tamano.width() / 2, tamano.height() / 2);
    }
    const QSize fuera = size() + marco;
    const QPoint lugar(
        std::max(disponible.left(), std::min(esquina.x(), disponible.right() + 1 - fuera.width())),
        std::max(disponible.top(), std::min(esquina.y(), disponible.bottom() + 1 - fuera.height())));
    if (lugar != pos()) move(lugar);
    if (desplazamiento_) {
        if (QWidget* foco = focusWidget()) form_detail::seguirFoco(*desplazamiento_, *foco);
    }
}

// The window's controls move, as they stack and show, onto a content of their design size inside a
// scrolling area that fills the window. Tab runs from control to control as before; the area
// follows the focus.
void Form::envolverEnDesplazamiento() {
    auto* area = new form_detail::AreaVentana(this);
    area->setObjectName(QStringLiteral("Desplazamiento"));
    area->setFrameShape(QFrame::NoFrame);
    area->setFocusPolicy(Qt::NoFocus);
    area->verticalScrollBar()->setFocusPolicy(Qt::NoFocus);
    area->horizontalScrollBar()->setFocusPolicy(Qt::NoFocus);
    area->setBackgroundRole(QPalette::Window);
    auto* contenido = new QWidget;
    contenido->setObjectName(QStringLiteral("ContenidoVentana"));
    contenido->resize(size());
    // The content stands in the area before the controls move onto it: each control's looks and font
    // are then worked out once, against the window they stay in (a box form moves hundreds).
    area->setWidget(contenido);
    // Moving a control to another parent takes the focus from it: the control the window's load chose
    // to open on gets it back.
    QWidget* foco = focusWidget();
    const QObjectList hijos = children();
    for (QObject* o : hijos) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w == area || w->isWindow()) continue;
        const bool oculto = w->isHidden();
        w->setParent(contenido);
        w->setVisible(!oculto);
    }
    area->setGeometry(rect());
    area->show();
    desplazamiento_ = area;
    if (foco && isAncestorOf(foco) && foco->isVisibleTo(this)) foco->setFocus(Qt::OtherFocusReason);
    form_detail::seguirFocoEn(area);
}

namespace form_detail {

// The area shows what seguirFoco shows of each control the focus comes to, however it came. A plain
// scrolling area's own rule, on Tab alone, brings only the caret into view.
void seguirFocoEn(QAbstractScrollArea* area) {
    auto* desplazable = qobject_cast<QScrollArea*>(area);
    if (!desplazable) return;
    QObject::connect(qApp, &QApplication::focusChanged, desplazable, [desplazable](QWidget*, QWidget* ahora) {
        if (ahora) seguirFoco(*desplazable, *ahora);
    });
}

}  // namespace form_detail

void Form::desplazaSola(QAbstractScrollArea* area) {
    propia_ = area;
    disenoPropia_ = size();
    areaPropia_ = area->size();
    form_detail::seguirFocoEn(area);
}

void Form::desplazaDeLado(QAbstractScrollArea* area) {
    lateral_ = area;
    anchoLateral_ = area->width();
    restoLateral_ = width() - area->width();
    form_detail::seguirFocoEn(area);
}

// The narrowest the window with a sideways area gets: its other controls whole, with their margin,
// and a pixel of the area.
int Form::anchoMinimoLateral() const {
    int derecha = lateral_->x() + 1;
    for (QObject* o : children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w == lateral_ || w->isWindow() || !w->isVisibleTo(this)) continue;
        derecha = std::max(derecha, w->geometry().right() + 1 + toPixels(kHolguraControles));
    }
    return derecha;
}

// The sideways area follows the window's width, up to its designed width (a hidden window's resize
// event waits for its showing: the area follows at once).
void Form::seguirAnchoLateral() {
    if (lateral_ && !desplazamiento_)
        lateral_->resize(std::clamp(width() - restoLateral_, 1, anchoLateral_), lateral_->height());
}

void Form::resizeEvent(QResizeEvent* e) {
    if (desplazamiento_) desplazamiento_->setGeometry(rect());
    seguirAnchoLateral();
    if (propia_) propia_->resize((areaPropia_ + size() - disenoPropia_).expandedTo(QSize(1, 1)));
    QWidget::resizeEvent(e);
    if (loaded_) raiseEvent([this] { Form_Resize(); });
}

QString Form::Caption() const { return windowTitle(); }
void Form::setCaption(const QString& caption) { setWindowTitle(caption); }

int Form::Left() const { return toTwips(isWindow() ? frameGeometry().x() : x()); }
int Form::Top() const { return toTwips(isWindow() ? frameGeometry().y() : y()); }
int Form::Width() const {
    return width() == widthPixels_ ? widthTwips_ : toTwips(width()) + frameWidthTwips_;
}
int Form::Height() const {
    return height() == heightPixels_ ? heightTwips_ : toTwips(height()) + frameHeightTwips_;
}
int Form::ScaleWidth() const { return toTwips(width()); }
int Form::ScaleHeight() const { return toTwips(height()); }

void Form::Move(int left, int top, int width, int height) {
    const int w = width >= 0 ? std::max(0, toPixels(width - frameWidthTwips_)) : this->width();
    const int h = height >= 0 ? std::max(0, toPixels(height - frameHeightTwips_)) : this->height();
    redimensionar(QSize(w, h));
    move(toPixels(left), toPixels(top));
    if (width >= 0) widthTwips_ = width, widthPixels_ = w;
    if (height >= 0) heightTwips_ = height, heightPixels_ = h;
}
void Form::setLeft(int twips) { Move(twips, Top()); }
void Form::setTop(int twips) { Move(Left(), twips); }
void Form::setWidth(int twips) { Move(Left(), Top(), twips); }
void Form::setHeight(int twips) { Move(Left(), Top(), -1, twips); }

void Form::setBackColor(long color) {
    backColor_ = color;
    QPalette p = palette();
    p.setColor(QPalette::Window, toQColor(color));
    setPalette(p);
    setAutoFillBackground(true);
}

ControlBase* Form::EnterButton() const {
    if (defaultButton_ || !defaultFromEveryControl_) return defaultButton_;
    ControlBase* unico = nullptr;
    for (ControlBase* c : Controls()) {
        if (!c->isButton() || !c->widget()->isVisibleTo(this) || !c->widget()->isEnabled()) continue;
        if (unico) return nullptr;
        unico = c;
    }
    return unico;
}

// The controls of this form, in the order findChildren gives them (depth first, parents before their
// children), passing over whatever a form inside it holds: each object is looked at once, where asking
// every control for its form would climb its parents again, control by control (a box form holds
// hundreds of them, and its opening lists them several times).
namespace form_detail {
void controlesDe(const QObject& padre, std::vector<ControlBase*>& out) {
    for (QObject* o : padre.children()) {
        if (auto* w = qobject_cast<QWidget*>(o)) {
            if (auto* c = dynamic_cast<ControlBase*>(w))
                out.push_back(c);
            else if (dynamic_cast<Form*>(w))
                continue;
        }
        controlesDe(*o, out);
    }
}
}  // namespace form_detail

std::vector<ControlBase*> Form::Controls() const {
    std::vector<ControlBase*> out;
    form_detail::controlesDe(*this, out);
    return out;
}

ControlBase* Form::ActiveControl() const {
    QWidget* w = focusWidget();
    if (!w) return nullptr;
    ControlBase* c = ControlBase::of(w);
    return c && c->form() == this ? c : nullptr;
}

void Form::applyTabOrder() {
    std::vector<ControlBase*> cs;
    for (ControlBase* c : Controls())
        if (c->focusable()) cs.push_back(c);
    std::stable_sort(cs.begin(), cs.end(),
                     [](ControlBase* a, ControlBase* b) { return a->TabIndex() < b->TabIndex(); });
    for (size_t i = 1; i < cs.size(); ++i) QWidget::setTabOrder(cs[i - 1]->widget(), cs[i]->widget());
}

std::vector<Form*> Forms() { return form_detail::loaded; }
Form* ActiveForm() { return form_detail::active; }

namespace Screen {
int Width() {
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? toTwips(s->geometry().width()) : 0;
}
int Height() {
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? toTwips(s->geometry().height()) : 0;
}
int MousePointer() { return form_detail::screenPointer; }
void setMousePointer(int pointer) {
    const bool wasBusy = form_detail::screenPointer == vbHourglass;
    form_detail::screenPointer = pointer;
    if (wasBusy != (pointer == vbHourglass)) services().setBusy(pointer == vbHourglass);
}
}  // namespace Screen

}  // namespace platform::forms
