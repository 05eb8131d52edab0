// From the pages as a user goes: page 1, lines 8, 9 and 10, and page 2, line 16, into their worksheets
// and back to the page, which recalculates.
#include <gtest/gtest.h>

#include "CapitalesFixture.h"
#include "pages/Form22_1_2021.h"
#include "pages/Form22_2_2018.h"
#include "worksheets/capital_income/Dbx026_2018.h"
#include "worksheets/capital_income/Dbx203.h"
#include "worksheets/capital_income/Dbx205.h"
#include "worksheets/capital_income/HojasCertificados.h"
#include "worksheets/capital_income/Dbx037New.h"
#include "worksheets/capital_income/Dbx280.h"

namespace de_punta_a_punta_test {

using namespace capital_income_test;

// Sets the globals the pages read before any page is created. Each test then double-clicks a box
// on a page, works in the worksheet through a modal handler, and checks the store and the page
// once the click returns.
class DesdeLaPagina : public Capitales {
protected:
    void SetUp() override {
        Capitales::SetUp();
        // Starting from -1 makes the checks inside the handlers meaningful: a 9 or a 16 seen there
        // can only have been set on the way from the page to the worksheet.
        gLineaActual = -1;
        gCodigoActual = -1;
        gTributaComoPersona = 1;  // the page offers its worksheets to a person
        gUltimoTramoIgc = 7;      // the brackets of the year, as the year parameters set them
        f22.createAdmin();
        gAnioTributario = 2022;
        gIdContribuyente = 0;
        svc.answerAllMessages(platform::vbOK);  // the recalculation's notices
    }
};

// The 1234 is followed through each stage: the worksheet's total, the detail stored by Ok, code
// 152, and the page's own box after it recalculates.
TEST_F(DesdeLaPagina, LineNineOtrasRentasBecomesCode152) {
    Form22_1_2021 p;
    p.Load();
    testsupport::FormDriver d(p);
    svc.expectModal<worksheets::Dbx026_2018>([](worksheets::Dbx026_2018& h) {
        EXPECT_EQ(gLineaActual, 9);
        testsupport::FormDriver c(h);
        c.enter(*h.fila(12)[0], QStringLiteral("1234"));
        EXPECT_EQ(h.tot[0]->Caption(), "1.234");
        clic(h.boton(QStringLiteral("Ok")));
    });
    d.doubleClick(p.linea(30));
    EXPECT_EQ(detalle("otros_lin8", 27), "1234");
    EXPECT_EQ(codigo(152), 1234) << "the page's recalculation keeps the exempt amount";
    EXPECT_EQ(p.linea(30).Text(), "1.234");
}

TEST_F(DesdeLaPagina, LineTenOtherChileanIncome) {
    Form22_1_2021 p;
    p.Load();
    testsupport::FormDriver d(p);
    svc.expectModal<worksheets::Dbx280>([this](worksheets::Dbx280& h) {
        EXPECT_EQ(gLineaActual, 10);
        // Registered inside the outer handler, because this window opens from Dbx280 while that
        // one is still running modally.
        svc.expectModal<HijaDePrueba>([](HijaDePrueba& hija) {
            detalle("ORFCHILE", 23, QStringLiteral("1200000"));
            hija.close();
        });
        testsupport::FormDriver c(h);
        c.doubleClick(*h.Text1[1]);
        EXPECT_EQ(h.Total->Caption(), "1.200.000");
        clic(h.boton(QStringLiteral("Cancel")));
        // Checked while the worksheet's handler is still running, before the page recalculates.
        // Afterwards the code may hold another figure, so the last check compares the box with the
        // code and not with 1200000.
        EXPECT_EQ(codigo(1032), 1200000);
    });
    d.doubleClick(p.linea(33));
    EXPECT_EQ(abiertas, (QStringList{"Dbx280", "Dbx282"}));
    // The page's recalculation then works line 10 out again from the sales worksheets' details.
    EXPECT_EQ(ValorMonto(p.linea(33).Text()), codigo(1032));
}

TEST_F(DesdeLaPagina, LineSixteenStoresNothingAndThePageStores169) {
    Form22_2_2018 p;
    p.Load();
    testsupport::FormDriver d(p);
    QStringList antes;
    // The handler copies the stored data out through antes, so a non-empty list afterwards also
    // shows that the handler ran. The total caption ends in a space, which the comparison needs.
    svc.expectModal<worksheets::Dbx037New>([this, &antes](worksheets::Dbx037New& h) {
        EXPECT_EQ(gLineaActual, 16);
        EXPECT_EQ(gCodigoActual, 169);
        EXPECT_EQ(h.Total->Caption(), "0 ");
        antes = almacenado();
        clic(h.boton(QStringLiteral("Cancel")));
    });
    d.doubleClick(p.linea(3));
    EXPECT_EQ(abiertas, QStringList{"Dbx037New"});
    EXPECT_FALSE(antes.isEmpty());
    EXPECT_EQ(codigo(169), 0);
}

// Three windows deep: the page opens Dbx203, which opens Dbx205, which opens the grid Dbx023. Each
// handler registers the next before its double click, and the windows are accepted from the
// innermost outwards, so each level stores before the one above goes on.
TEST_F(DesdeLaPagina, LineEightThroughMutualFunds) {
    store::utmMensual(12) = 1000;
    guardar(161, 100);
    sql(QStringLiteral("INSERT INTO EDAFONDO (TIPOITEM, LINEA, NUMITEM, NETPOSIT, NETNEGAT) VALUES ('FOMU', '34', '001', 5000, 0)"));
    Form22_1_2021 p;
    p.Load();
    testsupport::FormDriver d(p);
    // Lives outside the handlers so that the verdict shown in Dbx205 can still be compared once
    // the windows are gone.
    QString veredicto;
    svc.expectModal<worksheets::Dbx203>([this, &veredicto](worksheets::Dbx203& h) {
        EXPECT_EQ(gLineaActual, 8);
        svc.expectModal<worksheets::Dbx205>([this, &veredicto](worksheets::Dbx205& f) {
            svc.expectModal<worksheets::Dbx023>([](worksheets::Dbx023& g) { clic(g.boton(QStringLiteral("Ok"))); });
            testsupport::FormDriver c(f);
            c.doubleClick(*f.Text1[0]);
            EXPECT_EQ(f.Text1[0]->Text(), "5.000");
            // Read before "Aceptar" closes the window; the same text must later be found in
            // campo045.
            veredicto = f.Label1->Caption();
            clic(f.boton(QStringLiteral("Aceptar")));
        });
        testsupport::FormDriver c(h);
        c.doubleClick(*h.Text2);
        clic(h.boton(QStringLiteral("Aceptar")));
    });
    d.doubleClick(p.linea(25));
    // Without this check, a handler that never ran would leave an empty text that could match an
    // empty detail.
    EXPECT_FALSE(veredicto.isEmpty());
    EXPECT_EQ(detalle("campo045", 4), veredicto);
    EXPECT_EQ(ValorMonto(detalle("campo024", 4)), 5000);
    EXPECT_EQ(detalle("campo053", 4), detalle("TotalFondosMut", 4));
    EXPECT_EQ(ValorMonto(p.linea(25).Text()), codigo(155));
}

}  // namespace de_punta_a_punta_test
