// The presumed income of line 4: the compensation pair stored at every computation, the ceiling of
// the compensation credit at closing, the credits the compensation consumes, and what each kind's
// worksheet hands back.
#include "worksheets/presumed_income/Dbx005.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "RentaPresuntaFixture.h"
#include "engine/LineasHojas.h"
#include "store/GlobalF22.h"
#include "worksheets/framework/HojaCajas.h"
#include "worksheets/presumed_income/Dbx007.h"

namespace dbx005_test {

using namespace renta_presunta_test;
using namespace worksheets;

// A stand-in for the mining and other-income worksheets: accepted, it hands back two amounts by the
// names their opener reads.
const DeclaracionHoja kHojaDevuelve{
    .nombre = "Devuelve",
    .caption = "Devuelve",
    .lugar = {0, 0, 3000, 1500},
    .botones = {{"Ok", "Aceptar", {120, 600, 1215, 375}, RolBoton::AceptarCierra},
                {"Cancel", "Cancelar", {1440, 600, 1215, 375}, RolBoton::Cancelar}},
};
const DeclaracionCajas kSinCajas{};
class Devuelve : public HojaCajas {
public:
    explicit Devuelve(QWidget* owner = nullptr) : HojaCajas(kHojaDevuelve, kSinCajas, owner) {}
    // Hands over whatever the test put in valores while the modal was open; the opener looks the
    // amounts up by name.
    std::map<QString, QString> valoresDevueltos() const override { return valores; }
    std::map<QString, QString> valores;
};

class Linea4 : public RentaPresunta {};

TEST_F(Linea4, ANewTaxpayerShowsZerosAndStoresTheCompensationPairAtOpening) {
    // Old values of the pair, which opening the form must replace with the zeros it computes.
    ponerDetalle("COMPENSA04", 99);
    ponerDetalle("COMPECRE04", 9);
    Dbx005 h;
    h.Show();
    EXPECT_EQ(h.windowTitle(), QStringLiteral("Rentas Presuntas"));
    EXPECT_EQ(h.TotalLinea->Caption(), "0 ");
    EXPECT_EQ(detalle("COMPENSA04"), 0);
    EXPECT_EQ(detalle("COMPECRE04"), 0);
    EXPECT_TRUE(h.RAfecta(1)->Locked());
    EXPECT_FALSE(h.Cred[0]->isVisible());
    // The years come from the fixture: 2021 is the commercial year and 2022 the tax year.
    EXPECT_EQ(h.etiqueta("lblAnio", 1)->Caption(), "del 2021 pagadas el 2021");
    EXPECT_EQ(h.etiqueta("lblAnio", 2)->Caption(), "del 2021 pagadas el 2022");
}

TEST_F(Linea4, CompensationAndItsCredit) {
    struct Case {
        const char* name;
        double field27, a, b;
        const char* compensacion;
        const char* credito;
    };
    // The compensation is the smaller of Field27, whatever its sign, and the income. Its credit is
    // the smaller of 25% of Field27 and the credits at hand. First case: 25% of 1000 is 250, but
    // only 100 of credit exists. Second case: 2000 is cut to the income of 800, while the credit
    // is 25% of the whole 2000, so 500, below the 600 available.
    const Case cases[] = {
        {"a loss below the income", -1000, 5000, 100, "1.000", "100"},
        {"a loss above the income", 2000, 800, 600, "800", "500"},
        {"no loss", 0, 800, 600, "0", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ponerDetalle("Field27", c.field27);
        ponerDetalle("BiRaAf04", c.a);
        ponerDetalle("BiRaAfCr04", c.b);
        Dbx005 h;
        h.Show();
        EXPECT_EQ(h.Compensacion->Text(), c.compensacion);
        EXPECT_EQ(h.CompCred->Text(), c.credito);
        // The pair is already stored after Show, with no button pressed.
        EXPECT_EQ(detalle("COMPENSA04"), ValorMonto(QString::fromLatin1(c.compensacion)));
        EXPECT_EQ(detalle("COMPECRE04"), ValorMonto(QString::fromLatin1(c.credito)));
        // Put away from code: its keys' close (no close box) would press its Aceptar.
        h.Unload();
    }
}

TEST_F(Linea4, TheCompensationCreditAboveItsCeilingWarnsAndKeepsTheWindowOpenOnce) {
    ponerDetalle("Field27", 2000);
    ponerDetalle("BiRaAf04", 800);
    ponerDetalle("BiRaAfCr04", 600);
    Dbx005 h;
    h.Show();
    // The computation limits the credit to 25% of the 2000 in Field27, while closing limits it to
    // 25% of the compensation of 800, which is 200. That gap is what makes the warning appear.
    ASSERT_EQ(h.CompCred->Text(), "500");
    svc.expectMessage(
        platform::vbOK,
        QStringLiteral("El Crédito de 1a. Categoría de la compensación debe ser menor o igual al "
                       "25,0 % del Monto.\nSe ajustará su valor al Tope."));
    // In this form the button named "Cancel" is the one that accepts and saves. The first click
    // only warns and lowers the box to 200; the second one closes.
    clic(h.boton(QStringLiteral("Cancel")));
    EXPECT_TRUE(h.isVisible());
    EXPECT_EQ(h.CompCred->Text(), "200");
    EXPECT_GE(svc.beeps(), 1);
    EXPECT_EQ(codigo(108), 0) << "nothing saved yet";
    clic(h.boton(QStringLiteral("Cancel")));
    EXPECT_FALSE(h.isVisible());
    EXPECT_EQ(codigo(108), 0) << "800 less the compensation of 800";
    EXPECT_EQ(detalle("COMPECRE04"), 500) << "the last computation's pair stands";
    EXPECT_EQ(detalle("Tr04_37"), 800);
    // The credits carried are 600 less the 500 of the stored pair, not less the 200 left in the
    // box.
    EXPECT_EQ(detalle("Tr04_31"), 100);
}

TEST_F(Linea4, TheCompensationConsumesTheCreditsInOrder) {
    ponerDetalle("BiRaAf04", 1000);
    ponerDetalle("BiRaAfCr04", 100);
    ponerDetalle("BiCDerCr04", 50);
    ponerDetalle("VeC1era04", 30);
    ponerDetalle("MeC1era04", 20);
    ponerDetalle("OrRenta04", 40);
    ponerDetalle("OrC1era04", 10);
    // 25% of 480 is 120, less than the 210 of all the credits together, so the ceiling decides the
    // amount consumed.
    ponerDetalle("Field27", -480);  // a credit ceiling of 120
    Dbx005 h;
    h.Show();
    EXPECT_EQ(h.CompCred->Text(), "120");
    // Real estate, its part from BiCDerCr04, vehicles and mining give 100 + 50 + 30 + 20 = 200;
    // less the 120 consumed, 80 is left. The 120 runs out before it reaches the 10 of the other
    // income, which goes whole to Tr04_31B.
    EXPECT_EQ(h.traspaso("Tr04_31")->Caption(), "80 ");
    EXPECT_EQ(h.traspaso("Tr04_31B")->Caption(), "10 ");
    EXPECT_EQ(h.traspaso("Tr04_95")->Caption(), "200 ") << "code 603 takes the four credits whole";
    EXPECT_EQ(h.TotalLinea->Caption(), "560 ") << "1,040 less the compensation of 480";
    clic(h.boton(QStringLiteral("Cancel")));
    EXPECT_EQ(codigo(108), 560);
    EXPECT_EQ(detalle("Tr04_31"), 80);
    EXPECT_EQ(detalle("Tr04_95"), 200);
    // The consumption shows only in the carried figures; the credit stored for the row itself
    // keeps its 100.
    EXPECT_EQ(detalle("BiRaAfCr04"), 100);
}

// The figure carried to code 603 is the one the recalculation writes there, on screen and stored: the
// credits of the real estate, vehicles and mining (none for a type-7 taxpayer within the UTA), the
// compensation not taken from them, and of the partnership rows only their credit with right to
// refund (the one without goes to code 1781).
TEST_F(Linea4, TheFigureCarriedToCode603IsTheOneTheRecalculationWrites) {
    struct Case {
        const char* name;
        int tipo;
        std::vector<std::pair<const char*, double>> detalles;
        double filaCD, filaSD;  // a partnership row's credits, with and without right to refund
        const char* muestra;
    };
    // The first two cases differ only in the taxpayer type: the same 6000 is carried for type 1
    // and becomes 0 for type 7, as the income of 24000 lies within the UTA set below. In the
    // third, 25% of 400 would consume the whole credit of 100, yet 100 is still carried. In the
    // last, only the 300 with right to refund counts, not the 500 of OrC1era04.
    const Case cases[] = {
        {"a vehicle's credit", 1, {{"VeRenta04", 24000}, {"VeC1era04", 6000}}, 0, 0, "6.000 "},
        {"the same for a type-7 taxpayer within the UTA",
         7,
         {{"VeRenta04", 24000}, {"VeC1era04", 6000}},
         0,
         0,
         "0 "},
        {"a compensation credit",
         1,
         {{"BiRaAf04", 1000}, {"BiRaAfCr04", 100}, {"Field27", -400}},
         0,
         0,
         "100 "},
        {"a partnership row", 1, {{"OrRenta04", 2000}, {"OrC1era04", 500}}, 300, 200, "300 "},
    };
    // gValorUta is a global, so its value is kept here and put back after the loop.
    const double uta = gValorUta;
    gValorUta = 7000000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gTipoContribuyente = c.tipo;
        sql(QStringLiteral("DELETE FROM EDAXX"));
        // Every name used by some case goes back to 0 first, so that no amount of an earlier case
        // enters the next one.
        for (const char* n :
             {"VeRenta04", "VeC1era04", "BiRaAf04", "BiRaAfCr04", "Field27", "OrRenta04", "OrC1era04"})
            ponerDetalle(n, 0);
        for (const auto& [n, v] : c.detalles) ponerDetalle(n, v);
        // Only the partnership case has credits here; for the others EDAXX stays empty.
        if (c.filaCD || c.filaSD)
            sql(QStringLiteral(
                    "INSERT INTO EDAXX (IDU, NUMITEM, NOMBRELA, RUT, RENTAC, MONCREDI, MONCREDISD, MONIPE) "
                    "VALUES ('04', '001', 'Gama', '', 2000, ?, ?, 0)"),
                {c.filaCD, c.filaSD});
        Dbx005 h;
        h.Show();
        EXPECT_EQ(h.traspaso("Tr04_95")->Caption(), QString::fromLatin1(c.muestra));
        clic(h.boton(QStringLiteral("Cancel")));
        ASSERT_FALSE(h.isVisible());
        // Run after the form has saved, since the recalculation works from stored values. Its code
        // 603 must match both the caption seen before and the detail stored at closing.
        CalcCod108y603();
        EXPECT_EQ(codigo(603), ValorMonto(QString::fromLatin1(c.muestra)));
        EXPECT_EQ(detalle("Tr04_95"), codigo(603));
    }
    gValorUta = uta;
}

TEST_F(Linea4, ACompensationAboveTheIncomeLeavesTheLineAtZero) {
    ponerDetalle("BiRaAf04", 1000);
    ponerDetalle("COMPENSA04", 5000);
    // The loss of 5000 is five times the income, so the compensation is cut to 1000 and the line
    // ends at 0, not below it. The income carried in Tr04_37 is still the full 1000.
    ponerDetalle("Field27", -5000);
    Dbx005 h;
    h.Show();
    EXPECT_EQ(h.TotalLinea->Caption(), "0 ");
    clic(h.boton(QStringLiteral("Cancel")));
    EXPECT_EQ(codigo(108), 0);
    EXPECT_EQ(detalle("Tr04_37"), 1000);
}

TEST_F(Linea4, TheContributionsAndCarriedAmounts) {
    ponerDetalle("CoAnP9404", 10);
    ponerDetalle("ContP9404", 20);
    ponerDetalle("ContP9504", 40);
    ponerDetalle("CoAnP94N04", 1);
    ponerDetalle("ContP94N04", 2);
    ponerDetalle("BiRCDer04", 300);
    Dbx005 h;
    h.Show();
    // Tr04_13 adds 10 + 20 + 1 + 2. Tr04_38 adds 20 + 40, so ContP9404 enters both figures.
    EXPECT_EQ(h.traspaso("Tr04_13")->Caption(), "33 ");
    EXPECT_EQ(h.traspaso("Tr04_38")->Caption(), "60 ");
    EXPECT_EQ(h.traspaso("Tr04_37B")->Caption(), "300 ");
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx005"))));
    // Real estate not subject to first category opens nothing and clears its row.
    testsupport::FormDriver d(h);
    d.doubleClick(*h.RAfecta(0));
    EXPECT_TRUE(svc.modalForms().isEmpty());
    EXPECT_EQ(h.ContNA[0]->Caption(), "0 ");
    // Clearing the row takes away its 1 and 2, so 33 falls to 30.
    EXPECT_EQ(h.traspaso("Tr04_13")->Caption(), "30 ");
}

TEST_F(Linea4, MiningAndOtherIncomeComeBackByName) {
    registrarHoja<Devuelve>(QStringLiteral("Dbx008"));
    registrarHoja<Devuelve>(QStringLiteral("Dbx085"));
    Dbx005 h;
    h.Show();
    testsupport::FormDriver d(h);
    // The handler is queued before the double click because it has to act while the worksheet is
    // open as a modal.
    svc.expectModal<Devuelve>([](Devuelve& w) {
        EXPECT_EQ(w.propiedad(QStringLiteral("gPrefijoMineria")).toString(), "04");
        w.valores = {{QStringLiteral("gRentaAfectaMineria"), QStringLiteral("700")},
                     {QStringLiteral("gCreditoMineria"), QStringLiteral("175")}};
        clic(w.boton(QStringLiteral("Ok")));
    });
    d.doubleClick(*h.RAfecta(3));
    svc.expectModal<Devuelve>([](Devuelve& w) {
        // An amount is offered and then cancelled, so the 0 checked later proves that the opener
        // ignores it and not that there was nothing to read.
        w.valores = {{QStringLiteral("gRentaParticipaciones"), QStringLiteral("50")}};
        clic(w.boton(QStringLiteral("Cancel")));
    });
    d.focus(*h.RAfecta(4));
    d.pressEnter();
    EXPECT_EQ(h.RAfecta(3)->Text(), "700");
    EXPECT_EQ(h.Cred[3]->Caption(), "175 ");
    EXPECT_EQ(h.RAfecta(4)->Text(), "0") << "a cancelled worksheet hands nothing back";
    EXPECT_EQ(h.TotalLinea->Caption(), "700 ");
    clic(h.boton(QStringLiteral("Cancel")));
    EXPECT_EQ(detalle("MeRenta04"), 700);
    EXPECT_EQ(detalle("MeC1era04"), 175);
    EXPECT_EQ(codigo(108), 700);
}

// The transport vehicles' amount of line 4 by keys.
TEST_F(Linea4, DigitsTypedOnTheVehiclesBoxAreRefusedAndEnterOpensItsWorksheet) {
    Dbx005 h;
    h.Show();
    // Index 2 is the vehicles row; the helper expects a Dbx007 to open on Enter.
    losDigitosNoAbrenYEnterAbre(h, *h.RAfecta(2));
}

}  // namespace dbx005_test
