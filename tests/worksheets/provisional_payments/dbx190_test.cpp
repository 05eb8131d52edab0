// Code 833: twelve withholdings by item, each stored as its box is left, the code their sum.
#include <gtest/gtest.h>

#include <functional>

#include "PagosFixture.h"
#include "support/TecleoReabierto.h"
#include "worksheets/provisional_payments/HojasRetenciones.h"

namespace dbx190_test {

using namespace pagos_test;
using namespace worksheets;
using platform::forms::TextBox;

class Dbx190Test : public Pagos {
protected:
    void SetUp() override {
        Pagos::SetUp();
        linea(78, 833);
    }
};

TEST_F(Dbx190Test, ANewTaxpayerShowsZeros) {
    Dbx190 h;
    h.Show();
    EXPECT_EQ(h.windowTitle(), QStringLiteral("Retenciones por Otras Rentas"));
    EXPECT_EQ(h.cantidad(), 12);
    for (int i = 0; i < h.cantidad(); ++i) EXPECT_EQ(h.caja(i)->Text(), QStringLiteral("0")) << i;
    EXPECT_EQ(h.TotalLinea->Caption(), QStringLiteral("0"));
    EXPECT_EQ(h.Value(6), nullptr) << "the array has no element 6";
    EXPECT_TRUE(h.LibroBtn->Enabled());
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx190"))));
    clic(h.boton(QStringLiteral("Ok")));
}

TEST_F(Dbx190Test, ALeftBoxStoresItselfAndTheCode) {
    struct Case {
        const char* name;
        int indice;
        const char* detalle;
        const char* tecleado;
        const char* guardado;  // the detail after the leave
        double cod833;
    };
    const Case cases[] = {
        {"plain", 0, "DETL75L1RERB", "1500", "1500", 1500},
        {"negative stored absolute", 13, "DETL75L6OTR", "-2000", "2000", 3500},
        {"decimal comma rounds", 2, "DETL75L1RERA", "1234,6", "1235", 4735},
        {"not a number keeps everything", 5, "DETL75LARERP", "abc", "0", 4735},
        {"box 4 read the regional way", 4, "DETL75L4REVM", "1.000", "1000", 5735},
    };
    Dbx190 h;
    h.Show();
    testsupport::FormDriver d(h);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (QByteArray(c.tecleado) == "abc")
            svc.expectMessage(platform::vbOK, QStringLiteral("Caracter Inválido en el número 'abc'"));
        d.enter(*h.Value(c.indice), QString::fromLatin1(c.tecleado));
        EXPECT_EQ(detalle(c.detalle, 18), QString::fromLatin1(c.guardado));
        EXPECT_EQ(codigo(833), c.cod833);
        if (QByteArray(c.tecleado) == "abc") {
            EXPECT_EQ(h.Value(c.indice)->Text(), QStringLiteral("0"));
        } else {
            EXPECT_EQ(h.Value(c.indice)->Text(), QString::fromLatin1(c.guardado)) << "reloaded as stored";
            EXPECT_EQ(h.TotalLinea->Caption(), QString::number(c.cod833, 'f', 0));
        }
    }
    EXPECT_EQ(detalle("DETL75L5RERA", 18), QStringLiteral("0")) << "no box of its own";
    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_EQ(codigo(833), 5735);
}

// Each key of a withholding moves the line's total; the leave (Tab, or Aceptar) stores what it stores,
// and the box and the total shown then are what the window shows opened again, and after the taxpayer
// is.
TEST_F(Dbx190Test, TheTotalFollowsEachKeyAndIsTheStoredOne) {
    detalle("DETL75L1RERB", 18, "1000");
    guardar(833, 1000);
    struct Case {
        const char* name;
        int indice;
        const char* detalle;
        testsupport::Tecleo tecleo;
        std::vector<double> totales;  // after each key
        const char* guardado;         // the box's detail after the leave
        double total;                 // shown after the leave, and stored as code 833
    };
    const Case cases[] = {
        {"typed and left", 3, "DETL75L3REGR", {"250", false, nullptr}, {1002, 1025, 1250}, "250", 1250},
        {"a negative accepted as its amount", 13, "DETL75L6OTR", {"-40", true, nullptr}, {1250, 1254, 1290}, "40",
         1290},
        {"emptied: nothing stored, the stored total again", 0, "DETL75L1RERB", {"\b", false, nullptr}, {290},
         "1000", 1290},
        {"refused: the total of the amount held", 3, "DETL75L3REGR", {"7x", false, "Caracter Inválido"},
         {1047, 1047}, "250", 1290},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::teclearYReabrir<Dbx190>(
            f22, c.tecleo, QStringLiteral("Ok"), [&](Dbx190& h) -> TextBox& { return *h.Value(c.indice); },
            [&](Dbx190& h, int k) {
                EXPECT_EQ(montoDe(*h.TotalLinea), c.totales[size_t(k)]);
            },
            [&](Dbx190& h) { EXPECT_EQ(montoDe(*h.TotalLinea), c.total); },
            [&](Dbx190& h) { return QStringList{h.TotalLinea->Caption(), h.Value(c.indice)->Text()}; });
        EXPECT_EQ(detalle(c.detalle, 18), QString::fromLatin1(c.guardado));
        EXPECT_EQ(codigo(833), c.total);
    }
}

