// Failing reads reach the caller; each rebuild of EDA31 writes its own line when the table holds only
// another one.
#include <functional>

#include "DetailsFixture.h"
#include "engine/AccesoMotor.h"
#include "engine/CertificadosSueldos.h"
#include "engine/RebajaDFL2.h"
#include "engine/RebajaIntereses.h"
#include "engine/RebajasAPV.h"
#include "engine/RetirosAPV.h"
#include "engine/SueldosMensuales.h"
#include "engine/TotalesCapMobi.h"

using detailstest::DetailsTest;
using detailstest::reajuste;

TEST_F(DetailsTest, AFailingReadRaisesToTheCaller) {
    struct Case {
        const char* tabla;
        std::function<void()> llamada;
    };
    const Case casos[] = {
        {"EDA00", [] { CalculaRebajaDepositosAPV(false); }},
        {"EDA00", [] { (void)CalculaRebajaDividendosDFL2(); }},
        {"EDA37", [] { CalculaRebajaInteresesHipotecarios(); }},
        {"EDA31", [] { CalculaImpuestoRetirosAPV(); }},
        {"EDA15", [] { TotalizaSueldosMensuales(); }},
        {"EDA42",
         [] {
             double a = 0, b = 0;
             CalculaTotalAPV(a, b);
         }},
        {"EDAFONDO",
         [] {
             double g = 0, e = 0;
             CalculaTotalesCapMobi(g, e);
         }},
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(c.tabla);
        // The drop happens inside a transaction so that the rollback brings the table back for the
        // next case; EDA00 is dropped twice this way.
        sql("BEGIN");
        sql(QStringLiteral("DROP TABLE %1").arg(QLatin1String(c.tabla)));
        // EXPECT rather than ASSERT: a call that fails to throw must still reach the ROLLBACK
        // below, or the later cases would run without the table.
        EXPECT_THROW(c.llamada(), std::runtime_error);
        sql("ROLLBACK");
    }
    EXPECT_TRUE(f.services.messages().empty());
}

TEST_F(DetailsTest, TheCertifiedSumsStayAsTheyWereWhenTheReadFails) {
    // Two different non-zero amounts, so a reset to 0 before the read or a swap of the two sums
    // would show.
    gRelRentaImponible = 123;
    gRelImpuestoRetenidoDetalle = 456;
    sql("DROP TABLE EDA15");
    EXPECT_THROW(TotalizaCertificadosSueldos(true), engine::ErrorMotor);
    EXPECT_EQ(gRelRentaImponible, 123);
    EXPECT_EQ(gRelImpuestoRetenidoDetalle, 456);
}

TEST_F(DetailsTest, EachRebuildWritesItsLineWhenOnlyAnotherLineExists) {
    struct Case {
        int linea;
        const char* fila;  // the source row
        std::function<void()> reconstruye;
        double totdiv;
    };
    const Case casos[] = {
        {3, "insert into EDA00 (TIVALMES, NUMITEM, MES01) values ('RETAPV', '001', 100000)",
         [] { CalculaRetirosAPV(); }, reajuste(100000, 2)},
        {4, "insert into EDA37 (NUMITEM, LINEA, MES02) values ('001', 37, 100000)",
         [] { CalculaRebajaInteresesHipotecarios(); }, reajuste(100000, 2)},
        {2, "insert into EDA00 (TIVALMES, NUMITEM, MES02) values ('REAPCV', '001', 100000)",
         [] { CalculaRebajaDepositosAPV(false); }, 100000},
        {1, "insert into EDA00 (TIVALMES, NUMITEM, MES01) values ('APVOLU', '001', 100000)",
         [] { CalculaRebajaAPVHonorarios(false); }, 100000},
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(c.linea);
        // Three of the cases feed on EDA00, so rows left by an earlier one could add to the
        // figures of the next.
        sql("delete from EDA31");
        sql("delete from EDA00");
        sql("delete from EDA37");
        sql("insert into EDA31 (TIPO, LINEA, TOTDIV) values ('31', ?, 7)", {c.linea == 1 ? 2 : 1});
        sql(QString::fromLatin1(c.fila));
        c.reconstruye();
        // One line was there before the call, so the rebuild has to complete the set to four
        // without doubling the existing one.
        EXPECT_EQ(numero("select count(*) from EDA31 where TIPO = '31'"), 4);
        EXPECT_EQ(eda31(c.linea, "TOTDIV"), c.totdiv);
    }
}
