#include "platform/forms/Services.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QCursor>
#include <QDialog>
#include <QEventLoop>
#include <QFile>
#include <QGridLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QTimer>
#include <QTranslator>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "platform/desktop/Desktop.h"
#include "platform/forms/Form.h"

namespace platform {

namespace services_detail {

Services* installed = nullptr;
HelpHandler help;
NoticeOpener noticeOpener;

// A message box without a title of its own carries the program's title, as its version information
// gives it, not the name of the executable.
const QString kTituloPrograma = QStringLiteral("QN-Formulario 22");

// The buttons of one MsgBox button group, in the order the default-button flags count them.
// Each button carries its Spanish text: the box must not show Qt's English ones on a machine without
// Qt's translation. Each has its underlined letter (Alt and the letter answer with it, as the
// windows' own buttons do), the first of its word and none twice in one group.
struct ButtonSpec {
    QMessageBox::StandardButton button;
    int answer;
    const char* text;
};

std::vector<ButtonSpec> buttonsFor(int style) {
    switch (style & 7) {
        case vbOKCancel:
            return {{QMessageBox::Ok, vbOK, "&Aceptar"}, {QMessageBox::Cancel, vbCancel, "&Cancelar"}};
        case vbAbortRetryIgnore:
            return {{QMessageBox::Abort, vbAbort, "&Anular"},
                    {QMessageBox::Retry, vbRetry, "&Reintentar"},
                    {QMessageBox::Ignore, vbIgnore, "&Omitir"}};
        case vbYesNoCancel:
            return {{QMessageBox::Yes, vbYes, "&Sí"},
                    {QMessageBox::No, vbNo, "&No"},
                    {QMessageBox::Cancel, vbCancel, "&Cancelar"}};
        case vbYesNo:
            return {{QMessageBox::Yes, vbYes, "&Sí"}, {QMessageBox::No, vbNo, "&No"}};
        case vbRetryCancel:
            return {{QMessageBox::Retry, vbRetry, "&Reintentar"},
                    {QMessageBox::Cancel, vbCancel, "&Cancelar"}};
        default:
            return {{QMessageBox::Ok, vbOK, "&Aceptar"}};
    }
}

QMessageBox::Icon iconFor(int style) {
    switch (style & 0x70) {
        case vbCritical:
            return QMessageBox::Critical;
        case vbQuestion:
            return QMessageBox::Question;
        case vbExclamation:
            return QMessageBox::Warning;
        case vbInformation:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
    }
}

// The answer given when the box is closed without a button (Esc or the title bar): Cancel when the
// group has it, otherwise the group's only or last button, as the original boxes behave.
int escapeAnswer(const std::vector<ButtonSpec>& specs) {
    for (const auto& s : specs)
        if (s.answer == vbCancel) return vbCancel;
    return specs.size() == 1 ? specs.front().answer : specs.back().answer;
}

// A message box whose group Escape does not answer (Sí/No, Anular/Reintentar/Omitir) is answered by its
// buttons alone: Escape and a close box that a window manager draws all the same do nothing. Left to
// itself the box took "No" (or "Anular") as its way out.
class CajaMensaje final : public QMessageBox {
public:
    using QMessageBox::QMessageBox;
    void setSinSalida(bool b) { sinSalida_ = b; }

protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (sinSalida_ && e->matches(QKeySequence::Cancel)) {
            e->accept();
            return;
        }
        QMessageBox::keyPressEvent(e);
    }
    // A button's answer closes the box without reaching here; any other close is the title bar's.
    void closeEvent(QCloseEvent* e) override {
        if (sinSalida_) {
            e->ignore();
            return;
        }
        QMessageBox::closeEvent(e);
    }

private:
    bool sinSalida_ = false;
};

// Ends a modal loop when the form it watches is hidden (closed, unloaded or hidden by code). A window
// manager minimising it also sends it a hide, while the form stays shown (and comes back, see
// quedaSinMinimizar): that one ends nothing, or the form would be closed behind the user's back.
class HideWatcher final : public QObject {
public:
    explicit HideWatcher(QEventLoop* loop) : loop_(loop) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Hide) {
            auto* w = qobject_cast<QWidget*>(o);
            if (!w || !w->isVisible()) loop_->quit();
        }
        return false;
    }

