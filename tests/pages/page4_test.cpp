// Page 4: the regime rows by the taxpayer's regime, the typed boxes, the taxes they preview and what
// leaving them stores, line 54 by taxpayer type, and the engine steps the page runs.
#include <gtest/gtest.h>

#include <QToolTip>

#include "boxes/Form22_L51_2021.h"
#include "pages/Form22_4_2021.h"
#include "pages/PaginasFixture.h"
#include "pages/Recalculo.h"
#include "pages/SeccionesPaginas.h"
#include "store/Global.h"

namespace {

class Page4 : public pagestest::PaginasTest {
protected:
    void SetUp() override {
        PaginasTest::SetUp();
        gPaginaF22Actual = QStringLiteral("Form22_4");
    }
    void TearDown() override {
        pagina.reset();
        PaginasTest::TearDown();
    }
    Form22_4_2021& abrir(int regimen = 0, int tipo = 1, const QString& rut = QStringLiteral("12345678-5")) {
        abrirContribuyente(rut, tipo, regimen);
        gRutContribuyente = QStringLiteral("12.345.678-5");
        pagina = std::make_unique<Form22_4_2021>();
        pagina->Load();
        return *pagina;
    }
    std::unique_ptr<Form22_4_2021> pagina;
};

TEST_F(Page4, RegimeRowsFollowTheTaxpayersRegime) {
    struct Case {
        int regimen;
        bool caja4, caja5, caja6;  // enabled
        bool lectura4;             // read-only
        bool caja19;               // enabled (box 20 alike)
        const char* abre;          // what double-clicks on lines 51, 52 and 53 open
        int lineaAbierta;
    };
    // Line 52 under another regime is within reach of the keys, locked (what it says is in
    // AnotherRegimesLinesAreShownAsNotCounted); under its own, its tax is the form's.
    const Case cases[] = {
        {0, true, true, true, true, false, "", 0},
        {1, true, true, false, false, true, "Form22_Rec14A_2021", 52},
        {2, true, true, true, true, true, "Form22_Rec14D3_2021", 51},
        {3, true, true, true, true, false, "", 0},
        {7, true, true, true, true, false, "Form22_L51_2021", 53},
    };
    for (const char* f : {"Form22_Rec14A_2021", "Form22_Rec14D3_2021", "Form22_L51_2021"})
        registrarHoja(QString::fromLatin1(f));
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.regimen);
        Form22_4_2021& p =
            abrir(c.regimen, 1, QStringLiteral("1000000%1-%1").arg(++n));  // one taxpayer per case
        EXPECT_EQ(gTipoRegimen, c.regimen);
        EXPECT_EQ(p.linea(4).isEnabled(), c.caja4);
        EXPECT_EQ(p.linea(5).isEnabled(), c.caja5);
        EXPECT_EQ(p.linea(6).isEnabled(), c.caja6);
        EXPECT_EQ(p.linea(4).Locked(), c.lectura4);
        EXPECT_EQ(p.linea(6).Locked(), c.lectura4);
        EXPECT_EQ(p.linea(19).isEnabled(), c.caja19);
        EXPECT_EQ(p.linea(20).isEnabled(), c.caja19);
        olvidarLlamadas();
        // Only the row of the taxpayer's own regime opens its form; a box of each row is tried.
        if (*c.abre) svc.expectModal([](QWidget&) {});
        for (int caja : {2, 5, 8}) p.linea_DblClick(caja);
        if (*c.abre) {
            ASSERT_EQ(aperturas.size(), 1u);
            EXPECT_EQ(aperturas[0].hoja, c.abre);
            EXPECT_EQ(aperturas[0].linea, c.lineaAbierta);
        } else {
            EXPECT_TRUE(intentos.isEmpty());
        }
        // A regime form closes as a worksheet does: the page runs the pass, forced and with messages.
        const testsupport::Recalculos pasada =
            *c.abre ? testsupport::Recalculos{{true, true}} : testsupport::Recalculos{};
        EXPECT_EQ(recalculos, pasada);
        pagina.reset();
    }
}

