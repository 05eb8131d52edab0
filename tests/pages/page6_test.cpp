// Page 6: box 22 by RUT and code 86, the looks by regime and taxpayer type, box 28, what leaving a
// box stores (negative and unreadable text, the transfer flag), the save, and the redraw showing the
// store.
#include <gtest/gtest.h>

#include "pages/Form22_5_2018.h"
#include "pages/PaginasFixture.h"
#include "pages/Recalculo.h"
#include "store/Global.h"

namespace {

class Page6 : public pagestest::PaginasTest {
protected:
    void SetUp() override {
        PaginasTest::SetUp();
        gPaginaF22Actual = QStringLiteral("Form22_5");
        gRutCarpeta = QStringLiteral("12345678");
        gTipoRegimen = 1;
        gTipoContribuyente = 1;
    }
    void TearDown() override {
        pagina.reset();
        gVarianteDbx159.clear();
        PaginasTest::TearDown();
    }
    Form22_5_2018& abrir() {
        pagina = std::make_unique<Form22_5_2018>();
        pagina->Load();
        return *pagina;
    }
    std::unique_ptr<Form22_5_2018> pagina;
};

TEST_F(Page6, Box22ByRutAndCode86) {
    registrarHoja(QStringLiteral("Dbx081"));
    struct Case {
        const char* rut;
        double codigo86;
        bool gris;
        const char* resultado;  // "open", "warn" or "none"
    };
    const Case cases[] = {
        {"0", 0, true, "none"},         {"49999999", 5, false, "open"}, {"50000000", 0, true, "none"},
        {"59999999", 5, false, "warn"}, {"59999999", 0, false, "open"}, {"60000000", 5, true, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.rut) + " / " + std::to_string(c.codigo86));
        gRutCarpeta = QString::fromLatin1(c.rut);
        guardar(86, c.codigo86);
        Form22_5_2018& p = abrir();
        EXPECT_EQ(p.linea(22).BackColor() != platform::forms::vbWhite, c.gris);
        olvidarLlamadas();
        const std::string r = c.resultado;
        if (r == "open") svc.expectModal([](QWidget&) {});
        if (r == "warn")
            svc.expectMessage(platform::vbOK, "Usted tiene crédito puesto a disposición de los socios");
        p.linea_DblClick(22);
        EXPECT_EQ(aperturas.size(), r == "open" ? 1u : 0u);
        if (r == "open") {
            EXPECT_EQ(aperturas[0].linea, 81);
            EXPECT_EQ(aperturas[0].codigo, 58);
        }
        // A refused opening neither recalculates nor redraws; an opening recalculates forced.
        EXPECT_EQ(recalculos.size(), r == "open" ? 1u : 0u);
        pagina.reset();
    }
}

TEST_F(Page6, LooksByRegimeAndTaxpayerType) {
    guardar(167, 300);
    struct Case {
        int regimen;
        int tipo;
        bool linea79;
        const char* caja17;
        bool caja10;
    };
    const Case cases[] = {
        {1, 1, true, "300", true},   {2, 3, true, "300", true},   {0, 5, false, "300", false},
        {3, 2, false, "300", false}, {7, 9, false, "300", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.regimen * 100 + c.tipo);
        gTipoRegimen = c.regimen;
        gTipoContribuyente = c.tipo;
        Form22_5_2018& p = abrir();
        for (int i : {16, 17, 18}) {
            EXPECT_EQ(p.linea(i).isEnabled(), c.linea79) << i;
            EXPECT_EQ(p.linea(i).Locked(), !c.linea79) << i;
        }
        EXPECT_EQ(p.linea(17).Text(), c.caja17);
        EXPECT_EQ(p.linea(10).isEnabled(), c.caja10);
        pagina.reset();
    }
}

