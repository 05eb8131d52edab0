// Controls, control arrays, focus and key events, and the blocking services.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QImage>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <cmath>
#include <functional>
#include <optional>
#include <stdexcept>

#include "platform/basic/Basic.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Forms.h"
#include "platform/forms/MensajeAparte.h"
#include "platform/forms/Mdi.h"
#include "support/CajaEnPantalla.h"
#include "support/FormDriver.h"
#include "support/Printers.h"
#include "support/ScriptedServices.h"
#include "support/TextoPintado.h"

using namespace platform;
using namespace platform::forms;
using testsupport::FormDriver;
using testsupport::ScriptedServices;

// The window system's key delivery that Qt's own test library drives keys with (exported by QtGui).
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* w, QEvent::Type t, int k, Qt::KeyboardModifiers mods,
                                    const QString& text = QString(), bool autorep = false, ushort count = 1);

namespace {

// Shows a form on its own, or as a section of the main window; the window that then takes the keys.
Form* mostrar(Form& f, MdiParent& principal, bool enSeccion) {
    if (!enSeccion) {
        f.Show();
        return &f;
    }
    principal.Show();
    principal.showChild(f);
    return &principal;
}

// A form with a few boxes and buttons, recording the events it sees.
class EventForm : public Form {
public:
    EventForm() {
        Move(0, 0, 6000, 4000);
        txtA = new TextBox(this);
        txtA->setObjectName("txtA");
        txtA->Move(120, 120, 1500, 300);
        txtB = new TextBox(this);
        txtB->setObjectName("txtB");
        txtB->Move(120, 540, 1500, 300);
        chk = new CheckBox(this);
        chk->Move(120, 960, 1500, 300);
        opt1 = new OptionButton(this);
        opt1->Move(120, 1380, 1500, 300);
        opt2 = new OptionButton(this);
        opt2->Move(1800, 1380, 1500, 300);
        cmd = new CommandButton(this);
        cmd->Move(120, 1800, 1200, 375);
        for (ControlBase* c : std::initializer_list<ControlBase*>{txtA, txtB, chk, opt1, opt2, cmd}) {
            c->GotFocus = [this, c] { log << c->Name() + ".GotFocus"; };
            c->LostFocus = [this, c] { log << c->Name() + ".LostFocus"; };
        }
        chk->setObjectName("chk");
        opt1->setObjectName("opt1");
        opt2->setObjectName("opt2");
        cmd->setObjectName("cmd");
        txtA->Change = [this] { log << "txtA.Change:" + txtA->Text(); };
        chk->Click = [this] { log << QString("chk.Click:%1").arg(chk->Value()); };
        opt1->Click = [this] { log << "opt1.Click"; };
        opt2->Click = [this] { log << "opt2.Click"; };
        cmd->Click = [this] { log << "cmd.Click"; };
    }
    TextBox* txtA;
    TextBox* txtB;
    CheckBox* chk;
    OptionButton* opt1;
    OptionButton* opt2;
    CommandButton* cmd;
    QStringList log;
};

}  // namespace

TEST(Services, ScriptedMessagesAreRecordedAndAnswered) {
    ScriptedServices svc;
    svc.expectMessage(vbNo, "eliminar").expectInput("42");
    EXPECT_EQ(
        MsgBox("¿Está seguro que desea eliminar los datos?", vbYesNo + vbQuestion + vbDefaultButton2, "T"),
        vbNo);
    EXPECT_EQ(InputBox("Valor"), "42");
    Beep();
    ASSERT_EQ(svc.messages().size(), 1u);
    EXPECT_EQ(svc.messages()[0].buttons(), vbYesNo);
    EXPECT_EQ(svc.messages()[0].icon(), vbQuestion);
    EXPECT_EQ(svc.messages()[0].defaultButton(), vbDefaultButton2);
    EXPECT_EQ(svc.messages()[0].title, "T");
    EXPECT_EQ(svc.beeps(), 1);
}

TEST(Services, UnexpectedMessageOrModalFailsTheTest) {
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedServices svc;
            MsgBox("nadie lo esperaba");
        },
        "unexpected message box");
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedServices svc;
            Form f;
            f.Show(vbModal);
        },
        "unexpected modal form");
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedServices svc;
            svc.expectMessage(vbOK, "otro texto");
            MsgBox("un texto");
        },
        "does not contain");
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedServices svc;
            svc.expectMessage(vbYes);
        },
        "never used");
}

TEST(Services, DesktopCallsAndBusyPointerAreRecorded) {
    ScriptedServices svc;
    svc.startProgramResult = false;
    EXPECT_FALSE(services().startProgram("C:\\QN\\BIN\\Actualiza.exe", "/s"));
    EXPECT_TRUE(services().openDocument("https://example.invalid/ayuda"));
    Screen::setMousePointer(vbHourglass);
    EXPECT_TRUE(svc.busy());
    Screen::setMousePointer(vbDefault);
    EXPECT_FALSE(svc.busy());
    services().setClipboardText("1.234");
    EXPECT_EQ(services().clipboardText(), "1.234");
    ASSERT_EQ(svc.programsStarted().size(), 1u);
    EXPECT_EQ(svc.programsStarted()[0].second, "/s");
    EXPECT_EQ(svc.documentsOpened(), QStringList{"https://example.invalid/ayuda"});
}

// The program's message box: buttons, icon and default button from the flags, the answer from the
// button pressed (Enter presses the default one, Escape the cancelling one).
TEST(Services, QtMessageBoxMapsFlagsToButtonsAndAnswers) {
    struct Case {
        int style;
        bool escape;
        int answer;
        QMessageBox::Icon icon;
        QStringList buttons;  // in Spanish, whether Qt's translation is installed or not
    } cases[] = {
        {vbOKOnly, false, vbOK, QMessageBox::NoIcon, {"&Aceptar"}},
        {vbOKOnly + vbInformation, true, vbOK, QMessageBox::Information, {"&Aceptar"}},
        {vbYesNo + vbQuestion, false, vbYes, QMessageBox::Question, {"&Sí", "&No"}},
        {vbYesNo + vbQuestion + vbDefaultButton2, false, vbNo, QMessageBox::Question, {"&Sí", "&No"}},
        {vbOKCancel + vbExclamation, true, vbCancel, QMessageBox::Warning, {"&Aceptar", "&Cancelar"}},
        {vbYesNoCancel + vbDefaultButton3, false, vbCancel, QMessageBox::NoIcon, {"&Sí", "&No", "&Cancelar"}},
        {vbYesNoCancel, true, vbCancel, QMessageBox::NoIcon, {"&Sí", "&No", "&Cancelar"}},
        {vbAbortRetryIgnore + vbCritical + vbDefaultButton2,
         false,
         vbRetry,
         QMessageBox::Critical,
         {"&Anular", "&Reintentar", "&Omitir"}},
        {vbRetryCancel, false, vbRetry, QMessageBox::NoIcon, {"&Reintentar", "&Cancelar"}},
    };
    const QString pngFolder = QStringLiteral(QNF22_BINARY_DIR "/test-output/forms");
    QDir().mkpath(pngFolder);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        QMessageBox::Icon seen = QMessageBox::NoIcon;
        QString title;
        QStringList buttons;
        Qt::WindowFlags flags;
        bool fija = false;
        // Answers the box once it is on screen.
        testsupport::alAparecer<QMessageBox>([&](QMessageBox& box) {
            seen = box.icon();
            title = box.windowTitle();
            for (QAbstractButton* b : box.buttons()) buttons << b->text();
            flags = box.windowFlags();
            fija = box.minimumSize() == box.maximumSize();
            box.grab().save(pngFolder + QStringLiteral("/msgbox_%1.png").arg(c.style));
            QKeyEvent key(QEvent::KeyPress, c.escape ? Qt::Key_Escape : Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(&box, &key);
        });
        EXPECT_EQ(qtServices().msgBox("Texto", c.style, "Título"), c.answer);
        EXPECT_EQ(seen, c.icon);
        EXPECT_EQ(title, "Título");
        // The order on screen is the platform's; the texts are the program's.
        buttons.sort();
        QStringList expected = c.buttons;
        expected.sort();
        EXPECT_EQ(buttons, expected);
        // Its title bar asks for a close box only where Escape answers it, and never for minimize
        // or maximize, said whole: a box asking for no box at all was given every one.
        EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
        EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
        EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
        EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
        EXPECT_EQ(flags.testFlag(Qt::WindowCloseButtonHint),
                  c.buttons.contains("&Cancelar") || c.buttons.size() == 1);
        // Of a fixed size: a manager that draws a maximize box anyway (openbox) leaves it inert.
        EXPECT_TRUE(fija);
    }
}