private:
    QEventLoop* loop_;
};

// A box or a modal window, once closed, gives the activation back to the window under it and the
// focus back to that window's control, so that the next key reaches it: without a window manager
// nobody else activates that window, and under one the window only gets the activation, not always
// the keys. What had the focus is taken as the box opens; a box shown while the focus moves on (from
// a LostFocus) finds it already on the control it moved to. The move back is an activation: it
// raises no GotFocus. A control moved to while the box was open (by code) is the one that keeps it.
// When the box closes over a modal window opened over the one the focus was in (a box shown while a
// modal window opens, from its load or its first showing, finds the focus still in the window below
// it), that modal window is the one given back: the window below must not be raised over it. With no
// focus to take, or the window it was in gone, the keys go to the modal window open, else the active one.

// Whether the window was opened over the other one: one of its owners lies in it.
bool abiertaSobre(const QWidget& ventana, const QWidget& otra) {
    for (const QWidget* w = ventana.parentWidget(); w; w = w->parentWidget())
        if (w->window() == &otra) return true;
    return false;
}

// The window that takes the keys when no control has the focus: the modal window open, else the
// active one.
QWidget* ventanaActiva() {
    QWidget* modal = QApplication::activeModalWidget();
    return modal && modal->isVisible() ? modal->window() : QApplication::activeWindow();
}

// The window the keys belong to: the active one, or, while none is (a box shown right after another
// closed, before the activation asked back for the window under it has arrived), the program's visible
// window opened last over the others. Without a window manager nobody else gives the keys back.
QWidget* ventanaDeLasTeclas() {
    if (QWidget* w = ventanaActiva(); w && w->isVisible()) return w;
    QWidget* elegida = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || w->isMinimized()) continue;
        if (w->windowType() != Qt::Window && w->windowType() != Qt::Dialog) continue;
        if (!elegida || abiertaSobre(*w, *elegida)) elegida = w;
    }
    return elegida;
}

// The Tab a key handler queued (Enter moving on as Tab does). A message the same handler showed
// after queuing it is still up while the queue runs inside the message's own loop: the key waits
// until the message is answered, so it moves on from the box the message gives the focus back to,
// not inside the message nor from wherever the focus lay while it showed.
// Just after the message is answered no shown widget may hold the focus yet: the activation that gives
// it back to the window under the message is still on its way. The key then waits a little for it (a
// few tries). Either way it goes only to the window it was typed in, or one opened over it: a window
// shown after that one closed never takes a Tab that was not typed there.
void tabulador(QPointer<QWidget> ventana, bool conVentana, int sinFoco = 0) {
    constexpr int kIntentosSinFoco = 10;
    if (qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        QTimer::singleShot(30, qApp, [ventana, conVentana] { tabulador(ventana, conVentana); });
        return;
    }
    if (conVentana && (!ventana || !ventana->isVisible())) return;
    QWidget* w = QApplication::focusWidget();
    QWidget* suya = w ? w->window() : nullptr;
    if (suya && (!suya->isVisible() || (conVentana && suya != ventana && !abiertaSobre(*suya, *ventana))))
        suya = nullptr;
    if (!suya) {
        if (conVentana && sinFoco < kIntentosSinFoco)
            QTimer::singleShot(30, qApp, [ventana, sinFoco] { tabulador(ventana, true, sinFoco + 1); });
        return;
    }
    // focusNextChild is protected; a Tab key event to the window makes the same move.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(suya, &press);
}