TEST_F(Page4, WorksheetsRecalculateOnlyWhenShown) {
    Form22_4_2021& p = abrir();
    registrarHoja(QStringLiteral("Dbx060"));
    svc.expectModal([](QWidget&) {});
    p.linea_DblClick(18);
    ASSERT_EQ(aperturas.size(), 1u);
    EXPECT_EQ(aperturas[0].linea, 56);
    EXPECT_EQ(aperturas[0].codigo, 79);
    EXPECT_EQ(recalculos, (std::vector<std::pair<bool, bool>>{{true, true}}));
    olvidarLlamadas();
    // Line 65 with code 68 clear: the line is set, nothing opens, nothing is recalculated.
    gLineaActual = 0;
    p.linea_DblClick(39);
    EXPECT_EQ(gLineaActual, 65);
    EXPECT_TRUE(intentos.isEmpty());
    EXPECT_TRUE(recalculos.empty());
    // A key in a computed box never reaches the box; a typed one opens nothing, Enter opens it.
    int tecla = 'x';
    p.linea_KeyPress(18, tecla);
    EXPECT_EQ(tecla, 0);
    EXPECT_TRUE(intentos.isEmpty());
    svc.expectModal([](QWidget&) {});
    tecla = 13;
    p.linea_KeyPress(18, tecla);
    EXPECT_EQ(tecla, 0);
    EXPECT_EQ(aperturas.size(), 1u);
}

// A typed base previews its tax at once; leaving the box stores the base alone, and the page goes on
// showing the stored tax until the pass (F9 here) computes, stores and shows the new one.
TEST_F(Page4, TypedBasesPreviewTheirTaxesWhichOnlyThePassStores) {
    Form22_4_2021& p = abrir();
    testsupport::FormDriver d(p);
    struct Case {
        const char* name;
        int caja;
        const char* texto;
        int muestra;
        const char* vista;  // the preview while typing, then the tax after the pass
        double base;
        const char* baseGuardada;
        double impuesto;
    };
    const Case cases[] = {
        {"line 62: 35 %", 30, "100", 31, "35", 908, "100", 909},
        {"line 62 ties go to the even unit (10.5)", 30, "30", 31, "10", 908, "30", 909},
        {"line 62 ties go to the even unit (17.5)", 30, "50", 31, "18", 908, "50", 909},
        {"line 62 back to 0 clears the tax", 30, "0", 31, "0", 908, "0", 909},
        {"line 63: 10 %", 32, "950", 33, "95", 951, "950", 952},
        {"line 67: 25 %", 43, "401", 44, "100", 1643, "401", 1644},
        {"line 67: a minus is dropped", 43, "-8", 44, "2", 1643, "8", 1644},
        // A preview shows as every amount does, grouped by thousands.
        {"line 62, grouped", 30, "20000", 31, "7.000", 908, "20.000", 909},
        {"line 67, grouped", 43, "40000", 44, "10.000", 1643, "40.000", 1644},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        guardar(c.impuesto, 7);  // the tax a pass left
        p.mostrarGuardado();
        d.type(p.linea(c.caja), QString::fromUtf8(c.texto));
        EXPECT_EQ(p.linea(c.muestra).Text(), c.vista);
        EXPECT_EQ(codigo(c.impuesto), "7");
        d.focus(p.linea(16));
        EXPECT_EQ(codigo(c.base), c.baseGuardada);
        EXPECT_EQ(codigo(c.impuesto), "7") << "the page never stores the tax";
        EXPECT_EQ(p.linea(c.muestra).Text(), "7") << "the page shows the store";
        EXPECT_TRUE(pages::recalcular(true, false));
        p.mostrarGuardado();
        EXPECT_EQ(codigo(c.impuesto), c.vista);
        EXPECT_EQ(p.linea(c.muestra).Text(), c.vista);
    }
}