// The message box by keys alone: each button answers to Alt and its underlined letter (the letter alone
// too, once the focus is on a button), Tab moves from button to button and Enter answers with the one
// that has the focus. A question that Escape does not answer (Sí/No, Anular/Reintentar/Omitir) stays
// up on Escape and on a close box a window manager draws all the same: it took "No", or "Anular", for
// them.
TEST(Services, AMessageBoxIsAnsweredByKeys) {
    // Alt and a letter as the window system delivers it, through the application's shortcuts.
    const auto alt = [](QMessageBox& box, Qt::Key letra) {
        int conLetra = 0;
        for (QAbstractButton* b : box.buttons()) conLetra += b->shortcut() == QKeySequence(Qt::ALT | letra);
        EXPECT_EQ(conLetra, 1) << QKeySequence(letra).toString().toStdString();
        for (QEvent::Type t : {QEvent::KeyPress, QEvent::KeyRelease})
            qt_handleKeyEvent(box.windowHandle(), t, letra, Qt::AltModifier,
                              QKeySequence(letra).toString().toLower());
    };
    using Teclas = std::function<void(QMessageBox&, FormDriver&)>;
    struct Case {
        const char* name;
        int style;
        Teclas teclas;
        int answer;
        bool sigueTrasSalir;  // whether Escape and the close box leave it up
    };
    const Case cases[] = {
        {"Alt+S on a question", vbYesNo + vbQuestion + vbDefaultButton2,
         [&](QMessageBox& b, FormDriver&) { alt(b, Qt::Key_S); }, vbYes, true},
        {"Alt+N on a question", vbYesNo + vbQuestion, [&](QMessageBox& b, FormDriver&) { alt(b, Qt::Key_N); },
         vbNo, true},
        {"Tab to No and Enter", vbYesNo + vbQuestion,
         [](QMessageBox&, FormDriver& d) {
             d.pressTab();
             d.pressEnter();
         },
         vbNo, true},
        {"the letter alone", vbYesNoCancel, [](QMessageBox&, FormDriver& d) { d.key(Qt::Key_C, "c"); },
         vbCancel, false},
        {"Alt+O on Anular, Reintentar, Omitir", vbAbortRetryIgnore + vbCritical,
         [&](QMessageBox& b, FormDriver&) { alt(b, Qt::Key_O); }, vbIgnore, true},
        {"Alt+A on Aceptar, Cancelar", vbOKCancel + vbDefaultButton2,
         [&](QMessageBox& b, FormDriver&) { alt(b, Qt::Key_A); }, vbOK, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool sigue = false;
        testsupport::alAparecer<QMessageBox>([&](QMessageBox& box) {
            FormDriver d(box);
            if (c.sigueTrasSalir) {
                d.pressEscape();
                // The close box of the title bar, as a window manager that draws one anyway sends it.
                if (QWindow* v = box.windowHandle()) v->close();
                FormDriver::settle();
                sigue = box.isVisible();
            }
            c.teclas(box, d);
            // A box the keys left up fails the case instead of blocking the run.
            QTimer::singleShot(5000, &box, [b = &box] {
                ADD_FAILURE() << "the keys left the box up";
                b->done(0);
            });
        });
        EXPECT_EQ(qtServices().msgBox("Texto", c.style, "Título"), c.answer);
        EXPECT_EQ(sigue, c.sigueTrasSalir);
    }
}

// A box whose buttons carry the caller's words keeps its group's answers, default button and Escape, and
// each word answers to Alt and its underlined letter.
TEST(Services, AMessageBoxInTheCallersWords) {
    const auto alt = [](QMessageBox& box, Qt::Key letra) {
        for (QEvent::Type t : {QEvent::KeyPress, QEvent::KeyRelease})
            qt_handleKeyEvent(box.windowHandle(), t, letra, Qt::AltModifier,
                              QKeySequence(letra).toString().toLower());
    };
    using Teclas = std::function<void(QMessageBox&, FormDriver&)>;
    struct Case {
        const char* name;
        Teclas teclas;
        int answer;
    };
    const Case cases[] = {
        {"Enter on the default", [](QMessageBox&, FormDriver& d) { d.pressEnter(); }, vbOK},
        {"Escape", [](QMessageBox&, FormDriver& d) { d.pressEscape(); }, vbCancel},
        {"Alt+V", [&](QMessageBox& b, FormDriver&) { alt(b, Qt::Key_V); }, vbCancel},
        {"Alt+G", [&](QMessageBox& b, FormDriver&) { alt(b, Qt::Key_G); }, vbOK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList buttons;
        QString porDefecto;
        testsupport::alAparecer<QMessageBox>([&](QMessageBox& box) {
            for (QAbstractButton* b : box.buttons()) buttons << b->text();
            porDefecto = box.defaultButton() ? box.defaultButton()->text() : QString();
            FormDriver d(box);
            c.teclas(box, d);
            QTimer::singleShot(5000, &box, [b = &box] {
                ADD_FAILURE() << "the keys left the box up";
                b->done(0);
            });
        });
        EXPECT_EQ(qtServices().msgBoxBotones("Texto", vbOKCancel + vbExclamation, "Título",
                                             {QStringLiteral("&Generar"), QStringLiteral("&Volver")}),
                  c.answer);
        buttons.sort();
        EXPECT_EQ(buttons, QStringList({"&Generar", "&Volver"}));
        EXPECT_EQ(porDefecto, "&Generar");
    }
}

// A question about what a list shows stands clear of that list: below it, else above it where the
// screen has no room below, at its usual place across; a box that names no list stands where it would
// (over the middle of its window, here the list).
TEST(Services, AQuestionStandsClearOfTheListItRefersTo) {
    const QRect libre = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        const char* name;
        bool nombrada;
        int arribaLista;  // the list's top, from the window's top
        int altoVentana;
    };
    const int alto = libre.height() * 3 / 4;
    const Case cases[] = {
        {"room below the list", true, alto / 2 - 40, alto},
        {"no room below: above it", true, alto / 2 - 40, libre.height()},
        {"no list named", false, alto / 2 - 40, alto},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget ventana;
        ventana.setGeometry(libre.left() + libre.width() / 4, libre.top() + (libre.height() - c.altoVentana) / 2,
                            libre.width() / 2, c.altoVentana);
        // Down to the window's bottom where the window fills the screen, so that no box fits below it.
        auto* lista = new QWidget(&ventana);
        const int hasta = c.altoVentana == libre.height() ? c.altoVentana : c.arribaLista + 80;
        lista->setGeometry(10, c.arribaLista, ventana.width() - 20, hasta - c.arribaLista);
        ventana.show();
        ventana.activateWindow();
        FormDriver::settle();
        std::optional<platform::forms::MensajeAparte> aparte;
        if (c.nombrada) aparte.emplace(lista);
        QRect caja, enLista(lista->mapToGlobal(QPoint(0, 0)), lista->size());
        testsupport::alAparecer<QMessageBox>([&](QMessageBox& box) {
            FormDriver::settle();
            caja = box.frameGeometry();
            box.done(0);
            box.close();
        });
        qtServices().msgBox("¿Desea continuar?", vbYesNo + vbQuestion, "Título");
        ASSERT_FALSE(caja.isEmpty());
        EXPECT_NEAR(caja.center().x(), ventana.frameGeometry().center().x(), 2);
        EXPECT_TRUE(libre.contains(caja));
        if (!c.nombrada) {
            EXPECT_TRUE(caja.intersects(enLista));
        } else if (c.altoVentana == libre.height()) {
            EXPECT_LT(caja.bottom(), enLista.top());
        } else {
            EXPECT_GT(caja.top(), enLista.bottom());
        }
    }
}

// A message box of a short text is wide enough for a window manager to show its title whole: the title
// in bold, beside the window's icon and its title buttons (a box saying "RECUERDE" under the program's
// title showed "QN... 22" in its title bar).
TEST(Services, AMessageBoxKeepsRoomForItsTitle) {
    struct Case {
        const char* texto;
        const char* titulo;
        int estilo;
    } cases[] = {
        {"RECUERDE", "", vbExclamation},
        {"Sin observaciones.", "Revisión de la declaración", vbInformation},
        {"¿Generar?", "Archivos de Upload", vbYesNo + vbQuestion},
        {"Sí", "Período de Actividad", vbOKOnly},
    };
    QFont negrita = QApplication::font();
    negrita.setBold(true);
    const QFontMetricsF fm(negrita);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texto);
        int ancho = 0;
        QString titulo;
        testsupport::alAparecer<QMessageBox>([&](QMessageBox& box) {
            FormDriver::settle();
            ancho = box.width();
            titulo = box.windowTitle();
            box.done(0);
            box.close();
        });
        qtServices().msgBox(QString::fromUtf8(c.texto), c.estilo, QString::fromUtf8(c.titulo));
        ASSERT_FALSE(titulo.isEmpty());
        // The title, an icon and three buttons of at least a title line's height each.
        EXPECT_GE(ancho, fm.horizontalAdvance(titulo) + 4 * fm.height()) << titulo.toStdString();
    }
}

// The program's input box: Spanish buttons; the typed text, or "" when cancelled. Its title bar asks
// for a close box (Cancelar) and neither minimize nor maximize, and it keeps its size, as a message box.
TEST(Services, QtInputBoxHasSpanishButtons) {
    struct Case {
        bool accept;
        const char* answer;
    } cases[] = {{true, "1.234"}, {false, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.accept);
        QStringList buttons;
        Qt::WindowFlags flags;
        bool fija = false;
        testsupport::alAparecer<QInputDialog>([&](QInputDialog& box) {
            for (QPushButton* b : box.findChildren<QPushButton*>()) buttons << b->text();
            flags = box.windowFlags();
            fija = box.minimumSize() == box.maximumSize();
            box.grab().save(QStringLiteral(QNF22_BINARY_DIR "/test-output/forms/inputbox.png"));
            box.setTextValue("1.234");
            c.accept ? box.accept() : box.reject();
        });
        EXPECT_EQ(qtServices().inputBox("Monto", "Título", "0"), QString(c.answer));
        buttons.sort();
        EXPECT_EQ(buttons, (QStringList{"Aceptar", "Cancelar"}));
        EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
        EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
        EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
        EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
        EXPECT_TRUE(fija);
    }
}

// With Qt's own Spanish translation loaded, the standard buttons of every other dialog are Spanish too.
// Closes the modal window on top (a box, a dialog or a form) once it is on screen, as its user does.
void cerrarLaVentanaModal() {
    QWidget* w = QApplication::activeModalWidget();
    if (!w || !w->isVisible()) {
        QTimer::singleShot(10, cerrarLaVentanaModal);
        return;
    }
    if (auto* dialog = qobject_cast<QDialog*>(w))
        dialog->accept();
    else
        w->hide();
}

// The program's message box, input box and modal windows, once closed, give the activation back to
// the window under them and the focus back to its control, raising no focus event there; so the keys
// typed next reach that control. A box shown from a LostFocus (the focus moving on) leaves the focus
// on the control it was moving to. Under a window manager or none.
TEST(Services, TheProgramsBoxesAndModalWindowsGiveTheFocusBack) {
    struct Case {
        const char* name;
        std::function<void()> mostrar;
    };
    QDialog dialogo;
    QLineEdit enDialogo(&dialogo);
    QWidget ventana;
    QLineEdit enVentana(&ventana);
    const Case cases[] = {
        {"message box", [] { qtServices().msgBox("Tope máximo de la rebaja", vbExclamation, QString()); }},
        {"input box", [] { qtServices().inputBox("Monto", "Título", "0"); }},
        {"modal dialog", [&] { qtServices().showModal(&dialogo); }},
        {"modal window", [&] { qtServices().showModal(&ventana); }},
    };
    for (const Case& c : cases) {
        for (const bool alSalir : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (alSalir ? ", from a LostFocus" : ""));
            EventForm f;
            FormDriver d(f);
            d.focus(alSalir ? *f.txtA : *f.txtB);
            if (alSalir) f.txtA->LostFocus = [&] { c.mostrar(); };
            // Entered by Tab, the box's value is selected, and stays so after the box: typing replaces it.
            if (alSalir) f.txtB->setText("500");
            f.log.clear();
            QTimer::singleShot(0, cerrarLaVentanaModal);
            if (alSalir)
                d.pressTab();
            else
                c.mostrar();
            FormDriver::settle();
            EXPECT_EQ(QApplication::activeWindow(), &f);
            EXPECT_EQ(d.focused(), f.txtB);
            // Only the Tab's own move, once.
            EXPECT_EQ(f.log, alSalir ? QStringList{"txtB.GotFocus"} : QStringList{});
            d.typeText("7");
            EXPECT_EQ(f.txtB->Text(), "7") << "the next key reaches the control";
        }
    }
}