// Digits typed on code 900 are refused with one beep, never lost behind a message one by one; the
// box keeps the stored amount it shows, and Enter says why.
TEST_F(Page6, Code900CannotBeTyped) {
    guardar(900, 70);
    Form22_5_2018& p = abrir();
    testsupport::FormDriver d(p);
    d.focus(p.linea(28));
    const QString texto = p.linea(28).Text();
    const int pitidos = svc.beeps();
    d.typeText(QStringLiteral("800000"));
    EXPECT_EQ(p.linea(28).Text(), texto);
    EXPECT_EQ(p.linea(28).selectedText(), texto);
    EXPECT_EQ(svc.beeps(), pitidos + 1);
    EXPECT_TRUE(svc.messages().empty());
    svc.expectMessage(platform::vbOK, "El Código 900, solo puede ser determinado por el SII. ");
    d.pressEnter();
    ASSERT_EQ(svc.messages().size(), 1u);
    EXPECT_EQ(svc.messages()[0].icon(), platform::vbInformation);
    EXPECT_EQ(p.linea(28).Text(), texto);
    EXPECT_EQ(codigo(900), "70");
}

TEST_F(Page6, LeavingABoxStoresWhatWasTyped) {
    guardar(173, 40);
    Form22_5_2018& p = abrir();
    testsupport::FormDriver d(p);
    // A negative amount is turned positive with the warning, then stored.
    svc.expectMessage(platform::vbOK, "Número ingresado debe ser positivo.");
    d.type(p.linea(7), QStringLiteral("-500"));
    p.linea_LostFocus(7);
    EXPECT_EQ(p.linea(7).Text(), "500");
    EXPECT_EQ(codigo(83), "500");
    // Line 75's traceability credit is stored when left.
    d.type(p.linea(30), QStringLiteral("250"));
    p.linea_LostFocus(30);
    EXPECT_EQ(codigo(1123), "250");
    // Box 4 is stored from any box left; line 74's total shows the sum while it is typed, and the pass
    // stores it (code 36 as the pass takes it from code 829, box 8's remainder of 828).
    guardar(828, 1000);
    guardar(829, 1000);
    guardar(36, 1000);
    p.TvForm22_5();
    d.type(p.linea(4), QStringLiteral("300"));
    EXPECT_EQ(p.linea(5).Text(), "1.300");
    p.linea_LostFocus(26);
    EXPECT_EQ(codigo(848), "300");
    EXPECT_EQ(codigo(849), "0");
    EXPECT_TRUE(pages::recalcular(true, false));
    p.mostrarGuardado();
    EXPECT_EQ(codigo(849), "1.300");
    EXPECT_EQ(p.linea(5).Text(), "1.300");
}

// A typed box left stores what was typed there, not another box's amount that another desk (or
// program) replaced in the store after the page showed it.
TEST_F(Page6, LeavingABoxStoresNoAmountOnlyShownThatWasReplacedElsewhere) {
    guardar(848, 300);
    Form22_5_2018& p = abrir();
    ASSERT_EQ(p.linea(4).Text(), "300");
    teclearMientrasOtroGuarda(p, 7, 848, 700, QStringLiteral("80"), 30);
    EXPECT_EQ(codigo(83), "80");
    EXPECT_EQ(codigo(848), "700");
}

