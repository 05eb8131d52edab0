// The rebate totals of line 19: the engine runs at opening and after the input worksheet, the
// window shows its figures; Dbx187's header and rule message.
#include <gtest/gtest.h>

#include "BienesRaicesFixture.h"
#include "common/GlobalF22Mensual.h"
#include "platform/basic/Basic.h"
#include "worksheets/real_estate/HojasRebajaHipotecaria.h"

namespace rebate_totals_test {

using namespace real_estate_test;
using worksheets::Dbx186;
using worksheets::Dbx187;
using worksheets::textoMontoEtiqueta;

// Runs the two rebate windows against rows inserted straight into the tables, with unit values
// fixed by the tests. SetUp copies two globals, the monthly UTM array and the UTA, after the base
// SetUp has run, and TearDown puts them back before the base TearDown, so a test may overwrite
// either one freely.
class Rebajas : public Hipotecas {
protected:
    Rebajas() : Hipotecas(740) {}
    void SetUp() override {
        Hipotecas::SetUp();
        utm = gUtmMensual;
        uta = gValorUta;
        // The expected ceilings rest on this value: 15 instalments give 2 * 15 * 10 = 300.
        gUtmMensual[11] = 2;
    }
    void TearDown() override {
        gUtmMensual = utm;
        gValorUta = uta;
        Hipotecas::TearDown();
    }
    // One DFL200 row: December's dividend, the packed counts and the period code.
    void dividendo(const char* item, double diciembre, double ppm12, int periodo) const {
        // The values are bound in column order, not parameter order: the period code goes second,
        // into CREDEX21, ahead of the December amount.
        sql(QStringLiteral("INSERT INTO EDA00 (TIVALMES, NUMITEM, CREDEX21, INCRET, DETALLE, MES12, PPM12) "
                           "VALUES ('DFL200', ?, ?, 6, 0, ?, ?)"),
            {QString::fromLatin1(item), periodo, diciembre, ppm12});
    }
    static QString etiquetaDe(const Dbx186& h, const char* nombre) { return h.etiqueta(nombre)->Caption(); }
    std::array<double, 13> utm{};
    double uta = 0;
};

TEST_F(Rebajas, DividendFiguresFollowTheEngine) {
    struct Case {
        const char* nombre;
        double diciembre;
        double ppm12;  // packed counts of the year and late
        // The expected caption, with the blank that ends every figure on the window; ValorMonto
        // turns it back into a number for the ceiling.
        const char* cuotas;
    };
    // With 15 instalments the ceiling is 300, so 250 and 400, before restatement, are chosen to
    // lie on either side of it. In the last case 14 and 14 would add up to 28, but the count stops
    // at 24 and the ceiling becomes 480.
    const Case cases[] = {
        {"12 and 3", 250, 1243, "15 "},
        {"above the cap", 400, 1243, "15 "},
        {"14 and 14 count 24", 250, 1414, "24 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        // Each case reuses item 001, so the previous row has to go before the next one is
        // inserted.
        sql(QStringLiteral("DELETE FROM EDA00"));
        dividendo("001", c.diciembre, c.ppm12, 0);
        Dbx186 h;
        h.Load();
        const double totdiv = ActualizarValor(c.diciembre, 11);
        const double cuotas = ValorMonto(QString::fromLatin1(c.cuotas));
        const double maximo = 2 * cuotas * 10;
        EXPECT_EQ(h.linea->Caption(), QStringLiteral("Estamos en la línea 19, Cód.  740"));
        EXPECT_EQ(etiquetaDe(h, "TotDivAct"), textoMontoEtiqueta(totdiv));
        EXPECT_EQ(etiquetaDe(h, "Cuotas"), QString::fromLatin1(c.cuotas));
        EXPECT_EQ(etiquetaDe(h, "RebajaMaxUTM"), "10 ");
        EXPECT_EQ(etiquetaDe(h, "RebajaMaxPesos"), textoMontoEtiqueta(maximo));
        EXPECT_EQ(etiquetaDe(h, "RebajaAplicaPesos"), textoMontoEtiqueta(std::min(totdiv, maximo)));
        // Load alone must leave the lesser of the two amounts in code 740; nothing is clicked or
        // accepted here.
        EXPECT_EQ(codigo(740), std::min(totdiv, maximo));
        EXPECT_EQ(h.TotAct()->Text(), platform::basic::Format(totdiv, platform::basic::kAmountPattern));
        if (c.diciembre == 250 && c.ppm12 == 1243) testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx186")));
    }
}

TEST_F(Rebajas, NoDividendsShowZeros) {
    // A leftover amount in the code: with no dividend rows, opening the window has to replace it
    // with zero, not leave it as it was.
    guardar(740, 999);
    Dbx186 h;
    h.Load();
    // Even the 10 UTM limit per instalment reads zero when there are no dividends.
    for (const char* n : {"TotDivAct", "Cuotas", "RebajaMaxUTM", "RebajaMaxPesos", "RebajaAplicaPesos"})
        EXPECT_EQ(etiquetaDe(h, n), "0 ") << n;
    EXPECT_EQ(codigo(740), 0);
}

TEST_F(Rebajas, TheDividendsWorksheetOpensFromTheTotalAndTheFiguresFollow) {
    Dbx186 h;
    h.Load();
    testsupport::FormDriver d(h);
    bool abierta = false;
    // The handler is registered before the double click because it runs while the modal window is
    // open. It stands for the user's work: it adds a row and closes the window, and the figures
    // checked afterwards can only come from a recalculation on return.
    svc.expectModal([&](QWidget& w) {
        abierta = w.objectName() == QLatin1String("Dbx129");
        dividendo("001", 100, 4140, 0);
        dynamic_cast<platform::forms::Form&>(w).Unload();
    });
    d.doubleClick(*h.TotAct());
    EXPECT_TRUE(abierta);
    EXPECT_EQ(etiquetaDe(h, "Cuotas"), "1 ");
    EXPECT_EQ(h.TotAct()->Text(), platform::basic::Format(ActualizarValor(100, 11), platform::basic::kAmountPattern));
}

TEST_F(Rebajas, InterestHeaderTotalAndRule) {
    struct Case {
        int linea, codigo;
        const char* texto;
    };
    // A line or code of -1 is shown as S/L or S/C. The total is expected to be the same in all
    // three cases, so it does not depend on either global.
    const Case cases[] = {{19, 750, "Estamos en la línea 19, Cód.  750"},
                          {19, -1, "Estamos en la línea 19, Cód. S/C"},
                          {-1, -1, "Estamos en la línea S/L, Cód. S/C"}};
    gVarianteHoja = QStringLiteral("750");
    sql(QStringLiteral("INSERT INTO EDA37 (NUMITEM, NUMCERTI, LINEA, DETALLE, MES01, MES02, MES03, MES04, MES05, "
                       "MES06, MES07, MES08, MES09, MES10, MES11, MES12) VALUES ('001', '7', 37, 0, 0, 0, 0, 0, 0, "
                       "0, 0, 0, 0, 0, 0, 800)"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texto);
        gLineaActual = c.linea;
        gCodigoActual = c.codigo;
        Dbx187 h;
        h.Load();
        EXPECT_EQ(h.linea->Caption(), QString::fromUtf8(c.texto));
        EXPECT_EQ(h.TotAct()->Text(), platform::basic::Format(ActualizarValor(800, 11), platform::basic::kAmountPattern));
        if (c.codigo == 750) testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx187")));
    }
    gValorUta = 0;
    EXPECT_TRUE(Dbx187::mensajeTope().contains(QStringLiteral("8 UTA ($0).")));
    // 8 * 700000 = 5600000, shown in the message as $5.600.000.
    gValorUta = 700000;
    const QString m = Dbx187::mensajeTope();
    EXPECT_TRUE(m.startsWith(QStringLiteral("Tope máximo de la rebaja : \n\nSi su renta bruta imponible es inferior a "
                                            "90 UTA, se rebaja el total de los intereses efectivamente pagados "
                                            "hasta el monto máximo de 8 UTA ($5.600.000).\n\n")));
    EXPECT_TRUE(m.endsWith(QStringLiteral("máximo deducible de 8 UTA ($5.600.000).\n\nSi su renta bruta imponible es "
                                          "superior a 150 UTA, no tiene derecho a la rebaja.")));
    Dbx187 h;
    h.Load();
    // Emptying the record first makes the count below cover only what Ok shows. The expected
    // message is left without a text, and its wording is compared afterwards with the one built
    // under the same UTA.
    svc.clearRecord();
    svc.expectMessage();
    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_FALSE(h.Loaded());
    ASSERT_EQ(svc.messages().size(), 1u);
    EXPECT_EQ(svc.messages()[0].text, m);
}

}  // namespace rebate_totals_test