// The program's boxes and its fixed windows ask for no minimize box, but a window manager may draw one
// anyway (openbox does on every dialog): minimised, a modal one comes back at once, on screen and
// answerable, and once answered the focus is back on the control under it. A main window, which asks
// for a minimize box, stays minimised.
TEST(Services, AMinimisedBoxOrFixedWindowComesBackAndTheFocusReturns) {
    struct Case {
        const char* name;
        std::function<void()> mostrar;
    };
    Form fija;
    fija.Move(0, 0, 3000, 2000);
    fija.setBorderStyle(vbFixedDialog);
    const Case cases[] = {
        {"message box", [] { qtServices().msgBox("Tope máximo de la rebaja", vbExclamation, QString()); }},
        {"question without a close box", [] { qtServices().msgBox("¿Grabar?", vbYesNo + vbQuestion, QString()); }},
        {"input box", [] { qtServices().inputBox("Monto", "Título", "0"); }},
        {"fixed dialog", [&] { qtServices().showModal(&fija); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EventForm f;
        FormDriver d(f);
        d.focus(*f.txtB);
        bool minimizada = false, volvio = false, respondida = false;
        std::function<void()> minimizar = [&] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w || !w->isVisible()) {
                QTimer::singleShot(10, minimizar);
                return;
            }
            w->setWindowState(w->windowState() | Qt::WindowMinimized);
            minimizada = w->isMinimized();
            // Looked at once the minimise has run its course: still on screen, still waiting for its answer.
            QTimer::singleShot(50, [&, w = QPointer<QWidget>(w)] {
                volvio = w && w->isVisible() && !w->isMinimized() && QApplication::activeModalWidget() == w &&
                         !respondida;
                cerrarLaVentanaModal();
            });
        };
        QTimer::singleShot(0, minimizar);
        c.mostrar();
        respondida = true;
        FormDriver::settle();
        EXPECT_TRUE(minimizada);
        EXPECT_TRUE(volvio);
        EXPECT_EQ(QApplication::activeWindow(), &f);
        EXPECT_EQ(d.focused(), f.txtB);
        d.typeText("7");
        EXPECT_EQ(f.txtB->Text(), "7") << "the next key reaches the control";
    }
    MdiParent principal;
    principal.show();
    FormDriver::settle();
    principal.setWindowState(Qt::WindowMinimized);
    FormDriver::settle();
    EXPECT_TRUE(principal.isMinimized());
}

// A box shown right after another closed, while the activation asked back for the window under them has
// not arrived (no window active, no control focused: without a window manager, the keys then went
// nowhere), gives the activation and the keys back to that window all the same.
TEST(Services, ABoxShownBeforeTheActivationCameBackGivesTheKeysBack) {
    EventForm f;
    FormDriver d(f);
    d.focus(*f.txtB);
    QApplication::setActiveWindow(nullptr);
    FormDriver::settle();
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    QTimer::singleShot(0, cerrarLaVentanaModal);
    qtServices().msgBox("Corrija antes de generar el archivo de envío.", vbExclamation, QString());
    FormDriver::settle();
    EXPECT_EQ(QApplication::activeWindow(), &f);
    EXPECT_EQ(d.focused(), f.txtB);
    d.typeText("7");
    EXPECT_EQ(f.txtB->Text(), "7") << "the next key reaches the control";
}