// The box shows its amounts one way, as the store gives them back (plain digits): the amount being
// stored while a failed store says why ("7.000" stood there), and kept so after it, with the focus.
TEST_F(Dbx190Test, ABoxShowsItsAmountsAsStoredWhetherItsStoreFailsOrNot) {
    // The failure is said while the box shows what is being stored.
    struct Mirado : testsupport::ScriptedServices {
        std::function<void()> alDecir;
        int msgBox(const QString& texto, int estilo, const QString& titulo) override {
            if (alDecir) alDecir();
            return ScriptedServices::msgBox(texto, estilo, titulo);
        }
    };
    detalle("DETL75L1RERB", 18, "4000");
    guardar(833, 4000);
    struct Case {
        const char* name;
        bool falla;
        const char* durante;  // shown while the failure is said (nullptr: nothing said)
        const char* despues;  // shown after the leave
        const char* guardado;
    };
    const Case cases[] = {
        {"stored", false, nullptr, "7000", "7000"},
        {"the store fails: the typing stays", true, "8000", "8000", "7000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.falla)
            sql(QStringLiteral("CREATE TRIGGER falla BEFORE UPDATE ON DetalleCod WHEN NEW.NOMBRE = "
                               "'DETL75L1RERB' BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
        Dbx190 h;
        h.Show();
        testsupport::FormDriver d(h);
        Mirado mirado;
        QStringList vistos;
        mirado.alDecir = [&] { vistos << h.Value(0)->Text(); };
        if (c.falla) mirado.expectMessage(platform::vbOK, QStringLiteral("disco lleno"));
        d.enter(*h.Value(0), QString::fromLatin1(c.falla ? "8000" : "7000"));
        EXPECT_EQ(vistos.join(u'|').toStdString(), c.durante ? c.durante : "");
        EXPECT_EQ(h.Value(0)->Text(), QString::fromLatin1(c.despues));
        EXPECT_EQ(h.TotalLinea->Caption(), QString::fromLatin1(c.despues));
        EXPECT_EQ(h.ActiveControl() == h.Value(0), c.falla) << "the focus stays on a box not stored";
        EXPECT_EQ(detalle("DETL75L1RERB", 18), QString::fromLatin1(c.guardado));
        EXPECT_EQ(codigo(833), 7000);
        if (c.falla) sql(QStringLiteral("DROP TRIGGER falla"));
        h.Unload();
    }
}

// A box whose store fails keeps what was typed and the focus, however it is left: Tab and Enter stay
// on it, and Aceptar (its letter or a click: the focus moves to the button first, then it presses)
// says the failure once and leaves the window open. Once the store takes it, Aceptar stores the box
// and closes.
TEST_F(Dbx190Test, AFailedStoreKeepsTheTypingTheFocusAndTheWindow) {
    struct Case {
        const char* name;
        std::function<void(testsupport::FormDriver&, Dbx190&)> dejar;
    };
    const Case cases[] = {
        {"Tab", [](testsupport::FormDriver& d, Dbx190&) { d.pressTab(); }},
        {"Enter", [](testsupport::FormDriver& d, Dbx190&) { d.pressEnter(); }},
        {"Aceptar",
         [](testsupport::FormDriver& d, Dbx190& h) {
             d.focus(*h.boton(QStringLiteral("Ok")));
             clic(h.boton(QStringLiteral("Ok")));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        detalle("DETL75L1DIRA", 18, "0");
        guardar(833, 0);
        sql(QStringLiteral("CREATE TRIGGER falla BEFORE UPDATE ON DetalleCod WHEN NEW.NOMBRE = "
                           "'DETL75L1DIRA' BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
        Dbx190 h;
        h.Show();
        testsupport::FormDriver d(h);
        svc.answerAllMessages(platform::vbOK);
        svc.clearRecord();
        d.focus(*h.Value(1));
        d.typeText(QStringLiteral("6000"));
        c.dejar(d, h);
        EXPECT_EQ(svc.messageTexts(), QStringList{QStringLiteral("disco lleno")});
        EXPECT_TRUE(h.isVisible()) << "the window stays open";
        EXPECT_EQ(h.ActiveControl(), h.Value(1));
        EXPECT_EQ(h.Value(1)->Text(), QStringLiteral("6000"));
        EXPECT_EQ(montoDe(*h.TotalLinea), 6000);
        EXPECT_EQ(detalle("DETL75L1DIRA", 18), QStringLiteral("0"));
        EXPECT_EQ(codigo(833), 0);
        // The store works again: Aceptar stores what was typed and closes.
        sql(QStringLiteral("DROP TRIGGER falla"));
        clic(h.boton(QStringLiteral("Ok")));
        EXPECT_FALSE(h.isVisible());
        EXPECT_EQ(detalle("DETL75L1DIRA", 18), QStringLiteral("6000"));
        EXPECT_EQ(codigo(833), 6000);
    }
}

TEST_F(Dbx190Test, EnterFollowsTheDesignedTabOrder) {
    Dbx190 h;
    h.Show();
    testsupport::FormDriver d(h);
    // The boxes go down the screen; the help button and Ok keep their places among them.
    d.focus(*h.Value(11));
    d.pressEnter();
    EXPECT_EQ(h.ActiveControl(), h.LibroBtn);
    d.focus(*h.Value(12));
    d.pressEnter();
    EXPECT_EQ(h.ActiveControl(), h.boton(QStringLiteral("Ok")));
    EXPECT_FALSE(h.Unload(platform::forms::vbFormControlMenu)) << "Ok is the only way out";
    h.Unload();
}

}  // namespace dbx190_test
