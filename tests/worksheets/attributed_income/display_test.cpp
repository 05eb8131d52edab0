// The display worksheets of lines 14, 26, 34, 45 and 70 (and DBX260): the amounts they show, what they
// store, and their opening from the page boxes.
#include <gtest/gtest.h>

#include "HojasFixture.h"
#include "pages/Form22_1_2021.h"
#include "pages/Form22_3_2018.h"
#include "pages/Form22_4New_2020.h"
#include "support/HojaDesdePagina.h"
#include "support/RecalculosObservados.h"
#include "worksheets/attributed_income/HojasIncrementoCreditos.h"
#include "worksheets/attributed_income/HojasRestitucion.h"
#include "worksheets/attributed_income/RegistroRentasAtribuidas.h"

namespace display_test {

using attributed_test::clic;
using attributed_test::pngPath;
using namespace worksheets;

// Shared helpers for windows that mostly show amounts. A test stores the source codes, sets the
// globals naming the current line and code, and compares captions after Show.
class Muestra : public attributed_test::HojasTest {
protected:
    static void guardar(std::initializer_list<std::pair<double, double>> codigos) {
        for (const auto& [c, v] : codigos) ASSERT_TRUE(GuardarCodigo(c, 1, v));
    }
    // Gives the caption as painted, with thousands points, parentheses for negatives and a
    // trailing space. The expected texts need that space.
    static QString valor(const HojaMuestra& h, int i) { return h.Valor(i)->Caption(); }
};

TEST_F(Muestra, Dbx034ShowsTheEngineSourcesAndTheirTotal) {
    // Line and code are globals that the heading is built from, so they are set before the window
    // is shown.
    gLineaActual = 14;
    gCodigoActual = 159;
    Dbx034 h;
    h.Show();
    // The amounts come from the engine and are not fixed by the test, so the relation between them
    // is checked: the fourth is the sum of the first three.
    EXPECT_EQ(h.mostrado(3), h.mostrado(0) + h.mostrado(1) + h.mostrado(2));
    // The four amount labels share one object name, so they have to be searched for as a list.
    EXPECT_EQ(h.findChildren<platform::forms::Label*>(QStringLiteral("BrGl")).size(), 4);
    EXPECT_FALSE(h.TotLin->isVisible());
    EXPECT_EQ(h.linea->Caption(), "Estamos en la línea 14, Cód. 159");
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx034"))));
    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_FALSE(h.isVisible());
}

TEST_F(Muestra, Dbx172AddsCodes159And748) {
    struct Case {
        const char* name;
        double c748;
        const char *pagado, *total;
    };
    // A negative 748 is added with its sign: 1.234 - 234 = 1.000.
    const Case cases[] = {
        {"748 absent", 0, "0 ", "1.234 "},
        {"a negative 748 reduces the total", -234, "(234) ", "1.000 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        guardar({{159, 1234}, {748, c.c748}});
        gLineaActual = 14;
        gCodigoActual = 159;
        // Differs from both totals on purpose of the check: TotLin has to repeat this text and not
        // the sum worked out by the window.
        gMontoLineaActual = QStringLiteral("9.999");
        Dbx172 h;
        h.Show();
        EXPECT_EQ(h.findChild<platform::forms::Label*>(QStringLiteral("Impto1a"))->Caption(), "1.234 ");
        EXPECT_EQ(h.findChild<platform::forms::Label*>(QStringLiteral("ImptoPagRet"))->Caption(), c.pagado);
        EXPECT_EQ(h.findChild<platform::forms::Label*>(QStringLiteral("Total"))->Caption(), c.total);
        EXPECT_EQ(h.TotLin->Caption(), "9.999");
        EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx172"))));
        clic(h.boton(QStringLiteral("Ok")));
        EXPECT_EQ(codigo(748), c.c748) << "nothing stored";
    }
}

TEST_F(Muestra, DBX256SumsTheSourceLinesLine4OnlyWithoutAdditionalTax) {
    guardar({{1592, 100},
             {1593, 10},
             {1594, 200},
             {1595, 20},
             {1781, 3000},
             {1721, 400},
             {1596, 40},
             {1597, 500},
             {1599, 50},
             {1633, -600},
             {1634, 60},
             {1635, 7}});
    struct Case {
        bool impuestoAdicional;
        const char* linea4;
        const char* total;
    };
    // 110 + 220 + 440 + 550 - 540 + 7 = 787, and 3.000 of line 4.
    const Case cases[] = {{false, "3.000 ", "3.787 "}, {true, "0 ", "787 "}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.impuestoAdicional);
        gImpuestoAdicional = c.impuestoAdicional;
        DBX256 h;
        h.Show();
        const char* const filas[] = {"110 ", "220 ", "440 ", "550 ", "(540) ", "7 "};
        for (int i = 0; i < 6; ++i) EXPECT_EQ(valor(h, i), filas[i]) << i;
        EXPECT_EQ(valor(h, 7), c.linea4);
        EXPECT_EQ(valor(h, 6), c.total);
        if (!c.impuestoAdicional) {
            EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("DBX256"))));
        }
        clic(h.boton(QStringLiteral("Cancel")));
        EXPECT_FALSE(h.isVisible());
    }
}