// What the page previews while a base is typed is the tax the pass then stores and the page shows, to
// the peso, for the widest bases too (a preview worked out on binary products fell on the other side of
// a half from the pass's exact rule).
TEST_F(Page4, APreviewIsTheTaxThePassStores) {
    Form22_4_2021& p = abrir();
    testsupport::FormDriver d(p);
    struct Case {
        int caja, muestra;
        const char* base;
    };
    const Case cases[] = {
        {30, 31, "999999999999990"},
        {30, 31, "999999999999970"},
        {30, 31, "123456789012345"},
        {32, 33, "999999999999995"},
        {32, 33, "15"},
        {32, 33, "25"},
        {32, 33, "35"},
        {43, 44, "999999999999998"},
        {43, 44, "6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.base) + " in box " + std::to_string(c.caja));
        d.type(p.linea(c.caja), QString::fromUtf8(c.base));
        const QString vista = p.linea(c.muestra).Text();
        d.focus(p.linea(16));
        EXPECT_TRUE(pages::recalcular(true, false));
        p.mostrarGuardado();
        EXPECT_EQ(ValorMonto(p.linea(c.muestra).Text()), ValorMonto(vista)) << vista.toStdString();
    }
}

TEST_F(Page4, Line53PreviewsUntilTheRedraw) {
    Form22_4_2021& p = abrir();
    guardar(1642, 7);
    struct Case {
        const char* b7;
        const char* b8;
        const char* b9;
    };
    for (const Case& c : {Case{"400", "120", "0"}, Case{"400", "40", "60"}, Case{"abc", "0", "0"},
                          Case{"40000", "1000", "9.000"}}) {
        SCOPED_TRACE(c.b8);
        p.linea(7).setText(QString::fromUtf8(c.b7));
        p.linea(8).setText(QString::fromUtf8(c.b8));
        EXPECT_EQ(p.linea(9).Text(), c.b9);
    }
    p.TvForm22_4();
    EXPECT_EQ(p.linea(9).Text(), "7");
}

// Letters (or a number too long to be an amount) in line 62's base are refused as they come: one
// message each, nothing stored, and the box shows the stored base again.
TEST_F(Page4, LettersInLine62AreRefused) {
    Form22_4_2021& p = abrir();
    guardar(908, 500);
    p.TvForm22_4();
    svc.expectMessage(platform::vbOK, "Debe ingresar un valor numerico");
    p.linea(30).setText(QStringLiteral("abc"));
    EXPECT_EQ(codigo(908), "500");
    EXPECT_EQ(p.linea(30).Text(), "500");
    ASSERT_EQ(svc.messages().size(), 1u);
    EXPECT_EQ(svc.messages()[0].icon(), 0);
    svc.expectMessage(platform::vbOK,
                      "El número ingresado es demasiado largo: un monto tiene a lo más 15 dígitos.");
    p.linea(30).setText(QStringLiteral("1234567890123456"));
    EXPECT_EQ(codigo(908), "500");
    EXPECT_EQ(p.linea(30).Text(), "500");
    EXPECT_EQ(svc.messages().size(), 2u);
}

// Keys typed into line 62's base: a key that would leave no amount gives one message (not one from
// the key and one from the change) and is refused, so the box keeps showing the stored base; what is
// left stores what the box shows.
TEST_F(Page4, ARefusedKeyInLine62SaysSoOnceAndTheBoxShowsWhatIsStored) {
    struct Case {
        const char* tecleado;
        int mensajes;
        const char* muestra;   // after the keys
        const char* guardado;  // after the leave, shown and stored
    };
    const Case cases[] = {
        {"12", 0, "12", "12"},    {"12a", 1, "12", "12"}, {"x", 1, "500", "500"},
        {"0x10", 1, "010", "10"}, {"1e5", 1, "15", "15"}, {"ab", 2, "500", "500"},
    };
    Form22_4_2021& p = abrir();
    testsupport::FormDriver d(p);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tecleado);
        guardar(908, 500);
        p.TvForm22_4();
        d.focus(p.linea(29));
        d.pressTab();
        ASSERT_EQ(d.focused(), &p.linea(30));
        svc.clearRecord();
        for (int m = 0; m < c.mensajes; ++m)
            svc.expectMessage(platform::vbOK, "Debe ingresar un valor numerico");
        const int pitidos = svc.beeps();
        d.typeText(QString::fromLatin1(c.tecleado));
        EXPECT_EQ(svc.messages().size(), size_t(c.mensajes));
        EXPECT_EQ(svc.beeps() - pitidos, c.mensajes);
        EXPECT_EQ(p.linea(30).Text(), c.muestra);
        d.pressTab();
        EXPECT_EQ(p.linea(30).Text(), c.guardado);
        EXPECT_EQ(codigo(908), c.guardado);
    }
}

