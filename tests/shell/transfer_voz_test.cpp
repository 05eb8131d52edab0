// "Traspaso desde VOZ": from the menu entry, through the wizard, to the PPM worksheets of codes 36 and
// 1791, with the F29 database the Meridal product leaves in the taxpayer's folder.
#include <gtest/gtest.h>

#include "common/Conv32.h"
#include "shell/MDIMain.h"
#include "store/Global.h"
#include "store/GlobalF22.h"
#include "support/DbAccess.h"
#include "support/F22Fixture.h"
#include "support/FormDriver.h"
#include "support/GridDriver.h"
#include "support/HojasFixture.h"
#include "support/MeridalFixture.h"
#include "support/TraspasoFixture.h"
#include "transfer/wizard/frmWizard.h"

namespace {

using M = testsupport::MesF29;

// Both tests call this before MDIMain is built. It leaves the taxpayer, the template and the
// Meridal executable in place but writes no F29 database, so each test decides whether the
// transfer finds data.
void contribuyenteConMeridal(testsupport::F22Fixture& f22) {
    testsupport::contribuyenteTraspaso(f22);
    testsupport::plantillaTraspaso(f22.env);
    testsupport::instalarProductos(f22.env, {QStringLiteral("BIN/QNMRd_21.exe")});
}

TEST(TransferVoz, TheF29OfAPersonReachesTheProvisionalPaymentWorksheets) {
    testsupport::F22Fixture f22;
    contribuyenteConMeridal(f22);
    testsupport::BaseF29 b;
    // With every factor at 1, month 1 comes out as 100|100|200|200|10|10: the first, second and
    // sixth amounts land in C2, C4 and C12, each followed by its updated value.
    b.meses[1] = {M{{100, 200, 0, 0, 0, 10}}};
    b.meses[6] = {M{{1000, 0, 0, 0, 0, 0}}};
    // The first figure is the worksheet row: code 156 fills C2 and C3 of row 3, and code 157 fills
    // C4 and C5 of row 4.
    b.hijas = {{3, "156", 5000}, {4, "157", 7000}};
    ASSERT_TRUE(testsupport::escribirF29(f22.env, b));
    const QString f29 = testsupport::rutaF29(f22.env);
    const QByteArray antes = testsupport::readFile(f29);
    // The factors are global state, so a copy is kept and put back at the end of the test.
    const auto factores = gFactorActualizacion;
    gFactorActualizacion.fill(1.0);
    // Only month 6 differs, so its 1000 must become 1500 in C3. C1 does not follow this table: row
    // 6 still expects 1.043.
    store::factorActualizacion(6) = 1.5;

    MDIMain w;
    ASSERT_TRUE(w.MNUTRASIVA->isEnabled());
    f22.services.answerAllMessages(platform::vbOK);
    QStringList paso5;
    QString paso6;
    // The handler runs while MNUTRASIVA_Click shows the wizard, so it has to be registered before
    // the click. What it reads is kept in paso5 and paso6, which are compared once the wizard has
    // closed.
    f22.services.expectModal<transfer::frmWizard>([&](transfer::frmWizard& f) {
        EXPECT_EQ(f.xxOrigen, 5);
        EXPECT_EQ(f.pasoActual(), 5);
        // Row 0 of the grid is left out; the rows compared start at 1.
        for (int i = 1; i < f.grdInforme->Rows(); ++i)
            paso5 << f.grdInforme->TextMatrix(i, 0) + QLatin1Char('|') + f.grdInforme->TextMatrix(i, 1);
        EXPECT_TRUE(testsupport::grabToPng(f, testsupport::pngHoja("transfer", QStringLiteral("voz_paso5"))));
        f.cmdNav_Click(3);
        EXPECT_EQ(f.pasoActual(), 6);
        paso6 = f.lblReporte->Caption();
        f.cmdNav_Click(4);
    });
    w.MNUTRASIVA_Click();
    EXPECT_EQ(paso5, (QStringList{"A|Pagos Provisionales Mensuales",
                                  "A|Recuadro 24: PPMA Primera Categoría (1791)",
                                  "A|Recuadro 24: PPMA Segunda Categoría (1792)"}));
    EXPECT_EQ(paso6, "El traspaso terminó exitosamente.");
    const QString db = f22.f22Path();
    EXPECT_EQ(testsupport::rowsSql(db, "SELECT NUMITEM, C1, C2, C3, C4, C5, C12, C13 FROM EDAXX2018 WHERE IDU = '74' "
                                       "AND CODIGOF22 = '36' AND NUMITEM IN ('0', '1', '6') ORDER BY NUMITEM"),
              (QStringList{"0|1.063|0|0|0|0|0|0", "1|1.056|100|100|200|200|10|10", "6|1.043|1000|1500|0|0|0|0"}));
    // Thirteen rows are expected although only two months carry amounts, so rows without amounts
    // are written too.
    EXPECT_EQ(testsupport::scalarSql(db, "SELECT COUNT(*) FROM EDAXX2018 WHERE IDU = '74' AND CODIGOF22 = '36'").toInt(), 13);
    EXPECT_EQ(testsupport::rowsSql(db, "SELECT NUMITEM, C2, C3, C4, C5 FROM EDAXX2018 WHERE IDU = '24' AND "
                                       "CODIGOF22 = '1791' AND (C2 <> 0 OR C4 <> 0) ORDER BY NUMITEM"),
              (QStringList{"3|5000|5000|0|0", "4|0|0|7000|7000"}));
    EXPECT_EQ(testsupport::scalarSql(db, "SELECT COUNT(*) FROM EDAXX2018 WHERE IDU = '24' AND CODIGOF22 = '1791'").toInt(), 13);
    // The forced pass after the wizard summed the worksheet into code 36.
    EXPECT_EQ(ValorMonto(TraerCodigo(36)), 100 + 200 + 10 + 1500);
    // The comparison is byte by byte, so even a rewrite that kept the same data but changed the
    // file would fail.
    EXPECT_EQ(testsupport::readFile(f29), antes) << "the sibling's file is only read";
    gFactorActualizacion = factores;
}

TEST(TransferVoz, WithoutTheF29DatabaseTheWizardSaysWhy) {
    testsupport::F22Fixture f22;
    contribuyenteConMeridal(f22);
    MDIMain w;
    f22.services.expectMessage(platform::vbOK, QStringLiteral(
        "No es posible hacer Traspaso de información desde QN-Meridal, para el Contribuyente 12.345.678-5 porque :\r\n"
        "- El Contribuyente No tiene información registrada."));
    // Starting at -1 tells a handler that never ran from one that found the wizard at step 6.
    int paso = -1;
    f22.services.expectModal<transfer::frmWizard>([&](transfer::frmWizard& f) {
        paso = f.pasoActual();
        f.cmdNav_Click(4);
    });
    w.MNUTRASIVA_Click();
    // With nothing to transfer the wizard is already at its last step when it appears, where the
    // successful run starts at step 5.
    EXPECT_EQ(paso, 6);
    ASSERT_FALSE(f22.services.messages().empty());
    EXPECT_EQ(f22.services.messages()[0].icon(), platform::vbCritical);
    // The count has no filter: a refused transfer may not leave a single worksheet row for any
    // taxpayer or code.
    EXPECT_EQ(testsupport::scalarSql(f22.f22Path(), "SELECT COUNT(*) FROM EDAXX2018").toInt(), 0);
}

}  // namespace
