#pragma once
// Everything that blocks on the user or reaches the desktop goes through one injectable service, so
// that tests never block: the program installs a service that shows Qt dialogs and starts programs;
// the tests install one that records each call and answers from a script.
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace platform {

// MsgBox button and icon flags and answers, with their numeric values.
enum MsgBoxStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
    vbApplicationModal = 0,
    vbSystemModal = 4096,
};
enum MsgBoxResult : int {
    vbOK = 1,
    vbCancel = 2,
    vbAbort = 3,
    vbRetry = 4,
    vbIgnore = 5,
    vbYes = 6,
    vbNo = 7
};

class Services {
public:
    virtual ~Services() = default;
    // A message box: prompt, buttons + icon + default-button flags, title -> the answer.
    virtual int msgBox(const QString& prompt, int style, const QString& title) = 0;
    // A message box of the button group of style whose buttons say textos instead of the group's own
    // words, in the group's order, each with its "&" letter ("&Generar", "&Volver" on vbOKCancel): the
    // group's answers, default button and Escape. A service that does not draw boxes answers it as its
    // msgBox (so one that mutes or defers msgBox does the same with these; the texts go with it only
    // where the box is drawn).
    virtual int msgBoxBotones(const QString& prompt, int style, const QString& title, const QStringList& textos) {
        (void)textos;
        return msgBox(prompt, style, title);
    }
    virtual void beep() = 0;
    // An input box; returns the typed text, or "" when cancelled.
    virtual QString inputBox(const QString& prompt, const QString& title, const QString& def) = 0;
    // Shows a form modally and returns when it has closed.
    virtual void showModal(QWidget* form) = 0;
    // SendKeys of "{TAB}" (a queued move of the focus to the next control) and "{F1}" (help).
    virtual void sendKeys(const QString& keys) = 0;
    // The busy (hourglass) pointer of the whole screen, on or off.
    virtual void setBusy(bool busy) = 0;
    virtual QString clipboardText() = 0;
    virtual void setClipboardText(const QString& text) = 0;
    // Starts a program with an argument line without waiting. False when it could not start.
    virtual bool startProgram(const QString& program, const QString& arguments) = 0;
    // Opens a document or a web address with the desktop's handler.
    virtual bool openDocument(const QString& pathOrUrl) = 0;
    // The help engine: opens a help file at a context number, or (quit) tells it to close the file.
    // No help viewer of that kind exists here and no such file ships: the program's service does
    // nothing; the test service records the call.
    virtual void winHelp(const QString& file, int context, bool quit) {
        (void)file;
        (void)context;
        (void)quit;
    }
};

// A service that hands every call on to another one: a service that changes a few calls (defers them,
// answers them, watches them) derives from it and overrides only those.
class ForwardingServices : public Services {
public:
    explicit ForwardingServices(Services& next) : next_(next) {}
    int msgBox(const QString& prompt, int style, const QString& title) override {
        return next_.msgBox(prompt, style, title);
    }
    void beep() override { next_.beep(); }
    QString inputBox(const QString& prompt, const QString& title, const QString& def) override {
        return next_.inputBox(prompt, title, def);
    }
    void showModal(QWidget* form) override { next_.showModal(form); }
    void sendKeys(const QString& keys) override { next_.sendKeys(keys); }
    void setBusy(bool busy) override { next_.setBusy(busy); }
    QString clipboardText() override { return next_.clipboardText(); }
    void setClipboardText(const QString& text) override { next_.setClipboardText(text); }
    bool startProgram(const QString& program, const QString& arguments) override {
        return next_.startProgram(program, arguments);
    }
    bool openDocument(const QString& pathOrUrl) override { return next_.openDocument(pathOrUrl); }
    void winHelp(const QString& file, int context, bool quit) override { next_.winHelp(file, context, quit); }

protected:
    Services& next() const { return next_; }

private:
    Services& next_;
};

// The service in force. The program sets its Qt service at start; tests set their recorder.
Services& services();
// Installs a service (not owned); nullptr restores the default Qt service.
void setServices(Services* s);

// The calls under the names the program uses.
int MsgBox(const QString& prompt, int style = vbOKOnly, const QString& title = QString());
// A MsgBox whose buttons carry the caller's texts (Services::msgBoxBotones).
int MsgBox(const QString& prompt, int style, const QString& title, const QStringList& botones);
void Beep();
QString InputBox(const QString& prompt, const QString& title = QString(), const QString& def = QString());
void SendKeys(const QString& keys);
// How many "{TAB}" SendKeys has queued since the program started: a key handler that moved on by
// itself is told apart from one that left its key alone.
unsigned long tabsEnviados();

// What "{F1}" does in the program's service (the shell sets it to open the help-topics window).
// The widget is the one that had the focus, or nullptr.
using HelpHandler = std::function<void(QWidget* focus)>;
void setHelpHandler(HelpHandler handler);
HelpHandler helpHandler();

// The advisory notices of the recalculation, windows of higher floors that the computations show
// through the services: the notice of a form name ("Msg1", "FrmMsg1APV"), shown when its settings
// allow it; true when it was shown. The program installs the opener at start; unset, nothing is shown.
using NoticeOpener = std::function<bool(const QString& name)>;
void setNoticeOpener(NoticeOpener opener);
bool showNotice(const QString& name);

// Loads Qt's own Spanish translation (Debian's Qt translations package), so that the standard dialogs
// (file and print dialogs, button boxes) speak the program's language; false when it is not installed.
// The message and input boxes set their Spanish button texts themselves.
bool installQtSpanishTranslation();

// The program's own service (Qt dialogs, the real desktop), for code that must reach it directly.
Services& qtServices();

// Back to the run's start: no service installed (the program's own answers), no help handler, the
// normal mouse pointer.
void reiniciarServicios();

}  // namespace platform