TEST_F(Page4, ABoxLeftUnstoredShowsTheStoredAmountAgain) {
    Form22_4_2021& p = abrir();
    guardar(824, 300);
    guardar(825, 40);
    p.TvForm22_4();
    testsupport::FormDriver d(p);
    struct Case {
        const char* name;
        int caja;
        const char* texto;
        double codigo;
        const char* muestra;
        bool negativo;  // refused as negative, else as no number; the reason said either way
    };
    const Case cases[] = {
        {"negative base", 22, "-5", 824, "300", true},
        {"negative tax", 23, "-5", 825, "40", true},
        {"text that is not a number", 22, "12x", 824, "300", false},
        {"a lone sign", 23, "-", 825, "40", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        d.type(p.linea(c.caja), QString::fromUtf8(c.texto));
        const int pitidos = svc.beeps();
        svc.expectMessage(
            platform::vbOK,
            c.negativo
                ? QStringLiteral("Número ingresado debe ser positivo.")
                : QStringLiteral("Caracter Inválido en el número '%1'").arg(QString::fromUtf8(c.texto)));
        d.focus(p.linea(16));
        EXPECT_EQ(svc.beeps(), pitidos + 1);
        EXPECT_EQ(p.linea(c.caja).Text(), c.muestra);
        EXPECT_EQ(codigo(c.codigo), c.muestra);
    }
}

// Leaving a box stores every typed box whose amount changed: one that only shows what another desk (or
// program) has since replaced in the store is no change of this desk's, and is not stored back.
TEST_F(Page4, LeavingABoxStoresNoAmountOnlyShownThatWasReplacedElsewhere) {
    Form22_4_2021& p = abrir();
    guardar(824, 300);
    guardar(825, 40);
    guardar(951, 50);
    p.TvForm22_4();
    ASSERT_EQ(p.linea(22).Text(), "300");
    teclearMientrasOtroGuarda(p, 32, 824, 700, QStringLiteral("80"), 16);
    EXPECT_EQ(codigo(951), "80");
    EXPECT_EQ(codigo(824), "700");
    EXPECT_EQ(p.linea(22).Text(), "700") << "the page shows the store";
}

// Line 54 shows the stored amounts whatever the taxpayer's type (a company of type 2 included), and
// each box reaches its worksheet the same way for every type.
TEST_F(Page4, Line54ByTaxpayerType) {
    for (const char* h : {"Dbx055", "Dbx056", "Dbx057"}) registrarHoja(QString::fromLatin1(h));
    struct Caja {
        int indice;
        const char* muestra;
        const char* hoja;
    };
    const Caja cajas[] = {
        {10, "15.000.000", "Dbx055"}, {11, "1.238.700", "Dbx056"}, {12, "2.511.300", "Dbx057"}};
    int n = 0;
    for (int tipo : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}) {
        SCOPED_TRACE(tipo);
        // What the worksheets stored (a pass after a worksheet closes computes them again).
        guardar(187, 15000000);
        guardar(188, 1238700);
        guardar(189, 2511300);
        const QString rut = QStringLiteral("%1-1").arg(20000010 + ++n);  // one taxpayer per type
        abrirContribuyente(rut, tipo, 0);
        gRutContribuyente = rut;
        pagina = std::make_unique<Form22_4_2021>();
        pagina->Load();
        for (const Caja& c : cajas) EXPECT_EQ(pagina->linea(c.indice).Text(), c.muestra) << c.indice;
        testsupport::FormDriver d(*pagina);
        for (const Caja& c : cajas) {
            SCOPED_TRACE(c.indice);
            d.focus(pagina->linea(c.indice));
            olvidarLlamadas();
            svc.expectModal([](QWidget&) {});
            d.key(Qt::Key_F2);
            ASSERT_EQ(aperturas.size(), 1u);
            EXPECT_EQ(aperturas[0].hoja, c.hoja);
        }
        pagina.reset();
    }
}

