// The worksheets that apply a typed rate: DL 600 (Dbx249 on line 65, Dbx064 with its stored rate)
// and the reliquidation of the global complementary tax (Dbx073).
#include <gtest/gtest.h>

#include "OtrosImpuestosFixture.h"
#include "engine/ImpuestosUnicos.h"
#include "worksheets/other_taxes/HojasImpuestoAdicional.h"
#include "worksheets/other_taxes/HojasTasa.h"

namespace rates_test {

using namespace other_taxes_test;
using namespace worksheets;

// Seeds a base and its rebates, enters a rate in the worksheet as a user would, and checks the
// labels first and the stored values after closing. In all three worksheets the Cancel button is
// the one that stores, and Salir, where tested, leaves without storing. They treat the rate
// differently: Dbx249 rounds it to whole percent, Dbx064 holds it between 25 and 39.5, and Dbx073
// only caps it at 45. Labels are read before the click, stored codes and details after it.
class Tasas : public OtrosImpuestos {
protected:
    // Text the keys would refuse arrives pasted; the box is then left.
    static void pegar(testsupport::FormDriver& d, platform::forms::TextBox& caja, const QString& texto) {
        // Setting the text directly goes round the key handling. The focus before it and the Tab
        // after it make the box be entered and left as with typed text.
        d.focus(caja);
        caja.setText(texto);
        d.pressTab();
    }
    static QString etiqueta(const Hoja& h, const char* nombre) {
        return h.findChild<platform::forms::Label*>(QString::fromLatin1(nombre))->Caption();
    }
};

TEST_F(Tasas, Dbx249CountsTheRateInWholePercent) {
    struct Case {
        const char* name;
        const char* tasa;
        double rebaja;
        const char *impuesto, *saldo;
        const char* tasaGuardada;  // TASA50 afterwards
    };
    // The base is 1,000,000, so 35 gives 350,000, less 100,000 is 250,000. 35,5 rounds up to 36
    // and gives 360,000. A tax of 100,000 under rebates of 200,000 shows 0, not a negative
    // balance.
    const Case cases[] = {
        {"35 less 100,000", "35", 100000, "350.000 ", "250.000 ", "35"},
        {"35,4 counts 35", "35,4", 0, "350.000 ", "350.000 ", "35"},
        {"35,5 counts 36", "35,5", 0, "360.000 ", "360.000 ", "36"},
        {"rebates above the tax", "10", 200000, "100.000 ", "0 ", "10"},
        {"empty counts 0", "", 0, "0 ", "0 ", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        guardar({{133, 1000000}, {138, c.rebaja}, {134, 0}});
        // The worksheet shows the stored rate again when it opens, so each case clears the one
        // left by the case before.
        detalle("TASA50", 36, "0");
        gLineaActual = 65;
        Dbx249 h;
        h.Show();
        testsupport::FormDriver d(h);
        d.enter(*h.tasap(), QString::fromLatin1(c.tasa));
        EXPECT_EQ(etiqueta(h, "ImpDet"), c.impuesto);
        EXPECT_EQ(etiqueta(h, "Saldofinal"), c.saldo);
        if (QString(c.tasa) == QLatin1String("35")) {
            EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx249"))));
        }
        clic(h.boton(QStringLiteral("Cancel")));
        EXPECT_FALSE(h.isVisible());
        // The label carries separators and a trailing blank; it is trimmed and parsed to compare
        // it with the number stored.
        EXPECT_EQ(codigo(134), ValorMonto(QString::fromLatin1(c.saldo).trimmed()));
        EXPECT_EQ(codigo(138), c.rebaja);
        EXPECT_EQ(detalle("TASA50", 36), c.tasaGuardada);
    }
}

TEST_F(Tasas, Dbx249RebatesFollowEveryKeyAndCancelStoresNothing) {
    // The small values 7 and 5 match no result of this test, so any write to codes 134 or 138
    // would show.
    guardar({{133, 1000000}, {138, 5}, {134, 7}});
    detalle("TASA50", 36, "35");
    Dbx249 h;
    h.Show();
    testsupport::FormDriver d(h);
    EXPECT_EQ(h.tasap()->Text(), "35") << "the rate last counted is shown again";
    // No Enter or Tab follows: 350,000 less 50,000 must show 300,000 while the box still has the
    // focus.
    d.type(*h.rebaja(), QStringLiteral("50000"));
    EXPECT_EQ(etiqueta(h, "Saldofinal"), "300.000 ");
    pegar(d, *h.tasap(), QStringLiteral("abc"));
    EXPECT_EQ(etiqueta(h, "ImpDet"), "0 ") << "not a number counts 0";
    // Salir, not Cancel, is the button that discards here; Cancel would store the rate and the
    // balance.
    clic(h.boton(QStringLiteral("Salir")));
    EXPECT_EQ(codigo(134), 7);
    EXPECT_EQ(codigo(138), 5);
    EXPECT_EQ(detalle("TASA50", 36), "35");
}

// With code 68 marked the recalculation's DL 600 step computes code 134 again at the rate stored.
TEST_F(Tasas, Dbx249RateIsTheOneTheRecalculationUses) {
    guardar({{68, 1}, {133, 1000000}, {138, 100000}, {134, 0}});
    detalle("TASA50", 36, "0");
    Dbx249 h;
    h.Show();
    testsupport::FormDriver d(h);
    d.enter(*h.tasap(), QStringLiteral("35"));
    clic(h.boton(QStringLiteral("Cancel")));
    EXPECT_EQ(codigo(134), 250000);
    // Code 134 goes back to 0, so the second 250,000 can only come from CalcDL600 reading the
    // stored rate: 35 % of 1,000,000 less 100,000.
    guardar({{134, 0}});
    gMarcaCodigo68 = true;
    CalcDL600();
    EXPECT_EQ(codigo(134), 250000);
}

TEST_F(Tasas, Dbx064HoldsTheRateInItsBand) {
    struct Case {
        const char* name;
        const char* tasa;
        const char* aviso;
        double contada;
    };
    // A rate outside 25 to 39.5 is moved to the nearer limit with a message, but 0 passes
    // unchanged. On the base of 2,000,000, 45 counts as 39.5 and gives 790,000; 20 counts as 25
    // and gives 500,000; 30,5 gives 610,000.
    const Case cases[] = {
        {"above", "45", "Tasa Impuesto NO puede ser mayor que 39.5", 39.5},
        {"below", "20", "La Tasa Impuesto NO puede ser menor que 25", 25},
        {"zero left alone", "0", nullptr, 0},
        {"decimals count", "30,5", nullptr, 30.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        guardar({{133, 2000000}, {138, 0}});
        gLineaActual = 46;
        Dbx064 h;
        h.Show();
        testsupport::FormDriver d(h);
        // The message appears while the rate is being entered, so it has to be announced before
        // that.
        if (c.aviso) svc.expectMessage(platform::vbOK, QString::fromUtf8(c.aviso));
        d.enter(*h.Tasa(), QString::fromLatin1(c.tasa));
        // The box itself must hold the adjusted rate, not the one typed.
        EXPECT_EQ(leerTasa(h.Tasa()->Text()), c.contada);
        EXPECT_EQ(h.mostrado(1), std::round(2000000 * c.contada / 100));
        clic(h.boton(QStringLiteral("Cancel")));
        EXPECT_EQ(leerTasa(detalle("Tasa50", 36)), c.contada) << "kept with its decimals";
    }
}

TEST_F(Tasas, Dbx064TaxLessRebates) {
    // 30 % of 2,000,000 is 600,000. Rebates of 700,000 exceed it, so the balance stops at 0, while
    // the detail stored below keeps the tax before rebates.
    guardar({{133, 2000000}, {138, 700000}});
    Dbx064 h;
    h.Show();
    testsupport::FormDriver d(h);
    d.enter(*h.Tasa(), QStringLiteral("30"));
    EXPECT_EQ(etiqueta(h, "ImpDet"), "600.000 ");
    EXPECT_EQ(etiqueta(h, "Saldo"), "0 ");
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx064"))));
    clic(h.boton(QStringLiteral("Cancel")));
    EXPECT_EQ(detalle("ImpDet50", 36), "600000");
}

TEST_F(Tasas, Dbx073CapsTheRateAndShowsTheExcessOfTheRebates) {
    struct Case {
        const char* name;
        const char* tasa;
        double rebajas;
        bool aviso;
        const char *impuesto, *saldo;
        double guardada;
    };
    // The base is 10,000,000. Saldo here is the part of the rebates the tax doesn't absorb:
    // 5,000,000 less 4,000,000 leaves 1,000,000, and rebates of 1,000,000 leave 0. The capped case
    // stores 45, not the 50 entered.
    const Case cases[] = {
        {"50 becomes 45", "50", 0, true, "4.500.000 ", "0 ", 45},
        {"45 accepted", "45", 0, false, "4.500.000 ", "0 ", 45},
        {"rebates below the tax", "40", 1000000, false, "4.000.000 ", "0 ", 40},
        {"rebates above the tax", "40", 5000000, false, "4.000.000 ", "1.000.000 ", 40},
        {"12,75 with its decimals", "12,75", 0, false, "1.275.000 ", "0 ", 12.75},
        {"letters give 0", "abc", 0, false, "0 ", "0 ", 0},
    };
    svc.answerAllMessages(platform::vbOK);  // the line-72 checks of the save
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        guardar({{51, 10000000}, {63, c.rebajas}});
        gLineaActual = 72;
        Dbx073 h;
        h.Show();
        testsupport::FormDriver d(h);
        // Messages pile up over the cases, those of earlier saves included, so only the ones added
        // by this rate are counted.
        const auto antes = svc.messages().size();
        pegar(d, *h.Tasa(), QString::fromLatin1(c.tasa));
        if (c.aviso) {
            ASSERT_GT(svc.messages().size(), antes);
            EXPECT_EQ(svc.messages().back().text,
                      QStringLiteral(
                          "La tasa del impuesto no puede ser mayor a 45%.\nSe ajustará su valor al tope."));
        } else {
            EXPECT_EQ(svc.messages().size(), antes);
        }
        EXPECT_EQ(etiqueta(h, "ImpDet"), c.impuesto);
        EXPECT_EQ(etiqueta(h, "Saldo"), c.saldo);
        if (c.rebajas == 5000000) {
            EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx073"))));
        }
        clic(h.boton(QStringLiteral("Cancel")));
        EXPECT_EQ(leerTasa(detalle("TASA60", 34)), c.guardada);
    }
}

TEST_F(Tasas, Dbx073SalirKeepsTheStoredRate) {
    detalle("TASA60", 34, "30");
    Dbx073 h;
    h.Show();
    testsupport::FormDriver d(h);
    // The rate is entered in full and the box left, so the 30 found afterwards shows that storing
    // waits for the closing button.
    d.enter(*h.Tasa(), QStringLiteral("10"));
    clic(h.boton(QStringLiteral("Salir")));
    EXPECT_EQ(detalle("TASA60", 34), "30");
}

}  // namespace rates_test
