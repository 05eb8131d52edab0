// The territorial tax of code 166 made up and typed, its display beside the donations (764), and the
// art. 56 n° 5 credit of code 1637.
#include <gtest/gtest.h>

#include "BienesRaicesFixture.h"
#include "support/DetalleQueFalla.h"
#include "support/TecleoReabierto.h"
#include "worksheets/real_estate/HojasImpuestoTerritorial.h"

namespace territorial_tax_test {

using namespace real_estate_test;
using namespace worksheets;
using platform::forms::TextBox;

// All cases type into one window, so each starts from what the earlier ones stored, and their
// order matters.
TEST_F(BienesRaices, Dbx038TypedComponentsAreKeptAsLeft) {
    struct Case {
        const char* name;
        int box;
        const char* typed;
        const char* shown;
        const char* detail;
        const char* stored;
    };
    // Box 4 goes 1,235, then 3, and "abc" falls back to that 3. The emptied box 3 falls back to
    // the 5,000 of the first case. Rounding 2.5 to 3 tells half away from zero from half to even,
    // which would give 2.
    const Case cases[] = {
        {"negative made positive", 3, "-5000", "5.000", "DETL15CSCI", "5000"},
        {"decimals round half away from zero", 4, "1234,6", "1.235", "DETL15CO42", "1235"},
        {"a half goes up", 4, "2,5", "3", "DETL15CO42", "3"},
        {"text shows the amount again and keeps it stored", 4, "abc", "3", "DETL15CO42", "3"},
        {"emptied shows the stored amount again", 3, "", "5.000", "DETL15CSCI", "5000"},
    };
    Dbx038_2018 h;
    h.Show();
    testsupport::FormDriver d(h);
    EXPECT_EQ(h.linea->Caption(), QStringLiteral("Estamos en la línea 15, Cód. 166"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (*c.typed) {
            // Text that is not an amount says so when the box is left.
            if (!leerMonto(QString::fromUtf8(c.typed)))
                svc.expectMessage(platform::vbOK, mensajeNumeroInvalido(QString::fromUtf8(c.typed)));
            d.enter(*h.Value(c.box), QString::fromUtf8(c.typed));
        } else {
            // An empty text is made with keys, as a user would: the content is selected, deleted
            // and left with Tab.
            d.focus(*h.Value(c.box));
            h.Value(c.box)->selectAll();
            d.key(Qt::Key_Delete);
            d.pressTab();
        }
        EXPECT_EQ(detalle(c.detail, 19), c.stored);
        EXPECT_EQ(h.Value(c.box)->Text(), c.shown);
    }
    // 5,000 from box 3 plus 3 from box 4. No other component has an amount, so the subtotal in box
    // 5 and the total in box 7 agree.
    EXPECT_EQ(detalle("DETL15TMPP", 19), "5003");
    EXPECT_EQ(h.Value(5)->Text(), "5.003");
    EXPECT_EQ(h.Value(7)->Text(), "5.003");
    EXPECT_EQ(codigo(166), 5003) << "every refresh stores the line";
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx038_2018"))));
    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_FALSE(h.isVisible());
}

// A component whose store fails keeps what was typed and the focus, and the window stays open; once
// the store takes it, Aceptar stores it and closes.
TEST_F(BienesRaices, Dbx038AComponentWhoseStoreFailsKeepsTheTyping) {
    // Stored before the failure is put in place, so that a later read of 100 shows the failed
    // store left the old amount alone.
    detalle("DETL15CSCI", 19, "100");
    testsupport::DetalleQueFalla falla(QStringLiteral("DETL15CSCI"));
    Dbx038_2018 h;
    h.Show();
    testsupport::FormDriver d(h);
    EXPECT_EQ(testsupport::dejarCaja(svc, d, *h.Value(3), QStringLiteral("7000")),
              QStringList{QStringLiteral("disco lleno")});
    EXPECT_EQ(h.Value(3)->Text(), QStringLiteral("7.000"));
    EXPECT_EQ(h.ActiveControl(), h.Value(3));
    EXPECT_EQ(detalle("DETL15CSCI", 19), "100");
    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_TRUE(h.isVisible()) << "nothing stored: the window stays";
    EXPECT_EQ(h.Value(3)->Text(), QStringLiteral("7.000"));
    // The typing is not repeated after the failure ends: the 7,000 stored by the next click is the
    // text the box kept through two failed attempts.
    falla.quitar();
    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_FALSE(h.isVisible());
    EXPECT_EQ(detalle("DETL15CSCI", 19), "7000");
}

// Each key of a typed component moves the totals; the leave (Tab, or Aceptar) stores the component,
// their total and code 166, and the component and the totals shown then are what the window shows
// opened again, and after the taxpayer is.
TEST_F(BienesRaices, Dbx038TotalsFollowEachKeyAndAreTheStoredOnes) {
    // These two stay fixed through all cases: 100 counts in both totals, and 50 only in box 7,
    // which is therefore 50 above box 5 on each row.
    detalle("Tr04_13", 24, "100");
    detalle("DETL15PSMP", 19, "50");
    struct Case {
        const char* name;
        int box;
        const char* detail;
        testsupport::Tecleo tecleo;
        std::vector<double> suma, total;   // boxes 5 and 7 after each key
        const char* guardado;              // the component's detail after the leave
        double sumaAlSalir, totalAlSalir;  // shown after the leave; DETL15TMPP and code 166 hold them
    };
    // The cases build on each other through the store. The first leaves 25 in box 3, so typing -40
    // in box 4 gives 100 + 25 + 0 for the lone sign, then 129 and 165. Emptying box 3 gives 100 +
    // 40 = 140 until the leave brings back 25 and 165. In the last, 7 gives 132, the refused x
    // changes nothing, and the leave returns to 40.
    const Case cases[] = {
        {"typed and left", 3, "DETL15CSCI", {"25", false, nullptr}, {102, 125}, {152, 175}, "25", 125, 175},
        {"a negative accepted as its amount", 4, "DETL15CO42", {"-40", true, nullptr}, {125, 129, 165},
         {175, 179, 215}, "40", 165, 215},
        {"emptied: nothing stored, the stored totals again", 3, "DETL15CSCI", {"\b", false, nullptr}, {140}, {190},
         "25", 165, 215},
        {"refused: the totals of the amount held", 4, "DETL15CO42", {"7x", false, "Caracter Inválido"}, {132, 132},
         {182, 182}, "40", 165, 215},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The callbacks pick the box, check the totals after each key, check them after the leave,
        // and give the texts that must be the same when the window is opened again.
        testsupport::teclearYReabrir<Dbx038_2018>(
            f22, c.tecleo, QStringLiteral("Ok"), [&](Dbx038_2018& h) -> TextBox& { return *h.Value(c.box); },
            [&](Dbx038_2018& h, int k) {
                // k counts the keys from 0 and indexes the case's lists unchecked, so suma and
                // total need one entry for each key typed.
                EXPECT_EQ(h.valor(5), c.suma[size_t(k)]);
                EXPECT_EQ(h.valor(7), c.total[size_t(k)]);
            },
            [&](Dbx038_2018& h) {
                EXPECT_EQ(h.valor(5), c.sumaAlSalir);
                EXPECT_EQ(h.valor(7), c.totalAlSalir);
            },
            [&](Dbx038_2018& h) {
                return QStringList{h.Value(5)->Text(), h.Value(7)->Text(), h.Value(c.box)->Text()};
            });
        EXPECT_EQ(detalle(c.detail, 19), QString::fromLatin1(c.guardado));
        // The Tab's next box was left by Aceptar: it stored the total of the components as well.
        EXPECT_EQ(detalle("DETL15TMPP", 19), QString::number(c.sumaAlSalir));
        EXPECT_EQ(codigo(166), c.totalAlSalir);
    }
}

// Checks each part on its own as well as the total, because different parts can reach the same
// total: the first and the last case both give 1,150.
TEST_F(BienesRaices, Dbx038ComponentsFollowTheTaxpayer) {
    struct Case {
        const char* name;
        int tipo;
        bool persona;
        bool adicional;
        double rentaPresunta, arriendo, ds344, sociedades, total, c166;
    };
    // Rents are 600 + 400 less the non-agricultural 200 + 100, so 700; with additional tax nothing
    // is taken off and they stay at 1,000. The DS 344 part is 200 + 100 for type 6 and 0 for type
    // 5. The first total is 100 + 700 + 300 + 50 = 1,150.
    const Case cases[] = {
        {"a person of type 6", 6, true, false, 100, 700, 300, 50, 1150, 1150},
        {"type 5 has no DS 344 part", 5, true, false, 100, 700, 0, 50, 850, 850},
        {"not taxed as a person: the total shown, 166 = 0", 6, false, false, 100, 700, 300, 50, 1150, 0},
        {"additional tax: rents without the non-agricultural credits", 5, true, true, 100, 1000, 0, 50, 1150,
         1150},
    };
    detalle("Tr04_13", 24, "100");
    detalle("L491Año", 12, "600");
    detalle("L491Anterior", 12, "400");
    detalle("DS344CAÑO", 12, "200");
    detalle("DS344CANT", 12, "100");
    detalle("DETL15PSMP", 19, "50");
    noAgricola(200, 100, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The taxpayer's globals are set before the window is made, and each case makes a new one,
        // so the figures belong to this taxpayer.
        gTipoContribuyente = c.tipo;
        gTributaComoPersona = c.persona ? 1 : 0;
        gImpuestoAdicional = c.adicional;
        Dbx038_2018 h;
        h.Show();
        EXPECT_EQ(ValorMonto(h.Value(0)->Text()), c.rentaPresunta);
        EXPECT_EQ(ValorMonto(h.Value(1)->Text()), c.arriendo);
        EXPECT_EQ(ValorMonto(h.Value(2)->Text()), c.ds344);
        EXPECT_EQ(ValorMonto(h.Value(6)->Text()), c.sociedades);
        EXPECT_EQ(ValorMonto(h.Value(7)->Text()), c.total);
        // No button is pressed in this test: showing the window is enough to store code 166.
        EXPECT_EQ(codigo(166), c.c166);
        h.Unload();
    }
}

// The total is 907 plus 166 with their signs kept: 1,000 - 350 = 650. Unlike the typed components
// of Dbx038_2018, a negative amount is not turned positive here.
TEST_F(BienesRaices, Dbx141AddsDonationsAndTerritorialTax) {
    struct Case {
        const char* name;
        double c907, c166;
        const char* total;
    };
    const Case cases[] = {
        {"territorial tax alone", 0, 350, "350"},
        {"a negative code adds as negative", 1000, -350, "650"},
    };
    gCodigoActual = 764;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        guardar(907, c.c907);
        guardar(166, c.c166);
        Dbx141 h;
        h.Show();
        EXPECT_EQ(h.mostrado(0), c.c907);
        EXPECT_EQ(h.mostrado(1), c.c166);
        // The two captions hold the same amount, but this one carries a trailing space and TotLin
        // does not, so they are compared separately.
        EXPECT_EQ(h.Valor(2)->Caption(), QString::fromUtf8(c.total) + u' ');
        EXPECT_EQ(h.TotLin->Caption(), c.total);
        EXPECT_EQ(h.windowTitle(),
                  QStringLiteral("Impto. Territotial pagado en el año 2021 y Donaciones Art 7 "));
        EXPECT_FALSE(h.LibroBtn->Enabled());
        // True for the first case alone, so the picture is taken once and not overwritten.
        if (c.c166 > 0) {
            EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx141"))));
        }
        clic(h.boton(QStringLiteral("Cancel")));
    }
}

// The rate is code 157 over code 170, the ceiling is that rate applied to the income, and the
// credit is the smaller of the ceiling and the contributions of both kinds.
TEST_F(BienesRaices, Dbx286LimitsContributionsByTheEffectiveRate) {
    struct Case {
        const char* name;
        double c157, c170, anteriores, mismo, renta;
        const char* tasa;
        double tope, credito;
    };
    // The rate is 1,000,000 / 8,000,000 = 0.125. An income of 2,000,000 gives a ceiling of
    // 250,000, above the contributions of 150,000, which are then the credit; 400,000 gives
    // 50,000, which limits it. For the halves, 4 x 0.125 = 0.5 goes to 0 and 12 x 0.125 = 1.5 goes
    // to 2. With 170 at 0 there is nothing to divide by, and rate, ceiling and credit are 0.
    const Case cases[] = {
        {"ceiling above the contributions", 1000000, 8000000, 100000, 50000, 2000000, "0,125", 250000,
         150000},
        {"ceiling below the contributions", 1000000, 8000000, 100000, 50000, 400000, "0,125", 50000, 50000},
        {"a half rounds to the even 0", 1000000, 8000000, 100, 0, 4, "0,125", 0, 0},
        {"a half rounds to the even 2", 1000000, 8000000, 100, 0, 12, "0,125", 2, 2},
        {"no taxable base: no rate", 1000000, 0, 100, 0, 2000000, "0,000", 0, 0},
    };
    gLineaActual = 36;
    gCodigoActual = 1637;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows go before noAgricola gives the case its own figures, so that amounts from the
        // previous case cannot count in this one.
        sql(QStringLiteral("DELETE FROM EDAXX WHERE IDU = '49'"));
        noAgricola(c.anteriores, c.mismo, c.renta);
        guardar(157, c.c157);
        guardar(170, c.c170);
        // 999 is the credit of none of the cases, so the last check proves the button stored its
        // result, even where that result is 0.
        guardar(1637, 999);
        Dbx286 h;
        h.Show();
        EXPECT_EQ(h.mostrado(2), c.anteriores + c.mismo);
        EXPECT_EQ(h.Valor(5)->Caption(), c.tasa);
        EXPECT_EQ(h.mostrado(7), c.tope);
        EXPECT_EQ(h.mostrado(4), c.credito);
        // Two cases share this income; the test on 170 leaves only the first, so one picture is
        // taken.
        if (c.renta == 2000000 && c.c170 > 0) {
            EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx286"))));
        }
        clic(h.boton(QStringLiteral("Cancel")));
        EXPECT_EQ(codigo(1637), c.credito) << "Aceptar stores the credit";
    }
}

// These figures would give a credit of 100,000, under the ceiling of 250,000. The 7 still stored
// afterwards shows that neither opening nor closing the window writes code 1637.
TEST_F(BienesRaices, Dbx286CloseBoxStoresNothing) {
    noAgricola(100000, 0, 2000000);
    guardar(157, 1000000);
    guardar(170, 8000000);
    guardar(1637, 7);
    Dbx286 h;
    h.Show();
    h.close();
    EXPECT_EQ(codigo(1637), 7);
}

}  // namespace territorial_tax_test
