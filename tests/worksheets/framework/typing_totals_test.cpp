// Totals follow what is typed, key by key, in a box and in a grid's cell: the box or cell holds each
// number as its text reads as one, the window's figures are shown again from it, quietly (no message,
// no beep, no box of the user's written); leaving the box, or the cell's accept or cancel, runs the
// rules as before.
#include <gtest/gtest.h>

#include "TestWindows.h"
#include "support/F22Fixture.h"
#include "support/FormDriver.h"
#include "support/GridDriver.h"

namespace typing_totals_test {

using namespace wf_test;
using platform::forms::TextBox;

// Two typed amounts and their sum, a computed box; a rule caps the second at the first and clears it
// with a warning, as windows do in their computation.
inline const DeclaracionHoja kHojaTopes{
    .nombre = "Dbx272",
    .caption = "Tope",
    .lugar = {0, 0, 5000, 2800},
    .botones = kOkCancel,
};
inline const DeclaracionCajas kCajasTopes{{
    // Any key reaches it: a text that is no amount is refused when it is left.
    {"Renta", -1, {1800, 240, 1800, 285}, TipoCaja::Monto, Destino::Ninguno, 0, nullptr, 0, 0},
    {"Credito", -1, {1800, 600, 1800, 285}, TipoCaja::Monto, Destino::Ninguno, 0, nullptr, 0, 1, true, nullptr,
     Teclado::Monto},
    {"Suma", -1, {1800, 960, 1800, 285}, TipoCaja::Calculada},
}};

class Topes : public HojaCajas {
public:
    explicit Topes(QWidget* owner = nullptr) : HojaCajas(kHojaTopes, kCajasTopes, owner) {}
    void Calc() override {
        if (valor(1) > valor(0)) {
            aviso(QStringLiteral("El crédito supera la renta."));
            escribir(1, 0);
        }
        escribir(2, valor(0) + valor(1));
    }
};

// A figure that follows its box only through the window's hooks (its Calc shows nothing): twice the
// amount, shown at each key and by the box's leave rule.
inline const DeclaracionHoja kHojaDoble{
    .nombre = "Doble",
    .caption = "Doble",
    .lugar = {0, 0, 5000, 2800},
    .botones = kOkCancel,
};
inline const DeclaracionCajas kCajasDoble{{
    // Any key reaches it: a text that is no amount is refused when it is left.
    {.nombre = "Libre", .indice = -1, .lugar = {1800, 240, 1800, 285}, .tipo = TipoCaja::Monto},
    // Stored as it is left (bound to nothing here): it holds the absolute value of what is typed.
    {.nombre = "Guarda", .indice = -1, .lugar = {1800, 600, 1800, 285}, .tipo = TipoCaja::GuardaAlSalir,
     .tabIndex = 1},
    {.nombre = "Doble", .indice = -1, .lugar = {1800, 960, 1800, 285}, .tipo = TipoCaja::Calculada},
}};

class Doble : public HojaCajas {
public:
    explicit Doble(QWidget* owner = nullptr) : HojaCajas(kHojaDoble, kCajasDoble, owner) {}

protected:
    void trasAceptarCaja(int caja, int, double) override { escribir(2, 2 * valor(caja)); }
    void seguirCaja(int caja, int, double) override { escribir(2, 2 * valor(caja)); }
};

class TypingTotals : public ::testing::Test {
protected:
    testsupport::F22Fixture f;
};

// Each key of a box: the computed figure follows at once; the rule that caps another box waits for
// the leave, where it speaks once.
TEST_F(TypingTotals, ABoxsFiguresFollowEachKeyAndItsRulesWaitForTheLeave) {
    Topes h;
    h.Show();
    testsupport::FormDriver d(h);
    d.enter(*h.caja(0), QStringLiteral("100"));
    d.enter(*h.caja(1), QStringLiteral("50"));
    ASSERT_EQ(h.caja(2)->Text(), QStringLiteral("150"));

    d.focus(*h.caja(0));
    h.caja(0)->selectAll();
    f.services.clearRecord();
    struct Paso {
        Qt::Key tecla;
        const char* texto;
        const char* suma;  // the computed box after the key
    };
    const Paso pasos[] = {
        {Qt::Key_1, "1", "51"},
        {Qt::Key_2, "2", "62"},
        {Qt::Key_Backspace, "", "51"},
        {Qt::Key_0, "0", "60"},
        {Qt::Key_0, "0", "150"},
    };
    for (const Paso& p : pasos) {
        SCOPED_TRACE(p.suma);
        d.key(p.tecla, QString::fromLatin1(p.texto));
        EXPECT_EQ(h.caja(2)->Text(), QString::fromLatin1(p.suma));
        EXPECT_EQ(h.caja(1)->Text(), QStringLiteral("50")) << "the other typed box is not capped while typing";
    }
    EXPECT_TRUE(f.services.messageTexts().isEmpty()) << f.services.messageTexts().join('\n').toStdString();
    EXPECT_EQ(f.services.beeps(), 0);

    // Typed down to 12 and left: the rule speaks once and caps.
    h.caja(0)->selectAll();
    d.typeText(QStringLiteral("12"));
    EXPECT_EQ(h.caja(2)->Text(), QStringLiteral("62"));
    f.services.expectMessage(platform::vbOK, QStringLiteral("El crédito supera la renta."));
    d.pressTab();
    EXPECT_EQ(f.services.messageTexts().size(), 1);
    EXPECT_EQ(h.caja(1)->Text(), QStringLiteral("0"));
    EXPECT_EQ(h.caja(2)->Text(), QStringLiteral("12"));
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Topes_tras_teclear"))));
    h.Unload();
}

// A text that is not a number yet keeps the box's last number; a refused text gives back the amount it
// held before the typing, and the figures with it.
TEST_F(TypingTotals, ARefusedTextGivesBackTheFiguresOfTheAmountHeldBefore) {
    Topes h;
    h.Show();
    testsupport::FormDriver d(h);
    d.enter(*h.caja(0), QStringLiteral("100"));
    d.focus(*h.caja(0));
    h.caja(0)->selectAll();
    d.typeText(QStringLiteral("7"));
    EXPECT_EQ(h.caja(2)->Text(), QStringLiteral("7"));
    d.typeText(QStringLiteral("x"));
    EXPECT_EQ(h.caja(2)->Text(), QStringLiteral("7")) << "no number: the last one stays";
    f.services.expectMessage(platform::vbOK, QStringLiteral("Caracter Inválido"));
    d.pressTab();
    EXPECT_EQ(h.caja(0)->Text(), QStringLiteral("100"));
    EXPECT_EQ(h.caja(2)->Text(), QStringLiteral("100"));
    h.Unload();
}

// A refused entry gives the box the amount it held back, and the figures that followed the typing
// follow it back, though the leave's computation does not show them.
TEST_F(TypingTotals, ARefusedEntrysFiguresFollowTheAmountGivenBack) {
    struct Case {
        const char* name;
        int caja;
        const char* tecleado;  // not an amount at its last key
        const char* doble;     // the figure before the leave
    };
    const Case cases[] = {
        {"an amount box", 0, "7x", "14"},
        {"a box stored as it is left", 1, "-7x", "14"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Doble h;
        h.Show();
        testsupport::FormDriver d(h);
        d.enter(*h.caja(c.caja), QStringLiteral("100"));
        ASSERT_EQ(h.caja(2)->Text(), QStringLiteral("200"));
        d.focus(*h.caja(c.caja));
        h.caja(c.caja)->selectAll();
        f.services.clearRecord();
        d.typeText(QString::fromLatin1(c.tecleado));
        EXPECT_EQ(h.caja(2)->Text(), QString::fromLatin1(c.doble));
        f.services.expectMessage(platform::vbOK, QStringLiteral("Caracter Inválido"));
        d.pressTab();
        EXPECT_EQ(f.services.messageTexts().size(), 1);
        EXPECT_EQ(h.caja(c.caja)->Text(), QStringLiteral("100"));
        EXPECT_EQ(h.caja(2)->Text(), QStringLiteral("200"));
        h.Unload();
    }
}

// A grid's amount cell: the column's total follows each key of a new row and of a stored one; the
// cancel (X) gives the total of the cell as it was back; the accept keeps the typed one.
TEST_F(TypingTotals, AGridsTotalFollowsEachKeyOfACell) {
    Dbx287 h;
    h.Show();
    testsupport::FormDriver d(h);
    escribir(d, h, 1, 3, QStringLiteral("1000"));
    ASSERT_EQ(h.Total.size(), 1u);
    ASSERT_EQ(h.Total[0]->Caption(), QStringLiteral("1.000 "));

    struct Case {
        const char* name;
        int fila;
        const char* teclas;
        std::vector<const char*> totales;  // after each key
        bool aceptar;                      // Tick, else X
        const char* alFinal;
    };
    const Case cases[] = {
        {"a new row", 2, "250", {"1.002 ", "1.025 ", "1.250 "}, true, "1.250 "},
        {"a stored row retyped, then cancelled", 1, "75", {"257 ", "325 "}, false, "1.250 "},
        {"a stored row retyped and accepted", 1, "9", {"259 "}, true, "259 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IrACeldaGrilla(*h.GrPartic, c.fila, 3);
        d.focus(*h.GrPartic);
        const QString teclas = QString::fromLatin1(c.teclas);
        for (qsizetype k = 0; k < teclas.size(); ++k) {
            d.typeText(teclas.mid(k, 1));
            EXPECT_EQ(h.Total[0]->Caption(), QString::fromLatin1(c.totales[size_t(k)])) << "key " << k;
        }
        clic(c.aceptar ? h.Tick : h.X);
        EXPECT_EQ(h.Total[0]->Caption(), QString::fromLatin1(c.alFinal));
    }
    EXPECT_TRUE(f.services.messageTexts().isEmpty());
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx287_total_tecleado"))));
    h.Unload();
}

// Two amounts of fifteen nines add up past fifteen digits: the total follows each key with the exact
// sum of whole pesos (a pattern of fifteen significant digits would show 1.000.000.000.000.010 for
// 1.000.000.000.000.008), and the label holds that sum, not the figure its text would read back as.
TEST_F(TypingTotals, AGridsTotalPastFifteenDigitsIsTheExactSum) {
    // A column wide enough for its editor to take fifteen digits.
    DeclaracionGrilla ancha = grillaDbx287();
    ancha.columnas[3].ancho = 1900;
    Dbx287 h(nullptr, ancha);
    h.Show();
    testsupport::FormDriver d(h);
    const QString nueves(15, u'9');
    escribir(d, h, 1, 3, nueves);
    ASSERT_EQ(h.Total[0]->Caption(), QStringLiteral("999.999.999.999.999 "));
    struct Case {
        int teclas;  // nines typed so far in the second row
        const char* total;
        double numero;
    };
    const Case cases[] = {
        {1, "1.000.000.000.000.008 ", 1000000000000008.0},
        {2, "1.000.000.000.000.098 ", 1000000000000098.0},
        {15, "1.999.999.999.999.998 ", 1999999999999998.0},
    };
    IrACeldaGrilla(*h.GrPartic, 2, 3);
    d.focus(*h.GrPartic);
    int tecleadas = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.teclas);
        for (; tecleadas < c.teclas; ++tecleadas) d.typeText(QStringLiteral("9"));
        EXPECT_EQ(h.Total[0]->Caption(), QString::fromLatin1(c.total));
        EXPECT_EQ(montoDe(*h.Total[0]), c.numero);
    }
    clic(h.Tick);
    EXPECT_EQ(h.Total[0]->Caption(), QStringLiteral("1.999.999.999.999.998 "));
    EXPECT_EQ(montoDe(*h.Total[0]), 1999999999999998.0);
    h.Unload();
}

}  // namespace typing_totals_test