// With the program's own registrations, line 53 of a regime-7 taxpayer opens the art. 14 G dialog
// itself, on its base-tab, and the page runs the pass when it closes.
TEST_F(Page4, Line53OpensTheArt14GDialogForRegime7) {
    pages::registrarSecciones();
    Form22_4_2021& p = abrir(7, 1, QStringLiteral("10000007-7"));
    olvidarLlamadas();
    QString caption;
    int tab = -1;
    svc.expectModal<boxes::Form22_L51_2021>([&](boxes::Form22_L51_2021& f) {
        caption = f.Caption();
        tab = f.SSTab1->Tab();
        f.Unload();
    });
    p.linea_DblClick(8);
    EXPECT_EQ(intentos, QStringList{QStringLiteral("Form22_L51_2021")});
    EXPECT_TRUE(caption.startsWith(QStringLiteral("IDPC contribuyentes  o entidades sin vínculo")));
    EXPECT_TRUE(caption.endsWith(QStringLiteral("art. 14 G) LIR")));
    EXPECT_EQ(tab, 1);
    EXPECT_EQ(gLineaActual, 53);
    EXPECT_EQ(recalculos, (testsupport::Recalculos{{true, true}}));

    // Enter on either typed box of the line opens it too, as on the lines of the other regimes' forms.
    testsupport::FormDriver d(p);
    for (int caja : {7, 8}) {
        SCOPED_TRACE(caja);
        d.focus(p.linea(caja));
        olvidarLlamadas();
        svc.expectModal<boxes::Form22_L51_2021>([](boxes::Form22_L51_2021& f) { f.Unload(); });
        d.key(Qt::Key_Return, QStringLiteral("\r"));
        EXPECT_EQ(intentos, QStringList{QStringLiteral("Form22_L51_2021")});
    }
}

// The IDPC lines of another regime than the taxpayer's count for nothing: each shows its stored amount
// locked and grey, opens nothing, and says why at the first key typed on it (its tooltip); Enter moves
// on. The lines of the taxpayer's own regime are left as the page has them.
TEST_F(Page4, AnotherRegimesLinesAreShownAsNotCounted) {
    using pagestest::rango;
    struct Case {
        int regimen;
        QList<int> otras;  // boxes of lines 51 (1-3), 52 (4-6) and 53 (7-9) of another regime
    };
    const Case cases[] = {
        {0, rango(1, 9)}, {1, {1, 2, 3, 7, 8, 9}}, {2, rango(4, 9)}, {3, rango(1, 9)}, {7, rango(1, 6)},
    };
    guardar(18, 40000000);
    guardar(20, 4000000);
    guardar(1113, 500);
    guardar(1640, 1000);
    const QString motivo51 = QStringLiteral(
        "La línea 51 es de otro régimen tributario que el del contribuyente: su monto se conserva, pero no "
        "se cuenta en la declaración.");
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.regimen);
        Form22_4_2021& p = abrir(c.regimen, 1, QStringLiteral("2000000%1-%1").arg(++n));
        testsupport::FormDriver d(p);
        for (int i = 1; i <= 9; ++i) {
            SCOPED_TRACE(i);
            platform::forms::TextBox& caja = p.linea(i);
            const bool otra = c.otras.contains(i);
            EXPECT_EQ(caja.BackColor() != platform::forms::vbWhite, otra);
            if (!otra) continue;
            EXPECT_TRUE(caja.isEnabled());
            EXPECT_TRUE(caja.Locked());
            EXPECT_FALSE(platform::forms::marcadaQueAbre(caja));
            const QString linea = QString::number(51 + (i - 1) / 3);
            EXPECT_TRUE(caja.ToolTipText().startsWith(QStringLiteral("La línea ") + linea +
                                                      QStringLiteral(" es de otro régimen")))
                << caja.ToolTipText().toStdString();
        }
        EXPECT_EQ(p.linea(1).Text(), "40.000.000");
        // By keys, on the first box of another regime: a digit is refused with one beep and the
        // reason at the box, F2 opens nothing, nothing is stored; Enter moves on.
        const int caja = c.otras.first();
        const QString antes = p.linea(caja).Text();
        d.focus(p.linea(caja));
        olvidarLlamadas();
        QToolTip::hideText();
        const int pitidos = svc.beeps();
        d.typeText(QStringLiteral("12"));
        EXPECT_EQ(svc.beeps(), pitidos + 1);
        EXPECT_TRUE(QToolTip::isVisible());
        EXPECT_EQ(QToolTip::text(), p.linea(caja).ToolTipText());
        if (caja == 1) {
            EXPECT_EQ(QToolTip::text(), motivo51);
        }
        QToolTip::hideText();
        d.key(Qt::Key_F2);
        EXPECT_TRUE(intentos.isEmpty());
        EXPECT_EQ(p.linea(caja).Text(), antes);
        d.pressEnter();
        EXPECT_NE(d.focused(), &p.linea(caja));
        EXPECT_TRUE(intentos.isEmpty());
        EXPECT_TRUE(svc.messages().empty());
        EXPECT_EQ(codigo(18), "40.000.000");
        EXPECT_EQ(codigo(1640), "1.000");
        pagina.reset();
    }
}

}  // namespace