// The page's close stores what was typed and nothing only shown: another desk's amount stored while the
// page showed an older one stays, whether the page was only opened or the focus passed through the box.
TEST_F(Page6, TheCloseStoresWhatWasTypedNeverAnAmountOnlyShown) {
    struct Case {
        const char* name;
        int entrada;        // the box the focus enters before the other desk stores (-1: as opened)
        const char* texto;  // typed there afterwards (nullptr: nothing)
        int salida;         // the box the focus goes on to (-1: the page closes with the focus there)
        const char* trasCerrar;
    };
    const Case cases[] = {
        {"only opened", -1, nullptr, -1, "700"},
        {"passed through", 4, nullptr, 7, "700"},
        {"the focus left in it", 4, nullptr, -1, "700"},
        {"typed, the page closed with the focus in it", 4, "80", -1, "80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        guardar(848, 300);
        Form22_5_2018& p = abrir();
        testsupport::FormDriver d(p);
        if (c.entrada >= 0) d.focus(p.linea(c.entrada));
        guardar(848, 700);
        if (c.texto) {
            p.linea(c.entrada).selectAll();
            d.typeText(QString::fromUtf8(c.texto));
        }
        if (c.salida >= 0) d.focus(p.linea(c.salida));
        p.Unload();
        EXPECT_EQ(codigo(848), c.trasCerrar);
    }
}

// With automatic recalculation on, leaving a typed box runs the pass: the line's total is the pass's,
// stored and shown at once, the typed fraction counted in the whole peso its box shows.
TEST_F(Page6, WithAutomaticRecalculationALeftBoxShowsItsLinesTotalFromThePass) {
    gModoRecalculo = 1;
    guardar(181, 100);
    Form22_5_2018& p = abrir();
    testsupport::FormDriver d(p);
    struct Case {
        const char* name;
        int caja;
        const char* texto;
        int total;
        double codigo;
        const char* esperado;
    };
    const Case cases[] = {
        {"line 83, a fraction typed", 26, "20,5", 27, 882, "121"},
        {"line 84", 35, "300", 32, 1648, "300"},
        {"line 84, its second amount", 36, "50", 32, 1648, "350"},
        {"line 81", 23, "70", 24, 871, "70"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        d.type(p.linea(c.caja), QString::fromUtf8(c.texto));
        d.focus(p.linea(7));
        EXPECT_EQ(codigo(c.codigo), c.esperado);
        EXPECT_EQ(p.linea(c.total).Text(), c.esperado);
    }
    EXPECT_EQ(codigo(881), "21");
}

TEST_F(Page6, TextThatIsNotANumberStoresNothing) {
    guardar(848, 700);
    guardar(181, 90);
    Form22_5_2018& p = abrir();
    const QString antes849 = codigo(849);
    struct Case {
        const char* name;
        int caja;
        const char* texto;
    };
    const Case cases[] = {
        {"letters in box 4", 4, "abc"},
        {"a lone sign in box 4", 4, "-"},
        {"letters in box 25", 25, "12x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        p.linea(c.caja).setText(QString::fromUtf8(c.texto));
        olvidarLlamadas();
        p.linea_LostFocus(c.caja);
        EXPECT_EQ(p.linea(c.caja).Text(), c.texto);
        EXPECT_EQ(codigo(848), "700");
        EXPECT_EQ(codigo(181), "90");
        EXPECT_EQ(codigo(849), antes849);
        EXPECT_TRUE(recalculos.empty());
    }
}

TEST_F(Page6, NothingHappensOnLeaveDuringATransfer) {
    Form22_5_2018& p = abrir();
    p.linea(25).setText(QStringLiteral("1234"));
    gTraspasoEnCurso = -1;
    p.linea_LostFocus(25);
    EXPECT_EQ(p.linea(25).Text(), "1234");
    EXPECT_EQ(codigo(181), "0");
    EXPECT_TRUE(recalculos.empty());
}

TEST_F(Page6, SaveAndRedrawStore) {
    guardar(181, 100);
    guardar(881, 20);
    guardar(882, 90);
    Form22_5_2018& p = abrir();
    // The redraw shows line 83's total as stored and stores nothing; the pass sums it.
    EXPECT_EQ(p.linea(27).Text(), "90");
    EXPECT_EQ(codigo(882), "90");
    EXPECT_TRUE(pages::recalcular(true, false));
    p.TvForm22_5();
    EXPECT_EQ(codigo(882), "120");
    EXPECT_EQ(p.linea(27).Text(), "120");
    // The save stores the typed amounts, line 75's credit included.
    p.linea(30).setText(QStringLiteral("75"));
    p.linea(8).setText(QStringLiteral("12"));
    p.GrForm22_5();
    EXPECT_EQ(codigo(1123), "75");
    EXPECT_EQ(codigo(173), "12");
    EXPECT_EQ(p.linea(30).Text(), "75");
    // Line 87 shows the result as the redraw left it in the store.
    guardar(305, -4321);
    p.TvForm22_5();
    EXPECT_EQ(p.linea(29).Text(), textoMonto(pages::valorCodigo(305)));
}

TEST_F(Page6, Dbx159OpensInItsLine76View) {
    registrarHoja(QStringLiteral("Dbx159"));
    Form22_5_2018& p = abrir();
    svc.expectModal([](QWidget&) {});
    p.linea_DblClick(9);
    EXPECT_EQ(gVarianteDbx159, "48");
    ASSERT_EQ(aperturas.size(), 1u);
    EXPECT_EQ(aperturas[0].linea, 76);
    EXPECT_EQ(aperturas[0].codigo, 612);
}

}  // namespace
