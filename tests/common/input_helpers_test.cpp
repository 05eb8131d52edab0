/*
 * Checks the helpers behind text boxes and windows: amounts formatted or refused, decimals
 * rounded, boxes locked, controls placed and windows centred. The amount tests follow one path:
 * entering a box prepares it and makes it the calculator's target, Enter is turned into a sent
 * TAB, and leaving the box validates and formats its text. Messages, beeps and sent keys are
 * recorded by a scripted services object, which must exist, with its expected messages queued,
 * before the action that raises them. The regional settings and the calculator target are global,
 * so the fixture sets or clears them around the tests.
 */
#include <gtest/gtest.h>

#include <QToolTip>

#include "common/BaseAccess.h"
#include "common/CR_PRINT.h"
#include "common/GLFRM32.h"
#include "platform/basic/Basic.h"
#include "platform/forms/Forms.h"
#include "support/FormDriver.h"
#include "support/Printers.h"
#include "support/ScriptedServices.h"
#include "support/TestEnv.h"

namespace input_helpers_test {

using namespace platform::forms;
namespace basic = platform::basic;

// What a number longer than an amount holds is refused with.
const char* const kLargo = "El número ingresado es demasiado largo: un monto tiene a lo más 15 dígitos.";

// A window with two amount boxes wired as the worksheets wire theirs.
class AmountForm : public Form {
public:
    // The order of events matters here: KeyPress only sends the TAB, and it is the focus change
    // this causes that runs ValidarNumero. Formatting therefore happens on leaving a box by
    // whatever route, not on Enter itself. The lambdas copy the pointer b, so they stay valid
    // after the loop ends.
    AmountForm() {
        setWidth(4000);
        setHeight(2000);
        Monto = new TextBox(this);
        Monto->Move(120, 120, 1500, 300);
        Monto->setTabIndex(0);
        Otro = new TextBox(this);
        Otro->Move(120, 600, 1500, 300);
        Otro->setTabIndex(1);
        for (TextBox* b : {Monto, Otro}) {
            b->GotFocus = [b] { FormatearCajaMonto(*b); };
            b->KeyPress = [](int& k) { EnviarTab(k); };
            b->LostFocus = [b] { ValidarNumero(*b); };
        }
    }
    TextBox* Monto;
    TextBox* Otro;
};

// The expected texts depend on es_CL, where the point groups thousands and the comma marks
// decimals. TearDown undoes both globals, so neither the settings nor a calculator target carries
// over into another test.
class InputHelpers : public ::testing::Test {
protected:
    // As a fixture member it is built before SetUp and destroyed after TearDown, so the forms and
    // boxes local to a test body live entirely within it.
    testsupport::TestEnv env_;
    void SetUp() override { basic::setRegionalSettings(basic::regionalSettingsFor(QStringLiteral("es_CL"))); }
    void TearDown() override {
        basic::resetRegionalSettings();
        gCampoCalculadora = nullptr;
    }
};

// Thirteen digits with four separators fill exactly the 17 characters an amount box takes; fifteen
// digits would need 19, which is why that row expects them ungrouped. The limit counts digits, not
// characters: "1.234.567.890.123" has 17 characters but 13 digits and is kept. A refused negative
// keeps its digits without the sign, while a refused text or an overlong number becomes "0".
TEST_F(InputHelpers, ValidarNumeroRewritesKeepsOrRefuses) {
    struct Case {
        const char* typed;
        const char* shown;
        const char* message;  // "" for none
    } cases[] = {
        {"1234567", "1.234.567", ""},
        {"", "0", ""},
        {"0", "0", ""},
        {"1.234", "1.234", ""},  // already an amount: kept as typed
        {"12,5", "12,5", ""},    // a regional decimal number is kept too
        {"1234567890123", "1.234.567.890.123", ""},
        {"123456789012345", "123456789012345", ""},  // 15 digits: kept whole, without separators
        {"123.456.789.012", "123.456.789.012", ""},  // formatted: the grouping is not counted
        {"1.234.567.890.123", "1.234.567.890.123", ""},
        // Too long: the length is the fault, and the message says so.
        {"1234567890123456", "0", kLargo},
        {"1.234.567.890.123.456", "0", kLargo},
        {"12345678901234567890", "0", kLargo},
        // Digits past a letter make no number, however many: refused as a text, not for its length.
        {"12345x12345678901", "0", "Caracter Inválido en el número '12345x12345678901'"},
        {"-5", "5", "Número ingresado debe ser positivo."},
        {"(1.234)", "1.234", "Número ingresado debe ser positivo."},
        {"abc", "0", "Caracter Inválido en el número 'abc'"},
        {"12a", "0", "Caracter Inválido en el número '12a'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // New services for each row start the message and beep counts at zero, so the exact counts
        // below belong to this row alone.
        testsupport::ScriptedServices svc;
        const QString message = QString::fromUtf8(c.message);
        // Queued before ValidarNumero runs, because the message is raised and answered inside that
        // call.
        if (!message.isEmpty()) svc.expectMessage(platform::vbOK, message);
        // This box has no form, so the table covers only text, message and beep; where the focus
        // ends up is checked by the tests that use AmountForm.
        TextBox box;
        box.setText(QString::fromUtf8(c.typed));
        ValidarNumero(box);
        EXPECT_EQ(box.Text(), QString::fromUtf8(c.shown));
        if (message.isEmpty()) {
            EXPECT_TRUE(svc.messages().empty());
            EXPECT_EQ(svc.beeps(), 0);
        } else {
            ASSERT_EQ(svc.messages().size(), 1u);
            EXPECT_EQ(svc.messages()[0].text, message);
            EXPECT_EQ(svc.messages()[0].icon(), platform::vbExclamation);
            EXPECT_EQ(svc.beeps(), 1);
        }
    }
}

// Going to Otro first makes Monto lose the focus while empty, which turns its text into "0". The
// typed digits must then replace that "0" rather than follow it.
TEST_F(InputHelpers, AmountBoxTypedThenEnterMovesOnFormatted) {
    testsupport::ScriptedServices svc;
    AmountForm f;
    testsupport::FormDriver d(f);
    d.focus(*f.Otro);
    d.focus(*f.Monto);
    EXPECT_TRUE(gCampoCalculadora == f.Monto);
    EXPECT_EQ(f.Monto->MaxLength(), 17);
    d.type(*f.Monto, QStringLiteral("1234567"));  // replaces the "0" the box got when it was left empty
    d.pressEnter();
    // The sent TAB is both recorded and acted on: it moves the focus to Otro, so Monto's LostFocus
    // formats the amount and Otro's GotFocus takes over the calculator target.
    EXPECT_EQ(svc.keysSent(), QStringList{QStringLiteral("{TAB}")});
    EXPECT_EQ(d.focused(), f.Otro);
    EXPECT_EQ(f.Monto->Text(), QStringLiteral("1.234.567"));
    EXPECT_TRUE(gCampoCalculadora == f.Otro);
}

// An amount is never changed by moving the focus: typed in one box, it survives four moves between
// the two boxes as it was first formatted.
TEST_F(InputHelpers, AmountsSurviveFocusMoves) {
    struct Case {
        const char* typed;
        const char* shown;
    } cases[] = {
        {"123456789012", "123.456.789.012"},    {"123.456.789.012", "123.456.789.012"},
        {"1234567890123", "1.234.567.890.123"}, {"1.234.567.890.123", "1.234.567.890.123"},
        {"12345678901234", "12345678901234"},   {"123456789012345", "123456789012345"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        testsupport::ScriptedServices svc;
        AmountForm f;
        testsupport::FormDriver d(f);
        d.focus(*f.Monto);
        d.type(*f.Monto, QString::fromUtf8(c.typed));
        for (int i = 0; i < 4; ++i) {
            d.focus(i % 2 == 0 ? *f.Otro : *f.Monto);
            EXPECT_EQ(f.Monto->Text(), QString::fromUtf8(c.shown)) << "move " << i + 1;
        }
        EXPECT_TRUE(svc.messages().empty());
    }
}

// A paste an amount box refuses leaves its amount as it was, beeps, and says why at the box (a tooltip
// there, as a refused key shows one): the length, a negative where none is taken, or the character.
TEST_F(InputHelpers, ARefusedPasteSaysWhyAtTheBox) {
    struct Case {
        const char* name;
        QString pegado;
        bool soloDigitos;
        QString motivo;
    };
    const auto invalido = [](const QString& t) {
        return QStringLiteral("Caracter Inválido en el número '") + t + u'\'';
    };
    // These are decimal digits in Unicode, so a check that accepts any Unicode digit would let
    // them through; the row requires them to be refused as invalid characters.
    const QString arabigos = QString::fromUtf8("\xD9\xA4\xD9\xA5\xD9\xA6");  // ٤٥٦
    const Case cases[] = {
        {"seventeen digits", QStringLiteral("12345678901234567"), false, QString::fromUtf8(kLargo)},
        {"seventeen digits, digits only", QStringLiteral("12345678901234567"), true,
         QString::fromUtf8(kLargo)},
        {"an exponent", QStringLiteral("1e308"), false, invalido(QStringLiteral("1e308"))},
        {"letters after digits", QStringLiteral("4000000abc"), false, invalido(QStringLiteral("4000000abc"))},
        {"Arabic-Indic digits", arabigos, false, invalido(arabigos)},
        {"a negative, digits only", QStringLiteral("-5"), true,
         QStringLiteral("Número ingresado debe ser positivo.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::ScriptedServices svc;
        // A plain Form without the AmountForm handlers: ValidarNumero never runs here, so the
        // outcome comes from AdmitirMontoEntero alone.
        Form f;
        f.setWidth(4000);
        f.setHeight(2000);
        auto* caja = new TextBox(&f);
        caja->Move(120, 120, 1500, 300);
        AdmitirMontoEntero(*caja, c.soloDigitos);
        testsupport::FormDriver d(f);
        d.focus(*caja);
        caja->setText(QStringLiteral("4.321"));
        // With everything selected, an accepted paste would replace the whole text, so finding
        // "4.321" afterwards shows that nothing was inserted.
        caja->selectAll();
        // Qt keeps one tooltip for the whole application. It is hidden before the paste so that
        // one left by an earlier row cannot satisfy the checks below.
        QToolTip::hideText();
        d.paste(c.pegado);
        EXPECT_EQ(caja->Text(), "4.321");
        EXPECT_EQ(svc.beeps(), 1);
        EXPECT_TRUE(QToolTip::isVisible());
        EXPECT_EQ(QToolTip::text(), c.motivo);
        QToolTip::hideText();
    }
}

// An amount of more than 15 digits is refused and replaced by "0", with the focus back in its box (the
// box, entered as the window opens, takes 17 characters).
TEST_F(InputHelpers, TooLongAmountIsRefusedToZero) {
    testsupport::ScriptedServices svc;
    svc.expectMessage(platform::vbOK, QString::fromUtf8(kLargo));
    AmountForm f;
    testsupport::FormDriver d(f);
    d.focus(*f.Monto);
    // Sixteen digits are one too many for an amount but still fit the box's 17 characters, so they
    // arrive whole and the refusal comes from ValidarNumero on leaving, not from the box cutting
    // the text.
    d.type(*f.Monto, QStringLiteral("1234567890123456"));
    d.focus(*f.Otro);
    EXPECT_EQ(f.Monto->Text(), QStringLiteral("0"));
    EXPECT_EQ(d.focused(), f.Monto);
    EXPECT_EQ(svc.messages().size(), 1u);
}

TEST_F(InputHelpers, NegativeAmountIsRefusedAndTheBoxKeepsTheFocus) {
    testsupport::ScriptedServices svc;
    // Only a fragment of the message is scripted; the full wording is checked in the ValidarNumero
    // table.
    svc.expectMessage(platform::vbOK, QStringLiteral("positivo"));
    AmountForm f;
    testsupport::FormDriver d(f);
    d.type(*f.Monto, QStringLiteral("-5"));
    // Enter sends the TAB, the focus leaves and ValidarNumero refuses the sign. The box ends with
    // "5", already corrected, and has the focus again.
    d.pressEnter();
    EXPECT_EQ(f.Monto->Text(), QStringLiteral("5"));
    EXPECT_EQ(d.focused(), f.Monto);
}

// Entering a box must not touch its text, even an ungrouped one like "1234,5". The call only puts
// the caret after the sixth character, sets the length limit and points the calculator at the box.
TEST_F(InputHelpers, FormatearCajaMontoDoesNotReformat) {
    TextBox box;
    box.setText(QStringLiteral("1234,5"));
    FormatearCajaMonto(box);
    EXPECT_EQ(box.Text(), QStringLiteral("1234,5"));
    EXPECT_EQ(box.SelStart(), 6);
    EXPECT_EQ(box.MaxLength(), 17);
    EXPECT_TRUE(gCampoCalculadora == &box);
}

TEST_F(InputHelpers, EnviarTabOnlyForEnter) {
    testsupport::ScriptedServices svc;
    for (int k : {9, 10, 27, 65}) EnviarTab(k);
    EXPECT_TRUE(svc.keysSent().isEmpty());
    // The key stays 13 after the call: EnviarTab sends the TAB but does not consume the Enter,
    // unlike AvanzarCeldaGrilla, which sets the key to 0.
    int enter = 13;
    EnviarTab(enter);
    EXPECT_EQ(enter, 13);
    EXPECT_EQ(svc.keysSent(), QStringList{QStringLiteral("{TAB}")});
}

TEST_F(InputHelpers, DecimalBoxes) {
    struct Case {
        const char* typed;
        const char* one;
        const char* two;
    } cases[] = {
        {"12,36", "12,4", "12,36"}, {"12.36", "12,4", "12,36"}, {"-3", "3,0", "3,00"},
        {"abc", "0,0", "0,00"},     {"1.234,5", "1,2", "1,23"}, {" 1 2,5 ", "12,5", "12,50"},
        {"0,05", "0,1", "0,05"},    {"", "0,0", "0,00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Two boxes are needed because each helper overwrites the text it reads: run in turn on
        // one box, "12,36" would become "12,4" and the second decimal would be lost.
        TextBox a, b;
        a.setText(QString::fromUtf8(c.typed));
        b.setText(QString::fromUtf8(c.typed));
        FormatearUnDecimal(a);
        FormatearDosDecimales(b);
        EXPECT_EQ(a.Text(), QString::fromUtf8(c.one));
        EXPECT_EQ(b.Text(), QString::fromUtf8(c.two));
    }
}

TEST_F(InputHelpers, SeleccionarTextoCajaOnlyOnVisibleEnabledBoxes) {
    AmountForm f;
    testsupport::FormDriver d(f);
    // The two trailing spaces are left out of the selection, hence a length of 3 in a text of 5.
    // The caret starts at the end so that a SelStart of 0 can only come from the call.
    f.Monto->setText(QStringLiteral("abc  "));
    f.Monto->setSelStart(5);
    SeleccionarTextoCaja(*f.Monto);
    EXPECT_EQ(f.Monto->SelStart(), 0);
    EXPECT_EQ(f.Monto->SelLength(), 3);

    f.Otro->setText(QStringLiteral("xyz"));
    f.Otro->setSelStart(3);
    f.Otro->setEnabled(false);
    SeleccionarTextoCaja(*f.Otro);
    EXPECT_EQ(f.Otro->SelLength(), 0);
    // Enabled again before hiding, so the last check depends on visibility alone.
    f.Otro->setEnabled(true);
    f.Otro->hide();
    SeleccionarTextoCaja(*f.Otro);
    EXPECT_EQ(f.Otro->SelLength(), 0);
}

TEST_F(InputHelpers, BloquearControl) {
    TextBox box;
    box.setMousePointer(vbCrosshair);
    box.setForeColor(0x0000FF);
    BloquearControl(box, false);
    EXPECT_TRUE(box.Locked());
    EXPECT_EQ(box.BackColor(), 0xC0C0C0);
    EXPECT_EQ(box.ForeColor(), 0);
    EXPECT_EQ(box.MousePointer(), vbDefault);
    // The locking call reset both values, so they are set again to show that unlocking leaves
    // pointer and text colour alone.
    box.setMousePointer(vbCrosshair);
    box.setForeColor(0x0000FF);
    BloquearControl(box, true);  // only unlocks and whitens
    EXPECT_FALSE(box.Locked());
    EXPECT_EQ(box.BackColor(), 0xFFFFFF);
    EXPECT_EQ(box.ForeColor(), 0x0000FF);
    EXPECT_EQ(box.MousePointer(), vbCrosshair);
}

TEST_F(InputHelpers, UbicarControlKeepsSizeForZeroOrLess) {
    Form f;
    TextBox box(&f);
    box.Move(0, 0, 1500, 300);
    // The arguments run top, left, width, height. Zero and -1 cover both kinds of size that mean
    // "keep the current one".
    UbicarControl(box, 450, 600, 0, -1);
    EXPECT_EQ(box.Top(), 450);
    EXPECT_EQ(box.Left(), 600);
    EXPECT_EQ(box.Width(), 1500);
    EXPECT_EQ(box.Height(), 300);
    UbicarControl(box, 0, 0, 3000, 600);
    EXPECT_EQ(box.Width(), 3000);
    EXPECT_EQ(box.Height(), 600);
}

// The two axes are handled separately: a negative top is centred while left stays at 300. In mode
// 0 a window at sh - 1000 with height 2000 would pass the bottom by 1000, so it moves up to sh -
// 2000. The overtall window ends at sh - (sh + 1500) = -1500, so a negative top produced by that
// shift is not centred again.
TEST_F(InputHelpers, CentrarFormularioModes) {
    const int sw = Screen::Width();
    const int sh = Screen::Height();
    ASSERT_GT(sw, 6000);
    ASSERT_GT(sh, 4500);
    struct Case {
        const char* name;
        int mode, left, top, width, height;
        int wantLeft, wantTop;
    } cases[] = {
        {"mode 0 keeps a window on the screen", 0, 300, 450, 3000, 2000, 300, 450},
        {"mode 0 moves a window up to the bottom edge", 0, 300, sh - 1000, 3000, 2000, 300, sh - 2000},
        {"mode 0 moves a window left to the right edge", 0, sw - 1500, 450, 3000, 2000, sw - 3000, 450},
        {"a negative top is centred", 0, 300, -600, 3000, 2000, 300, (sh - 2000) / 2},
        {"a negative left is centred", 0, -900, 450, 3000, 2000, (sw - 3000) / 2, 450},
        {"mode 2 centres", 2, 0, 0, 3000, 2000, (sw - 3000) / 2, (sh - 2000) / 2},
        {"other modes keep the position", 1, 300, 450, 3000, 2000, 300, 450},
        {"taller than the screen ends above it", 0, 300, 0, 3000, sh + 1500, 300, -1500},
        {"mode 0 at the origin with no active window is centred", 0, 0, 0, 3000, 2000, (sw - 3000) / 2,
         (sh - 2000) / 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Form f;
        f.Move(c.left, c.top, c.width, c.height);
        CentrarFormulario(f, c.mode);
        // A window's position reads back to the pixel (15 twips).
        EXPECT_NEAR(f.Left(), c.wantLeft, 15);
        EXPECT_NEAR(f.Top(), c.wantTop, 15);
        EXPECT_EQ(f.Width(), c.width);
        EXPECT_EQ(f.Height(), c.height);
    }
}

// A window with no start position of its own opens centred over the active window, and is then
// kept on the screen.
TEST_F(InputHelpers, CentrarFormularioModeZeroOverTheActiveWindow) {
    // In the first row, left is 1500 + 1500 = 3000 and top is 1200 + 1250 = 2450. In the second,
    // left comes to exactly sw - 3000 and just fits, while top comes to sh - 1750, which passes
    // the bottom by 250 and is pulled back to sh - 2000.
    const int sw = Screen::Width();
    const int sh = Screen::Height();
    struct Case {
        const char* name;
        int ownerLeft, ownerTop;
        int wantLeft, wantTop;
    } cases[] = {
        {"over the active window", 1500, 1200, 1500 + (6000 - 3000) / 2, 1200 + (4500 - 2000) / 2},
        {"kept on the screen", sw - 4500, sh - 3000, sw - 3000, sh - 2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Form owner;
        owner.Move(c.ownerLeft, c.ownerTop, 6000, 4500);
        owner.Show();
        // Stops the test if the owner did not become active, since the expected positions are
        // computed from it.
        ASSERT_EQ(ActiveForm(), &owner);
        Form f(&owner);
        // Position 0, 0 is what mode 0 takes as having no start position; other coordinates would
        // be kept.
        f.Move(0, 0, 3000, 2000);
        CentrarFormulario(f, 0);
        EXPECT_NEAR(f.Left(), c.wantLeft, 15);
        EXPECT_NEAR(f.Top(), c.wantTop, 15);
        owner.Unload();
    }
}

TEST_F(InputHelpers, CentraFormularioCentresKeepingTheSize) {
    const int sw = Screen::Width();
    const int sh = Screen::Height();
    // The second size exceeds the screen and gives left -1500 and top -750: this helper centres
    // without pulling the window back to the edges, as CentrarFormulario does in mode 0.
    for (auto [w, h] : {std::pair{3000, 2000}, std::pair{sw + 3000, sh + 1500}}) {
        Form f;
        f.Move(15, 30, w, h);
        CentraFormulario(f);
        EXPECT_NEAR(f.Left(), (sw - w) / 2, 15);
        EXPECT_NEAR(f.Top(), (sh - h) / 2, 15);
        EXPECT_EQ(f.Width(), w);
        EXPECT_EQ(f.Height(), h);
    }
}

// The target does not keep its box alive. Once the box is destroyed it reads as nothing, and
// setText returns false instead of writing through a stale pointer, so callers can tell whether
// the text was delivered.
TEST_F(InputHelpers, CalculatorTargetIsWeak) {
    auto box = std::make_unique<TextBox>();
    gCampoCalculadora = box.get();
    EXPECT_TRUE(gCampoCalculadora.setText(QStringLiteral("12")));
    EXPECT_EQ(box->Text(), QStringLiteral("12"));
    box.reset();
    EXPECT_TRUE(gCampoCalculadora.isNothing());
    EXPECT_FALSE(gCampoCalculadora.setText(QStringLiteral("1")));
}

}  // namespace input_helpers_test
