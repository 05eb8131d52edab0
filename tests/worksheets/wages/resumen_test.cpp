// The wages line, its credits and the summary of certificates: what they show and store, and their
// pictures.
#include <gtest/gtest.h>

#include "SueldosFixture.h"
#include "worksheets/wages/Dbx029.h"
#include "worksheets/wages/Dbx031.h"
#include "worksheets/wages/HojasCreditoSueldos.h"

namespace resumen_test {

using namespace wages_test;

class ResumenTest : public SueldosTest {};

TEST_F(ResumenTest, WagesLineShowsTheStoredTotalsAndTheTransfersOfOneEmployer) {
    guardar("RSRTAIMP09", 28, "1000000");
    guardar("RSIMPACT09", 28, "13000");
    guardar("RSRTAACT09", 28, "1050000");
    guardar("RSDIFIMP09", 28, "-500");
    guardar("REIMPRET09", 28, "777");
    guardar("NSUELDOS09", 25, "1");
    worksheets::Dbx029 h;
    h.Show();
    EXPECT_EQ(h.caja(0)->Text(), "1.000.000");
    EXPECT_EQ(h.caja(2)->Text(), "(500)");
    EXPECT_EQ(h.Tr09_54->Caption(), "0 ");
    EXPECT_EQ(h.Tr09_56->Caption(), "0 ");
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx029"))));
    clic(h.boton(QStringLiteral("Cancel")));
    EXPECT_FALSE(h.Loaded());
    EXPECT_EQ(codigo(1098), 1050000);
    EXPECT_EQ(detalle("TR09_54", 25), 0);
    EXPECT_EQ(detalle("RSDIFIMP09", 28), -500);
}

TEST_F(ResumenTest, CancelInTheCertificatesChangesNothing) {
    guardar("RSRTAIMP09", 28, "1000");
    guardar("NSUELDOS09", 25, "1");
    empleador("001", "Empresa Uno");
    worksheets::Dbx029 h;
    h.Show();
    svc.expectModal<QWidget>([](QWidget& w) { w.hide(); });
    testsupport::FormDriver d(h);
    d.doubleClick(*h.caja(0));
    EXPECT_EQ(h.caja(0)->Text(), "1.000");
    EXPECT_EQ(detalle("RERTAIMP09", 28), 0);
    h.Unload();
}

TEST_F(ResumenTest, CreditClosedTwiceStoresTheSame162) {
    guardar("RSIMPACT09", 28, "13000");
    guardar("RELIQUI029", 28, "2000");
    ASSERT_TRUE(GuardarCodigo(104, 1, 5));
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        worksheets::Dbx048 h;
        h.Show();
        EXPECT_EQ(h.Total->Caption(), "15.000 ");
        if (vez == 0) EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx048"))));
        clic(h.boton(QStringLiteral("Cancel")));
        EXPECT_EQ(codigo(162), 15000);
    }
}

TEST_F(ResumenTest, CreditWithoutOtherIncomeLeavesTheReliquidationOut) {
    guardar("RSIMPACT09", 28, "13000");
    guardar("RELIQUI029", 28, "2000");
    worksheets::Dbx048 h;
    h.Show();
    EXPECT_EQ(h.caja(1)->Text(), "");
    EXPECT_EQ(h.Total->Caption(), "13.000 ");
    h.Unload();
}

TEST_F(ResumenTest, RebatesShowTR0955AndAreGreyForANonPerson) {
    guardar("TR09_55", 25, "4321");
    for (int persona : {1, 0}) {
        SCOPED_TRACE(persona);
        gTributaComoPersona = persona;
        worksheets::Dbx068 h;
        h.Show();
        EXPECT_EQ(h.caja(0)->Text(), "4.321");
        EXPECT_EQ(h.caja(0)->isEnabled(), persona == 1);
        if (persona) EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx068"))));
        clic(h.boton(QStringLiteral("Cancel")));
        EXPECT_EQ(detalle("TR09_55", 25), 4321);
    }
}

TEST_F(ResumenTest, SummaryNoticeOnceAndTheMarksRowRewritten) {
    gRelRentaImponible = 3000;
    sql(QStringLiteral("INSERT INTO EDA15 (TIPOITEM, NUMITEM, RENIMPO03, IMPDETE03, IMPRETE03) "
                       "VALUES ('EMP7', '000', 3000, -1, 0)"));
    worksheets::Dbx031 h;
    h.Show();
    EXPECT_EQ(h.RImpon(2).Caption(), "3.000 ");
    EXPECT_EQ(h.ImpDet(2).Caption(), "");
    EXPECT_EQ(h.NCerts->Caption(), "0 ");
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx031"))));
    svc.expectMessage(platform::vbOK, QStringLiteral("se reflejará sólo al cerrar"));
    h.Rel_Click(0);
    h.Rel_Click(1);
    clic(h.boton(QStringLiteral("Cancel")));
    EXPECT_FALSE(h.Loaded());
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM EDA15 WHERE NUMITEM = '-00'")), QStringList{"1"});
}

}  // namespace resumen_test