TEST_F(Muestra, Dbx050ShowsTheLinesFromTheirCodes) {
    // The small second amounts make a missing code visible in the last digits: 1024 + 1025 = 101,
    // 1026 + 1027 = 202, 954 + 1722 = 303, 1598 + 1631 = 404 and 606 + 1105 = 606. Row 2 has no
    // source here and stays at 0.
    guardar({{1024, 100},
             {1025, 1},
             {1026, 200},
             {1027, 2},
             {954, 300},
             {1722, 3},
             {1598, 400},
             {1631, 4},
             {605, 500},
             {606, 600},
             {1105, 6},
             {1031, -700}});
    gLineaActual = 45;
    gCodigoActual = 610;
    Dbx050 h;
    h.Show();
    const char* const filas[] = {"101 ", "202 ", "0 ", "303 ", "404 ", "500 ", "606 ", "(700) "};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(valor(h, i), filas[i]) << i;
    // 101 + 202 + 0 + 303 + 404 + 500 + 606 - 700 = 1.416.
    EXPECT_EQ(valor(h, 8), "1.416 ");
    EXPECT_EQ(h.linea->Caption(), "Estamos en la línea 45, Cód. 610");
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx050"))));
    clic(h.boton(QStringLiteral("Cancel")));
    EXPECT_FALSE(h.isVisible());
}

TEST_F(Muestra, Dbx278NetDebitNeverBelowZeroStoredWhenClosed) {
    struct Case {
        const char* name;
        double debito35;  // row 12 as the load left it
        const char* tecleado;
        const char* neto;
        const char* rebaja;
    };
    // The net is the debit less the reduction, stopped at zero: 35.000 - 5.000 = 30.000, but
    // 35.000 - 50.000 gives 0. The reduction itself is stored as typed, 50000 included, and is not
    // cut to the debit.
    const Case cases[] = {
        {"reduction below the debit", 35000, "5000", "30.000 ", "5000"},
        {"reduction above the debit: zero, never negative", 35000, "50000", "0 ", "50000"},
        {"reduction emptied counts zero", 35000, "", "35.000 ", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Stored again on each pass, because the case before replaced it when its window closed.
        ASSERT_TRUE(GuardarDetalle(QStringLiteral("REB_CRDSD"), 42, QStringLiteral("1200"), 1));
        gLineaActual = 26;
        gCodigoActual = 1035;
        Dbx278 h;
        h.Show();
        EXPECT_EQ(h.Text1()->Text(), "1.200") << "the stored reduction";
        // Put in after Show, so that the debit is the amount of the case and not what the engine
        // loaded.
        h.mostrar(7, c.debito35);
        // The reduction as typed; the button takes the box's leave step first.
        h.Text1()->setText(QString::fromLatin1(c.tecleado));
        // Wrapped in QByteArray to compare the characters. Two plain char pointers would be
        // compared by address.
        if (QByteArray(c.tecleado) == "5000") {
            EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx278"))));
        }
        // The box must hold the focus for the click to take it away and run the leave step, which
        // brings the net up to date with the new text.
        h.Text1()->SetFocus();
        // The button named Cancel does not discard here: after it, both the reduction and code
        // 1035 hold the new amounts.
        clic(h.boton(QStringLiteral("Cancel")));
        EXPECT_FALSE(h.isVisible());
        EXPECT_EQ(valor(h, 13), c.neto);
        EXPECT_EQ(TraerDetalle(QStringLiteral("REB_CRDSD"), 42), c.rebaja);
        EXPECT_EQ(codigo(1035), ValorMonto(QString::fromLatin1(c.neto)));
    }
}

TEST_F(Muestra, Dbx278KeepsOnlyDigitsInTheReduction) {
    Dbx278 h;
    h.Show();
    testsupport::FormDriver d(h);
    // The sign is dropped along with the point and the letter, so a reduction cannot be typed as a
    // negative that would raise the debit.
    d.type(*h.Text1(), QStringLiteral("-1.5a0"));
    EXPECT_EQ(h.Text1()->Text(), "150");
    h.Unload();
}

TEST_F(Muestra, Dbx279StoresItsTreatyFlagAtEachClick) {
    gLineaActual = 70;
    gCodigoActual = 1052;
    Dbx279 h;
    h.Show();
    EXPECT_EQ(h.Check1->Value(), 0);
    testsupport::FormDriver d(h);
    d.click(*h.Check1);
    // Read while the window is still open, so the value was stored by the click and not by the
    // closing button.
    EXPECT_EQ(TraerDetalle(QStringLiteral("DETL67RESPCDTI"), 22), "1");
    EXPECT_EQ(valor(h, 2), "0 ") << "no debit while resident in a treaty country";
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx279"))));
    clic(h.boton(QStringLiteral("Cancel")));
    EXPECT_FALSE(h.isVisible());
}

TEST_F(Muestra, DBX260ShowsTheEngineAmountsAndTheirTotal) {
    DBX260 h;
    h.Show();
    double suma = 0;
    for (int i = 0; i < 4; ++i) suma += h.mostrado(i);
    EXPECT_EQ(h.mostrado(4), suma);
    EXPECT_EQ(h.Caption(), "Débito Fiscal por restitución de créditos sujetos a Restitución (Art. 56 nº 3)");
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("DBX260"))));
    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_FALSE(h.isVisible());
}

