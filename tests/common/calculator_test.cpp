/*
 * Drives the calculator window through its key handlers, its keyboard input and its modal opening,
 * and checks the display text, the accumulator and where the result ends up. Table cases feed a
 * string to press, which calls the handlers directly; the keyboard tests go through a FormDriver,
 * so focus and key routing count too. Two globals link the calculator to its caller:
 * gCampoCalculadora names the control that receives the amount and must be set before the copy,
 * and gResultadoCalculadora holds the accumulator once the window closes. Scripted services record
 * beeps, messages and the clipboard, and an expected message or modal handler is registered before
 * the action that raises it.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>

#include "common/BtnZK.h"
#include "common/BtnZKchicos.h"
#include "common/Calcul.h"
#include "common/GLFRM32.h"
#include "platform/basic/Basic.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Forms.h"
#include "support/FormDriver.h"
#include "support/Printers.h"
#include "support/ScriptedServices.h"
#include "support/TestEnv.h"

namespace calculator_test {

using namespace platform::forms;
namespace basic = platform::basic;

// Presses keys written as characters: digits, "." "=" "+" "-", "*" for ×, "/" for ÷, "<" for the
// backspace, "A" for AC and "C" for clear entry.
void press(Calcul& c, const char* keys) {
    // One handler call per character, in order, whatever has the focus. A character outside the
    // table falls to the default branch, where only '0' to '9' give a digit index: '7' - '0' is 7,
    // but a space would give -16.
    for (const char* k = keys; *k; ++k) {
        switch (*k) {
            case '.':
                c.KeyClick(Calcul::KeyPunto);
                break;
            case '=':
                c.KeyClick(Calcul::KeyIgual);
                break;
            case '+':
                c.KeyClick(Calcul::KeyMas);
                break;
            case '-':
                c.KeyClick(Calcul::KeyMenos);
                break;
            case '*':
                c.KeyClick(Calcul::KeyPor);
                break;
            case '/':
                c.KeyClick(Calcul::KeyDividido);
                break;
            case '<':
                c.KeyClick(Calcul::KeyRetroceso);
                break;
            case 'A':
                c.AC_Click();
                break;
            case 'C':
                c.C_Click();
                break;
            default:
                c.KeyClick(*k - '0');
                break;
        }
    }
}

// The region and the target control are global state, so the fixture sets them before each test
// and puts them back afterwards. gResultadoCalculadora is not reset here; a test that reads it
// relies on the calculator having written it.
class Calculator : public ::testing::Test {
protected:
    testsupport::TestEnv env_;
    testsupport::ScriptedServices svc_;
    void SetUp() override {
        // Amounts copied to a control are expected with a point between thousands, as in "1.235",
        // so the region is fixed here and does not depend on the machine.
        basic::setRegionalSettings(basic::regionalSettingsFor(QStringLiteral("es_CL")));
        gCampoCalculadora = nullptr;
    }
    void TearDown() override {
        basic::resetRegionalSettings();
        // Several tests point this at a local control; clearing it keeps one test's target from
        // deciding where the next test's copy goes.
        gCampoCalculadora = nullptr;
    }
};

// A computed result that is not negative starts with a space where the minus sign would stand ("
// 8", "-3"), while typed digits have none. Operators work from left to right: in "2+3*4=" the "*"
// first completes 2+3, then 5*4 gives 20. Pressing an operator twice keeps the number as a
// constant: "5++3==" gives 3+5=8 and then 8+5=13, whereas "5+3==" stays at 8.
TEST_F(Calculator, Operations) {
    struct Case {
        const char* keys;
        const char* display;
        const char* constant;
    } cases[] = {
        {"007", "7", ""},
        {".", "0.", ""},
        {".5", "0.5", ""},
        {".5.", "0.5", ""},
        {"111111111111", "11111111111", ""},  // the twelfth digit is ignored
        {"11111111111+2", "2", ""},           // after an operator a new number starts
        {"1/3=", " .333333333333333", ""},
        {"2-5=", "-3", ""},
        {"2+3*4=", " 20", ""},  // no precedence
        {"5+3=", " 8", ""},
        {"5+3==", " 8", ""},
        {"5++3=", " 8", "+"},
        {"5++3==", " 13", "+"},
        {"2**=", " 4", "×"},
        {"2**==", " 8", "×"},
        {"2+*3=", " 6", ""},  // the second operator replaced the first
        {"1.5C5", "05", ""},  // the point flag survives C
        {"1.5C5.", "05", ""},
        {"20=<", " 2", ""},
        {"<", "", ""},
        {"<<", "", ""},
        {"9+1=A", "0", ""},
        {"5++A", "0", ""},
        {"1000/3=", " 333.333333333333", ""},
        {"9999999*99999999=", " 999999890000001", ""},  // fifteen digits still show whole
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        // A new calculator for each case, so no constant, point flag or pending operator carries
        // over from the row before.
        Calcul calc;
        calc.Load();
        press(calc, c.keys);
        EXPECT_EQ(calc.Displ->Text(), QString::fromUtf8(c.display));
        EXPECT_EQ(calc.Cte->Caption(), QString::fromUtf8(c.constant));
        EXPECT_FALSE(calc.enError());
    }
    EXPECT_EQ(svc_.beeps(), 0);
}

TEST_F(Calculator, DivisionByZeroLocksUntilAllClear) {
    for (const char* keys : {"7/0=", "0/0=", "0//5="}) {  // the last divides by a constant 0
        SCOPED_TRACE(keys);
        // The services object serves all three cases; without this the beep counts below would add
        // up from one case to the next.
        svc_.clearRecord();
        Calcul calc;
        calc.Load();
        press(calc, keys);
        EXPECT_EQ(calc.Displ->Text(), QStringLiteral("Error"));
        EXPECT_TRUE(calc.enError());
        EXPECT_EQ(svc_.beeps(), 1);
        press(calc, "12+.<=C");
        calc.Clip_Click();
        // One beep came from the division itself; the seven refused keys and the refused copy add
        // one each, 1 + 7 + 1 = 9.
        EXPECT_EQ(svc_.beeps(), 9);
        EXPECT_EQ(calc.Displ->Text(), QStringLiteral("Error"));
        // The copy key normally closes the calculator when it has a target, but there is none
        // here, and the locked window has to stay open in any case.
        EXPECT_TRUE(calc.Loaded());
        press(calc, "A3");
        EXPECT_EQ(calc.Displ->Text(), QStringLiteral("3"));
    }
}

// A result of more than fifteen digits is said to be too long and locks as an error, never shown in
// an exponent form that no amount box takes.
TEST_F(Calculator, AResultTooLongIsSaidAndLocks) {
    // 99999999*99999999 is 9999999800000001, sixteen digits, one over the limit. In the second
    // case the "+" already completes the product and locks, so the "1" and "=" after it are
    // refused and raise no second message. The third reaches the same length with a negative
    // result.
    for (const char* keys : {"99999999*99999999=", "99999999*99999999+1=", "0-99999999*99999999="}) {
        SCOPED_TRACE(keys);
        svc_.clearRecord();
        // The answer must be in place before the keys are pressed, because the message comes up
        // while the operator or "=" is being handled.
        svc_.expectMessage(
            platform::vbOK,
            QStringLiteral("El resultado es demasiado largo: la calculadora muestra a lo más 15 "
                           "dígitos."));
        Calcul calc;
        calc.Load();
        press(calc, keys);
        EXPECT_EQ(calc.Displ->Text(), QStringLiteral("Error"));
        EXPECT_TRUE(calc.enError());
        ASSERT_EQ(svc_.messages().size(), 1u);
        EXPECT_EQ(svc_.messages().back().icon(), platform::vbExclamation);
        press(calc, "A3");
        EXPECT_EQ(calc.Displ->Text(), QStringLiteral("3"));
    }
}

// A number that would overflow is longer than fifteen digits: its operator already refuses it.
TEST_F(Calculator, OverflowIsAnError) {
    Calcul calc;
    calc.Load();
    svc_.answerAllMessages(platform::vbOK);
    // Set straight into the display because it cannot be typed: entry stops at eleven digits and
    // press has no key for the exponent.
    calc.Displ->setText(QStringLiteral("1E+300"));
    press(calc, "*");
    EXPECT_TRUE(calc.enError());
    EXPECT_EQ(calc.Displ->Text(), QStringLiteral("Error"));
    // Changing the text does not lift the lock, so the "=" that follows is refused without a
    // message of its own and the count below stays at one.
    calc.Displ->setText(QStringLiteral("1E+300"));
    press(calc, "=");
    svc_.answerAllMessages(std::nullopt);
    EXPECT_TRUE(calc.enError());
    EXPECT_EQ(svc_.messages().size(), 1u);
}

// Halves round away from zero: 0.5 gives 1 and 1234.5 gives 1.235, where rounding to even would
// give 0 and 1.234. A negative amount is written in parentheses.
TEST_F(Calculator, CopyIntoTheTargetAsAWholeAmountAndClose) {
    struct Case {
        const char* keys;
        const char* copied;
    } cases[] = {
        {".5", "1"},  // the display's point is a decimal point, not a thousands separator
        {"1234.5", "1.235"},
        {"1000/3=", "333"},
        {"2-1236=", "(1.234)"},
        {"0", "0"},
        {"9999999*99999999=", "999.999.890.000.001"},  // fifteen digits whole
        {"<", ""},                                     // no number in the display: written unchanged
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        TextBox target;
        // A starting text that no case expects, so even the empty copy of the "<" case proves that
        // the target was written.
        target.setText(QStringLiteral("77"));
        gCampoCalculadora = &target;
        Calcul calc;
        calc.Load();
        press(calc, c.keys);
        // Read before the copy, which closes the window. The global result must equal this
        // unrounded accumulator, not the whole amount put in the target: after "1000/3=" the
        // target shows 333 while the accumulator keeps its decimals.
        const double acc = calc.acumulador();
        calc.Clip_Click();
        EXPECT_EQ(target.Text(), QString::fromUtf8(c.copied));
        EXPECT_FALSE(calc.Loaded());
        EXPECT_EQ(gResultadoCalculadora, acc);
    }
}

TEST_F(Calculator, CopyWithoutTargetGoesToTheClipboardAndStaysOpen) {
    Calcul calc;
    calc.Load();
    press(calc, "2-1236=");
    calc.Clip_Click();
    // The clipboard takes the display's text as it stands, with a minus sign and no thousands
    // points, unlike the "(1.234)" that a target control receives.
    EXPECT_EQ(svc_.clipboard(), QStringLiteral("-1234"));
    EXPECT_TRUE(calc.Loaded());

    // A target whose window has gone counts as none.
    auto gone = std::make_unique<TextBox>();
    gCampoCalculadora = gone.get();
    // The box is destroyed while the global still names it, and nothing here clears the global, so
    // the copy has to find out by itself that the target is gone.
    gone.reset();
    press(calc, "A42");
    calc.Clip_Click();
    EXPECT_EQ(svc_.clipboard(), QStringLiteral("42"));
    EXPECT_TRUE(calc.Loaded());
}

TEST_F(Calculator, CopyIntoAGridCell) {
    FlexGrid grid;
    grid.setRows(3);
    grid.setCols(3);
    // The current row and column choose the cell that receives the amount, so they are set before
    // the copy, and after the grid is large enough to have that cell.
    grid.setRow(1);
    grid.setCol(2);
    gCampoCalculadora = &grid;
    Calcul calc;
    calc.Load();
    press(calc, "1500*3=");
    calc.Clip_Click();
    EXPECT_EQ(grid.TextMatrix(1, 2), QStringLiteral("4.500"));
}

TEST_F(Calculator, KeyboardAndDialogKeys) {
    Calcul calc;
    calc.Show();
    testsupport::FormDriver d(calc);
    EXPECT_EQ(calc.Displ->Text(), QStringLiteral("0"));
    EXPECT_EQ(gResultadoCalculadora, 0);
    d.focus(*calc.Displ);
    d.typeText(QStringLiteral("12+3"));
    // Typing moves the focus to the "=" key, so the Enter that follows completes the sum instead
    // of pressing some other key again.
    EXPECT_EQ(d.focused(), &calc.Key(Calcul::KeyIgual));
    d.pressEnter();
    EXPECT_EQ(calc.Displ->Text(), QStringLiteral(" 15"));
    d.typeText(QStringLiteral("*2="));
    EXPECT_EQ(calc.Displ->Text(), QStringLiteral(" 30"));
    EXPECT_EQ(svc_.beeps(), 0);
    d.typeText(QStringLiteral(","));  // the comma is no key of the calculator
    EXPECT_EQ(svc_.beeps(), 1);
    d.typeText(QStringLiteral("7"));
    d.pressBackspace();
    EXPECT_EQ(calc.Displ->Text(), QString());
    d.typeText(QStringLiteral("9"));
    d.key(Qt::Key_Delete);  // clear entry
    EXPECT_EQ(calc.Displ->Text(), QStringLiteral("0"));
    // Delete clears only the entry: the display returns to 0 while the 30 from the previous result
    // stays until AC.
    EXPECT_DOUBLE_EQ(calc.acumulador(), 30);
    d.click(*calc.AC);
    EXPECT_EQ(calc.acumulador(), 0);
    d.click(calc.Key(4));
    EXPECT_EQ(calc.Displ->Text(), QStringLiteral("4"));
    EXPECT_EQ(d.focused(), &calc.Key(Calcul::KeyIgual));
    calc.Unload();
}

// Keys alone leave the calculator, whatever key has the focus and with no window manager to give a
// close box: Escape and Alt+F4 close it without touching the target; Ctrl+Enter hands the result over
// as the copy key does and closes.
TEST_F(Calculator, KeysCloseItFromAnyKey) {
    struct Case {
        const char* name;
        int key;
        Qt::KeyboardModifiers mods;
        const char* target;  // after the close
    } cases[] = {
        {"Escape", Qt::Key_Escape, Qt::NoModifier, "77"},
        {"Alt+F4", Qt::Key_F4, Qt::AltModifier, "77"},
        {"Ctrl+Enter", Qt::Key_Return, Qt::ControlModifier, "42"},
        {"Ctrl+Enter of the keypad", Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier, "42"},
    };
    for (const Case& c : cases) {
        for (const bool enLaPantalla : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (enLaPantalla ? " from the display" : " from a key"));
            TextBox target;
            target.setText(QStringLiteral("77"));
            gCampoCalculadora = &target;
            Calcul calc;
            calc.Show();
            testsupport::FormDriver d(calc);
            // The cast gives both branches of the conditional the common type QWidget&. Starting
            // from key 7 as well as from the display shows that typed characters reach the
            // calculator from either.
            d.focus(enLaPantalla ? static_cast<QWidget&>(*calc.Displ) : calc.Key(7));
            d.typeText(QStringLiteral("6*7="));
            // The text matches what a real key event carries: character 27 for Escape, none for F4
            // and a carriage return for either Enter.
            d.key(c.key, c.key == Qt::Key_Escape ? QString(QChar(27)) : c.key == Qt::Key_F4 ? QString() : QStringLiteral("\r"), c.mods);
            EXPECT_FALSE(calc.Loaded());
            EXPECT_FALSE(calc.isVisible());
            EXPECT_EQ(target.Text(), QString::fromLatin1(c.target));
            // Holds for Escape and Alt+F4 as well: closing hands over the accumulator by any
            // route, and only the target tells a cancel from a copy.
            EXPECT_EQ(gResultadoCalculadora, 42);
        }
    }
    EXPECT_EQ(svc_.beeps(), 0);
    // Opened from the menu, with no target: Ctrl+Enter puts the result on the clipboard and closes.
    gCampoCalculadora = nullptr;
    Calcul calc;
    calc.Show();
    testsupport::FormDriver d(calc);
    d.focus(*calc.Displ);
    d.typeText(QStringLiteral("6*7="));
    d.key(Qt::Key_Return, QStringLiteral("\r"), Qt::ControlModifier);
    // The raw display text, leading space included, whereas a target control gets "42". Ctrl+Enter
    // also closes without a target, which the copy key does not.
    EXPECT_EQ(svc_.clipboard(), QStringLiteral(" 42"));
    EXPECT_FALSE(calc.Loaded());
}

TEST_F(Calculator, ClosingLeavesTheAccumulator) {
    Calcul calc;
    calc.Load();
    EXPECT_EQ(calc.Caption(), QStringLiteral("Calculadora"));
    EXPECT_TRUE(calc.Displ->Locked());
    press(calc, "6*7=");
    calc.Unload();
    EXPECT_EQ(gResultadoCalculadora, 42);
}

TEST_F(Calculator, OpensModally) {
    bool ran = false;
    // The handler runs inside Show(vbModal) and must unload the calculator itself. Its explicit
    // std::function type lets it receive a Calcul& and not a plain QWidget&.
    svc_.expectModal(std::function<void(Calcul&)>([&](Calcul& c) {
        press(c, "8+1=");
        ran = c.Displ->Text() == QStringLiteral(" 9");
        c.Unload();
    }));
    Calcul calc;
    calc.Show(vbModal);
    // False if the handler was not run at all, as well as if the sum was wrong.
    EXPECT_TRUE(ran);
    EXPECT_EQ(gResultadoCalculadora, 9);
}

// One picture of the calculator beside the image buttons, saved for a look.
TEST_F(Calculator, PictureOfTheCalculatorAndButtons) {
    QWidget host;
    host.resize(420, 220);
    host.setStyleSheet(QString());
    Calcul calc(nullptr);
    calc.Load();
    press(calc, "1234.5");
    BtnZK ok(&host, BtnZK::Properties{});
    // Move takes twips, 15 to a pixel, while the host was sized in pixels: 2700 by 150 places the
    // button at pixel 180, 10.
    ok.Move(2700, 150, -1, 540);
    BtnZK cancel(&host, BtnZK::Properties{QStringLiteral("Cancelar"), true, 1});
    cancel.Move(2700, 750, -1, 540);
    BtnZK wide(&host, BtnZK::Properties{QStringLiteral("Proyectar meses"), true, 3});
    wide.Move(2700, 1350, -1, 540);
    BtnZKchicos libro(&host);
    libro.Move(2700, 2000, 540, 540);
    BtnZKchicos calcBtn(&host, BtnZKchicos::Properties{true, 4, QString()});
    calcBtn.Move(3300, 2000, 540, 540);
    host.show();
    calc.show();
    testsupport::FormDriver::settle();

    // Wide enough for both windows side by side and as high as the taller one; the white fill is
    // what the pixel count below compares against.
    QImage img(QSize(calc.width() + host.width(), qMax(calc.height(), host.height())), QImage::Format_ARGB32);
    img.fill(Qt::white);
    calc.render(&img);
    host.render(&img, QPoint(calc.width(), 0));
    const QString path = env_.tempPath(QStringLiteral("calculadora.png"));
    ASSERT_TRUE(img.save(path));
    // The checks read the file back, so they cover the saved picture and not just the image in
    // memory.
    QImage back(path);
    ASSERT_FALSE(back.isNull());
    int notWhite = 0;
    for (int y = 0; y < back.height(); ++y)
        for (int x = 0; x < back.width(); ++x)
            if (back.pixel(x, y) != qRgb(255, 255, 255)) ++notWhite;
    // More than one pixel in twenty must differ from white; if neither window had painted, the
    // count would be zero.
    EXPECT_GT(notWhite, back.width() * back.height() / 20);
    // The orange of the confirming button shows where it was drawn.
    const QColor c = back.pixelColor(calc.width() + ok.x() + 10, ok.y() + 8);
    // The button's own position is relative to the host, so the host's offset in the picture, the
    // calculator's width, is added to x. High red with low blue accepts a range of oranges and
    // rejects white, whose blue is 255.
    EXPECT_GT(c.red(), 200);
    EXPECT_LT(c.blue(), 120);
    calc.Unload();
}

}  // namespace calculator_test