class FocoDevuelto {
public:
    FocoDevuelto()
        : control_(QApplication::focusWidget()),
          ventana_(control_ ? control_->window() : ventanaDeLasTeclas()) {}
    FocoDevuelto(const FocoDevuelto&) = delete;
    FocoDevuelto& operator=(const FocoDevuelto&) = delete;
    ~FocoDevuelto() {
        if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible() && ventana_ &&
                                                                modal->window() != ventana_ &&
                                                                abiertaSobre(*modal->window(), *ventana_)) {
            ventana_ = modal->window();
            control_ = nullptr;
        }
        if (!ventana_ || !ventana_->isVisible()) {
            ventana_ = ventanaDeLasTeclas();
            control_ = nullptr;
        }
        if (!ventana_ || !ventana_->isVisible()) return;
        ventana_->raise();
        ventana_->activateWindow();
        // Asked of the window itself as well: while the closing window, its transient child, still
        // held the focus Qt counts the window under it as active and its activateWindow asks nothing,
        // and without a window manager the keys then went to whatever lay under the pointer.
        if (QWindow* w = ventana_->windowHandle()) w->requestActivate();
        QWidget* destino = ventana_->focusWidget();
        if (!destino) destino = control_;
        if (!destino || destino->window() != ventana_ || !destino->isVisible() || !destino->isEnabled())
            return;
        if (QApplication::focusWidget() != destino) destino->setFocus(Qt::ActiveWindowFocusReason);
    }

private:
    QPointer<QWidget> control_;
    QPointer<QWidget> ventana_;
};

// Whether a program started detached has ended: its process is gone, or a zombie nobody reaped (a
// detached program's parent is the system's first process, which in a container need not reap it).
bool programaTerminado(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return true;
    const QByteArray linea = stat.readAll();
    const qsizetype fin = linea.lastIndexOf(')');
    const char estado = fin >= 0 && fin + 2 < linea.size() ? linea.at(fin + 2) : 'X';
    return estado == 'Z' || estado == 'X';
}

// A program the program starts (the administration console) shows windows of its own. Without a
// window manager nobody gives the keys back when they close: the focus stays on the screen's root and
// the keys go nowhere. Once that program has ended, the window that had the keys when it started gets
// them back, with its control, unless a window of the program has them already. A window that a
// window manager frames is left to it: it gives the keys back itself, and may have given them to a
// program the user went on to, which must keep them.
void devolverTeclasAlTerminar(qint64 pid) {
    const QPointer<QWidget> control(QApplication::focusWidget());
    const QPointer<QWidget> ventana(control ? control->window() : ventanaDeLasTeclas());
    auto* vigia = new QTimer(qApp);
    vigia->setInterval(200);
    QObject::connect(vigia, &QTimer::timeout, vigia, [vigia, pid, control, ventana] {
        if (!programaTerminado(pid)) return;
        vigia->stop();
        vigia->deleteLater();
        if (QApplication::activeWindow()) return;
        QWidget* w = ventana && ventana->isVisible() ? ventana.data() : ventanaDeLasTeclas();
        if (!w || !w->windowHandle() || !w->windowHandle()->frameMargins().isNull()) return;
        w->raise();
        w->activateWindow();
        if (QWindow* h = w->windowHandle()) h->requestActivate();
        QWidget* destino = w->focusWidget() ? w->focusWidget() : control.data();
        if (destino && destino->window() == w && destino->isVisible() && destino->isEnabled() &&
            QApplication::focusWidget() != destino)
            destino->setFocus(Qt::ActiveWindowFocusReason);
    });
    vigia->start();
}

// The width a message box keeps so that a window manager shows its title whole (title bars draw the
// title in bold, beside the window's icon and its buttons, while the box sized itself by its text and
// buttons alone: a box saying "RECUERDE" showed "QN... 22" in its title bar). Never more than half
// the screen, where a box starts to wrap its text.
int anchoParaTitulo(const QWidget& box, const QString& titulo) {
    const int limite = box.screen() ? box.screen()->availableGeometry().width() / 2 : 500;
    return forms::anchoParaTitulo(titulo, std::min(limite, 500));
}