// Each wired box opens its worksheet through the registration, which accepts and closes; the page
// then recalculates.
class DesdePaginas : public testsupport::ConRecalculos<attributed_test::HojasTest> {
protected:
    void SetUp() override {
        // The base fixture is set up first and the worksheets are registered after it, since a
        // page opens them by name through that registration.
        ConRecalculos::SetUp();
        worksheets::registrarHojasRentasAtribuidas();
    }
};

TEST_F(DesdePaginas, EachBoxOpensItsWorksheet) {
    struct Case {
        int seccion;  // 1, 3 or 5
        int caja;
        const char* hoja;
        const char* boton;
        int linea, codigo;
    };
    // Section and box pick the control on the page. The button is the one that closes that
    // worksheet, Ok in some and Cancel in others, and line and code are what the page must have
    // passed on, as read from the heading.
    const Case cases[] = {
        {1, 39, "Dbx034", "Ok", 14, 159},     {1, 41, "Dbx172", "Ok", 14, 159},
        {3, 5, "Dbx278", "Cancel", 26, 1035}, {3, 13, "DBX256", "Cancel", 34, 608},
        {3, 25, "Dbx050", "Cancel", 45, 610}, {5, 53, "Dbx279", "Cancel", 70, 1052},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hoja);
        // Line 70 takes input only from a taxpayer with additional tax.
        if (c.seccion == 5) gImpuestoAdicional = true;
        // Loaded after the additional tax flag is set, so the page starts with it. The three calls
        // must give a common type for the conditional to compile.
        const auto p = c.seccion == 1   ? testsupport::cargarPagina<Form22_1_2021>("Form22_1")
                       : c.seccion == 3 ? testsupport::cargarPagina<Form22_3_2018>("Form22_3")
                                        : testsupport::cargarPagina<Form22_4New_2020>("Form22_4New_2020");
        // Loading may already have recorded recalculations. Emptying the list here makes any later
        // entry belong to the worksheet.
        recalculos.clear();
        const testsupport::HojaAbierta abierta = testsupport::abrirHojaDeCaja(svc, *p, c.caja, c.boton);
        EXPECT_EQ(abierta.nombre, c.hoja);
        EXPECT_EQ(abierta.encabezado,
                  QStringLiteral("Estamos en la línea %1, Cód. %2").arg(c.linea).arg(c.codigo));
        EXPECT_TRUE(abierta.cerrada);
        EXPECT_FALSE(recalculos.empty()) << "the page recalculates after the worksheet";
    }
}

}  // namespace display_test
