// Page 1: the one-time review of lines 1 and 2, the typed boxes of lines 12 and 13, box 31, the
// worksheets its boxes open and a legal entity's page.
#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>

#include "engine/RecalculoF22.h"
#include "pages/Form22_1_2021.h"
#include "pages/PaginasFixture.h"
#include "platform/basic/CausaYaMostrada.h"
#include "store/CodeLocations.h"
#include "store/DetailValues.h"
#include "worksheets/net_saving/FrmMsg1APV.h"
#include "support/BackspaceEnCaja.h"
#include "support/FormDriver.h"

namespace {

class Page1 : public pagestest::PaginasTest {
protected:
    void SetUp() override {
        PaginasTest::SetUp();
        ASSERT_TRUE(SembrarDetalleCod());
        gPaginaF22Actual = QStringLiteral("Form22_1");
    }
    void TearDown() override {
        pagina.reset();
        PaginasTest::TearDown();
    }
    Form22_1_2021& abrir() {
        pagina = std::make_unique<Form22_1_2021>();
        pagina->Load();
        return *pagina;
    }
    void filaRetiro(const char* idu, double monto) {
        ASSERT_GE(
            gConexionF22.execute(
                QStringLiteral("INSERT INTO EDAXX2018 (IDU, NUMITEM, C15, C16, C17, C18, C19, C20, C21, C22) "
                               "VALUES (?, '001', ?, ?, ?, ?, ?, ?, ?, ?)"),
                {QString::fromLatin1(idu), monto, monto, monto, monto, monto, monto, monto, monto}),
            1);
    }
    // The store refuses every new amount of code 1030, "disco lleno", until the trigger is dropped.
    static void rechazar1030() {
        ASSERT_GE(gConexionF22.execute(
                      QStringLiteral("CREATE TRIGGER falla1030 BEFORE UPDATE ON Tablacodigo WHEN NEW.Cod = '1030' "
                                     "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END")),
                  0);
    }
    double sumaRetiros(const char* idu) {
        auto rs = gConexionF22.query(
            QStringLiteral(
                "SELECT SUM(C15 + C16 + C17 + C18 + C19 + C20 + C21) FROM EDAXX2018 WHERE IDU = ?"),
            {QString::fromLatin1(idu)});
        return rs.eof() ? -1 : rs.field(0).toDouble();
    }
    std::unique_ptr<Form22_1_2021> pagina;
};

TEST_F(Page1, ReviewsTheWithdrawalRowsOncePerTaxpayer) {
    struct Case {
        const char* name;
        bool conFilas;
        int mensajes;
    };
    const Case cases[] = {{"without withdrawal rows", false, 0},
                          {"with withdrawal and dividend rows", true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(store::asegurarConexionF22());
        gConexionF22.execute(QStringLiteral("DELETE FROM EDAXX2018"));
        ASSERT_TRUE(GuardarDetalle(QStringLiteral("PASOL1L2"), 41, QStringLiteral("0"), 1));
        if (c.conFilas) {
            filaRetiro("01", 100);
            filaRetiro("02", 200);
        }
        filaRetiro("03", 300);
        svc.clearRecord();
        if (c.mensajes)
            svc.expectMessage(platform::vbOK, QStringLiteral("Revisar información ingresada en L1, L2"));
        abrir();
        ASSERT_EQ(int(svc.messages().size()), c.mensajes);
        if (c.mensajes) {
            EXPECT_EQ(svc.messages()[0].title, "Información Formulario F22");
            EXPECT_EQ(svc.messages()[0].icon(), platform::vbInformation);
            EXPECT_EQ(sumaRetiros("01"), 0);
            EXPECT_EQ(sumaRetiros("02"), 0);
        }
        EXPECT_EQ(sumaRetiros("03"), 2100);
        EXPECT_EQ(TraerDetalle(QStringLiteral("PASOL1L2"), 41), "1");
        // Not again, also with new rows.
        filaRetiro("01", 50);
        pagina->TvForm22_1();
        EXPECT_EQ(int(svc.messages().size()), c.mensajes);
        EXPECT_EQ(sumaRetiros("01"), 350);
    }
}

// With automatic recalculation on, leaving the foreign wages changed runs the pass, which computes
// line 12's sum, and the page shows it.
TEST_F(Page1, WagesOfLine12AndTheWithdrawalOfLine13) {
    gModoRecalculo = -1;
    // The wages of the certificates as the summary left them; without certificates the pass's summary
    // would clear them, and it is not this page's subject.
    engine::sustituirPaso(QStringLiteral("RecalculaResumenSueldos"), [] { return true; });
    guardar(1098, 1000);
    Form22_1_2021& p = abrir();
    testsupport::FormDriver d(p);
    EXPECT_EQ(p.linea(35).Text(), "1.000");
    EXPECT_EQ(p.linea(37).Text(), "1.000");

    // Enter in the foreign wages box stores line 12 and stays there.
    d.type(p.linea(36), QStringLiteral("2500"));
    d.pressEnter();
    EXPECT_EQ(d.focused(), &p.linea(36));
    EXPECT_EQ(p.linea(37).Text(), "3.500");
    EXPECT_EQ(codigo(1030), "2.500");
    EXPECT_EQ(codigo(161), "3.500");

    struct Case {
        const char* name;
        const char* typed;
        const char* caja36;
        const char* c1030;
        const char* c161;
        const char* caja37;
    };
    const Case cases[] = {
        {"emptied", "", "0", "0", "1.000", "1.000"},
        {"an amount, shown as one when left", "1234", "1.234", "1.234", "2.234", "2.234"},
        {"letters store nothing: the stored amount again", "abc", "1.234", "1.234", "2.234", "2.234"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        d.focus(p.linea(36));
        p.linea(36).selectAll();
        d.pressBackspace();
        d.typeText(QString::fromUtf8(c.typed));
        // Letters are refused with their reason.
        if (QString::fromUtf8(c.typed) == QLatin1String("abc"))
            svc.expectMessage(platform::vbOK, QStringLiteral("Caracter Inválido en el número 'abc'"));
        d.focus(p.linea(38));
        EXPECT_EQ(p.linea(36).Text(), c.caja36);
        EXPECT_EQ(codigo(1030), c.c1030);
        EXPECT_EQ(codigo(161), c.c161);
        EXPECT_EQ(p.linea(37).Text(), c.caja37);
    }

    // Line 13 takes digits only; Enter shows the amount, stores it and moves on.
    d.type(p.linea(38), QStringLiteral("12a34x5"));
    EXPECT_EQ(p.linea(38).Text(), "12345");
    d.pressEnter();
    EXPECT_EQ(p.linea(38).Text(), "12.345");
    EXPECT_EQ(codigo(1774), "12.345");
    EXPECT_EQ(d.focused(), &p.linea(39));
    EXPECT_TRUE(intentos.isEmpty());
    // The load's redraw, and one pass for each change of the foreign wages (line 12's sum is the
    // pass's); line 13 and the letters refused ask for none.
    EXPECT_EQ(recalculos.size(), 4u);
}

// Backspace in line 13, which takes digits only, writes the amount grouped and then deletes what it
// deletes in any box: the selection, else the digit before the caret. The caret went to the amount's
// end, so with the caret mid-number the last digit went instead: "12345", caret after the "3",
// Backspace and "9" gave 12.349 for 12.945.
TEST_F(Page1, BackspaceInTheDigitsOnlyBoxDeletesWhatItDeletesInAnyBox) {
    const testsupport::BackspaceEnCaja cases[] = {
        {"caret at the end", "12345", 5, "12.34", "6", "12.346"},
        {"caret in the middle of the digits", "12345", 3, "12.45", "9", "12.945"},
        {"caret after a separator: the digit before it", "12.345", 3, "1.345", "7", "17.345"},
        {"the amount selected goes whole", "12.345", -1, "", "800", "800"},
        {"a negative amount keeps its sign", "-1500", 5, "(1.50)", "2", "(1.502)"},
    };
    Form22_1_2021& p = abrir();
    testsupport::FormDriver d(p);
    for (const testsupport::BackspaceEnCaja& c : cases) {
        SCOPED_TRACE(c.nombre);
        testsupport::probarBackspace(d, p.linea(38), c);
    }
}

TEST_F(Page1, Box31ShowsCode1635OnlyAsFiledUnderThePage) {
    struct Case {
        const char* name;
        bool archivado;
        const char* caja31;
    };
    const Case cases[] = {{"stored from another page", false, "0"},
                          {"stored while page 1 was on screen", true, "777"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_GE(gConexionF22.execute(QStringLiteral("DELETE FROM Tablacodigo WHERE Cod = '1635'")), 0);
        store::olvidarUbicaciones();
        if (c.archivado) IniciarCodigosPagina1();
        gPaginaF22Actual = c.archivado ? QStringLiteral("Form22_1") : QStringLiteral("Form22_2");
        guardar(1635, 777);
        gPaginaF22Actual = QStringLiteral("Form22_1");
        EXPECT_EQ(abrir().linea(31).Text(), c.caja31);
    }
}

TEST_F(Page1, ComputedBoxesOpenTheirWorksheetsThenRecalculateAndRedraw) {
    struct Case {
        int caja;
        const char* hoja;
        int linea, codigo;
        const char* xIDU05;
        const char* tipo;
        int redibujos;
    };
    const Case cases[] = {
        {0, "Dbx255", 1, 1592, "01", "", 2}, {9, "Dbx255", 2, 105, "02", "DIV", 1},
        {10, "Dbx001", 3, 106, "", "", 1},   {11, "Dbx005", 4, 108, "", "", 1},
        {16, "Dbx273", 5, 954, "", "", 1},   {18, "Dbx287", 6, -17, "", "", 1},
        {25, "Dbx203", 8, 155, "", "", 1},   {31, "Dbx280", 10, 1032, "", "", 1},
        {34, "DBX272", 11, -17, "", "", 1},  {35, "Dbx029", 12, 1098, "", "", 1},
        {41, "Dbx172", 14, 159, "", "", 1},
    };
    Form22_1_2021& p = abrir();
    testsupport::FormDriver d(p);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caja);
        registrarHoja(QString::fromLatin1(c.hoja));
        gCodigoActual = -17;
        olvidarLlamadas();
        svc.expectModal([](QWidget&) {});
        d.doubleClick(p.linea(c.caja));
        ASSERT_EQ(aperturas.size(), 1u);
        EXPECT_EQ(aperturas[0].hoja, c.hoja);
        EXPECT_EQ(aperturas[0].linea, c.linea);
        EXPECT_EQ(aperturas[0].codigo, c.codigo);
        EXPECT_EQ(aperturas[0].propiedades.value("xIDU05").toString(), c.xIDU05);
        EXPECT_EQ(aperturas[0].propiedades.value("Tipo").toString(), c.tipo);
        EXPECT_EQ(recalculos, (std::vector<std::pair<bool, bool>>(size_t(c.redibujos), {true, true})));
    }
    // Boxes without a worksheet refresh the page; line 9's shown boxes and the typed ones too.
    for (int caja : {26, 29, 36, 37}) {
        SCOPED_TRACE(caja);
        olvidarLlamadas();
        d.doubleClick(p.linea(caja));
        EXPECT_TRUE(intentos.isEmpty());
        EXPECT_EQ(recalculos.size(), 1u);
    }
}

// Escape backs out: in a computed box it opens nothing (any other key still opens the worksheet).
TEST_F(Page1, EscapeInAComputedBoxOpensNothing) {
    Form22_1_2021& p = abrir();
    testsupport::FormDriver d(p);
    registrarHoja(QStringLiteral("Dbx029"));
    d.focus(p.linea(35));
    olvidarLlamadas();
    svc.expectModal([](QWidget&) {});
    d.pressEnter();
    ASSERT_EQ(aperturas.size(), 1u);
    EXPECT_EQ(aperturas[0].hoja, "Dbx029");
    d.focus(p.linea(35));
    olvidarLlamadas();
    d.pressEscape();
    EXPECT_TRUE(aperturas.empty());
    EXPECT_EQ(svc.modalForms().size(), 1u) << "only the one Enter opened";
}

// Line 12's national wages come from their worksheet and its sum from the pass: leaving the foreign
// wages box, changed or not, stores the foreign wages alone and never the figures the page shows
// beside it, which another window or the pass may have changed meanwhile.
TEST_F(Page1, LeavingTheForeignWagesWritesNoFigureThePassComputes) {
    engine::sustituirPaso(QStringLiteral("RecalculaResumenSueldos"), [] { return true; });
    guardar(1098, 1000);
    Form22_1_2021& p = abrir();
    testsupport::FormDriver d(p);
    ASSERT_EQ(p.linea(35).Text(), "1.000");
    ASSERT_EQ(codigo(161), "1.000");
    // The wages worksheet and a pass changed them after the page showed them.
    guardar(1098, 5000);
    guardar(161, 5000);
    struct Case {
        const char* name;
        const char* typed;  // nullptr: the box is only passed through
        const char* c1030;
    };
    const Case cases[] = {
        {"passed through", nullptr, "0"},
        {"an amount typed", "2500", "2.500"},
        {"passed through again", nullptr, "2.500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.typed)
            d.type(p.linea(36), QString::fromUtf8(c.typed));
        else
            d.focus(p.linea(36));
        d.focus(p.linea(38));
        EXPECT_EQ(codigo(1030), c.c1030);
        EXPECT_EQ(codigo(1098), "5.000");
        // No pass ran (automatic recalculation is off): the sum waits for it.
        EXPECT_EQ(codigo(161), "5.000");
    }
    // The pass adds the stored wages.
    ASSERT_TRUE(RecalculoF22(true, false));
    EXPECT_EQ(codigo(161), "7.500");
}

// Another desk (or program) stores a typed code after this page showed it: a walk through the box
// stores nothing over the newer amount; an amount typed there is stored, as any typing is.
TEST_F(Page1, AnAmountStoredElsewhereIsNotTakenBackByAWalkThroughItsBox) {
    engine::sustituirPaso(QStringLiteral("RecalculaResumenSueldos"), [] { return true; });
    struct Case {
        const char* name;
        int caja;
        double codigo;
    };
    const Case cases[] = {{"foreign wages", 36, 1030}, {"the pension fund withdrawal", 38, 1774}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        guardar(c.codigo, 500);
        Form22_1_2021& p = abrir();
        testsupport::FormDriver d(p);
        const int otra = c.caja == 36 ? 38 : 36;
        d.focus(p.linea(otra));
        ASSERT_EQ(p.linea(c.caja).Text(), "500");
        guardar(c.codigo, 900);
        d.focus(p.linea(c.caja));
        d.focus(p.linea(otra));
        EXPECT_EQ(codigo(c.codigo), "900");
        d.focus(p.linea(c.caja));
        p.linea(c.caja).selectAll();
        d.typeText(QStringLiteral("1200"));
        d.focus(p.linea(otra));
        EXPECT_EQ(codigo(c.codigo), "1.200");
        pagina.reset();
    }
}

// Line 12's total 161 follows the foreign wages as they are typed, worked out by the pass's own rule:
// once the box is left and the pass has run, the store holds the figure the page showed while it was
// typed. A text that is no amount yet (a lone minus) leaves the total as it was.
TEST_F(Page1, Line12FollowsTheForeignWagesAsThePassWillCountThem) {
    engine::sustituirPaso(QStringLiteral("RecalculaResumenSueldos"), [] { return true; });
    guardar(1098, 1000);
    struct Case {
        const char* name;
        const char* escrito;
        const char* previsto;  // line 12's total before the box is left
    };
    const Case cases[] = {
        {"an amount", "2500", "3.500"},
        {"another amount over the stored one", "40000", "41.000"},
        {"a lone minus: the emptied box's total stays", "-", "1.000"},
        {"emptied", "", "1.000"},
    };
    Form22_1_2021& p = abrir();
    testsupport::FormDriver d(p);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        d.focus(p.linea(36));
        p.linea(36).selectAll();
        d.pressBackspace();
        d.typeText(QString::fromUtf8(c.escrito));
        EXPECT_EQ(d.focused(), &p.linea(36));
        EXPECT_EQ(p.linea(37).Text(), c.previsto);
        if (QString::fromUtf8(c.escrito) == QLatin1String("-")) {
            p.linea(36).setText(codigo(1030));
            continue;
        }
        // Left with automatic recalculation off, the box keeps the figure until the pass stores it.
        d.focus(p.linea(38));
        EXPECT_EQ(p.linea(37).Text(), c.previsto);
        ASSERT_TRUE(RecalculoF22(true, false));
        EXPECT_EQ(codigo(161), c.previsto);
    }
}

// A database that fails under the typing (the server gone, the file taken away): the total that follows
// the box cannot be read, and the user is told why once for the key, not once by the store and again by
// the page that asked it.
TEST_F(Page1, ATotalThatCannotBeReadWhileTypingIsSaidOnce) {
    guardar(1098, 1000);
    Form22_1_2021& p = abrir();
    testsupport::FormDriver d(p);
    d.focus(p.linea(36));
    CerrarBaseF22();
    const QString aparte = f22.env.tempPath("aparte.mdb");
    ASSERT_TRUE(testsupport::moverBase(f22.f22Path(), aparte));
    svc.clearRecord();
    svc.expectMessage(platform::vbOK);
    d.typeText(QStringLiteral("5"));
    ASSERT_EQ(svc.messages().size(), 1u);
    EXPECT_EQ(svc.messages()[0].icon(), platform::vbCritical);
    ASSERT_TRUE(testsupport::moverBase(aparte, f22.f22Path()));
}

// The database gone while a box is left (its server stopped): what the page shows again is what the
// store holds, never the 0 of a read that failed, so that a box passed through once the database is
// back stores nothing over the amount it holds.
TEST_F(Page1, ABoxLeftWhileTheDatabaseIsGoneKeepsItsAmountShownAndStored) {
    guardar(1774, 5000);
    Form22_1_2021& p = abrir();
    testsupport::FormDriver d(p);
    d.type(p.linea(36), QStringLiteral("650000"));
    CerrarBaseF22();
    const QString aparte = f22.env.tempPath("aparte.mdb");
    ASSERT_TRUE(testsupport::moverBase(f22.f22Path(), aparte));
    svc.clearRecord();
    svc.expectMessage(platform::vbOK);
    d.focus(p.linea(38));
    EXPECT_EQ(svc.messages().size(), 1u);
    EXPECT_EQ(p.linea(38).Text(), "5.000");
    ASSERT_TRUE(testsupport::moverBase(aparte, f22.f22Path()));
    d.focus(p.linea(36));
    EXPECT_EQ(codigo(1774), "5.000");
}

// A typed amount whose store fails, the store refusing it or the database gone: the failure is said,
// and neither the box nor line 12's total that followed it shows a figure the store does not hold (the
// figures shown before the typing where the store cannot be read).
TEST_F(Page1, ATypedAmountTheStoreDidNotKeepIsNotShown) {
    struct Case {
        const char* name;
        bool sinBase;  // the database taken away, else a store that refuses code 1030
    };
    const Case cases[] = {{"the store refuses it", false}, {"the database gone", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        guardar(1030, 500);
        Form22_1_2021& p = abrir();
        testsupport::FormDriver d(p);
        d.focus(p.linea(36));
        p.linea(36).selectAll();
        d.typeText(QStringLiteral("123456"));
        ASSERT_EQ(p.linea(37).Text(), "123.456");
        const QString aparte = f22.env.tempPath("aparte.mdb");
        if (c.sinBase) {
            CerrarBaseF22();
            ASSERT_TRUE(testsupport::moverBase(f22.f22Path(), aparte));
        } else {
            ASSERT_NO_FATAL_FAILURE(rechazar1030());
        }
        svc.clearRecord();
        svc.expectMessage(platform::vbOK, c.sinBase ? QString() : QStringLiteral("disco lleno"));
        d.focus(p.linea(38));
        EXPECT_EQ(svc.messages().size(), 1u);
        EXPECT_EQ(p.linea(36).Text(), "500");
        EXPECT_EQ(p.linea(37).Text(), "500");
        if (c.sinBase) {
            ASSERT_TRUE(testsupport::moverBase(aparte, f22.f22Path()));
        } else {
            ASSERT_GE(gConexionF22.execute(QStringLiteral("DROP TRIGGER falla1030")), 0);
        }
        EXPECT_EQ(codigo(1030), "500");
        EXPECT_EQ(codigo(161), "500");
        pagina.reset();
    }
}

// A key typed while the store cannot be read (line 12's total follows the typing): the failure is
// said and the box shows its stored amount again, so that leaving it once the store is back stores
// nothing half-typed over the amount stored meanwhile.
TEST_F(Page1, AKeyTypedWhileTheStoreIsGoneLeavesTheStoredAmount) {
    guardar(1030, 500);
    Form22_1_2021& p = abrir();
    testsupport::FormDriver d(p);
    d.focus(p.linea(36));
    p.linea(36).selectAll();
    const QString aparte = f22.env.tempPath("aparte.mdb");
    CerrarBaseF22();
    ASSERT_TRUE(testsupport::moverBase(f22.f22Path(), aparte));
    svc.clearRecord();
    svc.expectMessage(platform::vbOK, QString());
    d.typeText(QStringLiteral("5"));
    EXPECT_EQ(svc.messages().size(), 1u);
    EXPECT_EQ(p.linea(36).Text(), "500");
    ASSERT_TRUE(testsupport::moverBase(aparte, f22.f22Path()));
    guardar(1030, 700);
    d.focus(p.linea(38));
    EXPECT_EQ(codigo(1030), "700");
}

// A leave whose store fails and whose reaction then gives up on a read that failed as well (the pass's
// reads throw once the store has said why) still shows the stored amount, not the typed one.
TEST_F(Page1, ALeaveThatGivesUpAfterAFailedStoreShowsTheStoredAmount) {
    struct Rendida : Form22_1_2021 {
        struct Causa : std::runtime_error, platform::basic::CausaYaMostrada {
            Causa() : std::runtime_error("disco lleno") {}
        };
        // The store fails, then the reaction gives up before it shows anything again.
        void linea_LostFocus(int Index) override {
            if (Index != 36) return;
            GuardarCodigo(1030, 1, ValorMonto(linea(36).Text()));
            throw Causa();
        }
    };
    guardar(1030, 500);
    pagina = std::make_unique<Rendida>();
    pagina->Load();
    Form22_1_2021& p = *pagina;
    ASSERT_NO_FATAL_FAILURE(rechazar1030());
    testsupport::FormDriver d(p);
    svc.expectMessage(platform::vbOK, QStringLiteral("disco lleno"));
    d.type(p.linea(36), QStringLiteral("2"));
    d.focus(p.linea(38));
    EXPECT_EQ(p.linea(36).Text(), "500");
    EXPECT_EQ(codigo(1030), "500");
}

// With one employer whose wages give an APV rebate the pass files the employer's updated wages as
// line 12's total, not the sum: the page shows that figure while the foreign wages are typed too.
TEST_F(Page1, Line12ShowsTheOneEmployersUpdatedWagesWithAnApvRebate) {
    // The count of employers and their updated wages as the certificates' summary left them.
    for (const char* paso : {"TotalizaSueldosMensuales", "RecalculaResumenSueldos"})
        engine::sustituirPaso(QString::fromLatin1(paso), [] { return true; });
    gUfCierre = 30000;  // the APV ceiling, 600 UF, is 18,000,000
    guardar(1098, 1000);
    ASSERT_TRUE(GuardarDetalle(QStringLiteral("NSUELDOS09"), 25, QStringLiteral("1"), 1));
    ASSERT_TRUE(GuardarDetalle(QStringLiteral("RSRTAACT09"), 28, QStringLiteral("9500000"), 1));
    ASSERT_GE(gConexionF22.execute(
                  QStringLiteral("insert into EDA00 (TIVALMES, NUMITEM, MES01) values ('APCVOL', '001', ?)"),
                  {120000.0}),
              1);
    // The APV ceiling notice, once per opening of the taxpayer.
    svc.expectModal<FrmMsg1APV>([](FrmMsg1APV&) {});
    ASSERT_TRUE(RecalculoF22(true, false));
    ASSERT_EQ(codigo(161), "9.500.000");
    Form22_1_2021& p = abrir();
    testsupport::FormDriver d(p);
    struct Case {
        const char* name;
        const char* escrito;
        const char* linea12;  // while typed, and as the pass stores it
    };
    const Case cases[] = {
        {"the employer's updated wages", "2500", "9.500.000"},
        // The rebate is capped by the wages it comes from: with none left (the foreign wages take the
        // certificates' back to 0) there is no rebate, and line 12 is the plain sum.
        {"no wages left: no rebate", "-1000", "0"},
        {"wages again", "0", "9.500.000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        d.type(p.linea(36), QString::fromUtf8(c.escrito));
        EXPECT_EQ(p.linea(37).Text(), c.linea12);
        d.focus(p.linea(38));
        EXPECT_EQ(p.linea(37).Text(), c.linea12);
        RecalculoF22(true, false);
        ASSERT_TRUE(engine::ultimaPasadaGuardada());
        EXPECT_EQ(codigo(161), c.linea12);
    }
}

TEST_F(Page1, LegalEntityWithoutAdditionalTaxShowsZerosAndStillRecalculates) {
    guardar(104, 5000);
    engine::sustituirPaso(QStringLiteral("RecalculaResumenSueldos"), [] { return true; });
    guardar(1098, 7000);
    gTributaComoPersona = 0;
    gRutCarpeta = QStringLiteral("76543210");
    Form22_1_2021& p = abrir();
    for (const pages::Casilla& c : p.casillas()) EXPECT_EQ(p.linea(c.indice).Text(), "0") << c.indice;
    EXPECT_EQ(recalculos.size(), 1u);
    testsupport::FormDriver d(p);
    d.doubleClick(p.linea(4));
    EXPECT_TRUE(intentos.isEmpty());
    EXPECT_EQ(recalculos.size(), 1u);
}

TEST_F(Page1, ShowsStoredAmountsNegativesInParentheses) {
    // The load's recalculation computes 104 from the withdrawals grid: one company row gives it (the
    // one-time review of the rows of lines 1 and 2 is done already).
    ASSERT_TRUE(GuardarDetalle(QStringLiteral("PASOL1L2"), 41, QStringLiteral("1"), 1));
    ASSERT_GE(
        gConexionF22.execute(
            QStringLiteral("INSERT INTO EDAXX2018 (IDU, NUMITEM, C1) VALUES ('01', '001', ?)"), {1234567}),
        1);
    guardar(104, 1234567);
    // The load's recalculation computes line 10 from the shares worksheet's details.
    const int tipo = std::exchange(gTipoContribuyente, 1);
    ASSERT_TRUE(GuardarDetalle(QStringLiteral("DETL11P2RA1"), 23, QStringLiteral("-4500"), 1));
    Form22_1_2021& p = abrir();
    gTipoContribuyente = tipo;
    EXPECT_EQ(p.linea(4).Text(), "1.234.567");
    EXPECT_EQ(p.linea(33).Text(), "(4.500)");
    EXPECT_EQ(p.linea(0).Text(), "0");
    EXPECT_EQ(gLineaActual, 1);
    EXPECT_EQ(gCodigoActual, -17);
}

}  // namespace
