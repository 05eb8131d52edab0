#pragma once
// The test service: records every message, input box, modal form and desktop call, answers from a
// script, and fails the test on any message or modal form that no script expected. Installed for the
// life of the object:
//
//     testsupport::ScriptedServices svc;
//     svc.expectMessage(platform::vbYes, "¿Está seguro");
//     svc.expectModal<Dbx071>([](Dbx071& w) { ... });
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <typeinfo>
#include <vector>

#include "platform/forms/Services.h"

namespace testsupport {

struct RecordedMessage {
    QString text;
    int style = 0;
    QString title;
    int answer = 0;
    QStringList buttonTexts;  // the caller's words for the group's buttons; empty: the group's own
    int buttons() const { return style & 7; }
    int icon() const { return style & 0x70; }
    int defaultButton() const { return style & 0x300; }
};

class ScriptedServices : public platform::Services {
public:
    ScriptedServices();
    ~ScriptedServices() override;  // restores the previous service; fails on unused script entries
    ScriptedServices(const ScriptedServices&) = delete;
    ScriptedServices& operator=(const ScriptedServices&) = delete;

    // The next message box is answered with `answer`; when `containing` is given, its text must
    // contain it (the test fails otherwise).
    ScriptedServices& expectMessage(int answer = platform::vbOK, const QString& containing = QString());
    // Every message box not otherwise scripted is answered with `answer` instead of failing the test.
    ScriptedServices& answerAllMessages(std::optional<int> answer);
    // The next input box returns `answer` ("" = cancelled).
    ScriptedServices& expectInput(const QString& answer, const QString& containing = QString());
    // The next modal form: the callback runs instead of an event loop, with the form shown (not
    // modal). If the form is still visible when the callback returns, it is hidden, as if closed.
    ScriptedServices& expectModal(std::function<void(QWidget&)> callback);
    // Every modal form not otherwise scripted is hidden at once, as if closed, instead of failing the
    // test (a window that opens a child at its load, walked with all the others).
    ScriptedServices& closeAllModals(bool close) {
        closeAllModals_ = close;
        return *this;
    }
    template <class F>
    ScriptedServices& expectModal(std::function<void(F&)> callback) {
        return expectModal([callback](QWidget& w) {
            if (auto* f = dynamic_cast<F*>(&w))
                callback(*f);
            else
                failUnexpected(QStringLiteral("a modal form of type %1").arg(typeid(F).name()), w);
        });
    }

    // What happened.
    const std::vector<RecordedMessage>& messages() const { return messages_; }
    QStringList messageTexts() const;
    QStringList inputPrompts() const { return inputPrompts_; }
    QStringList modalForms() const { return modalForms_; }  // object or class names, in order
    int beeps() const { return beeps_; }
    QStringList keysSent() const { return keysSent_; }
    std::vector<std::pair<QString, QString>> programsStarted() const { return programsStarted_; }
    QStringList documentsOpened() const { return documentsOpened_; }
    // The help calls: file, context, quit.
    struct HelpCall {
        QString file;
        int context = 0;
        bool quit = false;
    };
    const std::vector<HelpCall>& helpCalls() const { return helpCalls_; }
    bool busy() const { return busy_; }
    QString clipboard() const { return clipboard_; }
    // Forgets what was recorded (the script is kept).
    void clearRecord();

    // What startProgram and openDocument answer.
    bool startProgramResult = true;
    bool openDocumentResult = true;

    // Services
    int msgBox(const QString& prompt, int style, const QString& title) override;
    int msgBoxBotones(const QString& prompt, int style, const QString& title, const QStringList& textos) override;
    void beep() override;
    QString inputBox(const QString& prompt, const QString& title, const QString& def) override;
    void showModal(QWidget* form) override;
    void sendKeys(const QString& keys) override;
    void setBusy(bool busy) override;
    QString clipboardText() override { return clipboard_; }
    void setClipboardText(const QString& text) override { clipboard_ = text; }
    bool startProgram(const QString& program, const QString& arguments) override;
    bool openDocument(const QString& pathOrUrl) override;
    void winHelp(const QString& file, int context, bool quit) override {
        helpCalls_.push_back({file, context, quit});
    }

private:
    static void failUnexpected(const QString& what, QWidget& w);
    struct Answer {
        int answer;
        QString containing;
    };
    struct Input {
        QString answer;
        QString containing;
    };
    platform::Services* previous_ = nullptr;
    std::deque<Answer> answers_;
    std::deque<Input> inputs_;
    std::deque<std::function<void(QWidget&)>> modals_;
    std::optional<int> defaultAnswer_;
    bool closeAllModals_ = false;
    std::vector<RecordedMessage> messages_;
    QStringList inputPrompts_, modalForms_, keysSent_, documentsOpened_;
    std::vector<HelpCall> helpCalls_;
    std::vector<std::pair<QString, QString>> programsStarted_;
    int beeps_ = 0;
    bool busy_ = false;
    QString clipboard_;
};

}  // namespace testsupport
