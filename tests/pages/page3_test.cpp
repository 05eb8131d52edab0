// Page 3: the donation caps, line 26's legal-entity rule, the entry lock, the transfer flag, the
// stores of its redraw and its double-click's unforced recalculation.
#include <gtest/gtest.h>

#include "engine/Credito608.h"
#include "pages/Form22_3_2018.h"
#include "pages/PaginasFixture.h"
#include "store/DetailValues.h"

namespace {

class Page3 : public pagestest::PaginasTest {
protected:
    void SetUp() override {
        PaginasTest::SetUp();
        gPaginaF22Actual = QStringLiteral("Form22_3");
    }
    void TearDown() override {
        pagina.reset();
        PaginasTest::TearDown();
    }
    Form22_3_2018& abrir() {
        pagina = std::make_unique<Form22_3_2018>();
        pagina->Load();
        return *pagina;
    }
    // Types into a box and leaves it for the line-49 box.
    void escribir(int caja, const QString& texto) {
        testsupport::FormDriver d(*pagina);
        d.focus(pagina->linea(caja));
        pagina->linea(caja).selectAll();
        d.pressBackspace();
        d.typeText(texto);
        d.focus(pagina->linea(24));
    }
    std::unique_ptr<Form22_3_2018> pagina;
};

// Line 23's double-click and a box's leave store the box only when it was typed: an amount another
// desk stored since the page drew it is not put back.
TEST_F(Page3, OnlyATypedAmountIsStored) {
    guardar(1017, 100);
    Form22_3_2018& p = abrir();
    testsupport::FormDriver d(p);
    d.focus(p.linea(1));
    guardar(1017, 700);
    d.doubleClick(p.linea(1));
    EXPECT_EQ(codigo(1017), "700");
    // Nor does a leave of a box only passed through.
    pasarMientrasOtroGuarda(p, 2, 1033, 400, 24);
    EXPECT_EQ(codigo(1033), "400");
    d.focus(p.linea(1));
    p.linea(1).selectAll();
    d.typeText(QStringLiteral("900"));
    d.doubleClick(p.linea(1));
    EXPECT_EQ(codigo(1017), "900");
}

TEST_F(Page3, DonationCreditsAreCappedBeforeTheyAreStored) {
    struct Case {
        const char* name;
        double base170;
        int caja;
        double codigo;
        const char* escrito;
        const char* guardado;
    };
    const Case cases[] = {
        {"line 33 above 10 % of 170", 30000000, 12, 752, "5000000", "3.000.000"},
        {"line 39 only under 160 UTM", 30000000, 15, 867, "5000000", "5.000.000"},
        {"line 39 above 160 UTM", 30000000, 15, 867, "9000000", "8.000.000"},
        {"line 40", 30000000, 16, 609, "5000000", "3.000.000"},
        {"line 48", 30000000, 23, 607, "5000000", "3.000.000"},
        {"line 33 under the cap", 30000000, 12, 752, "1000000", "1.000.000"},
        {"line 33 equal to the cap", 30000000, 12, 752, "3000000", "3.000.000"},
        {"line 48 with 170 at 0", 0, 23, 607, "5000", "0"},
        {"line 33 with a base capped by the UTM", 100000000, 12, 752, "9000000", "8.000.000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        guardar(170, c.base170);
        abrir();
        escribir(c.caja, QString::fromUtf8(c.escrito));
        EXPECT_EQ(codigo(c.codigo), c.guardado);
        EXPECT_EQ(pagina->linea(c.caja).Text(), c.guardado);
    }
    EXPECT_EQ(Form22_3_2018::calculoIGC(9000000), 8000000);
    EXPECT_EQ(Form22_3_2018::calculoIGC_C867(9000000), 8000000);
}

// A donation credit is what the user declared under the cap of the income of each pass: typed while
// the interest (the whole taxable base 170) is 90,000,000, then the interest lowered to 80,000,000 and
// raised to 100,000,000 again, with a recalculation after each step. 160 December UTM = 9,600,000. The
// box left without a new amount keeps what was declared.
TEST_F(Page3, DonationCreditsFollowTheIncomeDownAndUpAgain) {
    gValorUta = 720000;
    gTopeQuinceUta = 15 * gValorUta;
    gUltimoTramoIgc = 7;
    gAnioComercial = 2021;
    gTasaReajustePago = 4.2;
    gUtmMensual.fill(60000);
    gUfMensual.fill(30000);
    gFactorActualizacion.fill(1);
    const auto interes = [](double monto) {
        ASSERT_GE(gConexionF22.execute(QStringLiteral("delete from EDA26")), 0);
        ASSERT_GE(gConexionF22.execute(
                      QStringLiteral("insert into EDA26 (NUMITEM, NETPOSIT, NETNEGAT) values ('001', ?, 0)"),
                      {monto}),
                  0);
        ASSERT_TRUE(RecalculoF22(true, false));
        ASSERT_EQ(ValorMonto(TraerCodigo(170)), monto);
    };
    struct Case {
        const char* name;
        int caja;
        double codigo;
        const char* escrito;
        double tecleado, bajado, subido;  // the credit after each step
    };
    const Case cases[] = {
        {"line 33 above the cap", 12, 752, "9500000", 9000000, 8000000, 9500000},
        {"line 40 above the cap", 16, 609, "9500000", 9000000, 8000000, 9500000},
        {"line 48 above the cap", 23, 607, "9500000", 9000000, 8000000, 9500000},
        {"line 48 above 160 UTM", 23, 607, "9900000", 9000000, 8000000, 9600000},
        {"line 33 under every cap", 12, 752, "5000000", 5000000, 5000000, 5000000},
        {"line 39, 160 UTM only", 15, 867, "9900000", 9600000, 9600000, 9600000},
        {"line 39 under 160 UTM", 15, 867, "8500000", 8500000, 8500000, 8500000},
    };
    f22.services.answerAllMessages(platform::vbOK);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Nothing declared before the case (the same line serves several cases).
        guardar(c.codigo, 0);
        ASSERT_GE(
            gConexionF22.execute(QStringLiteral("update DetalleCod set VALOR = '0' where IDDetalle = 46")),
            0);
        store::vaciarCacheDetalles();
        interes(90000000);
        abrir();
        escribir(c.caja, QString::fromUtf8(c.escrito));
        EXPECT_EQ(ValorMonto(codigo(c.codigo)), c.tecleado) << "typed";
        ASSERT_TRUE(RecalculoF22(true, false));
        EXPECT_EQ(ValorMonto(codigo(c.codigo)), c.tecleado) << "typed, recalculated";
        interes(80000000);
        EXPECT_EQ(ValorMonto(codigo(c.codigo)), c.bajado) << "income lowered";
        // The page shows the lowered credit; passing through its box declares nothing new.
        abrir();
        EXPECT_EQ(ValorMonto(pagina->linea(c.caja).Text()), c.bajado);
        {
            testsupport::FormDriver d(*pagina);
            d.focus(pagina->linea(c.caja));
            d.focus(pagina->linea(24));
        }
        interes(100000000);
        EXPECT_EQ(ValorMonto(codigo(c.codigo)), c.subido) << "income raised again";
        pagina.reset();
    }
}

// Line 49's total 304 follows what is typed on the page's debits and credits as a preview, worked out as
// the pass will: once the box is left and the pass has run, the store holds the figure the page showed
// while it was typed. A text that is no amount yet (a lone minus) leaves the total as it was.
TEST_F(Page3, Line49FollowsTheTypingAsThePassWillCountIt) {
    gValorUta = 720000;
    gTopeQuinceUta = 15 * gValorUta;
    gUltimoTramoIgc = 7;
    gAnioComercial = 2021;
    gUtmMensual.fill(60000);
    gUfMensual.fill(30000);
    gFactorActualizacion.fill(1);
    f22.services.answerAllMessages(platform::vbOK);
    ASSERT_GE(gConexionF22.execute(
                  QStringLiteral("insert into EDA26 (NUMITEM, NETPOSIT, NETNEGAT) values ('001', ?, 0)"),
                  {90000000.0}),
              0);
    struct Case {
        const char* name;
        int caja;
        const char* escrito;
        bool mueve;  // the total moves as it is typed
    };
    const Case cases[] = {
        {"line 23's debit (1017)", 1, "1000000", true},
        {"line 28's credit (1036)", 7, "250000", true},
        {"line 33's donation above its cap (752)", 12, "9500000", true},
        {"line 39's donation under 160 UTM (867)", 15, "8500000", true},
        {"line 48's donation (607)", 23, "400000", true},
        {"a lone minus on line 42 (1018)", 18, "-", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(RecalculoF22(true, false));
        Form22_3_2018& p = abrir();
        const QString antes = p.linea(24).Text();
        ASSERT_EQ(antes, codigo(304));
        testsupport::FormDriver d(p);
        d.focus(p.linea(c.caja));
        p.linea(c.caja).selectAll();
        d.pressBackspace();
        d.typeText(QString::fromUtf8(c.escrito));
        const QString previsto = p.linea(24).Text();
        EXPECT_EQ(previsto != antes, c.mueve) << previsto.toStdString();
        if (!c.mueve) {
            p.linea(c.caja).setText(codigo(p.casilla(c.caja)->codigo));
            pagina.reset();
            continue;
        }
        d.focus(p.linea(24));
        // Left with recalculation off, the box is stored and the total keeps the preview until a pass.
        EXPECT_EQ(p.linea(24).Text(), previsto);
        ASSERT_TRUE(RecalculoF22(true, false));
        EXPECT_EQ(codigo(304), previsto);
        pagina.reset();
    }
}

// The children's credit of line 38 is set against the tax it reduces when the page is drawn, and the
// box says why it is less than the credit the children give (4.4 UF = 132,000 for one child).
TEST_F(Page3, Line38SaysWhyTheEducationCreditIsLimited) {
    gUfMensual.fill(30000);
    gValorUta = 600000;
    ASSERT_GT(gConexionF22.execute(QStringLiteral("insert into EDAGASEDU (ING1, USOCOM1) values (0, 0)")), 0);
    struct Case {
        const char* name;
        double c162;
        double c895;
        const char* motivo;  // part of the box's tooltip; nullptr: the help text alone
    };
    const Case cases[] = {
        {"no tax to reduce", 0, 0, "Sin Impuesto Global Complementario ni Impuesto Único"},
        {"a sole tax below the credit", 50000, 50000,
         "se limita al impuesto contra el cual se imputa: se usan $ 50.000 y quedan $ 82.000 sin usar"},
        {"a sole tax above the credit", 500000, 132000, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        guardar(162, c.c162);
        guardar(895, 132000);  // as the worksheet stores the children's credit
        TopeCod895();          // and the pass caps it
        abrir();
        EXPECT_EQ(ValorMonto(codigo(895)), c.c895);
        EXPECT_EQ(ValorMonto(pagina->linea(14).Text()), c.c895);
        const QString ayuda = pagina->linea(14).ToolTipText();
        EXPECT_TRUE(ayuda.startsWith(QStringLiteral("F2 o doble clic"))) << ayuda.toStdString();
        // The reason is also written on the page, under the lines, where it is read without a tooltip.
        const auto* nota = pagina->findChild<QLabel*>(QStringLiteral("LblNotaEducacion"));
        ASSERT_TRUE(nota);
        if (c.motivo) {
            EXPECT_TRUE(ayuda.contains(QString::fromUtf8(c.motivo))) << ayuda.toStdString();
            EXPECT_TRUE(nota->text().contains(QString::fromUtf8(c.motivo))) << nota->text().toStdString();
            EXPECT_TRUE(nota->isVisibleTo(pagina.get()));
            EXPECT_LE(nota->geometry().bottom(), pagina->height()) << "the note within the page";
        } else {
            EXPECT_FALSE(ayuda.contains(u'\n')) << ayuda.toStdString();
            EXPECT_TRUE(nota->text().isEmpty()) << nota->text().toStdString();
        }
        pagina.reset();
    }
}

TEST_F(Page3, Line26StoresZeroAboveFiftyMillionOrWithTheFlags) {
    struct Case {
        const char* name;
        const char* rut;
        bool codigo68;
        const char* guardado;
    };
    const Case cases[] = {
        {"person", "12345678", false, "7.000"},
        {"RUT exactly 50,000,000", "50000000", false, "7.000"},
        {"RUT 50,000,001", "50000001", false, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gRutCarpeta = QString::fromLatin1(c.rut);
        abrir();
        escribir(5, QStringLiteral("7000"));
        EXPECT_EQ(codigo(1035), c.guardado);
    }
}

TEST_F(Page3, EntryLockDropsKeysDoubleClicksAndStores) {
    guardar(157, 1570);
    registrarHoja(QStringLiteral("DBX043"));
    for (int caso = 0; caso < 3; ++caso) {
        SCOPED_TRACE(caso);
        gTributaComoPersona = caso == 0 ? 0 : 1;
        gImpuestoAdicional = caso == 1;
        gMarcaCodigo68 = caso == 2;
        Form22_3_2018& p = abrir();
        testsupport::FormDriver d(p);
        EXPECT_EQ(p.linea(0).Text(), "1.570");  // amounts still shown
        olvidarLlamadas();
        d.focus(p.linea(1));
        d.typeText(QStringLiteral("99"));
        EXPECT_EQ(p.linea(1).Text(), "0");
        d.doubleClick(p.linea(4));
        d.focus(p.linea(0));
        EXPECT_TRUE(intentos.isEmpty());
        EXPECT_TRUE(recalculos.empty());
        EXPECT_EQ(codigo(1017), "0");
        EXPECT_EQ(codigo(1636), "0");
    }
}

TEST_F(Page3, DuringATransferLeavingStoresNothingButDoubleClicksWork) {
    registrarHoja(QStringLiteral("DBX043"));
    Form22_3_2018& p = abrir();
    gTraspasoEnCurso = -1;
    escribir(0, QStringLiteral("4000"));
    EXPECT_EQ(codigo(157), "0");
    testsupport::FormDriver d(p);
    olvidarLlamadas();
    svc.expectModal([](QWidget&) {});
    d.doubleClick(p.linea(4));
    gTraspasoEnCurso = 0;
    ASSERT_EQ(aperturas.size(), 1u);
    EXPECT_EQ(aperturas[0].linea, 25);
    EXPECT_EQ(aperturas[0].codigo, 201);
    EXPECT_EQ(recalculos, (std::vector<std::pair<bool, bool>>{{false, false}}));
}

TEST_F(Page3, DoubleClicksOfTheSpecialLines) {
    Form22_3_2018& p = abrir();
    testsupport::FormDriver d(p);
    struct Case {
        int caja;
        int beeps;
        int linea;
    };
    for (const Case& c : {Case{0, 1, 22}, Case{24, 1, 47}, Case{1, 0, 23}, Case{7, 0, 29}}) {
        SCOPED_TRACE(c.caja);
        svc.clearRecord();
        olvidarLlamadas();
        d.doubleClick(p.linea(c.caja));
        EXPECT_EQ(svc.beeps(), c.beeps);
        EXPECT_EQ(gLineaActual, c.linea);
        EXPECT_EQ(recalculos, (std::vector<std::pair<bool, bool>>{{false, false}}));
    }
    // Line 23's double-click stores its amount.
    d.focus(p.linea(1));
    p.linea(1).setText(QStringLiteral("1.234"));
    d.doubleClick(p.linea(1));
    EXPECT_EQ(codigo(1017), "1.234");
    // Line 37 opens its worksheet with the current code left as it was.
    registrarHoja(QStringLiteral("Dbx287"));
    gCodigoActual = 555;
    svc.expectModal([](QWidget&) {});
    d.doubleClick(p.linea(3));
    ASSERT_EQ(aperturas.size(), 1u);
    EXPECT_EQ(aperturas[0].linea, 37);
    EXPECT_EQ(aperturas[0].codigo, 555);
}

TEST_F(Page3, RedrawShowsTheComputedCreditsAsThePassStoredThem) {
    guardar(1653, 4321);
    guardar(1639, 4321);
    guardar(1638, 10);
    Form22_3_2018& p = abrir();
    // Codes the pass computes (1639 by the deferred-income credit among them): the boxes show the store.
    for (int i : {17, 24, 26, 27, 6}) EXPECT_EQ(p.linea(i).Text(), codigo(p.casilla(i)->codigo)) << i;
    // Line 37 takes typing but stores nothing: the redraw shows the stored code again.
    escribir(3, QStringLiteral("999"));
    EXPECT_EQ(codigo(1638), "10");
    EXPECT_EQ(p.linea(3).Text(), "10");
    // With the additional tax the pass stores 1639 as 0; the redraw alone stores nothing.
    gImpuestoAdicional = true;
    p.TvForm22_3();
    EXPECT_EQ(codigo(1639), "4.321");
    EXPECT_EQ(p.linea(17).Text(), "4.321");
    ASSERT_TRUE(RecalculoF22(true, false));
    p.TvForm22_3();
    EXPECT_EQ(codigo(1639), "0");
    EXPECT_EQ(p.linea(17).Text(), "0");
}

TEST_F(Page3, EducationCreditRefusesANegativeAmount) {
    abrir();
    svc.expectMessage(platform::vbOK, QStringLiteral("Número ingresado debe ser positivo."));
    escribir(14, QStringLiteral("-2500"));
    EXPECT_EQ(codigo(895), "2.500");
    EXPECT_EQ(pagina->linea(14).Text(), "2.500");
}

// A donation is never negative: on each of the four donation lines a typed minus sign is refused with
// the reason and the box keeps what it held; a negative amount pasted (here in parentheses) is refused
// when the box is left, the stored credit shown again and nothing declared.
TEST_F(Page3, ANegativeDonationIsRefused) {
    struct Case {
        int caja;
        double codigo;
    };
    for (const Case& c : {Case{12, 752}, Case{15, 867}, Case{16, 609}, Case{23, 607}}) {
        SCOPED_TRACE(c.codigo);
        guardar(c.codigo, 0);
        abrir();
        svc.expectMessage(platform::vbOK, QStringLiteral("Número ingresado debe ser positivo."));
        escribir(c.caja, QStringLiteral("-3000000"));
        const QString declarado = QStringLiteral("DECLARADO%1").arg(c.codigo);
        EXPECT_EQ(ValorMonto(TraerDetalle(declarado, 46)), 3000000) << "the digits after the refused sign";
        guardar(c.codigo, 0);
        ASSERT_TRUE(GuardarDetalle(declarado, 46, QStringLiteral("0"), 1));
        pagina.reset();

        abrir();
        svc.expectMessage(platform::vbOK, QStringLiteral("Número ingresado debe ser positivo."));
        testsupport::FormDriver d(*pagina);
        d.focus(pagina->linea(c.caja));
        pagina->linea(c.caja).setText(QStringLiteral("(3.000.000)"));
        d.focus(pagina->linea(24));
        EXPECT_EQ(ValorMonto(codigo(c.codigo)), 0);
        EXPECT_EQ(ValorMonto(pagina->linea(c.caja).Text()), 0);
        EXPECT_EQ(ValorMonto(TraerDetalle(declarado, 46)), 0);
        pagina.reset();
    }
}

}  // namespace

namespace {

// A typed box that refuses the text it is left with keeps the focus, its amount shown again and
// selected, so the correction is typed there and not in the box after it.
TEST_F(Page3, ARefusedTextKeepsTheFocusOnItsBox) {
    struct Case {
        const char* name;
        int caja;
        double codigo;
        const char* texto;
    };
    const Case cases[] = {
        {"line 22, a sign between digits", 0, 157, "12-3"},
        {"line 29, sixteen digits", 8, 1101, "1234567890123456"},
        {"line 42, an exponent", 18, 1018, "1e5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        guardar(c.codigo, 4321);
        Form22_3_2018& p = abrir();
        svc.answerAllMessages(platform::vbOK);
        testsupport::FormDriver d(p);
        platform::forms::TextBox& caja = p.linea(c.caja);
        d.focus(caja);
        caja.setText(QString::fromLatin1(c.texto));
        const int pitidos = svc.beeps();
        d.pressTab();
        testsupport::FormDriver::settle();
        EXPECT_GT(svc.beeps(), pitidos);
        EXPECT_EQ(d.focused(), &caja);
        EXPECT_EQ(caja.Text(), "4.321");
        EXPECT_EQ(caja.selectedText(), "4.321");
        EXPECT_EQ(codigo(c.codigo), "4.321");
        svc.clearRecord();
    }
}

}  // namespace
