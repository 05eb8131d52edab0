// The actual expenses: nothing entered, depreciation only, the refused mode switch, a totalised
// amount, a readjusted row read back as historic, and what Aceptar and Eliminar store.
#include "worksheets/professional_fees/Dbx019.h"

#include <gtest/gtest.h>

#include "HonorariosFixture.h"

namespace dbx019_test {

using namespace professional_fees_test;
using namespace worksheets;

class Dbx019Test : public HonorariosTest {
protected:
    QStringList filaGastos() const {
        return filas(QStringLiteral("SELECT DETALLE, TVALOR, MES03, MES12 FROM EDA00 WHERE TIVALMES = 'GASACT' "
                                    "AND NUMITEM = '000'"));
    }
};

TEST_F(Dbx019Test, NothingEnteredOpensTotalisedAndAceptarClears) {
    gHayGastosEfectivos = 1;
    gTotalGastosEfectivos = 5;
    Dbx019 h;
    h.Show();
    EXPECT_TRUE(h.modo->totalizado());
    EXPECT_EQ(h.TotAct->Caption(), QStringLiteral("0 "));
    EXPECT_EQ(h.Total->Caption(), QStringLiteral("0 "));
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx019_totalizado"))));
    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_FALSE(h.isVisible());
    EXPECT_TRUE(filaGastos().isEmpty());
    EXPECT_EQ(detalle("TINeto06"), 0) << "the seeded key, whatever the case written";
    EXPECT_EQ(detalle("Rebaja06"), 0);
    EXPECT_EQ(gHayGastosEfectivos, 0);
    EXPECT_EQ(gTotalGastosEfectivos, 0);
}

TEST_F(Dbx019Test, TotalisedAmountReadjustedWithDecemberFactor) {
    store::factorActualizacion(11) = 1.05;
    Dbx019 h;
    h.Show();
    testsupport::FormDriver d(h);
    d.enter(*h.Hist[11], QStringLiteral("900"));
    EXPECT_EQ(h.Act[11]->Caption(), QStringLiteral("945 "));
    EXPECT_EQ(h.TotAct->Caption(), QStringLiteral("945 "));
    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_EQ(filaGastos(), QStringList{"0|H|0|900"});
    EXPECT_EQ(detalle("TIneto06"), 945);
    EXPECT_EQ(detalle("Dbx019"), 0);
    EXPECT_EQ(gHayGastosEfectivos, 1);
    EXPECT_EQ(gTotalGastosEfectivos, 945);
}

TEST_F(Dbx019Test, ReadjustedRowReadBackAsHistoric) {
    guardar("Dbx019", "1");
    testsupport::execSql(db(), QStringLiteral("INSERT INTO EDA00 (TIVALMES, NUMITEM, DETALLE, TVALOR, MES03) "
                                              "VALUES ('GASACT', '000', 1, 'A', 105)"));
    Dbx019 h;
    h.Show();
    EXPECT_FALSE(h.modo->totalizado());
    EXPECT_EQ(h.Act[2]->Caption(), QStringLiteral("105 "));
    EXPECT_EQ(h.Hist[2]->Text(), QStringLiteral("95")) << "Int(105 / 1.1 + 0.500001)";
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx019_detalle"))));

    // A month typed refuses the switch to totalised entry.
    svc.expectMessage(platform::vbOK, QStringLiteral("valores mensuales en CERO"));
    h.cmdDetalle_Click();
    EXPECT_FALSE(h.modo->totalizado());

    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_EQ(filaGastos(), QStringList{"1|H|95|0"});
    EXPECT_EQ(detalle("TIneto06"), 105);
}

TEST_F(Dbx019Test, DepreciationOnly) {
    guardar("Rebaja06", "500");
    svc.expectMessage(platform::vbOK, QStringLiteral("pero si Depreciación"));
    Dbx019 h;
    h.Show();
    EXPECT_EQ(h.Total->Caption(), QStringLiteral("500 "));
    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_EQ(detalle("Rebaja06"), 500);
    EXPECT_EQ(detalle("TIneto06"), 0);
    EXPECT_EQ(gHayGastosEfectivos, 1);
    EXPECT_EQ(gDepreciacionGastos, 500);
}

TEST_F(Dbx019Test, EliminarThenCancelStoresNothing) {
    guardar("Rebaja06", "500");
    guardar("TINeto06", "700");
    svc.answerAllMessages(platform::vbYes);
    Dbx019 h;
    h.Show();
    h.BtElim_Click();
    EXPECT_EQ(h.Total->Caption(), QStringLiteral("0 "));
    clic(h.boton(QStringLiteral("Cancel")));
    EXPECT_EQ(detalle("Rebaja06"), 500);
    EXPECT_EQ(detalle("TINeto06"), 700);
}

}  // namespace dbx019_test
