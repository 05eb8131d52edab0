// The two 30-UTM savings worksheets: the verdict on the stored row, what "Aceptar" stores, the
// certificate grid's totals taken on Ok only.
#include "worksheets/capital_income/Dbx206.h"

#include <gtest/gtest.h>

#include "CapitalesFixture.h"
#include "worksheets/capital_income/HojasCertificados.h"
#include "worksheets/capital_income/Veredictos.h"

namespace dbx206_test {

using namespace capital_income_test;
using namespace worksheets;

// With this value 30 UTM come to 30 * 1000 = 30000 and 20 UTM to 20000, which is why the cases
// below sit at 29999, 30000, 20000 and 20001. A change here moves every one of those borders.
constexpr double kUtm = 1000;  // the limit is 30.000

// Gives each test a known UTM in slot 12 and 500000 in code 161. Without that amount in 161 even a
// net of 100 is judged taxable, as the "no wages" case shows, so the exempt results depend on it.
class Ahorro : public Capitales {
protected:
    void SetUp() override {
        Capitales::SetUp();
        store::utmMensual(12) = kUtm;
        guardar(161, 500000);
    }
};

TEST_F(Ahorro, VerdictOnTheStoredRow) {
    struct Case {
        const char* name;
        double pos, neg;
        // Runs after the loop has reset the store and written the pair of amounts, so it can
        // override either; "no wages" puts 0 over the 500000 just restored.
        std::function<void()> preparar;
        const char* veredicto;
    };
    // Reaching 30 UTM is already taxable: 29999 is exempt, 30000 is not. The other codes are
    // judged by their sum, so 10 in 104 with -10 in 106 gives 0 and stays exempt, while 10 alone
    // does not.
    const Case cases[] = {
        {"one peso below 30 UTM", 29999, 0, [] {}, "Renta Exenta"},
        {"exactly 30 UTM", 30000, 0, [] {}, "Renta Afecta"},
        {"negative net", 100, 5000, [] {}, "Renta Exenta"},
        {"no wages", 100, 0, [] { guardar(161, 0); }, "Renta Afecta"},
        {"code 104", 100, 0, [] { guardar(104, 10); }, "Renta Afecta"},
        {"codes cancelling to 0", 100, 0, [] { guardar(104, 10); guardar(106, -10); }, "Renta Exenta"},
        {"Field25", 100, 0, [] { detalle("Field25", 4, QStringLiteral("5")); }, "Renta Afecta"},
        {"mutual funds taxable", 100, 0,
         [] {
             // The 7 in campo024 counts only because campo045 holds the taxable verdict; the next
             // case stores the same 7 under the exempt one and the result flips.
             detalle("campo045", 4, QStringLiteral("Renta Afecta"));
             detalle("campo024", 4, QStringLiteral("7"));
         },
         "Renta Afecta"},
        {"mutual funds exempt", 100, 0,
         [] {
             detalle("campo045", 4, QStringLiteral("Renta Exenta"));
             detalle("campo024", 4, QStringLiteral("7"));
         },
         "Renta Exenta"},
        {"20-UTM income over its limit", 100, 0,
         [] {
             // Here the limit itself is still allowed: campo040 at 20001 exceeds 20 * 1000 and
             // makes the savings taxable, while 20000 in the next case does not. The 30-UTM limit
             // works the other way round.
             detalle("campo034", 4, QStringLiteral("30000")); detalle("campo044", 4, QStringLiteral("30000"));
             detalle("campo040", 4, QStringLiteral("20001"));
         },
         "Renta Afecta"},
        {"20-UTM income at its limit", 100, 0,
         [] {
             detalle("campo034", 4, QStringLiteral("20000")); detalle("campo044", 4, QStringLiteral("20000"));
             detalle("campo040", 4, QStringLiteral("20000"));
         },
         "Renta Exenta"},
    };
    // Both worksheets must give the same verdict from the same figures, so the eleven cases run
    // once for each, with only the pair of amount keys changing.
    for (bool apv : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (apv ? " (APV)" : " (cuenta 2)"));
            // The cases share one store within the test, so whatever an earlier one wrote has to
            // go first. The stored verdicts in campo045, campo046 and campo047 are overwritten
            // too, or a taxable one left behind would make another category count.
            for (const char* k : {"Posit_1", "Negat_1", "campo032", "campo033", "Field25", "campo024", "campo034", "campo044",
                                  "campo040", "campo045", "campo046", "campo047"})
                detalle(k, 4, QStringLiteral("0"));
            for (double cod : {104, 106, 108, 109, 110}) guardar(cod, 0);
            guardar(161, 500000);
            // Only the pair belonging to the worksheet under test is filled; the other pair stays
            // at 0 from the reset, so it cannot influence the verdict.
            detalle(apv ? "campo032" : "Posit_1", 4, QString::number(c.pos));
            detalle(apv ? "campo033" : "Negat_1", 4, QString::number(c.neg));
            c.preparar();
            std::unique_ptr<AhorroTreintaUtm> h;
            if (apv)
                h = std::make_unique<Dbx207>();
            else
                h = std::make_unique<Dbx206>();
            h->Show();
            EXPECT_EQ(h->Label11->Caption(), c.veredicto);
            // The function receives no window, just the flag, so it has to reach the window's
            // verdict from stored data alone.
            EXPECT_EQ(veredictoAhorro(apv), c.veredicto) << "the summary judges alike";
            EXPECT_EQ(h->totalTotales()->Caption(), h->totalFila()->Caption());
            h->close();
        }
    }
}

