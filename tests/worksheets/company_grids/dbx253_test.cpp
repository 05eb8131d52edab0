// The voluntary first-category tax: the base and the tax by regime, the rate never taken over from
// an earlier taxpayer, the keys of the withdrawals box and the save; the road from page 4.
#include "worksheets/company_grids/Dbx253.h"

#include "EmpresasFixture.h"
#include "store/TasaIdpc.h"

namespace dbx253_test {

using empresas_test::clic;
using worksheets::Dbx253;

class Dbx253Test : public empresas_test::EmpresasTest {};

TEST_F(Dbx253Test, TheBaseGrossesTheWithdrawalsUpAtTheRegimesRate) {
    struct Case {
        const char* name;
        int regimen;
        const char* retiros;
        const char* base;
        const char* impuesto;
        const char* etiqueta;
    };
    const Case cases[] = {
        {"regime 1", 1, "730000", "1.000.000", "270.000", "27%"},
        {"regime 2", 2, "900000", "1.000.000", "100.000", "10%"},
        {"regime 1, rounded", 1, "1000", "1.370", "370", "27%"},
        {"regime 0: no rate", 0, "1000", "0", "0", ""},
        {"regime 3 after a regime-1 taxpayer: no rate", 3, "1000", "0", "0", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gTipoRegimen = 1;
        TipoRegimenTasa();  // an earlier taxpayer left 27 %
        gTipoRegimen = c.regimen;
        Dbx253 h;
        h.Show();
        testsupport::FormDriver d(h);
        d.type(*h.TxtMontoRet, QString::fromLatin1(c.retiros));
        d.pressEnter();
        EXPECT_EQ(h.TxtMontoBase->Text(), c.base);
        EXPECT_EQ(h.TxtMontoIDPC->Text(), c.impuesto);
        EXPECT_EQ(h.LblPorcentaje->Caption(), c.etiqueta);
        h.Unload();
    }
}

TEST_F(Dbx253Test, KeysOtherThanDigitsAreRefusedAndAcceptStoresDetailsAndCodes) {
    gTipoRegimen = 1;
    Dbx253 h;
    h.Show();
    EXPECT_EQ(h.TxtMontoRet->Text(), "0");
    testsupport::FormDriver d(h);
    d.type(*h.TxtMontoRet, QStringLiteral("7a3-0.000"));
    EXPECT_EQ(h.TxtMontoRet->Text(), "730000");
    d.pressEnter();
    EXPECT_EQ(h.TxtMontoRet->Text(), "730.000");
    EXPECT_TRUE(testsupport::grabToPng(h, empresas_test::pngPath(QStringLiteral("Dbx253"))));
    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_FALSE(h.isVisible());
    EXPECT_EQ(detalle("MONTORETIRO", 6), "730000");
    EXPECT_EQ(detalle("BASE", 6), "1000000");
    EXPECT_EQ(detalle("IDPC", 6), "270000");
    EXPECT_EQ(codigo(1040), 1000000);
    EXPECT_EQ(codigo(1041), 270000);
    // The withdrawals come back; the base and the tax are computed again.
    Dbx253 otra;
    otra.Show();
    EXPECT_EQ(otra.TxtMontoRet->Text(), "730.000");
    EXPECT_EQ(otra.TxtMontoIDPC->Text(), "270.000");
    otra.Unload();
}

}  // namespace dbx253_test
