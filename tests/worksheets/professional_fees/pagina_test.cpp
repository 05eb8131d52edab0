// From page 1 as a user goes: line 7's box opens the fees worksheet, whose buttons open the receipts
// and the certificates; back on the page, the recalculation carries the line to code 110.
#include <gtest/gtest.h>

#include "HonorariosFixture.h"
#include "pages/Form22_1_2021.h"
#include "store/Mensajes.h"
#include "support/RecalculosObservados.h"
#include "worksheets/professional_fees/Dbx017.h"
#include "worksheets/professional_fees/Dbx020.h"
#include "worksheets/professional_fees/Dbx108.h"

namespace pagina_honorarios_test {

using namespace professional_fees_test;
using namespace worksheets;

class LineaSieteDesdeLaPagina : public testsupport::ConRecalculos<HonorariosTest> {
protected:
    void SetUp() override {
        ConRecalculos::SetUp();
        gLineaActual = -1;
        gCodigoActual = -1;
        gTributaComoPersona = 1;
        gUltimoTramoIgc = 7;
        f22.createAdmin();
        gAnioTributario = 2022;
        gIdContribuyente = 0;
        testsupport::execSql(db(),
                             QStringLiteral("INSERT INTO EDA99 (TRATMPRE, NUMITEM, NOMBRELA, RUTEMPRE) "
                                            "VALUES ('EMP5', '001', 'Clínica Uno', '111111111')"));
        CargarTablaMensajes();
        svc.answerAllMessages(platform::vbOK);
    }
};

// December's receipts (1.000) and a certificate's December income (10.000, tax 1.150), both at
// factor 1.0: gross 11.000, the presumed 30 % of expenses leaves 7.700 for line 7.
TEST_F(LineaSieteDesdeLaPagina, ReceiptsAndACertificateBecomeCode110) {
    Form22_1_2021 p;
    p.Load();
    testsupport::FormDriver dp(p);
    svc.expectModal<Dbx017>([this](Dbx017& fees) {
        EXPECT_EQ(gLineaActual, 7);
        svc.expectModal<Dbx108>([](Dbx108& h) {
            testsupport::FormDriver d(h);
            d.enter(*h.Renta[11], QStringLiteral("1000"));
            clic(h.boton(QStringLiteral("Ok")));
        });
        clic(fees.Retencion);
        svc.expectModal<Dbx020>([](Dbx020& h) {
            h.cmdDetalle_Click();
            testsupport::FormDriver d(h);
            d.enter(h.Renta(11), QStringLiteral("10000"));
            clic(h.boton(QStringLiteral("Ok")));
        });
        clic(fees.Certif[0]);
        EXPECT_EQ(ValorMonto(fees.TotIng->Caption()), 11000);
        EXPECT_EQ(ValorMonto(fees.Rete->Caption()), 1150);
        clic(fees.boton(QStringLiteral("OK")));
    });
    dp.doubleClick(p.linea(23));
    EXPECT_GT(testsupport::forzados(recalculos), 0) << "the page recalculates after the worksheet";
    EXPECT_EQ(detalle("SinBru06"), 1000);
    EXPECT_EQ(detalle("ConBru06"), 10000);
    EXPECT_EQ(codigo(110), 7700);
    EXPECT_EQ(ValorMonto(p.linea(23).Text()), 7700) << "the page shows what the pass left";
}

}  // namespace pagina_honorarios_test