// The amounts of 10 are far below 30000 and code 161 holds 500000, so neither the limit nor
// missing wages can explain a taxable result: it comes from the other category's stored verdict.
TEST_F(Ahorro, TheOtherCategory) {
    // The savings account counts the APV when that was saved taxable, and the APV the account.
    detalle("campo047", 4, QStringLiteral("Renta Afecta"));
    detalle("campo032", 4, QStringLiteral("10"));
    EXPECT_EQ(veredictoAhorro(false), "Renta Afecta");
    detalle("campo047", 4, QStringLiteral("Renta Exenta"));
    EXPECT_EQ(veredictoAhorro(false), "Renta Exenta");
    detalle("campo046", 4, QStringLiteral("Renta Afecta"));
    detalle("Posit_1", 4, QStringLiteral("10"));
    EXPECT_EQ(veredictoAhorro(true), "Renta Afecta");
}

TEST_F(Ahorro, AceptarStoresFourKeysAndTheGridTotalsOnOkOnly) {
    // EDA tells the two grids apart while NUMITEM repeats between them. The '43' rows add up to
    // 5000 and 1000; if the '42' row leaked in, the positive would read 5.777.
    sql(QStringLiteral("INSERT INTO EDA42 (NUMITEM, RUT, NUMCERTI, INSTITUC, NETPOSIT, NETNEGAT, EDA) "
                       "VALUES ('001', '111111111', '1', 'A', 5000, 0, '43'), ('002', '111111111', '2', 'B', 0, 1000, '43'), "
                       "('001', '111111111', '9', 'C', 777, 0, '42')"));
    Dbx207 h;
    h.Show();
    EXPECT_EQ(h.Caption(), "APV Inciso 2 (30UTM)");
    testsupport::FormDriver d(h);
    // The handler has to be registered before the double click, because the grid opens and closes
    // inside that call.
    svc.expectModal<Dbx214>([](Dbx214& g) { clic(g.boton(QStringLiteral("Cancel"))); });
    d.doubleClick(*h.positivo());
    EXPECT_EQ(h.positivo()->Text(), "0") << "a cancel leaves the row";
    svc.expectModal<Dbx214>([](Dbx214& g) {
        EXPECT_EQ(g.Caption(), "Intereses por Depósitos Bancarios");
        EXPECT_TRUE(testsupport::grabToPng(g, pngPath(QStringLiteral("Dbx214"))));
        clic(g.boton(QStringLiteral("Ok")));
    });
    // This time the grid is opened from the negative box, yet Ok fills both boxes, leaving a net
    // of 5000 - 1000 = 4000.
    d.doubleClick(*h.negativo());
    EXPECT_EQ(h.positivo()->Text(), "5.000");
    EXPECT_EQ(h.negativo()->Text(), "1.000");
    EXPECT_EQ(h.totalFila()->Caption(), "4.000");
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx207"))));
    clic(h.boton(QStringLiteral("Aceptar")));
    // Amounts are stored without the thousands separator that the boxes show. The net of 4000 is
    // under 30000, hence the exempt verdict in campo047.
    EXPECT_EQ(detalle("campo032", 4), "5000");
    EXPECT_EQ(detalle("campo033", 4), "1000");
    EXPECT_EQ(detalle("campo047", 4), "Renta Exenta");
    EXPECT_EQ(detalle("TotalAPV", 4), "5000") << "the positive, not the net";
    EXPECT_EQ(testsupport::rowsSql(db(), QStringLiteral("SELECT NUMCERTI, NETPOSIT FROM EDA42 WHERE EDA = '42'")),
              QStringList{"9|777"}) << "the other grid's rows untouched";

    // The APV's 5000 is stored by now, but with an exempt verdict, so it does not make this
    // account taxable.
    Dbx206 c;
    c.Show();
    EXPECT_EQ(c.Caption(), "Cuenta de Ahorro Voluntario cuenta 2 (30UTM)");
    EXPECT_TRUE(testsupport::grabToPng(c, pngPath(QStringLiteral("Dbx206"))));
    clic(c.boton(QStringLiteral("Aceptar")));
    EXPECT_EQ(detalle("campo046", 4), "Renta Exenta");
    EXPECT_EQ(detalle("TotalAhorrovol", 4), "0");
}

}  // namespace dbx206_test
