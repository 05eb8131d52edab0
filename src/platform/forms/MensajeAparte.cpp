#include "platform/forms/MensajeAparte.h"

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QScreen>

namespace platform::forms {

namespace {
// Room between the control and the box, and what a window manager's title bar may add above the box
// (known only once the box is framed: the box is placed before it is shown).
constexpr int kHolgura = 6;
constexpr int kBarraTitulo = 32;
}  // namespace

MensajeAparte::MensajeAparte(QWidget* aVer) : aVer_(aVer) { qApp->installEventFilter(this); }

MensajeAparte::~MensajeAparte() { qApp->removeEventFilter(this); }

bool MensajeAparte::eventFilter(QObject* o, QEvent* e) {
    if (e->type() != QEvent::Show || !aVer_ || !aVer_->isVisible()) return false;
    auto* box = qobject_cast<QMessageBox*>(o);
    if (!box || !box->isWindow()) return false;
    // A box sizes itself and centres over its window in its own show step, which comes after this
    // filter and before the window system shows it: it runs here first, and the box is moved after it,
    // so it first appears where it stays. The event is then the box's own no more.
    static_cast<QObject*>(box)->event(e);
    const QScreen* pantalla = aVer_->screen();
    if (!pantalla) return true;
    const QRect libre = pantalla->availableGeometry();
    const QRect control(aVer_->mapToGlobal(QPoint(0, 0)), aVer_->size());
    // Placed by its top-left corner: the frame's where a window manager frames it, the box's own where
    // none does. A frame's title bar is counted in either case, so the box never lands on the control.
    const QRect caja = box->frameGeometry();
    const int alto = caja.height() + kBarraTitulo;
    if (!caja.adjusted(0, -kBarraTitulo, 0, 0).intersects(control)) return true;
    int arriba = control.bottom() + 1 + kHolgura;
    if (arriba + alto > libre.bottom() + 1) {
        arriba = control.top() - kHolgura - alto;
        if (arriba < libre.top()) return true;
    }
    box->move(caja.left(), arriba);
    return true;
}

}  // namespace platform::forms
