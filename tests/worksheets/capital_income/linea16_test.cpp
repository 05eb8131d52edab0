// Line 16, capital losses against gains: the five amounts [A], the cap [B], the line's amount, the
// notice, and the cap's own detail window; neither stores anything of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "CapitalesFixture.h"
#include "worksheets/capital_income/Dbx037New.h"
#include "worksheets/capital_income/Dbx102New.h"

namespace linea16_test {

using namespace capital_income_test;
using namespace worksheets;

class Linea16 : public Capitales {
public:
    void SetUp() override {
        Capitales::SetUp();
        gLineaActual = 16;
        gCodigoActual = 169;
    }
    void insertar(const char* s) const { sql(QString::fromLatin1(s)); }
    // A negative result is a loss. Line and tab together decide whether the window counts it.
    void venta(int linea, int tab, double resultado) const {
        sql(QStringLiteral("INSERT INTO ENAJENACIONES (LINEA, TAB, VMMVALOR) VALUES (?, ?, ?)"), {linea, tab, resultado});
    }
    // Returns the boxes in order; the sixth, Value[5], is the sum of the five before it.
    static QStringList valores(const Dbx037New& h) {
        QStringList l;
        for (auto* t : h.Value) l << t->Text();
        return l;
    }
};

TEST_F(Linea16, AmountsGathered) {
    struct Case {
        const char* name;
        // The lambdas capture nothing, so they are handed the fixture to reach its helpers; those
        // that only write details ignore it.
        std::function<void(Linea16&)> preparar;
        QStringList valores;
    };
    const Case cases[] = {
        {"fresh taxpayer", [](Linea16&) {}, {"0", "0", "0", "0", "0", "0"}},
        {"details of group 4",
         [](Linea16&) {
             // The second box adds two details, 200 + 30 = 230, and the sum is 1000 + 230 + 4 + 5
             // + 0 = 1239.
             detalle("campo035", 4, QStringLiteral("1000"));
             detalle("campo025", 4, QStringLiteral("200"));
             detalle("campo029", 4, QStringLiteral("30"));
             detalle("Negat_1", 4, QStringLiteral("4"));
             detalle("campo033", 4, QStringLiteral("5"));
         },
         {"1.000", "230", "4", "5", "0", "1.239"}},
        {"a gain on line 9 and a loss of 500 on line 11 tab 12",
         [](Linea16& t) {
             // The gain of 800 is not set against the loss: the box shows the full 500, as a
             // positive amount.
             t.venta(9, 1, 800);
             t.venta(11, 12, -500);
         },
         {"0", "0", "0", "0", "500", "500"}},
        {"losses of every group add up",
         [](Linea16& t) {
             t.venta(9, 3, -10);
             t.venta(11, 11, -20);
             t.venta(11, 13, -40);
             t.venta(11, 2, -1000);  // not one of the three groups
         },
         {"0", "0", "0", "0", "70", "70"}},
        {"investment account marked N: the first certificate only",
         [](Linea16& t) {
             detalle("NUMAP19", 26, QStringLiteral("N"));
             // Item 002 is inserted first on purpose: the certificate is picked by its number, not
             // by insertion order. Its 200 is ignored and the 100.4 of item 001 shows as 100.
             t.insertar(("INSERT INTO EDA63 (NUMITEM, R_NEG) VALUES ('002', 200), ('001', 100.4)"));
         },
         {"0", "100", "0", "0", "0", "100"}},
        {"investment account not marked N",
         [](Linea16& t) {
             detalle("NUMAP19", 26, QStringLiteral("S"));
             // The certificate exists here as well, so the 0 in the second box comes from the mark
             // alone.
             t.insertar(("INSERT INTO EDA63 (NUMITEM, R_NEG) VALUES ('001', 100)"));
         },
         {"0", "0", "0", "0", "0", "0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Sales, certificates and details outlive each pass of the loop, and the amounts are sums,
        // so anything left over would be added to the next case.
        sql(QStringLiteral("DELETE FROM ENAJENACIONES"));
        sql(QStringLiteral("DELETE FROM EDA63"));
        for (const char* n : {"campo035", "campo025", "campo029", "Negat_1", "campo033"}) detalle(n, 4, "0");
        detalle("NUMAP19", 26, QString());
        c.preparar(*this);
        Dbx037New h;
        h.Show();
        EXPECT_EQ(h.Caption(), "Pérdidas de Capitales Mobiliarios y Ganancias de Capital");
        EXPECT_EQ(valores(h), c.valores);
        // The cap is read from the window itself, so this checks the choice of the smaller amount
        // without depending on how the cap was worked out.
        EXPECT_EQ(h.Total->Caption(),
                  textoMontoEtiqueta(std::min(ValorMonto(c.valores[5]), ValorMonto(h.Tope->Caption()))));
        if (c.valores[4] == "500") {
            EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx037New"))));
        }
        h.close();
    }
}

// Sets the sum and the cap by hand and calls Calc directly, which allows pairs that stored data
// would not easily give.
TEST_F(Linea16, TotalIsTheSmallerUnchanged) {
    struct Case {
        const char* a;
        const char* b;
        const char* total;
    };
    // Parentheses mean a negative amount: -300 is below 100, so it is the smaller and is shown as
    // it is, not raised to 0.
    const Case cases[] = {{"1.000", "600", "600 "}, {"600", "1.000", "600 "}, {"700", "700", "700 "},
                          {"(300)", "100", "(300) "}};
    Dbx037New h;
    h.Show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a);
        h.Value[5]->setText(c.a);
        // The cap as the window writes it: its caption with the number it shows.
        h.Tope->setCaption(QString::fromLatin1(c.b), ValorMonto(QString::fromLatin1(c.b)));
        h.Calc();
        EXPECT_EQ(h.Total->Caption(), c.total);
    }
    h.close();
}

// With only code 161 stored the notice appears and the line is 0. Adding 10 in code 104 removes
// the notice, as the taxpayer then has other income.
TEST_F(Linea16, NoticeForASoleSecondCategoryTaxpayer) {
    guardar(161, 1);
    {
        Dbx037New h;
        h.Show();
        EXPECT_EQ(h.Mensaje->Caption(), "Esta contribuyente de IUSC no tiene derecho a rebaja.");
        EXPECT_EQ(h.Total->Caption(), "0 ");
        h.close();
    }
    guardar(104, 10);
    // A second window is needed because the notice is settled on loading; the first was closed
    // before the code changed.
    Dbx037New h;
    h.Show();
    EXPECT_EQ(h.Mensaje->Caption(), QString());
    h.close();
}

// "Aceptar" writes nothing: what the load rewrote stays as it was; "Tope..." opens the cap's window.
TEST_F(Linea16, AcceptStoresNothingAndTopeOpensTheCap) {
    {
        Dbx037New h;
        h.Show();
        // Taken after Show, since loading may itself rewrite stored data; only what the button
        // does is compared.
        const QStringList antes = almacenado();
        clic(h.boton(QStringLiteral("Cancel")));
        EXPECT_FALSE(h.isVisible());
        EXPECT_EQ(almacenado(), antes);
    }
    Dbx037New h;
    h.Show();
    bool abierta = false;
    // The flag proves that the handler ran; the list of opened windows then confirms which one it
    // was.
    svc.expectModal<Dbx102New>([&abierta](Dbx102New& t) {
        abierta = true;
        t.close();
    });
    clic(h.ViewTop);
    EXPECT_TRUE(abierta);
    EXPECT_EQ(abiertas, QStringList{"Dbx102New"});
    h.close();
}

TEST_F(Linea16, CapRows) {
    struct Case {
        const char* name;
        double cod1031;
        double detalles;  // each of the four DETL11P2R details
        double cod152;
        QStringList creditos;  // Credito(0) .. Credito(6)
    };
    // Credito(3) is code 1031 less the four details, never below 0: 1000 - 4 * 100 = 600, while 4
    // * 300 = 1200 exceeds 1000 and gives 0. Credito(5) takes the 25 of code 152, and the last row
    // adds up to 625.
    const Case cases[] = {
        {"fresh taxpayer", 0, 0, 0, {"0", "0", "0", "0", "0", "0", "0"}},
        {"1031 below the details", 1000, 300, 0, {"0", "0", "0", "0", "0", "0", "0"}},
        {"1031 above the details", 1000, 100, 25, {"0", "0", "0", "600", "0", "25", "625"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both codes and all four details are written on every pass, zeros included, so no case
        // inherits figures from the one before.
        guardar(1031, c.cod1031);
        guardar(152, c.cod152);
        for (const char* n : {"DETL11P2R23", "DETL11P2R33", "DETL11P2R43", "DETL11P2R53"})
            detalle(n, 23, QString::number(c.detalles));
        Dbx102New h;
        h.Show();
        EXPECT_EQ(h.Caption(), "Utilización Renta Afecta Negativa");
        QStringList l;
        for (auto* e : h.Credito) l << e->Caption();
        EXPECT_EQ(l, c.creditos);
        EXPECT_FALSE(h.LibroBtn->Enabled());
        if (c.cod152) {
            EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx102New"))));
        }
        h.close();
    }
}

TEST_F(Linea16, CapWithoutCurrentLineNamesTheBackCode) {
    // Only the line is cleared; gCodigoActual keeps the 169 from SetUp, and the caption still has
    // to say 0.
    gLineaActual = -1;
    Dbx102New h;
    h.Show();
    EXPECT_EQ(h.linea->Caption(), "Estamos en el Cód 0 Reverso");
    h.close();
}

}  // namespace linea16_test
