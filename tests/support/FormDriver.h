#pragma once
// Drives a form headless, as a user would: focus moves, typing, keys and clicks reach the controls
// as events, so the form's handlers run in the order a user's actions raise them (Validate, LostFocus,
// GotFocus, KeyDown, KeyPress, Change, Click...). Queued work (SendKeys "{TAB}") runs after each action.
//
//     testsupport::FormDriver d(form);
//     d.enter(form.Hist(0), "1234567");   // focus, type, Tab
//     EXPECT_EQ(form.Act(0).Caption(), "1.234.567 ");
#include <QString>
#include <QWidget>

namespace platform::forms {
class ComboBox;
class ListBox;
}  // namespace platform::forms

namespace testsupport {

class FormDriver {
public:
    // Shows the form (modeless) when hidden, through Form::Show for a form of the program (Form_Load,
    // TabIndex order), and makes it the active window.
    explicit FormDriver(QWidget& form);

    QWidget& form() const { return form_; }
    void activate();
    // The widget with the focus (nullptr for none).
    QWidget* focused() const;

    // Moves the focus to a control, as a click into it does.
    void focus(QWidget& control);
    // Key presses to the control with the focus: a Qt key (with the character it types, if any).
    void key(int qtKey, const QString& text = QString(), Qt::KeyboardModifiers mods = Qt::NoModifier);
    void pressEnter();
    void pressTab();
    void pressEscape();
    void pressBackspace();
    // Types each character of the text as a key press into the focused control (a character outside
    // the basic plane, written as a surrogate pair, is one key).
    void typeText(const QString& text);
    // Puts the text on the clipboard and pastes it into the focused control with Ctrl+V.
    void paste(const QString& text);
    // Focus the control; with replace, select its text first so typing replaces it; then type.
    void type(QWidget& control, const QString& text, bool replace = true);
    // type() followed by Tab: what a user does to fill a box and go on.
    void enter(QWidget& control, const QString& text);

    // Mouse: a left click (the focus moves first for controls that take it) and a double click.
    void click(QWidget& control);
    void doubleClick(QWidget& control);
    // Picks an item of a combo or list box as the user does (focus, then the choice).
    void select(platform::forms::ComboBox& combo, int index);
    void select(platform::forms::ListBox& list, int index);

    // Runs posted events and queued calls.
    static void settle();

private:
    QWidget& form_;
};

}  // namespace testsupport
