/*
 * Stands in for the program's user and desktop by installing itself as the current platform
 * service. The expect methods queue answers, and each message box, input box or modal form takes
 * the next entry of its own queue, in the order scripted. Calls are recorded for the test to
 * inspect, and a mismatch is reported with ADD_FAILURE, which lets the code under test go on.
 * Objects that overlap must be destroyed in reverse order of creation, since each puts back the
 * service it found.
 */
#include "support/ScriptedServices.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace testsupport {

ScriptedServices::ScriptedServices() : previous_(&platform::services()) {
    // services() falls back to the Qt service; restore "nothing installed" in that case.
    if (previous_ == &platform::qtServices()) previous_ = nullptr;
    platform::setServices(this);
}

ScriptedServices::~ScriptedServices() {
    // Put back before the leftovers are reported. Each unused entry means that the code under test
    // did not ask what the test expected.
    platform::setServices(previous_);
    for (const auto& a : answers_)
        ADD_FAILURE() << "scripted message answer " << a.answer << " never used (expected text: \""
                      << a.containing.toStdString() << "\")";
    for (const auto& i : inputs_)
        ADD_FAILURE() << "scripted input \"" << i.answer.toStdString() << "\" never used";
    if (!modals_.empty()) ADD_FAILURE() << modals_.size() << " scripted modal form(s) never shown";
}

ScriptedServices& ScriptedServices::expectMessage(int answer, const QString& containing) {
    answers_.push_back({answer, containing});
    return *this;
}

ScriptedServices& ScriptedServices::answerAllMessages(std::optional<int> answer) {
    // An empty optional goes back to failing on unscripted messages.
    defaultAnswer_ = answer;
    return *this;
}

ScriptedServices& ScriptedServices::expectInput(const QString& answer, const QString& containing) {
    inputs_.push_back({answer, containing});
    return *this;
}

ScriptedServices& ScriptedServices::expectModal(std::function<void(QWidget&)> callback) {
    modals_.push_back(std::move(callback));
    return *this;
}

QStringList ScriptedServices::messageTexts() const {
    QStringList out;
    for (const auto& m : messages_) out << m.text;
    return out;
}

void ScriptedServices::clearRecord() {
    messages_.clear();
    inputPrompts_.clear();
    modalForms_.clear();
    keysSent_.clear();
    documentsOpened_.clear();
    helpCalls_.clear();
    programsStarted_.clear();
    // The busy state and the clipboard are kept: they are current values, not a record of calls.
    beeps_ = 0;
}

int ScriptedServices::msgBox(const QString& prompt, int style, const QString& title) {
    RecordedMessage m{prompt, style, title, 0, {}};
    // A scripted answer comes first, then the default answer, and only then a failure. With one
    // scripted answer and a default, the first box takes the script and later ones the default.
    if (!answers_.empty()) {
        Answer a = answers_.front();
        answers_.pop_front();
        // A text that does not match fails the test but still uses up the entry and returns its
        // answer, so later entries stay in step.
        if (!a.containing.isEmpty() && !prompt.contains(a.containing))
            ADD_FAILURE() << "message \"" << prompt.toStdString() << "\" does not contain the expected \""
                          << a.containing.toStdString() << "\"";
        m.answer = a.answer;
    } else if (defaultAnswer_) {
        m.answer = *defaultAnswer_;
    } else {
        ADD_FAILURE() << "unexpected message box: \"" << prompt.toStdString() << "\" (style " << style
                      << ", title \"" << title.toStdString() << "\")";
        // The first button of the group, so the code under test goes on.
        switch (style & 7) {
            case platform::vbAbortRetryIgnore:
                m.answer = platform::vbAbort;
                break;
            case platform::vbYesNoCancel:
            case platform::vbYesNo:
                m.answer = platform::vbYes;
                break;
            case platform::vbRetryCancel:
                m.answer = platform::vbRetry;
                break;
            default:
                m.answer = platform::vbOK;
        }
    }
    messages_.push_back(m);
    return m.answer;
}

int ScriptedServices::msgBoxBotones(const QString& prompt, int style, const QString& title, const QStringList& textos) {
    const int answer = msgBox(prompt, style, title);
    // msgBox adds one record on every path, so the last one belongs to this call.
    messages_.back().buttonTexts = textos;
    return answer;
}

void ScriptedServices::beep() { ++beeps_; }

// The default text offered to the user is ignored; a test scripts the exact reply. Without a
// script the result is an empty string, as when cancelled.
QString ScriptedServices::inputBox(const QString& prompt, const QString& title, const QString&) {
    inputPrompts_ << prompt;
    if (inputs_.empty()) {
        ADD_FAILURE() << "unexpected input box: \"" << prompt.toStdString() << "\" (title \""
                      << title.toStdString() << "\")";
        return QString();
    }
    Input i = inputs_.front();
    inputs_.pop_front();
    if (!i.containing.isEmpty() && !prompt.contains(i.containing))
        ADD_FAILURE() << "input prompt \"" << prompt.toStdString() << "\" does not contain \""
                      << i.containing.toStdString() << "\"";
    return i.answer;
}

// Called by the typed expectModal when the form is of another class. The test's callback is then
// not run, but the entry is spent and showModal still hides the form.
void ScriptedServices::failUnexpected(const QString& what, QWidget& w) {
    ADD_FAILURE() << "expected " << what.toStdString() << ", got " << w.metaObject()->className() << " \""
                  << w.objectName().toStdString() << "\"";
}

void ScriptedServices::showModal(QWidget* form) {
    if (!form) return;
    modalForms_ << (form->objectName().isEmpty() ? QString::fromLatin1(form->metaObject()->className())
                                                 : form->objectName());
    // Without a scripted callback the form is hidden at once, so the caller goes on as if the user
    // had closed it.
    if (modals_.empty()) {
        if (!closeAllModals_) ADD_FAILURE() << "unexpected modal form " << modalForms_.back().toStdString();
        form->hide();
        return;
    }
    // Taken off the queue before it runs: the callback may open another modal form, which enters
    // showModal again and must find the next entry.
    auto callback = std::move(modals_.front());
    modals_.pop_front();
    if (!form->isVisible()) form->show();
    form->activateWindow();
    // Sets Qt's active window directly, so that focus in the form does not depend on the window
    // system granting the activation.
    QApplication::setActiveWindow(form->window());
    // Becomes null if the callback deletes the form, which must then not be touched.
    QPointer<QWidget> guard(form);
    callback(*form);
    if (guard && guard->isVisible()) guard->hide();
}

void ScriptedServices::sendKeys(const QString& keys) {
    // Recorded and also passed on, unlike startProgram and openDocument, which only record.
    keysSent_ << keys;
    // The focus move and the help hook need no user: the program's service does them, queued.
    platform::qtServices().sendKeys(keys);
}

void ScriptedServices::setBusy(bool busy) { busy_ = busy; }

bool ScriptedServices::startProgram(const QString& program, const QString& arguments) {
    programsStarted_.emplace_back(program, arguments);
    // Nothing is started; the test sets this field beforehand to try the caller's success or
    // failure path.
    return startProgramResult;
}

bool ScriptedServices::openDocument(const QString& pathOrUrl) {
    documentsOpened_ << pathOrUrl;
    return openDocumentResult;
}

}  // namespace testsupport
