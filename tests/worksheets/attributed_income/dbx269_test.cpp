// First-category tax of the art. 14 ter A regime: the base, its tax and the order of the credits,
// the least deferred income to impute, and the save of details and codes with its year check.
#include "worksheets/attributed_income/Dbx269.h"

#include <gtest/gtest.h>

#include <map>

#include "HojasFixture.h"
#include "common/RegistroHojas.h"
#include "worksheets/attributed_income/RegistroRentasAtribuidas.h"

namespace dbx269_test {

using attributed_test::clic;
using worksheets::Dbx269;

// Drives the window through the details of group 10, which are its stored inputs. The tests write
// them first and then call abrir(), which computes the boxes from them. The accept button writes
// inputs and results back as details and codes.
class Dbx269Test : public attributed_test::HojasTest {
protected:
    void SetUp() override {
        HojasTest::SetUp();
        // The tax year decides the years on offer, the date in the previous balance label and the
        // least share to impute, so the expected texts below hold for 2022 alone.
        gAnioTributario = 2022;
    }
    std::unique_ptr<Dbx269> abrir() {
        auto h = std::make_unique<Dbx269>();
        h->Show();
        return h;
    }
    // Takes QString because AÑOR14TER has a letter outside ASCII, which reading the UTF-8 source
    // bytes as Latin-1 would garble.
    static void detalle(const QString& nombre, const QString& valor) {
        ASSERT_TRUE(GuardarDetalle(nombre, 10, valor, 1));
    }
};

TEST_F(Dbx269Test, BaseTaxAndCreditsUsedInOrder) {
    struct Case {
        const char* name;
        std::map<QString, QString> detalles;
        // Boxes that are not listed here are not compared, so a case names just those its rule
        // touches.
        std::map<int, QString> cajas;  // box -> text shown
    };
    // In the second case the tax is 25 % of 600.000 = 150.000. The first credit takes 100.000, the
    // next 30.000, and 20.000 are left for a credit of 40.000, whose other 20.000 show as unused
    // in boxes 34 and 35. In the gain case 1.001 / 4 = 250,25 is shown as 250.
    const Case cases[] = {
        {"income 1.000.000, expenses 400.000, art. 33 bis credit 200.000",
         {{"IPERCIBIDOS", "1000000"}, {"CDBS", "400000"}, {"C33CGA", "200000"}},
         {{0, "1.000.000"},
          {7, "400.000"},
          {14, "600.000"},
          {15, "150.000"},
          {27, "200.000"},
          {28, "150.000"},
          {29, "0"},
          {30, "0"},
          {31, "150.000"},
          {36, "0"}}},
        {"each credit within what the ones before it left",
         {{"IPERCIBIDOS", "600000"}, {"C33CGA", "100000"}, {"CAD_CGA", "30000"}, {"CARD_CGA", "40000"}},
         {{15, "150.000"},
          {28, "100.000"},
          {29, "30.000"},
          {30, "20.000"},
          {31, "150.000"},
          {33, "0"},
          {34, "20.000"},
          {35, "20.000"},
          {36, "0"}}},
        {"expenses above income: negative base, no tax",
         {{"IPERCIBIDOS", "100"}, {"REMU", "500"}},
         {{14, "(400)"}, {15, "0"}, {36, "0"}}},
        {"exemption ticked: no tax whatever the base",
         {{"IPERCIBIDOS", "600000"}, {"EXENCION", "1"}},
         {{14, "600.000"}, {15, "0"}}},
        {"gain 1.001: its quarter shown in whole pesos", {{"MAYORVALOR", "1001"}}, {{38, "250"}}},
        {"box 12: the balance after the year's imputation",
         {{"COD1008", "900000"}, {"COD1011", "300000"}, {"COD1010", "5"}},
         {{45, "600.000"}, {46, "0"}, {47, "5"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Details stay in the database between cases, so every name used by any case is set to 0
        // before the case writes its own. Otherwise the income of one case would enter the base of
        // the next.
        for (const Case& otro : cases)
            for (const auto& kv : otro.detalles) detalle(kv.first, QStringLiteral("0"));
        for (const auto& [k, v] : c.detalles) detalle(k, v);
        auto h = abrir();
        for (const auto& [i, texto] : c.cajas) EXPECT_EQ(h->Text1(i)->Text(), texto) << "box " << i;
        h->Unload();
    }
}

TEST_F(Dbx269Test, FreshTaxpayerShowsZerosAndThePrompt) {
    auto h = abrir();
    for (int i = 0; i < 48; ++i) EXPECT_EQ(h->Text1(i)->Text(), "0") << "box " << i;
    EXPECT_EQ(h->CheckIDPC->Value(), 0);
    EXPECT_EQ(h->CmbAno->Text(), "Seleccione Año");
    EXPECT_EQ(h->CmbAno->ListCount(), 7);
    // The last entry is 2021, the year before tax year 2022, while the previous balance below is
    // dated one year earlier still.
    EXPECT_EQ(h->CmbAno->List(6), "2021");
    EXPECT_TRUE(h->lblSaldoAnterior->Caption().endsWith(QLatin1String("al 31.12.2020")));
    // No year chosen: the warning, the window stays, nothing stored.
    h->Text1(1)->setText(QStringLiteral("77"));
    svc.expectMessage(platform::vbOK, QStringLiteral("Seleccione Año  ingreso al regimen 14Ter"));
    clic(h->boton(QStringLiteral("CmdAceptar")));
    EXPECT_TRUE(h->isVisible());
    // The year check stops the accept before it stores, so the detail still reads 0.
    EXPECT_EQ(TraerDetalle(QStringLiteral("IPERCIBIDOS"), 10), "0");
    h->Unload();
}

TEST_F(Dbx269Test, LeastDeferredIncomeToImputeByYearsInTheRegime) {
    struct Case {
        const char* name;
        const char* anio;
        const char* aviso;  // nullptr: no minimum applies
        const char *box42, *box45;
    };
    // With 900.000 to impute, a third is 300.000. The typed 200.000 is less, so box 42 is raised
    // to 300.000 and box 45 keeps 900.000 - 300.000 = 600.000. A fifth is 180.000, which 200.000
    // already covers, so nothing is raised and 700.000 remain.
    const Case cases[] = {
        {"entered 2019: a third of 900.000", "2019",
         "El valor minimo a Ingresar debe ser: 300.000 , se ajustara al tope", "300.000", "600.000"},
        {"entered 2018: half of 900.000", "2018",
         "El valor minimo a Ingresar debe ser: 450.000 , se ajustara al tope", "450.000", "450.000"},
        {"entered 2021: a fifth of 900.000 is below what is typed", "2021", nullptr, "200.000", "700.000"},
        {"entered 2016: no minimum", "2016", nullptr, "200.000", "700.000"},
    };
    // Enter and Backspace alike check the least share, recompute and move on.
    for (const bool retroceso : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << (retroceso ? " (Backspace)" : " (Enter)"));
            // Balance and year are written again for each window. What is typed in box 42 is not
            // saved, because the window is unloaded without its accept button.
            detalle(QStringLiteral("COD1008"), QStringLiteral("900000"));
            detalle(QStringLiteral("AÑOR14TER"), QString::fromLatin1(c.anio));
            auto h = abrir();
            EXPECT_EQ(h->CmbAno->Text(), c.anio);
            testsupport::FormDriver d(*h);
            d.type(*h->Text1(42), QStringLiteral("200000"));
            // The warning answers the key press below, so it has to be expected before the key is
            // sent.
            if (c.aviso) svc.expectMessage(platform::vbOK, QString::fromUtf8(c.aviso));
            if (retroceso) {
                // Under a minimum it does not matter whether Backspace has already cut 200000 to
                // 20000, since both are too low and end at the minimum. Without one the exact
                // amount counts, so the extra zero makes 2000000 and the key brings it back to
                // 200000.
                if (!c.aviso) d.typeText(QStringLiteral("0"));  // the Backspace takes this one away
                d.pressBackspace();
            } else {
                d.pressEnter();
            }
            EXPECT_EQ(h->Text1(42)->Text(), c.box42);
            EXPECT_EQ(h->Text1(45)->Text(), c.box45);
            EXPECT_NE(d.focused(), h->Text1(42)) << "the key moves on";
            h->Unload();
        }
    }
}

TEST_F(Dbx269Test, SaveStoresDetailsAndCodesAndReloads) {
    detalle(QStringLiteral("IPERCIBIDOS"), QStringLiteral("1000000"));
    detalle(QStringLiteral("CDBS"), QStringLiteral("400000"));
    detalle(QStringLiteral("CAD_CGA"), QStringLiteral("50000"));
    detalle(QStringLiteral("MAYORVALOR"), QStringLiteral("1001"));
    detalle(QStringLiteral("COD1008"), QStringLiteral("900000"));
    detalle(QStringLiteral("COD1011"), QStringLiteral("300000"));
    auto h = abrir();
    testsupport::FormDriver d(*h);
    // The choice of year is needed for the save, as the accept button refuses to store while the
    // list still shows its prompt.
    d.select(*h->CmbAno, 4);  // 2019
    EXPECT_TRUE(testsupport::grabToPng(*h, attributed_test::pngPath(QStringLiteral("Dbx269"))));
    clic(h->boton(QStringLiteral("CmdAceptar")));
    ASSERT_FALSE(h->isVisible());
    // The base is 1.000.000 - 400.000 = 600.000 and its tax 150.000. The credit of 50.000 is used
    // in full, which leaves a net tax of 100.000.
    EXPECT_EQ(TraerDetalle(QStringLiteral("BASEIMPONIBLE"), 10), "600000");
    EXPECT_EQ(TraerDetalle(QStringLiteral("IDPC25BASE"), 10), "150000");
    EXPECT_EQ(TraerDetalle(QStringLiteral("CAD_CU"), 10), "50000");
    EXPECT_EQ(TraerDetalle(QStringLiteral("IDPCNETO"), 10), "100000");
    EXPECT_EQ(TraerDetalle(QStringLiteral("IDPC25"), 10), "250");
    EXPECT_EQ(TraerDetalle(QStringLiteral("COD1096"), 10), "600000");
    // A clear exemption box is stored as 2 and a ticked one as 1. Code that reads this detail must
    // not take any value other than 0 as ticked.
    EXPECT_EQ(TraerDetalle(QStringLiteral("EXENCION"), 10), "2");
    EXPECT_EQ(TraerDetalle(QStringLiteral("AÑOR14TER"), 10), "2019");
    EXPECT_EQ(codigo(1008), 900000);
    EXPECT_EQ(codigo(1011), 300000);
    EXPECT_EQ(codigo(1096), 600000);
    EXPECT_EQ(codigo(1022), 50000);
    EXPECT_EQ(codigo(964), 50000);
    // The net tax of 100.000 plus the 250 on the gain. Code 963 below adds the bases in the same
    // way: 600.000 + 1.001.
    EXPECT_EQ(codigo(965), 100250);
    EXPECT_EQ(codigo(963), 601001);

    // A second window has nothing from the first but the store, so equal boxes show that the save
    // can be read back.
    auto otra = abrir();
    EXPECT_EQ(otra->CmbAno->Text(), "2019");
    EXPECT_EQ(otra->Text1(14)->Text(), "600.000");
    EXPECT_EQ(otra->Text1(38)->Text(), "250");
    otra->Unload();
}

TEST_F(Dbx269Test, ExemptionLeavesTheGainAloneInCode963) {
    detalle(QStringLiteral("IPERCIBIDOS"), QStringLiteral("600000"));
    detalle(QStringLiteral("MAYORVALOR"), QStringLiteral("1000"));
    // With the year already stored, the accept button passes its year check without a choice in
    // the list.
    detalle(QStringLiteral("AÑOR14TER"), QStringLiteral("2020"));
    auto h = abrir();
    testsupport::FormDriver d(*h);
    // The click recomputes at once: the tax box drops to 0 before anything is accepted.
    d.click(*h->CheckIDPC);
    EXPECT_EQ(h->Text1(15)->Text(), "0");
    clic(h->boton(QStringLiteral("CmdAceptar")));
    ASSERT_FALSE(h->isVisible());
    EXPECT_EQ(TraerDetalle(QStringLiteral("EXENCION"), 10), "1");
    // The base of 600.000 is exempt and stays out, leaving the gain of 1.000. Its quarter, 250, is
    // still owed in code 965.
    EXPECT_EQ(codigo(963), 1000);
    EXPECT_EQ(codigo(965), 250);
}

// Runs without the fixture, as it asks the registry for a name and opens no window.
TEST(Dbx269Registro, OpensByItsFormName) {
    worksheets::registrarHojasRentasAtribuidas();
    EXPECT_TRUE(pages::hojaRegistrada(QStringLiteral("Dbx269")));
}

}  // namespace dbx269_test
