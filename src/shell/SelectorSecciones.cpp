#include "shell/SelectorSecciones.h"

#include <QAbstractItemView>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QTimer>
#include <utility>

namespace shell {

SelectorSecciones::SelectorSecciones(QWidget* parent) : ComboBox(parent, ComboBox::DropdownList) {
    // Every change of entry that reaches the list's signals is a choice: the walk by keys changes the
    // entry with the signals blocked.
    connect(this, &QComboBox::currentIndexChanged, this, [this](int i) { elegida_ = i; });
    // Alt+Up closes the open list as Alt+Down does.
    view()->installEventFilter(this);
}

bool SelectorSecciones::eventFilter(QObject* o, QEvent* e) {
    if (o == view() && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Up && (k->modifiers() & Qt::AltModifier)) {
            hidePopup();
            return true;
        }
        if (k->key() == Qt::Key_Escape && k->modifiers() == Qt::NoModifier) {
            cancelada_ = true;
            hidePopup();
            return true;
        }
    }
    return ComboBox::eventFilter(o, e);
}

void SelectorSecciones::elegir() {
    const int i = currentIndex();
    if (i < 0 || i == elegida_) return;
    elegida_ = i;
    platform::forms::raiseEvent(Click);
}

void SelectorSecciones::reponerElegida() {
    if (currentIndex() == elegida_ || elegida_ >= count()) return;
    const QSignalBlocker quieto(this);
    setCurrentIndex(elegida_);
}

void SelectorSecciones::ninguna() {
    {
        const QSignalBlocker quieto(this);
        setCurrentIndex(-1);
    }
    elegida_ = -1;
}

void SelectorSecciones::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            e->accept();
            if (currentIndex() != elegida_)
                elegir();
            else
                platform::forms::raiseEvent(Confirmar);
            return;
        case Qt::Key_Escape:
            if (e->modifiers() != Qt::NoModifier) break;
            e->accept();
            reponerElegida();
            platform::forms::raiseEvent(Volver);
            return;
        default:
            break;
    }
    // The list moves (or opens) without choosing: the entry changes with the signals blocked.
    const QSignalBlocker quieto(this);
    ComboBox::keyPressEvent(e);
}

void SelectorSecciones::hidePopup() {
    const bool cancelada = std::exchange(cancelada_, false);
    {
        // The list closing on Esc moves nothing: the entry it highlighted is not taken.
        const QSignalBlocker quieto(cancelada ? this : nullptr);
        ComboBox::hidePopup();
    }
    if (cancelada) {
        reponerElegida();
        return;
    }
    // A pick in the open list changes the entry just after the list closes, and is chosen by that
    // change; what the list closed on otherwise (the entry walked to before it opened) is chosen once
    // the closing's events are handled.
    QTimer::singleShot(0, this, [this] { elegir(); });
}

void SelectorSecciones::focusOutEvent(QFocusEvent* e) {
    // The open list takes the focus while it is open, and another window may take the activation:
    // neither leaves the selector. The entry is put back once the events of the move are handled: a
    // choice that moves the focus (into the section it shows) has then been taken as the one chosen.
    if (e->reason() != Qt::PopupFocusReason && e->reason() != Qt::ActiveWindowFocusReason)
        QTimer::singleShot(0, this, [this] {
            if (!hasFocus() && !view()->isVisible()) reponerElegida();
        });
    ComboBox::focusOutEvent(e);
}

}  // namespace shell
