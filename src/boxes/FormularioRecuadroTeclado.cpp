#include "boxes/FormularioRecuadro.h"

// The box form's keys: Tab from typed box to typed box in reading order, the keys that change tab (also
// inside the main window), a key refused on a box nothing is typed into, and the amount keys of a form
// that takes digits only.
#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QShowEvent>
#include <QTabBar>
#include <algorithm>

#include "boxes/AyudasRecuadros.h"
#include "common/Conv32.h"
#include "common/GLFRM32.h"
#include "common/OrdenLectura.h"
#include "platform/basic/Basic.h"
#include "platform/forms/Services.h"
#include "platform/forms/TabStrip.h"

namespace formulario_recuadro_detail {
namespace {

namespace forms = platform::forms;

const QString kMensajePositivo = QStringLiteral("Número ingresado debe ser positivo.");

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

}  // namespace
}  // namespace formulario_recuadro_detail

namespace boxes {

namespace frd = formulario_recuadro_detail;
namespace forms = platform::forms;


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
        if (const auto v = platform::basic::readRegionalNumber(t.Text()))
            reescribirAntesDeTecla(t, textoMonto(*v), KeyAscii == forms::vbKeyBack);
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

}  // namespace boxes
