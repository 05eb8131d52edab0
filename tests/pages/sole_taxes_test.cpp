// The page of sole taxes: live sums (in the amount format), line 70 by the additional-tax flag, what
// leaving a box and unloading store (negative and unreadable amounts), and its worksheets; and the box 2
// page.
#include <gtest/gtest.h>

#include <QDir>

#include "engine/RecalculoF22.h"
#include "pages/Form22_4New_2020.h"
#include "pages/Form22_8_2018.h"
#include "pages/PaginasFixture.h"
#include "support/GridDriver.h"

namespace {

class SoleTaxes : public pagestest::PaginasTest {
protected:
    void SetUp() override {
        PaginasTest::SetUp();
        gPaginaF22Actual = QStringLiteral("Form22_4New_2020");
    }
    void TearDown() override {
        pagina.reset();
        PaginasTest::TearDown();
    }
    Form22_4New_2020& abrir() {
        pagina = std::make_unique<Form22_4New_2020>();
        pagina->Load();
        return *pagina;
    }
    // Types over the box's text (an emptied box shows "0" at once).
    void reemplazar(testsupport::FormDriver& d, int caja, const QString& texto) {
        if (!texto.isEmpty()) return d.type(pagina->linea(caja), texto);
        d.focus(pagina->linea(caja));
        pagina->linea(caja).selectAll();
        d.pressBackspace();
    }
    std::unique_ptr<Form22_4New_2020> pagina;
};

TEST_F(SoleTaxes, LiveSumsFollowTheTyping) {
    Form22_4New_2020& p = abrir();
    testsupport::FormDriver d(p);
    struct Case {
        const char* name;
        int caja;
        const char* texto;
        int total;
        const char* esperado;
    };
    // A total shows as every amount does, grouped by thousands and a negative in parentheses, beside
    // the amounts it adds ("7.000" beside "7.000", never "7000").
    const Case cases[] = {
        {"line 68", 43, "7000", 45, "7.000"},
        {"line 68, second amount", 44, "500", 45, "7.500"},
        // Keys that start no amount are refused: the amount typed stays.
        {"line 68, letters refused", 43, "abc", 45, "7.500"},
        {"line 68, emptied box shows 0", 43, "", 45, "500"},
        {"line 69", 46, "1.200", 48, "1.200"},
        {"line 69, a negative previewed while typed", 47, "-200", 48, "1.000"},
        {"line 69, a negative total", 47, "-2000", 48, "(800)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reemplazar(d, c.caja, QString::fromUtf8(c.texto));
        EXPECT_EQ(p.linea(c.total).Text(), c.esperado);
        if (!*c.texto) {
            EXPECT_EQ(p.linea(c.caja).Text(), "0");
        }
    }
    const QString carpeta = QStringLiteral(QNF22_BINARY_DIR "/test-output/pages");
    ASSERT_TRUE(QDir().mkpath(carpeta));
    EXPECT_TRUE(testsupport::grabToPng(p, carpeta + QStringLiteral("/sole_taxes_typed.png")));
    // Line 71's total always shows the sum of its two amounts.
    p.linea(55).setText(QStringLiteral("300"));
    p.linea(56).setText(QStringLiteral("40"));
    p.linea(57).setText(QStringLiteral("1"));
    EXPECT_EQ(p.linea(57).Text(), "340");
}

// Line 70's debit shows for a taxpayer with the additional tax only; the page shows the debit and the
// line's total as the pass left them, and stores neither.
TEST_F(SoleTaxes, Line70ByTheAdditionalTaxFlag) {
    guardar(1051, 100);
    struct Case {
        bool adicional;
        double c1052, c1053;  // what the pass stored
        const char* caja53;
        const char* caja54;
    };
    for (const Case& c : {Case{true, 50, 150, "50", "150"}, Case{false, 0, 100, "0", "100"}}) {
        SCOPED_TRACE(c.adicional);
        gImpuestoAdicional = c.adicional;
        guardar(1052, c.c1052);
        guardar(1053, c.c1053);
        Form22_4New_2020& p = abrir();
        EXPECT_EQ(p.linea(53).Text(), c.caja53);
        EXPECT_EQ(p.linea(54).Text(), c.caja54);
        EXPECT_EQ(p.linea(53).isEnabled(), c.adicional);
        EXPECT_EQ(codigo(1052), textoMonto(c.c1052));
        EXPECT_EQ(codigo(1053), textoMonto(c.c1053));
    }
}

TEST_F(SoleTaxes, LeavingStoresLines68To70UnloadingTheRest) {
    guardar(911, 7);
    guardar(862, 8);
    Form22_4New_2020& p = abrir();
    testsupport::FormDriver d(p);
    struct Case {
        const char* name;
        int caja;
        const char* texto;
        double codigo;
        const char* trasSalir;     // stored after the box is left
        const char* trasDescarga;  // stored after the page is unloaded
    };
    const Case cases[] = {
        {"an amount", 44, "2500", 913, "2.500", "2.500"},
        {"text that is not a number stores nothing", 46, "12x", 923, "0", "0"},
        {"line 70", 52, "400", 1051, "400", "400"},
        {"line 72 only at unload", 59, "900", 862, "8", "900"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reemplazar(d, c.caja, QString::fromUtf8(c.texto));
        if (QString::fromUtf8(c.texto) == QLatin1String("12x"))
            svc.expectMessage(platform::vbOK, QStringLiteral("Caracter Inválido en el número '12x'"));
        d.focus(p.linea(60));
        EXPECT_EQ(codigo(c.codigo), c.trasSalir);
    }
    EXPECT_EQ(p.linea(46).Text(), "0");  // refused: the stored amount again
    // Each leave that stored a change asked for the pass (stopped here by the option), and only those.
    EXPECT_EQ(recalculos, (std::vector<std::pair<bool, bool>>{{false, false}, {false, false}}));
    p.Unload();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(codigo(c.codigo), c.trasDescarga);
    }
    // The totals are the pass's, never the live sums the page showed.
    EXPECT_EQ(codigo(914), "0");
    EXPECT_EQ(codigo(1053), "0");
    ASSERT_TRUE(RecalculoF22(true, false));
    EXPECT_EQ(codigo(914), "7");  // 911 as stored; 913 is the pass's own, 0 without the additional tax
    EXPECT_EQ(codigo(1053), "400");
    EXPECT_EQ(codigo(1052), "0");
}

// Another desk stores the code of a box while this page shows it: a box only passed through stores
// nothing over it, at its leave or at the page's close; a typed one stores what was typed (line 72's
// amount only at the close, left and another box entered since).
TEST_F(SoleTaxes, ABoxOnlyPassedThroughLeavesWhatAnotherDeskStored) {
    struct Case {
        const char* name;
        int caja;
        double codigo;
        const char* texto;  // nullptr: only passed through
        bool salir;         // the focus goes on to another box
        const char* trasSalir;
        const char* trasCerrar;
    };
    const Case cases[] = {
        {"line 68 passed through", 44, 913, nullptr, true, "700", "700"},
        {"line 68 typed", 44, 913, "800", true, "800", "800"},
        {"line 70 passed through", 52, 1051, nullptr, true, "700", "700"},
        {"line 72 passed through", 59, 862, nullptr, true, "700", "700"},
        {"line 72 typed, stored at the close", 59, 862, "900", true, "700", "900"},
        {"line 72 typed, the page closed with the focus in it", 59, 862, "900", false, "700", "900"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        guardar(c.codigo, 100);
        Form22_4New_2020& p = abrir();
        testsupport::FormDriver d(p);
        d.focus(p.linea(c.caja));
        guardar(c.codigo, 700);
        if (c.texto) {
            p.linea(c.caja).selectAll();
            d.typeText(QString::fromUtf8(c.texto));
        }
        if (c.salir) d.focus(p.linea(43));
        EXPECT_EQ(codigo(c.codigo), c.trasSalir);
        p.Unload();
        EXPECT_EQ(codigo(c.codigo), c.trasCerrar);
    }
}

// At the close a box counts as typed only while it shows what was typed: a page only opened, or line
// 72's typed amount replaced on screen by the store's (a pass's redraw), puts nothing back over what
// another desk stored since.
TEST_F(SoleTaxes, TheCloseStoresNoAmountOnlyShown) {
    for (const bool tecleada : {false, true}) {
        SCOPED_TRACE(tecleada ? "typed, then shown from the store" : "only opened");
        guardar(862, 100);
        guardar(911, 100);
        Form22_4New_2020& p = abrir();
        if (tecleada) {
            testsupport::FormDriver d(p);
            d.type(p.linea(59), QStringLiteral("900"));
            d.focus(p.linea(43));
            p.mostrarGuardado();
            ASSERT_EQ(p.linea(59).Text(), "100");
        }
        guardar(862, 700);
        guardar(911, 700);
        p.Unload();
        EXPECT_EQ(codigo(862), "700");
        EXPECT_EQ(codigo(911), "700");
    }
}

// The typed amounts of lines 68 to 70 are never negative: a box left with a negative one says so, shows
// its stored amount again (and its line's total with it) and keeps the focus, storing nothing; the pass
// finds what the page showed.
TEST_F(SoleTaxes, ANegativeIsRefusedWithTheStoredAmountBack) {
    struct Case {
        const char* name;
        int caja;
        double codigo;
        int total;  // the box of the line's total (-1: none shown beside it)
        const char* totalMostrado;
    };
    const Case cases[] = {
        {"line 68", 43, 911, 45, "7.500"},  {"line 68, second amount", 44, 913, 45, "7.500"},
        {"line 69", 46, 923, 48, "1.000"},  {"line 69, second amount", 47, 924, 48, "1.000"},
        {"line 70", 52, 1051, -1, nullptr},
    };
    guardar(911, 7000);
    guardar(913, 500);
    guardar(923, 600);
    guardar(924, 400);
    guardar(1051, 300);
    Form22_4New_2020& p = abrir();
    testsupport::FormDriver d(p);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString guardado = codigo(c.codigo);
        d.type(p.linea(c.caja), QStringLiteral("-300"));
        const int pitidos = svc.beeps();
        svc.expectMessage(platform::vbOK, QStringLiteral("Número ingresado debe ser positivo."));
        d.pressTab();
        EXPECT_EQ(svc.beeps(), pitidos + 1);
        EXPECT_EQ(p.linea(c.caja).Text(), guardado);
        EXPECT_EQ(d.focused(), &p.linea(c.caja));
        EXPECT_EQ(p.linea(c.caja).SelText(), guardado);
        if (c.total >= 0) {
            EXPECT_EQ(ValorMonto(p.linea(c.total).Text()), ValorMonto(c.totalMostrado));
        }
        EXPECT_EQ(codigo(c.codigo), guardado);
    }
    EXPECT_TRUE(recalculos.empty());
    // The pass shows what the page showed: nothing put back without a word.
    ASSERT_TRUE(RecalculoF22(true, false));
    p.TvForm22_4();
    EXPECT_EQ(p.linea(43).Text(), "7.000");
    EXPECT_EQ(codigo(911), "7.000");
}

TEST_F(SoleTaxes, WorksheetsRecalculateForcedOthersOnlyRedraw) {
    guardar(21, 1000);
    guardar(43, 234);
    guardar(767, 55);
    // The worksheets recalculate: code 21 stays as stored here, so that line 57 shows 21 + 43.
    engine::sustituirPaso(QStringLiteral("CalcCod21"), [] { return true; });
    for (const char* n : {"Dbx070", "Dbx158", "Dbx180", "Dbx145"}) registrarHoja(QString::fromLatin1(n));
    Form22_4New_2020& p = abrir();
    testsupport::FormDriver d(p);
    struct Case {
        int caja;
        const char* hoja;
        int linea, codigo;
        const char* monto;
        const char* variante;
    };
    const Case cases[] = {
        {55, "Dbx070", 71, 21, "", ""},
        {56, "Dbx158", 71, 43, "", ""},
        {57, "Dbx180", 71, 756, " 1.234", ""},
        {58, "Dbx145", 72, 767, nullptr, "SLSC"},  // the amount of 767 as the redraw left it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caja);
        gMontoLineaActual.clear();
        gVarianteHoja.clear();
        olvidarLlamadas();
        svc.expectModal([](QWidget&) {});
        d.focus(p.linea(c.caja));
        d.pressEnter();  // Enter opens it (a typed key would be cut by the opening)
        ASSERT_EQ(aperturas.size(), 1u);
        EXPECT_EQ(aperturas[0].hoja, c.hoja);
        EXPECT_EQ(aperturas[0].linea, c.linea);
        EXPECT_EQ(aperturas[0].codigo, c.codigo);
        EXPECT_EQ(aperturas[0].monto, c.monto ? QString::fromLatin1(c.monto) : " " + codigo(c.codigo));
        EXPECT_EQ(aperturas[0].variante, c.variante);
        EXPECT_EQ(recalculos, (std::vector<std::pair<bool, bool>>{{true, true}}));
    }
    EXPECT_EQ(p.linea(57).Text(), "1.234");
    for (int caja : {45, 48, 54, 60, 43}) {
        SCOPED_TRACE(caja);
        olvidarLlamadas();
        d.doubleClick(p.linea(caja));
        EXPECT_TRUE(intentos.isEmpty());
        EXPECT_TRUE(recalculos.empty());
    }
    // The redraw request does not reach this page.
    p.linea(59).setText(QStringLiteral("777"));
    p.ReCa->setCaption(QStringLiteral(" "));
    EXPECT_EQ(p.linea(59).Text(), "777");
}

TEST_F(SoleTaxes, RedrawShowsTheStoreAfterTheLineProcedures) {
    guardar(863, 12);
    guardar(114, 5);
    Form22_4New_2020& p = abrir();
    for (int i : {58, 60}) EXPECT_EQ(p.linea(i).Text(), codigo(p.casilla(i)->codigo)) << i;
    EXPECT_EQ(gLineaActual, -1);
    EXPECT_EQ(gLineaAyuda, "");
}

TEST_F(SoleTaxes, Box2ShowsItsCodesAndAnswersNothing) {
    guardar(1055, 90000000);
    guardar(1058, -1500000);
    gTributaComoPersona = 0;
    Form22_8_2018 p;
    p.Load();
    EXPECT_EQ(p.linea(0).Text(), "90.000.000");
    EXPECT_EQ(p.linea(3).Text(), "(1.500.000)");
    EXPECT_EQ(p.linea(12).Text(), "0");
    testsupport::FormDriver d(p);
    d.doubleClick(p.linea(0));
    d.focus(p.linea(3));
    d.typeText(QStringLiteral("5"));
    EXPECT_EQ(p.linea(3).Text(), "(1.500.000)");
    EXPECT_TRUE(intentos.isEmpty());
    EXPECT_TRUE(recalculos.empty());
}

}  // namespace