// Widens a message box to anchoParaTitulo: a row of that width below its contents, which the box
// measures as it sizes itself. Added once the box holds all it shows (setting its icon or text lays it
// out anew).
void reservarTitulo(QMessageBox& box) {
    auto* grilla = qobject_cast<QGridLayout*>(box.layout());
    if (!grilla) return;
    grilla->addItem(
        new QSpacerItem(anchoParaTitulo(box, box.windowTitle()), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
        grilla->rowCount(), 0, 1, grilla->columnCount());
}

class QtServices final : public Services {
public:
    int msgBox(const QString& prompt, int style, const QString& title) override {
        return msgBoxBotones(prompt, style, title, {});
    }
    // textos, when it names every button of the group, replaces their words.
    int msgBoxBotones(const QString& prompt, int style, const QString& title, const QStringList& textos) override {
        const auto specs = buttonsFor(style);
        const bool propios = textos.size() == qsizetype(specs.size());
        CajaMensaje box(iconFor(style), title.isEmpty() ? kTituloPrograma : title, prompt, QMessageBox::NoButton,
                        QApplication::activeWindow());
        std::vector<QPushButton*> buttons;
        for (size_t i = 0; i < specs.size(); ++i) {
            buttons.push_back(box.addButton(specs[i].button));
            buttons.back()->setText(propios ? textos[qsizetype(i)] : QString::fromUtf8(specs[i].text));
        }
        const size_t def = static_cast<size_t>((style >> 8) & 3);
        box.setDefaultButton(buttons[def < buttons.size() ? def : 0]);
        // Escape answers Cancel, or OK when OK is the only button; other groups ignore it, and have no
        // close box either (a question answered only by its buttons).
        bool cierra = false;
        for (size_t i = 0; i < specs.size(); ++i)
            if (specs[i].answer == vbCancel || specs.size() == 1) {
                box.setEscapeButton(buttons[i]);
                cierra = true;
            }
        box.setSinSalida(!cierra);
        box.setWindowModality(Qt::ApplicationModal);
        // After the modality, which gives a message box the flags of a plain dialog again.
        box.setWindowFlags(forms::Form::banderasVentana(Qt::Dialog, cierra, false));
        forms::quedaSinMinimizar(box);
        reservarTitulo(box);
        const FocoDevuelto foco;
        // The busy pointer must not hide the box's buttons.
        QApplication::setOverrideCursor(Qt::ArrowCursor);
        box.exec();
        QApplication::restoreOverrideCursor();
        auto* clicked = box.clickedButton();
        for (size_t i = 0; i < buttons.size(); ++i)
            if (buttons[i] == clicked) return specs[i].answer;
        return escapeAnswer(specs);
    }

    void beep() override { QApplication::beep(); }

    QString inputBox(const QString& prompt, const QString& title, const QString& def) override {
        QInputDialog dialog(QApplication::activeWindow());
        dialog.setWindowTitle(title.isEmpty() ? QApplication::applicationName() : title);
        dialog.setLabelText(prompt);
        dialog.setTextValue(def);
        dialog.setOkButtonText(QStringLiteral("Aceptar"));
        dialog.setCancelButtonText(QStringLiteral("Cancelar"));
        // A question of one line, as a message box: a close box (Cancelar) and no other, at the size
        // its contents take (a manager that draws a maximize box anyway leaves it inert).
        dialog.setWindowFlags(forms::Form::banderasVentana(Qt::Dialog, true, false));
        forms::quedaSinMinimizar(dialog);
        if (QLayout* l = dialog.layout()) l->setSizeConstraint(QLayout::SetFixedSize);
        const FocoDevuelto foco;
        return dialog.exec() == QDialog::Accepted ? dialog.textValue() : QString();
    }

    void showModal(QWidget* form) override {
        if (!form) return;
        const FocoDevuelto foco;
        if (auto* dialog = qobject_cast<QDialog*>(form)) {
            dialog->exec();
            return;
        }
        // A plain widget: make it an application-modal window and wait until it is hidden or gone.
        QPointer<QWidget> guard(form);
        const bool wasWindow = form->isWindow();
        form->setWindowModality(Qt::ApplicationModal);
        if (!wasWindow) form->setWindowFlag(Qt::Window, true);
        QEventLoop loop;
        HideWatcher watcher(&loop);
        form->installEventFilter(&watcher);
        QObject::connect(form, &QObject::destroyed, &loop, &QEventLoop::quit);
        form->show();
        // A window whose load showed a message or a list gave the focus back to its opener, in an
        // activation still on its way: the window shown last asks after it, so it lies on top and takes
        // the keys even without a window manager.
        QPointer<QWidget> encima(form);
        QTimer::singleShot(0, form, [encima] {
            if (!encima || !encima->isVisible()) return;
            encima->raise();
            encima->activateWindow();
            if (QWindow* w = encima->windowHandle()) w->requestActivate();
        });
        if (form->isVisible()) loop.exec(QEventLoop::DialogExec);
        if (guard) {
            guard->removeEventFilter(&watcher);
            guard->setWindowModality(Qt::NonModal);
        }
    }

    void sendKeys(const QString& keys) override {
        const QString k = keys.trimmed().toUpper();
        if (k == QLatin1String("{TAB}")) {
            // Queued, as the keystroke was: the handler that sent it finishes first.
            QWidget* foco = QApplication::focusWidget();
            QPointer<QWidget> ventana(foco ? foco->window() : ventanaDeLasTeclas());
            QTimer::singleShot(0, qApp, [ventana] { tabulador(ventana, !ventana.isNull()); });
        } else if (k == QLatin1String("{F1}")) {
            QTimer::singleShot(0, qApp, [] {
                if (help) help(QApplication::focusWidget());
            });
        }
    }

    void setBusy(bool busy) override {
        if (busy)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else if (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    }

    QString clipboardText() override { return QApplication::clipboard()->text(); }
    void setClipboardText(const QString& text) override { QApplication::clipboard()->setText(text); }

    // As desktop::startProgram starts it, keeping its process id to give the keys back when it ends.
    bool startProgram(const QString& program, const QString& arguments) override {
        const QString ruta = desktop::resolveProgram(program);
        qint64 pid = 0;
        if (ruta.isEmpty() ||
            !QProcess::startDetached(ruta, QProcess::splitCommand(arguments), QString(), &pid))
            return false;
        devolverTeclasAlTerminar(pid);
        return true;
    }
    bool openDocument(const QString& pathOrUrl) override { return desktop::openDocument(pathOrUrl); }
};

}  // namespace services_detail

bool installQtSpanishTranslation() {
    static QTranslator translator;
    static const bool loaded =
        translator.load(QLocale(QLocale::Spanish, QLocale::Chile), QStringLiteral("qtbase"),
                        QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(&translator);
    return loaded;
}

Services& qtServices() {
    static services_detail::QtServices s;
    return s;
}

Services& services() { return services_detail::installed ? *services_detail::installed : qtServices(); }

void setServices(Services* s) { services_detail::installed = s; }

int MsgBox(const QString& prompt, int style, const QString& title) {
    return services().msgBox(prompt, style, title);
}
int MsgBox(const QString& prompt, int style, const QString& title, const QStringList& botones) {
    return services().msgBoxBotones(prompt, style, title, botones);
}
void Beep() { services().beep(); }
QString InputBox(const QString& prompt, const QString& title, const QString& def) {
    return services().inputBox(prompt, title, def);
}
namespace services_detail {
unsigned long tabs = 0;
}  // namespace services_detail

void SendKeys(const QString& keys) {
    if (keys.trimmed().toUpper() == QLatin1String("{TAB}")) ++services_detail::tabs;
    services().sendKeys(keys);
}
unsigned long tabsEnviados() { return services_detail::tabs; }

void setHelpHandler(HelpHandler handler) { services_detail::help = std::move(handler); }
HelpHandler helpHandler() { return services_detail::help; }

void setNoticeOpener(NoticeOpener opener) { services_detail::noticeOpener = std::move(opener); }
bool showNotice(const QString& name) {
    return services_detail::noticeOpener ? services_detail::noticeOpener(name) : false;
}

void reiniciarServicios() {
    services_detail::installed = nullptr;
    services_detail::help = {};
    forms::Screen::setMousePointer(0);
}

}  // namespace platform
