// The first-category base on presumed income of line 54: the loss of code 643 against the totals
// without and with right to the rebate, the exemption, the contributions the real-estate worksheet
// hands back (counted once), and what the save stores.
#include "worksheets/presumed_income/Dbx055.h"

#include <gtest/gtest.h>

#include "RentaPresuntaFixture.h"
#include "worksheets/presumed_income/Dbx007.h"
#include "worksheets/presumed_income/Dbx117.h"
#include "worksheets/real_estate/Dbx082.h"

namespace dbx055_test {

using namespace renta_presunta_test;
using namespace worksheets;

class Linea54 : public RentaPresunta {
protected:
    // The base set-up comes first so that these values are the ones the form opens with.
    void SetUp() override {
        RentaPresunta::SetUp();
        gLineaActual = 54;
        gCodigoActual = 187;
        gValorUta = 600000;
    }
    QString caption(const Dbx055& h, const char* nombre) const { return h.mostrado(nombre)->Caption(); }
};

TEST_F(Linea54, TheLossTakesTheTotalWithoutRightFirst) {
    struct Case {
        const char* name;
        double perdida;
        const char* compensacion;
        const char* csd;
        const char* ccd;
        const char* estaLin2;
    };
    // The loss uses up the 600.000 without right before touching the 300.000 with right. A loss of
    // 700.000 clears the first and takes 100.000 from the second, leaving 200.000. One above both
    // stops at 0 instead of going negative, and a positive code 643 is no loss at all.
    const Case cases[] = {
        {"a loss above both", -1000000, "1.000.000 ", "0 ", "0 ", "0 "},
        {"a loss below the first", -200000, "200.000 ", "400.000 ", "300.000 ", "700.000 "},
        {"a loss into the second", -700000, "700.000 ", "0 ", "200.000 ", "200.000 "},
        {"no loss", 5000, "0", "600.000 ", "300.000 ", "900.000 "},
    };
    gTributaComoPersona = 0;
    ponerDetalle("BieRaiSD37", 600000);
    ponerDetalle("BieRai37", 300000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        guardar(643, c.perdida);
        Dbx055 h;
        h.Show();
        EXPECT_EQ(caption(h, "BieSD"), "600.000 ");
        EXPECT_EQ(caption(h, "BieCD"), "300.000 ");
        EXPECT_EQ(caption(h, "Compensacion"), c.compensacion);
        EXPECT_EQ(caption(h, "CSD"), c.csd);
        EXPECT_EQ(caption(h, "CCD"), c.ccd);
        EXPECT_EQ(caption(h, "Tr37_38B"), c.ccd);
        // EstaLin keeps the total before the loss, 900.000 in every case, while EstaLin2 is what
        // remains after it and is the amount stored in code 187.
        EXPECT_EQ(caption(h, "EstaLin"), "900.000 ");
        EXPECT_EQ(caption(h, "EstaLin2"), c.estaLin2);
        clic(h.boton(QStringLiteral("Ok")));
        EXPECT_EQ(codigo(187), ValorMonto(QString::fromLatin1(c.estaLin2)));
        EXPECT_EQ(detalle("Tr37_38B"), ValorMonto(QString::fromLatin1(c.ccd)));
    }
}

TEST_F(Linea54, APersonTakesLineFourAndStoresNoKinds) {
    // The part with right, 500, exceeds the 100 of Tr04_37, so the difference would be negative
    // and must show as 0.
    ponerDetalle("Tr04_37", 100);
    ponerDetalle("Tr04_37B", 500);
    ponerDetalle("Vehicu37", 999);
    Dbx055 h;
    h.Show();
    EXPECT_EQ(h.windowTitle(), QStringLiteral("Estamos en la línea 54, Cód. 187"));
    EXPECT_EQ(caption(h, "BieSD"), "0 ") << "the line-4 part with right above the rest";
    EXPECT_EQ(caption(h, "BieCD"), "500 ");
    EXPECT_EQ(h.Value(1)->Text(), "");
    EXPECT_FALSE(h.Value(4)->isEnabled());
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx055"))));
    clic(h.boton(QStringLiteral("Ok")));
    // The 999 stored beforehand is there to prove that saving for a person resets the kind's
    // amount instead of leaving an old one behind.
    EXPECT_EQ(detalle("Vehicu37"), 0);
    EXPECT_EQ(codigo(187), 100);
}

TEST_F(Linea54, TheExemptionAndItsDisplay) {
    struct Case {
        const char* name;
        int tipo;
        const char* exento;
        const char* p1;
        const char* p2;
    };
    // Both cases carry the same income of 1.000, well under the UTA of 600.000 set above. Only the
    // taxpayer type differs, so it alone decides whether the base is exempt and drops to 0.
    const Case cases[] = {
        {"above the limit", 1, "", "NO", "NO"},
        {"a type-7 taxpayer within one UTA", 7, "EXENTO", "SI", "SI"},
    };
    ponerDetalle("Tr04_37", 1000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gTipoContribuyente = c.tipo;
        Dbx055 h;
        h.Show();
        EXPECT_EQ(caption(h, "Exento"), c.exento);
        EXPECT_EQ(caption(h, "EstaLin2"), c.tipo == 7 ? "0" : "1.000 ");
        // Queued before the click on BotonTope that opens the limit form. The handler checks the
        // answers there and then cancels, so the worksheet behind is not changed.
        svc.expectModal<Dbx117>([&c](Dbx117& w) {
            EXPECT_EQ(w.windowTitle(), QStringLiteral("Tope Exención 1a. Categoría"));
            EXPECT_EQ(w.Valor(1)->Caption(), "1.000 ");
            EXPECT_EQ(w.Valor(2)->Caption(), "1.000 ");
            EXPECT_EQ(w.P(1)->Caption(), c.p1);
            EXPECT_EQ(w.P(2)->Caption(), c.p2);
            EXPECT_EQ(w.P(3)->Caption(), "SI");
            EXPECT_TRUE(
                testsupport::grabToPng(w, pngPath(QStringLiteral("Dbx117_") + QString::fromLatin1(c.p2))));
            clic(w.boton(QStringLiteral("Cancel")));
        });
        clic(h.BotonTope);
        // Closed without Aceptar, so the next case starts from the same stored data.
        h.close();
    }
}

// The real-estate worksheet takes off the contributions it loaded: what goes in is the box as it
// stands and what comes back replaces it, so a second opening counts nothing twice.
TEST_F(Linea54, TheRealEstateContributionsAreCountedOnce) {
    gTributaComoPersona = 0;
    sql(QStringLiteral(
        "INSERT INTO EDA04 (IDU, TIPOPROP, NUMITEM, NUMEROL, COMUNA, UBICACIO, NMESES, CUANTOS, "
        "AVALUO, CONTRIBU, REBAJA) VALUES ('37', 'PROP', '001', '1-1', 'Talca', 'Fundo', 12, 300, "
        "1000, 300, 'SI')"));
    // The same 300 is stored both in the property row and as the contributions box, the situation
    // in which adding the worksheet's amount to the box would count it twice.
    ponerDetalle("ContPag37", 300);
    {
        Dbx055 h;
        h.Show();
        testsupport::FormDriver d(h);
        EXPECT_EQ(h.Value(4)->Text(), "300");
        svc.expectModal<Dbx082>([](Dbx082& w) {
            // Raises the contributions from 300 to 350. The box must then hold 300 - 300 + 350 =
            // 350, not 650.
            w.GrPartic->setTextMatrix(1, 4, QStringLiteral("350"));
            clic(w.boton(QStringLiteral("Ok")));
        });
        d.doubleClick(*h.Value(0));
        EXPECT_EQ(h.Value(4)->Text(), "350");
        EXPECT_EQ(caption(h, "Tr37_38"), "350 ");
        EXPECT_EQ(h.Value(0)->Text(), "100");
        clic(h.boton(QStringLiteral("Ok")));
    }
    EXPECT_EQ(detalle("ContPag37"), 350);
    {
        Dbx055 h;
        h.Show();
        testsupport::FormDriver d(h);
        // The second visit changes nothing and is opened from another box. The 350 loaded is taken
        // off and handed back, so the box stays at 350 instead of reaching 700.
        svc.expectModal<Dbx082>([](Dbx082& w) { clic(w.boton(QStringLiteral("Ok"))); });
        d.doubleClick(*h.Value(7));
        EXPECT_EQ(h.Value(4)->Text(), "350");
        clic(h.boton(QStringLiteral("Ok")));
    }
    EXPECT_EQ(detalle("ContPag37"), 350);
    EXPECT_EQ(detalle("Tr37_38"), 350);
}

// The transport vehicles' amount of line 54 by keys.
TEST_F(Linea54, DigitsTypedOnTheVehiclesBoxAreRefusedAndEnterOpensItsWorksheet) {
    // A person's form leaves this box blank, so the test needs a taxpayer whose kinds are in use.
    gTributaComoPersona = 0;
    Dbx055 h;
    h.Show();
    losDigitosNoAbrenYEnterAbre(h, *h.Value(1));
}

}  // namespace dbx055_test
