// A recalculation pass runs the line details at their steps.
#include "DetailsFixture.h"
#include "engine/RecalculoF22.h"

using detailstest::DetailsTest;
using detailstest::kUtm;
using detailstest::reajuste;

TEST_F(DetailsTest, APassStoresTheLineDetails) {
    auto ins = [this](const QString& s, const QVariantList& p = {}) { sql(s, p); };
    // One January dividend with category 1 and one instalment: the cap is 1 x 6 UTM, and since
    // code 740 ends at exactly that below, the cap decides and not the dividend.
    ins("insert into EDA00 (TIVALMES, NUMITEM, CREDEX21, MES01, PPM01) values ('DFL200', '001', 1, 1000000, "
        "4140)");
    ins("insert into EDA00 (TIVALMES, NUMITEM, MES03) values ('APCVOL', '001', 200000)");
    ins("insert into EDA00 (TIVALMES, NUMITEM, MES00) values ('APVOLU', '001', 300000)");
    ins("insert into EDA00 (TIVALMES, NUMITEM, MES04, RETIRO04) values ('RETAPV', '001', 1000000, 150000)");
    ins("insert into EDA37 (NUMITEM, LINEA, MES02) values ('001', 37, 100000)");
    ins("insert into EDA15 (TIPOITEM, NUMITEM, NUMCERTI, TVALOR, RENIMPO03) values ('EMP7', '001', '000001', "
        "'H', "
        "900000)");
    // A second row of the same kind: the pass adds both into the row '000', 900,000 + 800,000 =
    // 1,700,000, and NSUELDOS09 ends at 2.
    ins("insert into EDA15 (TIPOITEM, NUMITEM, NUMCERTI, TVALOR, RENIMPO03) values ('EMP7', '002', '000002', "
        "'H', "
        "800000)");
    ins("insert into EDA42 (EDA, NETPOSIT, NETNEGAT) values ('43', 5000, 0)");
    ins("insert into EDAFONDO (LINEA, NETPOSIT, NETNEGAT, CREDGLOB) values ('34', 5000, 0, 700)");
    det("S_CREDNSR", 40, 80000);
    // Far above the 200,000 deposited in March, so code 161 does not cut code 765.
    pon(161, 50000000);
    // Business income, a withdrawal that the pass turns into code 104: the capital income is taxable.
    ins("insert into EDAXX2018 (IDU, TIPO1, C1) values ('01', 'X', 1)");
    f.services.answerAllMessages(platform::vbOK);
    RecalculoF22(true, false);

    EXPECT_EQ(cod(740), 6 * kUtm);  // one instalment of category 1
    EXPECT_EQ(cod(765), 200000);
    EXPECT_GT(cod(750), 0);
    EXPECT_EQ(cod(1652), 80000);
    EXPECT_EQ(cod(1654) + cod(1653), 80000);
    EXPECT_EQ(cod(1789), 0);
    EXPECT_GE(cod(767), 0);
    EXPECT_EQ(numero("select count(*) from EDA31 where TIPO = '31'"), 4);
    // Line 1: the APV of the independent worker over the dividends' readjusted months.
    EXPECT_EQ(eda31(1, "HMES01"), 300000);
    EXPECT_EQ(eda31(1, "TOTDIV"), 300000);
    EXPECT_EQ(eda31(1, "AMES01"), reajuste(1000000, 1));
    EXPECT_EQ(eda31(1, "MAX01"), 1);
    EXPECT_EQ(eda31(3, "HMES05"), 1000000);
    EXPECT_EQ(eda31(4, "HMES02"), 100000);
    EXPECT_EQ(numero("select RENIMPO03 from EDA15 where NUMITEM = '000'"), 1700000);
    EXPECT_EQ(numero("select count(*) from EDA15 where NUMITEM = '+00'"), 1);
    EXPECT_EQ(detTexto("NSUELDOS09", 25), "2");
    EXPECT_EQ(gRelRentaImponible, 1700000);
    EXPECT_EQ(detNum("TotalAPV", 4), 5000);
    EXPECT_EQ(detNum("TotalFondosMut", 4), 5000);
    EXPECT_EQ(detNum("TR07_97", 4), 700);
    EXPECT_EQ(cod(155), 5000 + 5000);  // taxable funds and APV
    EXPECT_EQ(detTexto("campo043", 4), "0");
}