// A program the program starts (the administration console) shows windows of its own. Once it has
// ended with no window of the program active, the window it was started from gets the activation and
// its control the keys when no window manager frames it (nobody else gives them back then). A window
// a window manager frames is left to it (it may have given the keys to a program the user went on
// to), and a window of the program active by then keeps them.
TEST(Services, AProgramStartedGivesTheKeysBackWhenItEnds) {
    struct Case {
        const char* name;
        bool enMarco;     // a window manager frames the window
        bool otraActiva;  // another window of the program has the activation when it ends
        bool devuelve;
    };
    const Case cases[] = {
        {"no window manager, no window active", false, false, true},
        {"a window manager frames the window", true, false, false},
        {"another window of the program active", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString marca = dir.filePath("termino");
        // The test platform draws a frame round a window, as a window manager does, unless it is
        // frameless.
        QWidget f(nullptr, c.enMarco ? Qt::Window : Qt::Window | Qt::FramelessWindowHint);
        f.resize(300, 200);
        QLineEdit caja(&f);
        f.show();
        f.activateWindow();
        caja.setFocus();
        FormDriver::settle();
        ASSERT_EQ(QApplication::focusWidget(), &caja);
        ASSERT_EQ(f.windowHandle()->frameMargins().isNull(), !c.enMarco);
        QWidget otra;
        ASSERT_TRUE(qtServices().startProgram("/bin/sh", QString("-c \"sleep 0.3; touch '%1'\"").arg(marca)));
        {
            // The started program's window takes the activation and goes, leaving none active.
            QWidget suya;
            suya.show();
            suya.activateWindow();
            FormDriver::settle();
        }
        FormDriver::settle();
        if (c.otraActiva) {
            otra.show();
            otra.activateWindow();
            FormDriver::settle();
        }
        QWidget* antes = QApplication::activeWindow();
        ASSERT_NE(antes, &f);
        // The program's end, then time for the watch to look a few times.
        QElapsedTimer reloj;
        reloj.start();
        while (!QFileInfo::exists(marca) && reloj.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_TRUE(QFileInfo::exists(marca));
        reloj.restart();
        while (reloj.elapsed() < 1000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        FormDriver::settle();
        if (!c.devuelve) {
            EXPECT_EQ(QApplication::activeWindow(), antes);
            continue;
        }
        EXPECT_EQ(QApplication::activeWindow(), &f);
        EXPECT_EQ(QApplication::focusWidget(), &caja);
        FormDriver d(f);
        d.typeText("7");
        EXPECT_EQ(caja.text(), "7") << "the next key reaches the control";
    }
}

// A modal window is the window under a box it opens over itself, and under a modal window it opens:
// when either closes, that modal window has the activation and its control the focus, whether the box
// came while the window was being shown (the focus still in the window below it, which must not be
// raised over the modal one) or the child window was closed from inside it.
TEST(Services, AModalWindowGetsTheFocusBackFromWhatItOpened) {
    struct Case {
        const char* name;
        bool focoAntes;  // the modal window's control takes the focus before the child opens
        std::function<void(QDialog&)> abrir;
    };
    const Case cases[] = {
        {"a box while the window is being shown", false,
         [](QDialog&) { qtServices().msgBox("RECUERDE", vbExclamation, QString()); }},
        {"a modal child window", true, [](QDialog& hijo) { qtServices().showModal(&hijo); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EventForm f;
        FormDriver d(f);
        d.focus(*f.txtB);
        // Owned by the window under it, as the program's windows are.
        QWidget modal(&f, Qt::Window);
        QLineEdit enModal(&modal);
        QDialog hijo;
        QLineEdit enHijo(&hijo);
        QWidget* activa = nullptr;
        QWidget* foco = nullptr;
        QTimer::singleShot(0, [&] {
            if (c.focoAntes) enModal.setFocus();
            QTimer::singleShot(0, cerrarLaVentanaModal);
            c.abrir(hijo);
            FormDriver::settle();
            activa = QApplication::activeWindow();
            foco = QApplication::focusWidget();
            QTimer::singleShot(0, cerrarLaVentanaModal);
        });
        qtServices().showModal(&modal);
        EXPECT_EQ(activa, &modal);
        if (c.focoAntes) {
            EXPECT_EQ(foco, &enModal);
        }
        FormDriver::settle();
        EXPECT_EQ(QApplication::activeWindow(), &f) << "and the window under it, once it closes";
    }
}

TEST(Services, QtsSpanishTranslationGivesSpanishStandardButtons) {
    if (!installQtSpanishTranslation())
        GTEST_SKIP() << "Qt's Spanish translation is not installed (scripts/deps installs it)";
    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Yes |
                         QDialogButtonBox::No);
    struct Case {
        QDialogButtonBox::StandardButton button;
        const char* text;
    } cases[] = {{QDialogButtonBox::Ok, "Aceptar"},
                 {QDialogButtonBox::Cancel, "Cancelar"},
                 {QDialogButtonBox::Yes, "Sí"},
                 {QDialogButtonBox::No, "No"}};
    for (const Case& c : cases)
        EXPECT_EQ(box.button(c.button)->text().remove('&'), QString::fromUtf8(c.text));
}

TEST(TextBox, ChangeIsRaisedOnlyWhenTheTextReallyChanges) {
    ScriptedServices svc;
    EventForm f;
    FormDriver d(f);
    f.txtA->setText("");          // same text: nothing
    f.txtA->setText("12");        // code
    f.txtA->setText("12");        // same again: nothing
    d.type(*f.txtA, "3", false);  // typed at the end
    EXPECT_EQ(f.log.filter("Change"), (QStringList{"txtA.Change:12", "txtA.Change:123"}));
}

TEST(TextBox, MaxLengthCutsTypingNotCode) {
    ScriptedServices svc;
    EventForm f;
    FormDriver d(f);
    f.txtA->setMaxLength(4);
    d.type(*f.txtA, "123456");
    EXPECT_EQ(f.txtA->Text(), "1234");
    EXPECT_EQ(svc.beeps(), 2) << "each key the full box refuses beeps";
    f.txtA->setSelStart(0);
    f.txtA->setSelLength(2);
    d.typeText("9");  // replaces the selection: fits
    EXPECT_EQ(f.txtA->Text(), "934");
    EXPECT_EQ(svc.beeps(), 2);
    f.txtA->setText("1234567");  // the program may set more than a user may type
    EXPECT_EQ(f.txtA->Text(), "1234567");
    d.typeText("8");
    EXPECT_EQ(f.txtA->Text(), "1234567");
}

// The mouse inserts text too (the context menu's Paste, a middle click, a drop): what does not fit
// is cut from the inserted part, as typing is; what code set stays.
TEST(TextBox, MaxLengthCutsWhatTheMouseInserts) {
    ScriptedServices svc;
    EventForm f;
    f.txtA->setMaxLength(5);
    struct Case {
        const char* before;
        int selStart, selLength;
        const char* clip;
        const char* after;
    } cases[] = {
        {"", 0, 0, "1234567890", "12345"},
        {"12", 2, 0, "abcdef", "12abc"},
        {"12", 0, 0, "abcdef", "abc12"},
        {"12345", 2, 3, "abcdef", "12abc"},
        {"12345", 5, 0, "x", "12345"},
        {"1234567", 0, 2, "a", "a34567"},  // longer by code: a shorter result is taken whole
    };
    for (const Case& c : cases) {
        f.txtA->setText(QString::fromLatin1(c.before));
        f.txtA->setSelStart(c.selStart);
        f.txtA->setSelLength(c.selLength);
        QApplication::clipboard()->setText(QString::fromLatin1(c.clip));
        f.txtA->paste();  // what the context menu's Paste runs
        EXPECT_EQ(f.txtA->Text(), QString::fromLatin1(c.after)) << c.before << " + " << c.clip;
    }
}

TEST(TextBox, KeyPressCanChangeOrCancelTheKey) {
    ScriptedServices svc;
    EventForm f;
    FormDriver d(f);
    QList<int> downs;
    f.txtA->KeyDown = [&](int& code, int) { downs << code; };
    f.txtA->KeyPress = [](int& k) {
        if (k >= 'a' && k <= 'z')
            k -= 32;  // upper case
        else if (k != 8 && (k < '0' || k > '9') && k < 'A')
            k = 0;  // digits and letters only
    };
    d.type(*f.txtA, "a1-b");
    EXPECT_EQ(f.txtA->Text(), "A1B");
    d.pressBackspace();
    EXPECT_EQ(f.txtA->Text(), "A1");
    EXPECT_EQ(downs, (QList<int>{'A', '1', 189, 'B', vbKeyBack}));
}

// Alt with a letter or digit that no button takes types nothing into a box, filtered or not: neither
// KeyPress nor the box sees a character.
TEST(TextBox, AltWithACharacterTypesNothing) {
    ScriptedServices svc;
    EventForm f;
    FormDriver d(f);
    int pulsadas = 0;
    f.txtA->KeyPress = [&](int&) { ++pulsadas; };
    d.type(*f.txtA, "12");
    ASSERT_EQ(pulsadas, 2);
    const std::pair<int, const char*> teclas[] = {{Qt::Key_G, "g"}, {Qt::Key_5, "5"}, {Qt::Key_X, "x"}};
    for (const auto& [tecla, texto] : teclas) {
        SCOPED_TRACE(texto);
        d.key(tecla, QString::fromLatin1(texto), Qt::AltModifier);
        EXPECT_EQ(f.txtA->Text(), "12");
        EXPECT_EQ(pulsadas, 2);
    }
}

// A right-aligned box (an amount) or bordered right-aligned caption (a figure) shows its text whole
// however narrow it is for it: condensed, then smaller, and back in the design font once the text
// fits; its font properties read the design font meanwhile. A left-aligned box keeps its font (it
// scrolls); a caption of any alignment shows whole.
TEST(TextBox, AnAmountShowsWholeAndTheDesignFontComesBack) {
    ScriptedServices svc;
    Form f;
    f.Move(0, 0, 12000, 4000);
    FormDriver d(f);  // on show: a hidden box hears of its new size only when shown
    const QString ancho = QStringLiteral("(999.999.999.999.999)");
    const QString corto = QStringLiteral("1.234");
    struct Case {
        const char* name;
        int twips;  // the box's width
        int alignment;
        bool ajusta;  // the widest amount is drawn in another font than the design one
        bool abre = false;  // the box carries the button of a box that opens a window
    };
    const Case cases[] = {
        {"a page's narrow box", 1050, vbRightJustify, true},
        {"a box form's box", 1500, vbRightJustify, true},
        {"a box wide enough", 2400, vbRightJustify, false},
        {"a text box", 1050, vbLeftJustify, false},
        {"a page's box with its button", 1500, vbRightJustify, true, true},
        {"the narrowest page's box with its button", 1050, vbRightJustify, true, true},
        {"a box wide enough", 1860, vbRightJustify, false},
        {"the same box with its button", 1860, vbRightJustify, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* caja = poner<TextBox>(&f, "caja", {120, 120, c.twips, 285});
        auto* figura = poner<Label>(&f, "figura", {120, 600, c.twips, 255});
        if (c.abre) marcarCajaQueAbre(*caja);
        caja->setAlignment(c.alignment);
        figura->setAlignment(c.alignment);
        figura->setBorderStyle(1);
        caja->show();
        figura->show();
        const QFont diseno = caja->font();
        caja->setText(ancho);
        figura->setCaption(ancho);
        if (c.alignment == vbRightJustify) {
            EXPECT_LE(std::ceil(QFontMetricsF(caja->font()).horizontalAdvance(ancho)) + 1,
                      caja->anchoTexto());
            EXPECT_LE(std::ceil(QFontMetricsF(figura->font()).horizontalAdvance(ancho)),
                      figura->anchoTexto());
            // What the box paints beside its button holds the whole amount.
            EXPECT_EQ(testsupport::pixelesCortados(*caja), 0);
        }
        EXPECT_EQ(caja->font() != diseno, c.ajusta);
        // The caption beside has no button: the rows without one say what it does; left-aligned, it
        // is condensed as well.
        if (!c.abre) {
            EXPECT_EQ(figura->font() != diseno, c.ajusta || c.alignment != vbRightJustify);
            EXPECT_LE(std::ceil(QFontMetricsF(figura->font()).horizontalAdvance(ancho)),
                      figura->anchoTexto());
        }
        EXPECT_GE(caja->font().pointSizeF(), FuenteQueCabe::kPuntosMinimos);
        // The design font is what the program reads and changes.
        EXPECT_DOUBLE_EQ(caja->FontSize(), 8);
        caja->setFontBold(true);
        EXPECT_TRUE(caja->FontBold());
        EXPECT_DOUBLE_EQ(caja->FontSize(), 8);
        EXPECT_TRUE(caja->font().bold());
        // A short figure is drawn in the design font again.
        caja->setText(corto);
        figura->setCaption(corto);
        QFont negrita = diseno;
        negrita.setBold(true);
        EXPECT_EQ(caja->font(), negrita);
        EXPECT_EQ(figura->font(), diseno);
        // A box widened to hold it draws the widest amount in the design font.
        caja->setText(ancho);
        caja->setWidth(3000);
        EXPECT_EQ(caja->font(), negrita);
        delete caja;
        delete figura;
    }
}

// A wrapped caption shows whole on the lines its height holds: one that needs more is drawn
// condensed, then smaller, rather than cut at its top and foot; one that fits keeps its design font,
// and gets it back once its room or text lets it fit again. A caption on one line, left-aligned, laid
// out for the platform's font that ours draws wider, is condensed as prose is, rather than cut at its
// right edge.
// A caption laid out by a layout (the main window's result in its header row) is given the room its
// design font takes: made before the layout gave it any width and captioned longer later, it is not drawn
// smaller for want of a width that its own smaller drawing asked for.
TEST(Label, InALayoutACaptionKeepsItsDesignFont) {
    QWidget fila;
    auto* disposicion = new QHBoxLayout(&fila);
    auto* l = new Label(&fila);
    l->setCaption(QStringLiteral("A pagar: $999.999.999.999"));
    l->setFontBold(true);
    QFont diseno = fila.font();
    diseno.setBold(true);
    disposicion->addWidget(l);
    disposicion->addStretch(1);
    fila.resize(900, 40);
    fila.show();
    for (const char* texto : {"Impuesto a pagar: $4.437.275", "Impuesto a pagar: $4.437.275 (F9 para recalcular)",
                              "Devolución $193.152"}) {
        SCOPED_TRACE(texto);
        l->setCaption(QString::fromUtf8(texto));
        FormDriver::settle();
        EXPECT_EQ(l->font().pointSizeF(), diseno.pointSizeF());
        EXPECT_EQ(l->font().stretch() == 0 ? 100 : l->font().stretch(), 100);
        EXPECT_LE(std::ceil(QFontMetricsF(diseno).horizontalAdvance(l->text())), l->anchoTexto());
    }
}

TEST(Label, AWrappedCaptionShowsWholeInItsHeight) {
    ScriptedServices svc;
    Form f;
    f.Move(0, 0, 12000, 4000);
    FormDriver d(f);
    const QString largo = QStringLiteral(
        "Saldo pendiente de tributación ex art. 14 ter letra A) N° 2 LIR y art. 3° transitorio Ley N° 20.780");
    struct Case {
        const char* name;
        int ancho, alto;  // twips
        bool envuelve;
        bool ajusta;
    };
    const Case cases[] = {
        {"three lines' text in two lines' room", 2820, 420, true, true},
        {"a heading of two lines in one", 2070, 300, true, true},
        {"room enough", 8000, 420, true, false},
        {"not wrapped", 2820, 420, false, true},
        {"not wrapped, room enough", 14000, 255, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* l = poner<Label>(&f, "rotulo", {120, 120, c.ancho, c.alto});
        l->setWordWrap(c.envuelve);
        l->show();
        const QFont diseno = l->font();
        l->setCaption(c.alto == 300 ? QStringLiteral("Remanente para ejercicio siguiente") : largo);
        EXPECT_EQ(l->font() != diseno, c.ajusta);
        if (c.envuelve) {
            EXPECT_LE(l->heightForWidth(l->width()), l->height());
        }
        EXPECT_GE(l->font().pointSizeF(), FuenteQueCabe::kPuntosMinimos);
        EXPECT_GE(l->font().stretch() == 0 ? 100 : l->font().stretch(), FuenteQueCabe::kEstrechoLineas);
        // Widened, or with a short text, it draws in the design font again.
        l->setWidth(12000);
        EXPECT_EQ(l->font(), diseno);
        l->setWidth(c.ancho);
        l->setCaption(QStringLiteral("Corto"));
        EXPECT_EQ(l->font(), diseno);
        delete l;
    }
}

// A box that takes figures whatever its alignment (a grid's editor) shows a figure whole, typed or
// written by code, as a right-aligned box does; a text that is no figure keeps the design font.
TEST(TextBox, ABoxTakingFiguresShowsOneWholeWhateverItsAlignment) {
    ScriptedServices svc;
    Form f;
    f.Move(0, 0, 6000, 2000);
    FormDriver d(f);
    auto* caja = poner<TextBox>(&f, "editor", {120, 120, 1050, 285});
    caja->setCifrasEnteras(true);
    caja->show();
    const QFont diseno = caja->font();
    struct Case {
        const char* name;
        const char* texto;
        bool tecleado;  // typed key by key, else written by code
        bool ajusta;    // drawn in another font than the design one
    };
    const Case cases[] = {
        {"fifteen digits typed", "999999999999999", true, true},
        {"a negative amount typed", "-99999999999999", true, true},
        {"an amount written by code", "(999.999.999.999.999)", false, true},
        {"a short amount typed", "1234", true, false},
        {"a name", "Sociedad Comercial Limitada", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        caja->setText(QString());
        if (c.tecleado)
            d.type(*caja, c.texto);
        else
            caja->setText(QString::fromUtf8(c.texto));
        ASSERT_EQ(caja->Text(), QString::fromUtf8(c.texto));
        EXPECT_EQ(caja->font() != diseno || caja->font().stretch() != diseno.stretch(), c.ajusta);
        if (c.ajusta) {
            EXPECT_LE(std::ceil(QFontMetricsF(caja->font()).horizontalAdvance(caja->displayText())) + 1,
                      caja->anchoTexto());
        }
    }
}

TEST(TextBox, LockedBoxRaisesKeysButKeepsItsText) {
    ScriptedServices svc;
    EventForm f;
    FormDriver d(f);
    f.txtA->setText("7");
    f.txtA->setLocked(true);
    int presses = 0;
    f.txtA->KeyPress = [&](int&) { ++presses; };
    d.type(*f.txtA, "12", false);
    EXPECT_EQ(f.txtA->Text(), "7");
    EXPECT_EQ(presses, 2);
}

TEST(Focus, TabRaisesLostFocusThenGotFocusAndValidateCanKeepTheFocus) {
    ScriptedServices svc;
    EventForm f;
    FormDriver d(f);
    d.focus(*f.txtA);
    f.log.clear();
    d.pressTab();
    EXPECT_EQ(f.log, (QStringList{"txtA.LostFocus", "txtB.GotFocus"}));
    EXPECT_EQ(d.focused(), f.txtB);

    bool refuse = true;
    f.txtB->Validate = [&](bool& cancel) { cancel = refuse; };
    f.log.clear();
    d.pressTab();
    EXPECT_EQ(d.focused(), f.txtB);
    EXPECT_TRUE(f.log.isEmpty()) << f.log.join(",").toStdString();
    refuse = false;
    d.focus(*f.txtA);
    EXPECT_EQ(f.log, (QStringList{"txtB.LostFocus", "txtA.GotFocus"}));
}

// A form that opens enters its first control (GotFocus runs, so a box selects its text as entered);
// another window taking the activation and giving it back raises no focus event, until the form is
// loaded anew.
TEST(Focus, OpeningEntersTheFirstControlAnotherWindowTakingTheActivationNothing) {
    ScriptedServices svc;
    EventForm f;
    FormDriver d(f);
    EXPECT_EQ(d.focused(), f.txtA);
    EXPECT_EQ(f.log, QStringList{"txtA.GotFocus"});
    f.log.clear();
    QWidget box;  // stands for a message box
    box.resize(100, 50);
    box.show();
    QApplication::setActiveWindow(&box);
    FormDriver::settle();
    d.activate();
    EXPECT_TRUE(f.log.isEmpty()) << f.log.join(",").toStdString();
    EXPECT_EQ(d.focused(), f.txtA);
    f.Unload();
    f.log.clear();
    FormDriver again(f);
    EXPECT_EQ(f.log, QStringList{"txtA.GotFocus"});
}

TEST(Focus, SendKeysTabMovesTheFocusAfterTheHandler) {
    ScriptedServices svc;
    EventForm f;
    FormDriver d(f);
    f.txtA->KeyPress = [&](int& k) {
        if (k == 13) SendKeys("{TAB}");
        // The move is queued: the handler still runs with the focus where it was.
        EXPECT_EQ(QApplication::focusWidget(), f.txtA);
    };
    d.type(*f.txtA, "5");
    d.pressEnter();
    EXPECT_EQ(d.focused(), f.txtB);
    EXPECT_EQ(svc.keysSent(), QStringList{"{TAB}"});
}

// A message the handler shows after queuing the Tab (Enter on a box whose amount it refuses) is
// answered first: the Tab then moves on from the box, never inside the message nor while it shows.
TEST(Focus, SendKeysTabWaitsForAMessageTheHandlerShowed) {
    ScriptedServices svc;
    EventForm f;
    FormDriver d(f);
    d.focus(*f.txtA);
    const auto esperar = [] {
        QEventLoop loop;
        QTimer::singleShot(150, &loop, &QEventLoop::quit);
        loop.exec();
        FormDriver::settle();
    };
    QMessageBox aviso(QMessageBox::Warning, "QN", "aviso", QMessageBox::Ok, &f);
    aviso.setWindowModality(Qt::ApplicationModal);
    SendKeys("{TAB}");
    aviso.show();
    aviso.activateWindow();
    QApplication::setActiveWindow(&aviso);
    esperar();
    EXPECT_EQ(f.focusWidget(), f.txtA) << "nothing moves while the message shows";
    aviso.hide();
    d.activate();
    esperar();
    EXPECT_EQ(d.focused(), f.txtB);
}

// A Tab queued in a window that closes before any box holds the focus again is dropped: a window shown
// after it never takes the key, however soon it opens.
TEST(Focus, SendKeysTabNeverReachesAWindowShownAfterItsOwnClosed) {
    ScriptedServices svc;
    EventForm f;
    FormDriver d(f);
    d.focus(*f.txtA);
    SendKeys("{TAB}");
    f.hide();
    FormDriver::settle();
    EventForm g;
    FormDriver dg(g);
    dg.focus(*g.txtA);
    QEventLoop loop;
    QTimer::singleShot(150, &loop, &QEventLoop::quit);
    loop.exec();
    FormDriver::settle();
    EXPECT_EQ(dg.focused(), g.txtA) << "the Tab typed in the closed window moved nothing here";
}

// A box entered any way but by the mouse (Tab, Shift+Tab, Enter-as-Tab, chosen by code, the window
// opening on it, the focus given back after another window) holds its whole text selected once its
// GotFocus has run (even a handler that puts the caret at the end, as an amount box's does), so typing
// replaces the value; a box reached by the mouse keeps the caret where the click put it.
TEST(Focus, EveryEntryButTheMouseSelectsABoxsText) {
    ScriptedServices svc;
    struct Case {
        const char* nombre;
        std::function<void(EventForm&, FormDriver&)> llegar;
        QString tras9000;
    };
    const Case cases[] = {
        {"Tab",
         [](EventForm& f, FormDriver& d) {
             d.focus(*f.txtA);
             d.pressTab();
         },
         "9000"},
        {"Shift+Tab",
         [](EventForm& f, FormDriver& d) {
             d.focus(*f.chk);
             d.key(Qt::Key_Backtab, QString(), Qt::ShiftModifier);
         },
         "9000"},
        {"Enter as Tab",
         [](EventForm& f, FormDriver& d) {
             f.txtA->KeyPress = [](int& k) {
                 if (k == vbKeyReturn) SendKeys("{TAB}");
             };
             d.focus(*f.txtA);
             d.pressEnter();
         },
         "9000"},
        {"chosen by code",
         [](EventForm& f, FormDriver& d) {
             d.focus(*f.txtA);
             f.txtB->SetFocus();
         },
         "9000"},
        {"the window opening on it",
         [](EventForm& f, FormDriver& d) {
             f.Hide();
             f.txtB->SetFocus();
             f.Show();
             d.activate();
         },
         "9000"},
        {"given back after another window",
         [](EventForm& f, FormDriver& d) {
             d.click(*f.txtB);
             QWidget otra;
             otra.show();
             otra.activateWindow();
             QApplication::setActiveWindow(&otra);
             FormDriver::settle();
             d.activate();
         },
         "9000"},
        {"a click", [](EventForm& f, FormDriver& d) { d.click(*f.txtB); }, "8.4729000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        EventForm f;
        f.txtB->setText("8.472");
        // As an amount box's focus handler does: the caret at the end of the text.
        f.txtB->GotFocus = [&f] { f.txtB->setSelStart(int(f.txtB->Text().size())); };
        FormDriver d(f);
        c.llegar(f, d);
        ASSERT_EQ(d.focused(), f.txtB);
        EXPECT_EQ(f.txtB->hasSelectedText(), c.tras9000 == "9000");
        d.typeText("9000");
        EXPECT_EQ(f.txtB->Text(), c.tras9000);
        f.Unload();
    }
}

// The control with the focus shows its mark from the window's opening: a check box focused before any
// key was pressed is drawn with its focus frame, and without it once the focus has gone elsewhere.
TEST(Focus, TheFocusedCheckBoxShowsItsMarkBeforeAnyKey) {
    ScriptedServices svc;
    EventForm f;
    f.chk->setCaption("Imprimir");
    f.chk->SetFocus();
    FormDriver d(f);
    ASSERT_EQ(d.focused(), f.chk);
    const QImage conFoco = f.chk->grab().toImage();
    f.txtA->SetFocus();
    ASSERT_EQ(d.focused(), f.txtA);
    EXPECT_NE(conFoco, f.chk->grab().toImage());
}

TEST(Focus, TabIndexAndTabStopDecideTheOrder) {
    ScriptedServices svc;
    EventForm f;
    f.txtB->setTabIndex(0);
    f.txtA->setTabIndex(1);
    f.chk->setTabStop(false);
    f.chk->setTabIndex(2);
    f.opt1->setTabIndex(3);
    f.Show();
    FormDriver d(f);
    d.focus(*f.txtB);
    d.pressTab();
    EXPECT_EQ(d.focused(), f.txtA);
    d.pressTab();
    EXPECT_EQ(d.focused(), f.opt1);
}

// Tab enters a group of options on its selected one, however it was selected and wherever the focus
// was before: by code before the focus ever reached the group, by code after Tab left another option,
// and by the user.
TEST(Focus, TabEntersAnOptionGroupOnItsSelectedOption) {
    ScriptedServices svc;
    EventForm f;
    f.opt2->setValue(true);
    f.Show();
    FormDriver d(f);
    const auto alcanzadas = [&] {
        QStringList o;
        d.focus(*f.txtA);
        for (int i = 0; i < 6; ++i) {
            d.pressTab();
            if (d.focused() == f.opt1 || d.focused() == f.opt2) o << d.focused()->objectName();
        }
        return o.join(u' ').toStdString();
    };
    EXPECT_EQ(alcanzadas(), "opt2");
    // The focus left the group from the other option; the selection made by code then moves the stop.
    f.opt1->setValue(true);
    d.focus(*f.opt2);
    d.focus(*f.txtA);
    EXPECT_EQ(alcanzadas(), "opt1");
    f.opt2->setValue(true);
    EXPECT_EQ(alcanzadas(), "opt2");
    d.click(*f.opt1);
    EXPECT_TRUE(f.opt1->Value());
    EXPECT_EQ(alcanzadas(), "opt1");
}

// A selected option that cannot take the focus (disabled or hidden, as a "none" choice kept for the
// stored value) leaves Tab the group's first option that can; the stop follows the enabling, disabling,
// showing and hiding of the options, and the keys then choose within the group.
TEST(Focus, TabEntersAnOptionGroupOnAnOptionThatCanTakeTheFocus) {
    struct Case {
        const char* name;
        std::function<void(EventForm&, OptionButton& opt3)> cambio;
        const char* alcanzada;
    };
    const Case cases[] = {
        {"the selected option disabled", [](EventForm&, OptionButton& o3) { o3.setEnabled(false); }, "opt1"},
        {"the selected option hidden", [](EventForm&, OptionButton& o3) { o3.setVisible(false); }, "opt1"},
        {"the selected option and the first disabled",
         [](EventForm& f, OptionButton& o3) {
             o3.setEnabled(false);
             f.opt1->setEnabled(false);
         },
         "opt2"},
        {"every option disabled",
         [](EventForm& f, OptionButton& o3) {
             o3.setEnabled(false);
             f.opt1->setEnabled(false);
             f.opt2->setEnabled(false);
         },
         ""},
        {"the others enabled after all were disabled",
         [](EventForm& f, OptionButton& o3) {
             for (OptionButton* o : {f.opt1, f.opt2, &o3}) o->setEnabled(false);
             f.opt2->setEnabled(true);
             f.opt1->setEnabled(true);
         },
         "opt1"},
        {"the selected option hidden and shown again",
         [](EventForm&, OptionButton& o3) {
             o3.setVisible(false);
             o3.setVisible(true);
         },
         "opt3"},
        {"the selected option disabled and enabled again",
         [](EventForm&, OptionButton& o3) {
             o3.setEnabled(false);
             o3.setEnabled(true);
         },
         "opt3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedServices svc;
        EventForm f;
        auto* opt3 = new OptionButton(&f);
        opt3->setObjectName("opt3");
        opt3->Move(3600, 1380, 1500, 300);
        opt3->setValue(true);
        f.Show();
        FormDriver d(f);
        c.cambio(f, *opt3);
        QStringList alcanzadas;
        d.focus(*f.txtA);
        // Once round the cycle (txtA, txtB, chk, the group, cmd and back).
        for (int i = 0; i < 5; ++i) {
            d.pressTab();
            if (dynamic_cast<OptionButton*>(d.focused())) alcanzadas << d.focused()->objectName();
        }
        EXPECT_EQ(alcanzadas.join(u' ').toStdString(), c.alcanzada);
        f.Unload();
    }
}

// Entered on an option that is not the selected one, an arrow chooses the option it moves to and
// Space the one it is on; a disabled option is passed over.
TEST(Focus, KeysChooseInTheOptionGroupTabEnteredOn) {
    ScriptedServices svc;
    EventForm f;
    auto* opt3 = new OptionButton(&f);
    opt3->setObjectName("opt3");
    opt3->Move(3600, 1380, 1500, 300);
    opt3->setValue(true);
    opt3->setEnabled(false);
    f.Show();
    FormDriver d(f);
    const auto entrar = [&] {
        d.focus(*f.chk);
        d.pressTab();
    };
    entrar();
    ASSERT_EQ(d.focused(), f.opt1);
    f.log.clear();
    d.key(Qt::Key_Right);
    EXPECT_EQ(d.focused(), f.opt2);
    EXPECT_TRUE(f.opt2->Value());
    EXPECT_FALSE(opt3->Value());
    d.key(Qt::Key_Left);
    EXPECT_TRUE(f.opt1->Value());
    d.key(Qt::Key_Right);
    d.key(Qt::Key_Right);
    EXPECT_EQ(d.focused(), f.opt2);
    EXPECT_TRUE(f.opt2->Value());
    EXPECT_EQ(f.log.filter("Click"), (QStringList{"opt2.Click", "opt1.Click", "opt2.Click"}));
    // The "none" choice selected again by code: Tab enters on the first option, Space chooses it.
    opt3->setValue(true);
    entrar();
    ASSERT_EQ(d.focused(), f.opt1);
    d.key(Qt::Key_Space, QStringLiteral(" "));
    EXPECT_TRUE(f.opt1->Value());
    EXPECT_FALSE(opt3->Value());
}

TEST(Buttons, ClickIsRaisedByUserAndCodeUnlessTheFormTurnsItOff) {
    ScriptedServices svc;
    EventForm f;
    FormDriver d(f);
    d.click(*f.chk);
    f.chk->setValue(0);
    f.chk->setValue(0);  // no change
    f.opt2->setValue(true);
    d.click(*f.opt1);
    d.click(*f.cmd);
    f.cmd->setValue(true);
    EXPECT_EQ(f.log.filter("Click"), (QStringList{"chk.Click:1", "chk.Click:0", "opt2.Click", "opt1.Click",
                                                  "cmd.Click", "cmd.Click"}));
    f.log.clear();
    f.setClickOnValueSet(false);
    f.chk->setValue(1);
    f.opt2->setValue(true);
    EXPECT_EQ(f.chk->Value(), 1);
    EXPECT_TRUE(f.opt2->Value());
    EXPECT_FALSE(f.opt1->Value());
    EXPECT_TRUE(f.log.filter("Click").isEmpty());
    // Setting the selected option to False clears the group; a click then selects again.
    f.setClickOnValueSet(true);
    f.opt2->setValue(false);
    EXPECT_FALSE(f.opt1->Value());
    EXPECT_FALSE(f.opt2->Value());
    EXPECT_TRUE(f.log.filter("Click").isEmpty());
    d.click(*f.opt2);
    d.click(*f.opt1);
    EXPECT_TRUE(f.opt1->Value());
    EXPECT_FALSE(f.opt2->Value());
}

TEST(Buttons, EnterAndEscapePressTheDefaultAndCancelButtons) {
    ScriptedServices svc;
    EventForm f;
    auto* ok = new CommandButton(&f);
    auto* cancel = new CommandButton(&f);
    ok->setDefault(true);
    cancel->setCancel(true);
    QStringList pressed;
    ok->Click = [&] { pressed << "ok"; };
    cancel->Click = [&] { pressed << "cancel"; };
    int presses = 0;
    f.txtA->KeyPress = [&](int&) { ++presses; };
    FormDriver d(f);
    d.focus(*f.txtA);
    d.pressEnter();
    d.pressEscape();
    EXPECT_EQ(pressed, (QStringList{"ok", "cancel"}));
    EXPECT_EQ(presses, 0);

    // On a focused command button Enter presses that button, and Escape still presses the cancel one.
    pressed.clear();
    f.log.clear();
    d.focus(*f.cmd);
    d.pressEnter();
    d.pressEscape();
    EXPECT_EQ(pressed, (QStringList{"cancel"}));
    EXPECT_EQ(f.log.filter("Click"), (QStringList{"cmd.Click"}));
}

// A window whose boxes and grids move on with Enter (a worksheet) keeps Enter for them; an option, a
// check box and a list, which make no use of it, pass Enter (Return or the keypad's) to the default
// button, as a dialog's boxes do.
TEST(Buttons, EnterFromAControlThatDoesNotUseItPressesTheDefaultButton) {
    ScriptedServices svc;
    EventForm f;
    auto* lista = new ComboBox(&f);
    lista->setObjectName("lista");
    lista->Move(3000, 120, 1500, 300);
    lista->AddItem("uno");
    auto* grilla = new FlexGrid(&f);
    grilla->setObjectName("grilla");
    grilla->Move(3000, 540, 2000, 1000);
    auto* ok = new CommandButton(&f);
    ok->setDefault(true);
    QStringList pressed;
    ok->Click = [&] { pressed << "ok"; };
    QStringList keys;
    f.txtA->KeyPress = [&](int& k) { keys << QString("txtA:%1").arg(k); };
    grilla->KeyPress = [&](int& k) { keys << QString("grilla:%1").arg(k); };
    f.setDefaultFromEveryControl(false);
    FormDriver d(f);
    struct Case {
        QWidget* control;
        bool keypad;
        bool ctrl;
        bool presses;
    };
    const Case cases[] = {
        {f.opt1, false, false, true},
        {f.opt1, true, false, true},
        {f.chk, false, false, true},
        {f.chk, true, false, true},
        {lista, false, false, true},
        {lista, true, false, true},
        {f.txtA, false, false, false},
        {f.txtA, true, false, false},
        {grilla, false, false, false},
        // Ctrl+Enter presses it from any control, one that uses Enter or another button too.
        {f.txtA, false, true, true},
        {f.txtA, true, true, true},
        {grilla, false, true, true},
        {f.cmd, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control->objectName().toStdString() + (c.keypad ? " keypad" : " return") +
                     (c.ctrl ? " ctrl" : ""));
        pressed.clear();
        keys.clear();
        d.focus(*c.control);
        Qt::KeyboardModifiers mods = c.keypad ? Qt::KeypadModifier : Qt::NoModifier;
        if (c.ctrl) mods |= Qt::ControlModifier;
        d.key(c.keypad ? Qt::Key_Enter : Qt::Key_Return, QStringLiteral("\r"), mods);
        EXPECT_EQ(pressed, c.presses ? QStringList{"ok"} : QStringList{});
        // A control that uses Enter sees it in its KeyPress.
        EXPECT_EQ(keys.isEmpty(), c.presses) << keys.join(' ').toStdString();
        EXPECT_FALSE(f.log.contains("cmd.Click"));
    }
    // Marked as using Enter (a grid's own list), a list keeps it.
    lista->setTakesEnter(true);
    pressed.clear();
    d.focus(*lista);
    d.pressEnter();
    EXPECT_TRUE(pressed.isEmpty());
    // A dialog's boxes press the default button, as they always did.
    f.setDefaultFromEveryControl(true);
    d.focus(*f.txtA);
    d.pressEnter();
    EXPECT_EQ(pressed, QStringList{"ok"});
}

// In a section of the main window (a page, a box form standing in it) Enter moves on as Tab does from a
// control that has no use for it (a check or option button, a list), as it does from the section's
// boxes, and ticks nothing; once, when the control's own handler moved on already. A box that takes
// Enter keeps it, and in a window of its own Enter stays where it was.
TEST(Buttons, EnterMovesOnInASectionFromAControlThatDoesNotUseIt) {
    ScriptedServices svc;
    struct Case {
        const char* name;
        const char* desde;
        bool enSeccion;
        bool avanzaSola;  // the control's KeyPress moves on itself
        bool avanza;
    };
    const Case cases[] = {
        {"check box", "chk", true, false, true},
        {"option button", "opt1", true, false, true},
        {"list", "lista", true, false, true},
        {"check box whose handler moves on", "chk", true, true, true},
        {"box that takes Enter", "txtB", true, false, false},
        {"check box of a window of its own", "chk", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MdiParent principal;
        principal.Move(0, 0, 9000, 7000);
        EventForm f;
        auto* lista = new ComboBox(&f, ComboBox::DropdownList);
        lista->setObjectName("lista");
        lista->Move(3000, 120, 1500, 300);
        lista->AddItem("uno");
        lista->AddItem("dos");
        lista->setListIndex(0);
        // As a page's: no button on show for Enter to press.
        f.cmd->setVisible(false);
        if (c.avanzaSola)
            f.chk->KeyPress = [](int& k) {
                if (k == 13) SendKeys(QStringLiteral("{TAB}"));
            };
        Form* ventana = mostrar(f, principal, c.enSeccion);
        FormDriver d(*ventana);
        auto* desde = f.findChild<QWidget*>(c.desde);
        ASSERT_NE(desde, nullptr);
        // Where Tab goes from the control.
        d.focus(*desde);
        d.pressTab();
        FormDriver::settle();
        QWidget* siguiente = d.focused();
        ASSERT_NE(siguiente, desde);
        d.focus(*desde);
        f.log.clear();
        d.pressEnter();
        FormDriver::settle();
        EXPECT_EQ(d.focused(), c.avanza ? siguiente : desde);
        EXPECT_FALSE(f.log.contains("chk.Click:1")) << "Enter ticks nothing";
        EXPECT_EQ(lista->ListIndex(), 0) << "nor chooses in a list";
        principal.Unload();
        f.Unload();
    }
}

// A window's access keys: the caption shown with its letter underlined (the caption's own "&" shown
// as such), the letter a shown caption marks, and a command button given a letter still reading its
// caption as set.
TEST(Buttons, AccessKeysMarkTheirLetter) {
    struct Case {
        const char* caption;
        char16_t letra;
        const char* mostrado;
        char16_t marcada;  // the letter the shown caption marks
    };
    const Case cases[] = {
        {"Aceptar", u'a', "&Aceptar", u'a'},
        {"Certificados...", u'e', "C&ertificados...", u'e'},
        {"Pérdidas & Ganancias", u'g', "Pérdidas && &Ganancias", u'g'},
        {"Pérdidas & Ganancias", 0, "Pérdidas && Ganancias", 0},
        {"Cancelar", u'x', "Cancelar", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        const QString mostrado = conTeclaDeAcceso(QString::fromUtf8(c.caption), QChar(c.letra));
        EXPECT_EQ(mostrado, QString::fromUtf8(c.mostrado));
        EXPECT_EQ(teclaDeAcceso(mostrado), QChar(c.marcada));
    }
    EXPECT_EQ(teclaDeAcceso(QStringLiteral("&&Uno &Dos")), QChar(u'd'));
    EventForm f;
    f.cmd->setCaption(QStringLiteral("Resumen"));
    f.cmd->setAccessKey(u'u');
    EXPECT_EQ(f.cmd->text(), "Res&umen");
    EXPECT_EQ(f.cmd->Caption(), "Resumen");
    EXPECT_EQ(f.cmd->AccessKey(), QChar(u'u'));
    f.cmd->setCaption(QStringLiteral("Detalle"));
    EXPECT_EQ(f.cmd->text(), "Detalle");
    f.cmd->setCaption(QStringLiteral("Cuenta"));
    EXPECT_EQ(f.cmd->text(), "C&uenta");
}

// Without a cancel button, Escape does what the close box does (Form_QueryUnload sees the control
// menu), from a box or from the window itself, and never reaches the box's KeyPress (a box that opens
// a window on any key opens nothing); a window that turns it off, a child inside the main
// window and the main window itself stay; a cancel button, even a plain control named as one, takes
// Escape first.
class ClosingForm : public Form {
public:
    explicit ClosingForm(QWidget* owner = nullptr) : Form(owner) {
        Move(0, 0, 4000, 2000);
        box = new TextBox(this);
        box->Move(120, 120, 1500, 300);
        // A box that opens a window on any key, as the boxes of computed figures do.
        box->KeyPress = [this](int& k) {
            k = 0;
            ++opened;
        };
    }
    void Form_QueryUnload(int& Cancel, int UnloadMode) override {
        (void)Cancel;
        modes << UnloadMode;
    }
    TextBox* box;
    QList<int> modes;
    int opened = 0;
};

TEST(Buttons, EscapeWithoutACancelButtonIsTheCloseBox) {
    ScriptedServices svc;
    enum Donde { Ventana, Apagada, Hija, Principal, ConBotonCancelar };
    struct Case {
        const char* name;
        Donde donde;
        bool cierra;
    };
    const Case cases[] = {
        {"a window of its own", Ventana, true},
        {"a window that turned it off", Apagada, false},
        {"a child inside the main window", Hija, false},
        {"the main window", Principal, false},
        {"a window with a cancel button", ConBotonCancelar, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MdiParent principal;
        principal.Move(0, 0, 9000, 7000);
        ClosingForm f;
        Form* ventana = &f;
        int cancelados = 0;
        if (c.donde == Apagada) f.setEscapeCloses(false);
        if (c.donde == ConBotonCancelar) {
            auto* etiqueta = new PictureBox(&f);
            etiqueta->Click = [&] { ++cancelados; };
            f.setCancelButton(etiqueta);
        }
        if (c.donde == Hija) {
            principal.Show();
            principal.showChild(f);
            ventana = &principal;
        }
        if (c.donde == Principal) ventana = &principal;
        FormDriver d(*ventana);
        if (c.donde != Principal) d.focus(*f.box);
        d.pressEscape();
        EXPECT_EQ(f.Loaded(), !c.cierra && c.donde != Principal);
        EXPECT_EQ(f.modes, c.cierra ? QList<int>{vbFormControlMenu} : QList<int>{});
        EXPECT_EQ(cancelados, c.donde == ConBotonCancelar ? 1 : 0);
        EXPECT_EQ(f.opened, 0) << "no KeyPress sees Escape";
        if (c.donde == Principal) {
            EXPECT_TRUE(principal.Loaded());
        }
        if (c.donde == Ventana) {
            // From the window itself, with no control focused, the same.
            f.Show();
            f.modes.clear();
            f.setFocus();
            FormDriver::settle();
            d.key(Qt::Key_Escape, QString(QChar(27)));
            EXPECT_FALSE(f.Loaded());
            EXPECT_EQ(f.modes, QList<int>{vbFormControlMenu});
        }
        principal.Unload();
    }
}

// Alt+F4 closes the window as its close box does (Form_QueryUnload sees the control menu) from any
// control or from the window itself, with no window manager to give the key: also a window that keeps
// Escape for itself, or a list that would open on F4. A child inside the main window closes the main
// window, the window it stands in.
TEST(Buttons, AltF4ClosesTheWindowFromAnyControl) {
    ScriptedServices svc;
    enum Desde { Caja, Casilla, Lista, Ventana, SinEscape, Hija };
    struct Case {
        const char* name;
        Desde desde;
    };
    const Case cases[] = {{"a box", Caja},          {"a check box", Casilla},
                          {"a list", Lista},        {"the window itself", Ventana},
                          {"no Escape", SinEscape}, {"a child inside the main window", Hija}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MdiParent principal;
        principal.Move(0, 0, 9000, 7000);
        ClosingForm f;
        auto* casilla = new CheckBox(&f);
        casilla->Move(120, 600, 1500, 300);
        auto* lista = new ComboBox(&f, ComboBox::DropdownList);
        lista->Move(120, 1000, 1500, 300);
        lista->AddItem(QStringLiteral("uno"));
        int cajasCerradas = 0;
        principal.ChildUnloaded = [&](Form&) { ++cajasCerradas; };
        if (c.desde == SinEscape) f.setEscapeCloses(false);
        Form* ventana = mostrar(f, principal, c.desde == Hija);
        FormDriver d(*ventana);
        QWidget* foco = c.desde == Casilla ? static_cast<QWidget*>(casilla)
                        : c.desde == Lista ? static_cast<QWidget*>(lista)
                                           : static_cast<QWidget*>(f.box);
        if (c.desde == Ventana) {
            f.setFocus();
            FormDriver::settle();
        } else {
            d.focus(*foco);
        }
        d.key(Qt::Key_F4, QString(), Qt::AltModifier);
        EXPECT_FALSE(f.Loaded());
        // The child closes as its main window closes.
        EXPECT_EQ(f.modes, QList<int>{c.desde == Hija ? vbAppWindows : vbFormControlMenu});
        EXPECT_EQ(f.opened, 0) << "no KeyPress sees Alt+F4";
        if (c.desde == Hija) {
            EXPECT_FALSE(principal.Loaded());
        }
        principal.Unload();
    }
}

// In a dialog that names no default button, Enter on a control that has no use for it (a check box,
// an option) presses the dialog's one button, as a notice's "Aceptar"; a box keeps Enter, and a
// dialog of two buttons without a default presses neither.
TEST(Buttons, EnterOnACheckBoxPressesTheOneButtonOfADialog) {
    ScriptedServices svc;
    struct Case {
        const char* name;
        bool dosBotones;
        bool desdeCaja;
        bool pulsado;
    };
    const Case cases[] = {{"one button, from the check box", false, false, true},
                          {"one button, from a box", false, true, false},
                          {"two buttons", true, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Form f;
        f.Move(0, 0, 5000, 3000);
        auto* caja = new TextBox(&f);
        caja->Move(120, 120, 1500, 300);
        auto* casilla = new CheckBox(&f);
        casilla->Move(120, 600, 2500, 300);
        auto* aceptar = new CommandButton(&f);
        aceptar->Move(3000, 600, 1200, 400);
        int pulsados = 0;
        aceptar->Click = [&] { ++pulsados; };
        if (c.dosBotones) {
            auto* otro = new CommandButton(&f);
            otro->Move(3000, 1200, 1200, 400);
            otro->Click = [&] { ++pulsados; };
        }
        f.Show();
        FormDriver d(f);
        d.focus(c.desdeCaja ? static_cast<QWidget&>(*caja) : static_cast<QWidget&>(*casilla));
        d.pressEnter();
        EXPECT_EQ(pulsados, c.pulsado ? 1 : 0);
        EXPECT_EQ(casilla->Value(), 0) << "Enter ticks nothing";
        f.Unload();
    }
}

// A double click on a label raises Click for the first press and DblClick for the second, and the
// release that ends it raises nothing more.
TEST(Buttons, DoubleClickRaisesClickThenDblClickOnly) {
    ScriptedServices svc;
    EventForm f;
    auto* lbl = new Label(&f);
    lbl->Move(3000, 120, 1500, 300);
    QStringList events;
    lbl->Click = [&] { events << "Click"; };
    lbl->DblClick = [&] { events << "DblClick"; };
    f.Show();
    FormDriver d(f);
    d.doubleClick(*lbl);
    EXPECT_EQ(events, (QStringList{"Click", "DblClick"}));
    d.click(*lbl);
    EXPECT_EQ(events, (QStringList{"Click", "DblClick", "Click"}));
}

TEST(Lists, AddItemChoosesNothingAndListIndexRaisesClick) {
    ScriptedServices svc;
    Form f;
    auto* cmb = new ComboBox(&f, ComboBox::DropdownList);
    auto* lst = new ListBox(&f);
    int cmbClicks = 0, lstClicks = 0;
    cmb->Click = [&] { ++cmbClicks; };
    lst->Click = [&] { ++lstClicks; };
    cmb->setSorted(true);
    for (const char* s : {"Ñuble", "Arica", "Maule"}) {
        cmb->AddItem(s);
        cmb->setItemData(cmb->NewIndex(), long(cmb->ListCount()) * 10);
        lst->AddItem(s);
    }
    EXPECT_EQ(cmb->ListIndex(), -1);
    EXPECT_EQ(lst->ListIndex(), -1);
    EXPECT_EQ(cmb->List(0), "Arica");
    EXPECT_EQ(cmb->List(2), "Ñuble");
    EXPECT_EQ(cmb->ItemData(2), 10);
    EXPECT_EQ(cmbClicks + lstClicks, 0);
    cmb->setListIndex(1);
    lst->setListIndex(2);
    EXPECT_EQ(cmb->Text(), "Maule");
    EXPECT_EQ(lst->Text(), "Maule");
    EXPECT_EQ(cmbClicks, 1);
    EXPECT_EQ(lstClicks, 1);
    cmb->setText("arica");
    EXPECT_EQ(cmb->ListIndex(), 0);
    EXPECT_THROW(cmb->setListIndex(3), std::out_of_range);
    cmb->Clear();
    EXPECT_EQ(cmb->ListCount(), 0);
    EXPECT_EQ(cmb->ListIndex(), -1);

    auto* edit = new ComboBox(&f);
    edit->setText("libre");
    edit->AddItem("uno");
    EXPECT_EQ(edit->Text(), "libre");
    EXPECT_EQ(edit->ListIndex(), -1);
}

// Many items added at once end as AddItem and setItemData would leave them one by one (a sorted list
// puts each in its place), without a Click, the chosen item kept.
TEST(Lists, AddItemsIsAddItemOneByOne) {
    const QStringList nuevos{"Maule", "Arica", "Ñuble", "Biobío"};
    const QList<long> datos{30, 10, 40};  // the last item has none
    for (const bool ordenada : {false, true}) {
        SCOPED_TRACE(ordenada ? "sorted" : "unsorted");
        Form f;
        ListBox uno(&f), todos(&f);
        int clicks = 0;
        todos.Click = [&] { ++clicks; };
        for (ListBox* l : {&uno, &todos}) {
            l->setSorted(ordenada);
            l->AddItem("Los Lagos");
            l->setItemData(0, 7);
            l->setListIndex(0);
        }
        clicks = 0;
        for (int i = 0; i < nuevos.size(); ++i) {
            uno.AddItem(nuevos[i]);
            if (i < datos.size()) uno.setItemData(uno.NewIndex(), datos[i]);
        }
        todos.AddItems(nuevos, datos);
        ASSERT_EQ(todos.ListCount(), uno.ListCount());
        for (int i = 0; i < uno.ListCount(); ++i) {
            EXPECT_EQ(todos.List(i), uno.List(i)) << i;
            EXPECT_EQ(todos.ItemData(i), uno.ItemData(i)) << i;
        }
        EXPECT_EQ(todos.NewIndex(), uno.NewIndex());
        EXPECT_EQ(todos.Text(), "Los Lagos");
        EXPECT_EQ(clicks, 0);
    }
}

TEST(ControlArrays, HandlersGetTheIndexAndMissingElementsThrow) {
    ScriptedServices svc;
    Form f;
    ControlArray<TextBox> Hist("Hist");
    for (int i = 0; i < 3; ++i) Hist.add(i, new TextBox(&f))->Move(100, 100 + 400 * i, 1200, 300);
    QList<int> changed;
    Hist.Change = [&](int i) { changed << i; };
    Hist(2).setText("5");
    Hist(0).setText("1");
    EXPECT_EQ(changed, (QList<int>{2, 0}));
    EXPECT_EQ(Hist(1).Name(), "Hist");
    EXPECT_EQ(Hist(1).Index(), 1);
    EXPECT_EQ(Hist.UBound(), 2);
    EXPECT_THROW(Hist(3), std::out_of_range);
    TextBox& extra = Hist.Load(5);
    EXPECT_FALSE(extra.Visible());
    EXPECT_EQ(extra.Width(), 1200);
    extra.setText("x");
    EXPECT_EQ(changed.back(), 5);
}

TEST(Geometry, TwipsReadBackAsSetAndMapAtFifteenPerPixel) {
    Form f;
    auto* lbl = new Label(&f);
    lbl->Move(4875, 5000, 1425, 300);
    EXPECT_EQ(lbl->geometry(), QRect(325, 333, 95, 20));
    EXPECT_EQ(lbl->Left(), 4875);
    EXPECT_EQ(lbl->Top(), 5000);  // not a whole pixel, still reads as set
    lbl->widget()->move(10, 10);  // moved by other means: read from the pixels
    EXPECT_EQ(lbl->Top(), 150);
    f.Move(0, 0, 6000, 6900);
    EXPECT_EQ(f.Height(), 6900);
    EXPECT_EQ(f.ScaleHeight(), 6900 - 405);
}

TEST(Errors, AnExceptionInAHandlerShowsItsDescriptionAndTheFormGoesOn) {
    struct Case {
        const char* name;
        std::function<void()> handler;
        const char* message;
    } cases[] = {
        {"an error of the program", [] { throw std::runtime_error("se cayó la base"); }, "se cayó la base"},
        // The runtime's overflow, in the runtime's own error box.
        {"an overflow", [] { (void)platform::basic::CInt(40000.0); },
         "Se ha producido el error '6' en tiempo de ejecución:\n\nDesbordamiento"},
        {"an overflow of a text", [] { (void)platform::basic::CLng(u"3.000.000.000"); },
         "Se ha producido el error '6' en tiempo de ejecución:\n\nDesbordamiento"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedServices svc;
        svc.expectMessage(vbOK, QString::fromUtf8(c.message));
        EventForm f;
        FormDriver d(f);
        f.cmd->Click = c.handler;
        d.click(*f.cmd);
        ASSERT_EQ(svc.messages().size(), 1u);
        EXPECT_EQ(svc.messages()[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(svc.messages()[0].icon(), vbCritical);
        d.type(*f.txtA, "9");
        EXPECT_EQ(f.txtA->Text(), "9");
    }
}

// A control looked up by its class among a form's children (findChildren, findChild) is found, and a
// plain Qt widget of its base class beside it is not taken for one.
TEST(Controls, ALookUpByTheControlsClassFindsOnlyThatControl) {
    QWidget forma;
    auto* linea = new QLineEdit(&forma);
    auto* caja = new platform::forms::TextBox(&forma);
    auto* radio = new QRadioButton(&forma);
    auto* opcion = new platform::forms::OptionButton(&forma);
    auto* rotulo = new QLabel(&forma);
    auto* etiqueta = new platform::forms::Label(&forma);
    EXPECT_EQ(forma.findChildren<platform::forms::TextBox*>(), QList<platform::forms::TextBox*>{caja});
    EXPECT_EQ(forma.findChildren<platform::forms::OptionButton*>(Qt::FindDirectChildrenOnly),
              QList<platform::forms::OptionButton*>{opcion});
    EXPECT_EQ(forma.findChildren<platform::forms::Label*>(), QList<platform::forms::Label*>{etiqueta});
    EXPECT_EQ(qobject_cast<platform::forms::TextBox*>(linea), nullptr);
    EXPECT_EQ(qobject_cast<platform::forms::OptionButton*>(radio), nullptr);
    EXPECT_EQ(qobject_cast<platform::forms::Label*>(rotulo), nullptr);
    // Each is still its Qt widget.
    EXPECT_EQ(forma.findChildren<QLineEdit*>().size(), 2);
    EXPECT_EQ(forma.findChildren<QRadioButton*>().size(), 2);
    // The group of options holds only the program's own: a plain radio button beside them is no option.
    opcion->setValue(true);
    EXPECT_TRUE(opcion->Value());
}
