// The capital-income totals per instrument and their sum.
#include <functional>
#include <vector>

#include "DetailsFixture.h"
#include "engine/AccesoMotor.h"
#include "engine/RecalculoF22.h"
#include "engine/SumasCapitales.h"
#include "engine/SumasHojas.h"
#include "engine/TotalesCapMobi.h"
#include "support/DbAccess.h"

using detailstest::DetailsTest;

namespace {
// A statement another connection commits to the taxpayer's file, as a transfer or another instance does.
void escribirPorOtraConexion(const char* sentencia) {
    // The statement goes to the file by its path, not through gConexionF22, so that connection has
    // no call of its own from which to learn of the write. The result must reach 1: a change that
    // took no effect would leave the case with nothing to show.
    EXPECT_GE(testsupport::execSql(gConexionF22.path(), QString::fromLatin1(sentencia)), 1);
}
// A change made between two runs, named for the failure message.
struct CambioNombrado {
    // Goes into SCOPED_TRACE, so a failing comparison in the loop tells which input was not
    // followed.
    const char* nombre;
    // Called once per case, after a first run has filled whatever the engine keeps and before the
    // second. The lambdas capture nothing and act on the open file, the codes or the globals, so
    // what they leave behind has to be reset by the next case's set-up.
    std::function<void()> cambio;
};
}  // namespace
using detailstest::kUtm;

namespace {

// Adds one fund row. The line, "12" or "34", decides which credit the amount in CREDGLOB feeds,
// while the positive amounts of both lines are summed together. A failed ASSERT leaves just this
// helper, so the calling test records the failure and carries on with the row missing.
void fondo(const char* linea, double pos, double neg, double cred) {
    ASSERT_GE(
        gConexionF22.execute("insert into EDAFONDO (LINEA, NETPOSIT, NETNEGAT, CREDGLOB) values (?, ?, ?, ?)",
                             {QString::fromLatin1(linea), pos, neg, cred}),
        1);
}
// The text in EDA picks the instrument: rows of "43" are counted by CalculaTotalAPV and rows of
// "42" by CalculaTotalAhorroVol, so one table serves both and each must leave the other's rows
// out.
void eda42(const char* eda, double pos, double neg) {
    ASSERT_GE(gConexionF22.execute("insert into EDA42 (EDA, NETPOSIT, NETNEGAT) values (?, ?, ?)",
                                   {QString::fromLatin1(eda), pos, neg}),
              1);
}
// NUMITEM is fixed at '001', so a second call adds another row with the same number rather than
// replacing the first; a test that wants one certificate empties the table before calling.
void eda26(double pos, double neg) {
    ASSERT_GE(gConexionF22.execute("insert into EDA26 (NUMITEM, NETPOSIT, NETNEGAT) values ('001', ?, ?)",
                                   {pos, neg}),
              1);
}
// MES02 holds what is taxed whatever the option says, MES03 and MES04 the withdrawals that are
// added and measured against the option's limit, and MES06 the option itself, 1 or 2. With 1000,
// 125 U, 125 U and option 1, the limit of 200 U leaves 50 U + 1000 taxed.
void excedente(double mes02, double mes03, double mes04, double opcion) {
    ASSERT_GE(gConexionF22.execute("insert into EDA00 (TIVALMES, NUMITEM, MES02, MES03, MES04, MES06) values "
                                   "('REXE07', '001', ?, ?, ?, ?)",
                                   {mes02, mes03, mes04, opcion}),
              1);
}
// A dividend row of EDAXX2018: C1 (selector 0) and C5 (selector 2).
void dividendo(const char* tipo, double c1, double c5) {
    // The row belongs to IDU '02' and the columns not named here stay Null. No NUMITEM is given,
    // so the later updates in these tests pick their rows by TIPO1.
    ASSERT_GE(gConexionF22.execute("insert into EDAXX2018 (IDU, TIPO1, C1, C5) values ('02', ?, ?, ?)",
                                   {QString::fromLatin1(tipo), c1, c5}),
              1);
}

}  // namespace

TEST_F(DetailsTest, NoRowsAnywhereEveryTotalIsZero) {
    // A leftover 77 is put in each total first, so the "0" read at the end proves that the run
    // writes zero when there are no rows, instead of leaving the old figure.
    for (const char* k : {"TotalFondosMut", "TotalAPV", "TotalAhorrovol", "TotalELD", "TotalCapMobi",
                          "TotalGananciaCap", "TotalDivExt", "TR07_97"})
        det(k, 4, 77);
    // Both start at -1, so reading 0 afterwards shows that the call assigned them.
    double gravado = -1, exento = -1;
    CalculaTotalesCapMobi(gravado, exento);
    EXPECT_EQ(gravado, 0);
    EXPECT_EQ(exento, 0);
    // The text itself is compared, so an empty detail does not pass for a zero.
    for (const char* k : {"TotalFondosMut", "TotalAPV", "TotalAhorrovol", "TotalELD", "TotalCapMobi",
                          "TotalGananciaCap", "TotalDivExt", "TR07_97"})
        EXPECT_EQ(detTexto(k, 4), "0") << k;
}

// Each case gives one instrument its rows, runs that instrument's own computation and checks three
// things: the taxed amount, the exempt amount and the total stored in group 4. An amount exactly
// at the limit is exempt, and one peso more makes all of it taxed, not just the excess.
TEST_F(DetailsTest, InstrumentsAgainstTheirLimits) {
    enum Instrumento { Fondos, Apv, Ahorro, Certificados };
    struct Case {
        const char* nombre;
        Instrumento instrumento;
        // The limit is tested against positives less negatives, but the amount handed back is the
        // positives alone.
        double positivos, negativos;
        // Each of the three makes the amount taxed however small it is; the last three cases set
        // one at a time with 1000, far below either limit.
        bool empresa, adicional, marca68;
        double gravado, exento;
    };
    // 30 UTM is the limit for funds, APV and the savings account, 20 UTM the one for certificates.
    const double u30 = 30 * kUtm, u20 = 20 * kUtm;
    // In the first pair, u30 + 100 less 100 nets exactly 30 UTM, so the whole u30 + 100 is exempt;
    // with u30 + 101 the net is one peso over and the whole u30 + 101 is taxed. In the third APV
    // case 500000 less 600000 is below zero, which is within the limit, and the 500000 of
    // positives is still reported as exempt.
    const Case casos[] = {
        {"funds at 30 UTM", Fondos, u30 + 100, 100, false, false, false, 0, u30 + 100},
        {"funds one peso more", Fondos, u30 + 101, 100, false, false, false, u30 + 101, 0},
        {"APV at 30 UTM", Apv, u30, 0, false, false, false, 0, u30},
        {"APV one peso more", Apv, u30 + 1, 0, false, false, false, u30 + 1, 0},
        {"APV net negative: the positives are exempt", Apv, 500000, 600000, false, false, false, 0, 500000},
        {"savings account at 30 UTM", Ahorro, u30, 0, false, false, false, 0, u30},
        {"savings account one peso more", Ahorro, u30 + 1, 0, false, false, false, u30 + 1, 0},
        {"certificates at 20 UTM", Certificados, u20, 0, false, false, false, 0, u20},
        {"certificates one peso more", Certificados, u20 + 1, 0, false, false, false, u20 + 1, 0},
        {"business income", Apv, 1000, 0, true, false, false, 1000, 0},
        {"additional tax", Fondos, 1000, 0, false, true, false, 1000, 0},
        {"code 68", Certificados, 1000, 0, false, false, true, 1000, 0},
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Rows add up across calls, so the three tables are emptied before each case; otherwise
        // the amounts of earlier cases would push later ones over the limit.
        for (const char* t : {"EDAFONDO", "EDA42", "EDA26"}) sql(QStringLiteral("delete from %1").arg(t));
        // Code 104 and the two globals are written in each case, also when false, so that a flag
        // raised by one case does not tax the next.
        pon(104, c.empresa ? 1 : 0);
        gImpuestoAdicional = c.adicional;
        gMarcaCodigo68 = c.marca68;
        // Room for the longest output list, the nine of CalculaTotalCapMobi. In all four
        // computations the first two outputs are the taxed and the exempt amount, which is why the
        // checks after the switch serve every instrument.
        double r[9] = {};
        const char* detalle = nullptr;
        switch (c.instrumento) {
            case Fondos:
                fondo("12", c.positivos, c.negativos, 0);
                CalculaTotalFondosMut(r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7]);
                detalle = "TotalFondosMut";
                break;
            case Apv:
                eda42("43", c.positivos, c.negativos);
                eda42("42", 99999999, 0);  // the savings account is another instrument
                CalculaTotalAPV(r[0], r[1]);
                detalle = "TotalAPV";
                break;
            case Ahorro:
                eda42("42", c.positivos, c.negativos);
                CalculaTotalAhorroVol(r[0], r[1]);
                detalle = "TotalAhorrovol";
                break;
            case Certificados:
                eda26(c.positivos, c.negativos);
                CalculaTotalCapMobi(r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8]);
                detalle = "TotalCapMobi";
                break;
        }
        EXPECT_EQ(r[0], c.gravado);
        EXPECT_EQ(r[1], c.exento);
        // Only the certificates keep their amount when exempt.
        EXPECT_EQ(detNum(detalle, 4), c.instrumento == Certificados ? c.gravado + c.exento : c.gravado);
    }
}

// Follows the eight outputs of the funds computation through two fund lines and the investment
// account. The outputs come in taxed and exempt places, and each case fills one side and leaves
// the other at 0.
TEST_F(DetailsTest, FundsCreditsAndTheInvestmentAccountRow) {
    fondo("12", 1000, 0, 11);
    fondo("34", 2000, 500, 1000);
    sql("insert into EDA63 (NUMITEM, R_POS, R_NEG) values ('001', 300.6, 100)");
    sql("insert into EDA63 (NUMITEM, R_POS, R_NEG) values ('002', 9999, 0)");  // only the first row
    struct Case {
        const char* numap19;
        bool empresa;
        double r1, r2, r3, r4, r5, r6, r7, r8;
    };
    // NUMAP19 "S" keeps the EDA63 amount out, 1000 + 2000 = 3000, and "N" brings it in, 3301.
    // Business income moves amount and credits to the taxed places: 11 goes from the fourth output
    // to the third, and 1000 from the fifth and eighth to the sixth and seventh.
    const Case casos[] = {
        {"S", false, 0, 3000, 0, 11, 1000, 0, 0, 1000},
        {"N", false, 0, 3301, 0, 11, 1000, 0, 0, 1000},
        {"N", true, 3301, 0, 11, 0, 0, 1000, 1000, 0},
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(std::string(c.numap19) + (c.empresa ? " business" : ""));
        det("NUMAP19", 26, QString::fromLatin1(c.numap19));
        pon(104, c.empresa ? 1 : 0);
        double r[8] = {0, 0, 0, 0, 0, 0, 0, 0};
        CalculaTotalFondosMut(r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7]);
        const double esperado[8] = {c.r1, c.r2, c.r3, c.r4, c.r5, c.r6, c.r7, c.r8};
        for (int i = 0; i < 8; ++i) EXPECT_EQ(r[i], esperado[i]) << "result " << i + 1;
    }
}

TEST_F(DetailsTest, FreeDisposalSurplus) {
    struct Case {
        const char* nombre;
        double retiros, gravados, opcion;
        double r1, r2;
    };
    // Option 1 exempts up to 200 U of the withdrawals and option 2 up to 800 U; the excess joins
    // the taxed amount. 250 U with option 1 gives 50 U + 1000 taxed and 200 U exempt, while the
    // same 250 U with option 2 leaves just the 1000 taxed. At 900 U option 2 is exceeded by 100 U.
    const Case casos[] = {
        {"150 U with option 1", 150 * kUtm, 1000, 1, 1000, 150 * kUtm},
        {"250 U with option 1", 250 * kUtm, 1000, 1, 50 * kUtm + 1000, 200 * kUtm},
        {"250 U with option 2", 250 * kUtm, 1000, 2, 1000, 250 * kUtm},
        {"900 U with option 2", 900 * kUtm, 0, 2, 100 * kUtm, 800 * kUtm},
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nombre);
        sql("delete from EDA00");
        // The withdrawals are split evenly over two columns, so the 200 U limit is exceeded only
        // if both are added: 125 U alone would stay below it.
        excedente(c.gravados, c.retiros / 2, c.retiros / 2, c.opcion);
        pon(104, 1);  // business income does not matter here
        double r1 = 0, r2 = 0;
        CalculaTotalELD(r1, r2);
        EXPECT_EQ(r1, c.r1);
        EXPECT_EQ(r2, c.r2);
        // The stored total is the taxed part; the exempt part does not enter it.
        EXPECT_EQ(detNum("TotalELD", 4), c.r1);
    }
}

TEST_F(DetailsTest, DividendsOnlyWithinTwentyUtm) {
    // Together 300000 + 100000 in C1 and 40000 in C5, an amount within the 20 UTM up to which it
    // stays exempt.
    dividendo("DIV", 300000, 40000);
    dividendo("FM", 100000, 0);
    double gravado = 0, exento = 0;
    CalculaTotalesCapMobi(gravado, exento);
    // The certificates are exempt yet keep selectors 0 + 2 of every dividend row.
    EXPECT_EQ(detNum("TotalCapMobi", 4), 440000);
    // These instruments have no rows, so the dividends must not leak into their totals.
    for (const char* k : {"TotalFondosMut", "TotalAPV", "TotalAhorrovol"})
        EXPECT_EQ(detTexto(k, 4), "0") << k;
    EXPECT_EQ(gravado, 0);
    // Certificates' exempt 440,000 plus the dividends' selector 0 of "DIV".
    EXPECT_EQ(exento, 440000 + 300000);
    // -1 marks the outputs that the call leaves alone, which the check of the first one relies on.
    double d[5] = {-1, -1, -1, -1, -1};
    CalculaDividendosCapMobi(d[0], d[1], d[2], d[3], d[4]);
    EXPECT_EQ(d[0], -1);  // not assigned when exempt
    // The second output is selector 1 plus selector 2 of the "DIV" rows; the 40000 is the C5 given
    // above. The "FM" row stays out of the exempt outputs, which show 300000 and not 400000.
    EXPECT_EQ(d[1], TotalEDAXX2018Caso("02", "DIV", 1) + 40000);
    EXPECT_EQ(d[3], 300000);
    EXPECT_EQ(d[4], 300000);
}

TEST_F(DetailsTest, TotalsOfEveryInstrumentAndTheFundsCredit) {
    pon(104, 1);  // business income: everything taxable
    fondo("34", 5000, 0, 1000);
    // Adds to the certificates: their total becomes 9000 + 4000.
    det("ORC_MARS01112001", 12, 4000);
    det("ORC_MAXBIIDPC", 12, 0);
    eda42("43", 7000, 0);
    eda42("42", 8000, 0);
    eda26(9000, 0);
    excedente(600, 0, 0, 1);
    // These two have no instrument table. The 100 joins the taxed sum and the 50 makes up the
    // whole exempt sum, since business income leaves nothing else exempt here.
    det("TOTALENAJENACION", 4, 100);
    det("otros_lin8", 27, 50);
    double gravado = 0, exento = 0;
    CalculaTotalesCapMobi(gravado, exento);
    // The fund row's credit of 1000 counts twice in this detail.
    EXPECT_EQ(detNum("TR07_97", 4), 1000 + 1000);
    // Adds to 33700. The surplus contributes 600, its MES02, because it has no withdrawals.
    EXPECT_EQ(gravado, 5000 + 7000 + 8000 + (9000 + 4000) + 600 + 100);
    EXPECT_EQ(exento, 50);
    // A second run over unchanged rows must store the same credit again; adding to the stored
    // figure would give 4000.
    CalculaTotalesCapMobi(gravado, exento);
    EXPECT_EQ(detNum("TR07_97", 4), 2000);
    // The capital-result sums of the store see the same totals.
    EXPECT_EQ(SumaResultadosCapitales(7), (9000 + 4000) + 5000 + 7000 + 8000);
}

// The named results of one run hold what each computation hands back in its own position, taxed and
// exempt alike.
TEST_F(DetailsTest, NamedResultsOfTheEightComputations) {
    fondo("12", 1000, 0, 11);
    fondo("34", 2000, 500, 1000);
    eda42("43", 7000, 0);
    eda42("42", 8000, 0);
    eda26(9000, 0);
    excedente(600, 300, 300, 1);
    dividendo("DIV", 300000, 40000);
    // The credit columns get unequal amounts: C7, C11 and C16 add to 340 and C8 and C10 to 180, so
    // a name tied to the other group's output would show a different figure.
    sql("update EDAXX2018 set C7 = 70, C8 = 80, C10 = 100, C11 = 110, C16 = 160");
    // The same rows are run as exempt and as taxed, because one run alone would leave the credits
    // of the other side at 0.
    for (const bool empresa : {false, true}) {
        SCOPED_TRACE(empresa ? "taxed" : "exempt");
        pon(104, empresa ? 1 : 0);
        // The named run comes first and the positional calls repeat its work on the same data, so
        // a difference points to how the outputs are named.
        const engine::ResultadosCapitales r = engine::resultadosCapitales();
        double f[8] = {}, a[2] = {}, v[2] = {}, e[2] = {}, c[9] = {}, d[5] = {};
        CalculaTotalFondosMut(f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7]);
        CalculaTotalAPV(a[0], a[1]);
        CalculaTotalAhorroVol(v[0], v[1]);
        CalculaTotalELD(e[0], e[1]);
        CalculaTotalCapMobi(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8]);
        CalculaDividendosCapMobi(d[0], d[1], d[2], d[3], d[4]);
        const auto& rf = r.fondosMutuos;
        const auto& rc = r.capitalesMobiliarios;
        const auto& rd = r.dividendos;
        struct Case {
            const char* nombre;
            double nombrado, posicional;
        };
        const Case casos[] = {
            {"funds taxed", rf.gravado, f[0]},
            {"funds exempt", rf.exento, f[1]},
            {"funds line 12 credit taxed", rf.creditoLinea12Afecto, f[2]},
            {"funds line 12 credit exempt", rf.creditoLinea12Exento, f[3]},
            {"funds line 34 credit exempt", rf.creditoLinea34Exento, f[4]},
            {"funds line 34 credit taxed", rf.creditoLinea34Afecto, f[5]},
            {"funds global credit taxed", rf.creditoGlobalAfecto, f[6]},
            {"funds global credit exempt", rf.creditoGlobalExento, f[7]},
            {"APV taxed", r.apv.gravado, a[0]},
            {"APV exempt", r.apv.exento, a[1]},
            {"savings taxed", r.ahorroVoluntario.gravado, v[0]},
            {"savings exempt", r.ahorroVoluntario.exento, v[1]},
            {"surplus taxed", r.excedenteLibreDisposicion.gravado, e[0]},
            {"surplus exempt", r.excedenteLibreDisposicion.exento, e[1]},
            {"certificates taxed", rc.gravado, c[0]},
            {"certificates exempt", rc.exento, c[1]},
            {"certificates C8.. taxed", rc.creditosC8C10C12C17Afectos, c[2]},
            {"certificates C8.. exempt", rc.creditosC8C10C12C17Exentos, c[3]},
            {"certificates C7.. taxed", rc.creditosC7C11C16Afectos, c[4]},
            {"certificates C7.. exempt", rc.creditosC7C11C16Exentos, c[5]},
            {"certificates credits taxed", rc.creditosAfectos, c[6]},
            {"certificates credits exempt", rc.creditosExentos, c[7]},
            {"certificates total", rc.totalCertificados, c[8]},
            {"dividends credits", rd.creditosAfectos, d[0]},
            {"dividends others", rd.otros, d[1]},
            {"dividends taxed", rd.afectos, d[2]},
            {"dividends exempt", rd.exentos, d[3]},
            {"dividends exempt result", rd.exentosResultado, d[4]},
        };
        for (const Case& k : casos) EXPECT_EQ(k.nombrado, k.posicional) << k.nombre;
        // The data give every instrument something on the side its case puts it.
        EXPECT_NE(empresa ? rc.creditosAfectos : rc.creditosExentos, 0);
        EXPECT_NE(empresa ? rf.creditoLinea34Afecto : rf.creditoLinea34Exento, 0);
    }
}

// The instruments' sums are kept from one run to the next: a row written to any table they read (by this
// program or another connection), a typed code or a detail they look at shows in the next run's totals
// and stored figures as a run without kept answers gives them.
TEST_F(DetailsTest, TheCapitalTotalsFollowEveryTableAndValueTheyRead) {
    // Each change touches one input and leaves the rest of the base as it is. Turning "FM" into
    // 'div' also counts on the kind being matched whatever its case: the dividends' C1 goes from
    // 300000 to 400000. The last entry cuts December, index 11, to a hundredth, so 30 UTM becomes
    // 0.3 of kUtm.
    const CambioNombrado casos[] = {
        {"a certificate row", [] { eda26(5000, 0); }},
        {"a certificate changed by another connection",
         [] { escribirPorOtraConexion("update EDA26 set NETPOSIT = NETPOSIT + 777"); }},
        {"a line-12 fund row", [] { fondo("12", 4000, 0, 9); }},
        {"a line-34 fund row", [] { fondo("34", 4000, 0, 9); }},
        {"the investment account row", [] { sql("update EDA63 set R_POS = R_POS + 1000"); }},
        {"the investment account counted (NUMAP19)", [] { det("NUMAP19", 26, "S"); }},
        {"an APV withdrawal", [] { eda42("43", 900, 0); }},
        {"a savings withdrawal by another connection",
         [] { escribirPorOtraConexion("update EDA42 set NETPOSIT = NETPOSIT + 900 where EDA = '42'"); }},
        {"a dividend row of IDU 02", [] { dividendo("", 6000, 0); }},
        {"a dividend's kind", [] { sql("update EDAXX2018 set TIPO1 = 'div' where TIPO1 = 'FM'"); }},
        {"business income typed (code 104)", [] { pon(104, 1); }},
        {"the December UTM", [] { gUtmMensual[11] = kUtm / 100; }},
    };
    for (const CambioNombrado& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The base is rebuilt from empty tables, and the UTM, code 104 and NUMAP19 are put back
        // too, since the cases before may have changed any of them.
        for (const char* t : {"EDA26", "EDAFONDO", "EDA63", "EDA42", "EDAXX2018"})
            sql(QStringLiteral("delete from %1").arg(QLatin1String(t)));
        gUtmMensual.fill(kUtm);
        pon(104, 0);
        det("NUMAP19", 26, "N");
        eda26(9000, 0);
        fondo("12", 1000, 0, 11);
        fondo("34", 2000, 500, 1000);
        sql("insert into EDA63 (NUMITEM, R_POS, R_NEG) values ('001', 300, 100)");
        eda42("43", 7000, 0);
        eda42("42", 8000, 0);
        dividendo("DIV", 300000, 40000);
        dividendo("FM", 100000, 0);
        // What a run hands back and the totals it stores.
        const auto cifras = [] {
            // The run has to come before the details are read, as it is what stores them. The
            // order of the vector carries no meaning, because it is compared just with others
            // built by this lambda.
            const engine::ResultadosCapitales r = engine::resultadosCapitales();
            const auto& f = r.fondosMutuos;
            const auto& k = r.capitalesMobiliarios;
            const auto& d = r.dividendos;
            std::vector<double> v{f.gravado,
                                  f.exento,
                                  f.creditoLinea12Afecto,
                                  f.creditoLinea12Exento,
                                  f.creditoLinea34Afecto,
                                  f.creditoLinea34Exento,
                                  f.creditoGlobalAfecto,
                                  f.creditoGlobalExento,
                                  r.apv.gravado,
                                  r.apv.exento,
                                  r.ahorroVoluntario.gravado,
                                  r.ahorroVoluntario.exento,
                                  k.gravado,
                                  k.exento,
                                  k.creditosAfectos,
                                  k.creditosExentos,
                                  k.creditosC7C11C16Afectos,
                                  k.creditosC7C11C16Exentos,
                                  k.creditosC8C10C12C17Afectos,
                                  k.creditosC8C10C12C17Exentos,
                                  k.totalCertificados,
                                  d.creditosAfectos,
                                  d.otros,
                                  d.afectos,
                                  d.exentos,
                                  d.exentosResultado};
            for (const char* t : {"TotalFondosMut", "TotalAPV", "TotalAhorrovol", "TotalELD", "TotalCapMobi",
                                  "TotalGananciaCap", "TotalDivExt"})
                v.push_back(detNum(QString::fromLatin1(t), 4));
            return v;
        };
        const std::vector<double> antes = cifras();  // kept
        c.cambio();
        // Read with the caches on: a figure wrongly kept from the first run would show here.
        const std::vector<double> guardadas = cifras();
        // With the caches off the same inputs are computed anew and give the reference. They go
        // back on before the next case, whose first run must keep its answers again.
        store::setCachesActivas(false);
        const std::vector<double> afresco = cifras();
        store::setCachesActivas(true);
        EXPECT_NE(afresco, antes) << "the change moves nothing";
        EXPECT_EQ(guardadas, afresco);
    }
    // The last case leaves December's UTM at a hundredth.
    gUtmMensual.fill(kUtm);
}

// The total-income step's sums of capital results are those SumaResultadosCapitales gives, the
// certificates counted positive or negative by the stored certificates total, taxed and exempt alike.
TEST_F(DetailsTest, TheTotalIncomeStepSumsTheCapitalResultsOfOneRun) {
    eda26(9000, 0);
    fondo("34", 5000, 0, 1000);
    eda42("43", 7000, 0);
    dividendo("DIV", 300000, 40000);
    struct Case {
        const char* nombre;
        bool empresa;
        double positivos, negativos;
    };
    // Taxed, the three instruments give 21000 and the dividends enter neither sum. Exempt, the
    // funds, the APV and the dividends' 300000 go to the negatives, 312000, while the 9000 of
    // certificates stays positive.
    const Case casos[] = {
        {"taxed", true, 9000 + 5000 + 7000, 0},
        // Within their limits: funds and APV exempt, the certificates total (with the dividends) above 0.
        {"exempt", false, 9000, 5000 + 7000 + 300000},
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nombre);
        pon(104, c.empresa ? 1 : 0);
        const engine::TotalesCapitales t = engine::totalesCapitales();
        EXPECT_EQ(t.positivos, c.positivos);
        EXPECT_EQ(t.negativos, c.negativos);
        // The engine's step and selectors 7 and 8 must agree, so a change to the rule on one side
        // needs the same change on the other.
        EXPECT_EQ(t.positivos, SumaResultadosCapitales(7));
        EXPECT_EQ(t.negativos, SumaResultadosCapitales(8));
    }
    // The positive results are rounded to whole units as their display text shows them; the negative
    // ones are not.
    sql("update EDA42 set NETPOSIT = 7000.5");
    sql("update EDAFONDO set NETPOSIT = 5000.25");
    pon(104, 1);
    // The exact sum is 9000 + 5000.25 + 7000.5 = 21000.75, so an unrounded result fails here.
    EXPECT_EQ(engine::totalesCapitales().positivos, 21001);
    pon(104, 0);
    // 312000.75 with its fraction kept; halves and quarters are exact in a double, so plain
    // equality holds.
    EXPECT_EQ(engine::totalesCapitales().negativos, 5000.25 + 7000.5 + 300000);
}

// Inside a transaction the sums of an IDU and kind are found again without a look while nothing is
// written: a row written, an IDU first asked by kind, or the transaction rolled back each show at once.
TEST_F(DetailsTest, TheDividendSumsFoundAgainInsideATransactionFollowEveryWrite) {
    // Written before the transaction begins, so this row survives the rollback at the end.
    dividendo("DIV", 300000, 40000);
    ASSERT_TRUE(gConexionF22.beginTrans());
    // An empty kind asks for the sum of the whole IDU and "DIV" for its rows of that kind; both
    // take selector 0, which is C1.
    const auto caso0 = [] { return TotalEDAXX2018Caso(QStringLiteral("02"), QString(), 0); };
    const auto div0 = [] { return TotalEDAXX2018Caso(QStringLiteral("02"), QStringLiteral("DIV"), 0); };
    EXPECT_EQ(caso0(), 300000);
    EXPECT_NE(engine::serieMarcas(), 0u);  // what lets the sums be found again
    EXPECT_EQ(caso0(), 300000);
    dividendo("FM", 5000, 0);
    EXPECT_EQ(caso0(), 305000);
    EXPECT_EQ(div0(), 300000);  // the IDU is now read by kind, and its whole sums too
    EXPECT_EQ(caso0(), 305000);
    // The "FM" row goes from 5000 to 1: the whole sum must drop to 300001 while the "DIV" sum
    // stays at 300000.
    sql("update EDAXX2018 set C1 = 1 where TIPO1 = 'FM'");
    EXPECT_EQ(div0(), 300000);
    EXPECT_EQ(caso0(), 300001);
    // The caches turned off and on again while nothing is written: the sums read without them were not
    // kept, and those found before are not taken for them.
    store::setCachesActivas(false);
    EXPECT_EQ(div0(), 300000);
    EXPECT_EQ(caso0(), 300001);
    store::setCachesActivas(true);
    EXPECT_EQ(div0(), 300000);
    EXPECT_EQ(caso0(), 300001);
    // The rollback takes back the "FM" row without a statement that writes to the table, so the
    // rollback itself has to end the use of the sums found inside the transaction: 300001 becomes
    // 300000.
    ASSERT_TRUE(gConexionF22.rollbackTrans());
    EXPECT_EQ(caso0(), 300000);
    EXPECT_EQ(div0(), 300000);
}

// From one pass to the next the capital figures the pass stores follow a row written to each table the
// kept sums walk, as a pass without kept answers stores them.
TEST_F(DetailsTest, APassAfterACapitalRowWasWrittenStoresWhatAFreshPassStores) {
    const CambioNombrado casos[] = {
        {"a certificate row", [] { eda26(2500000, 0); }},
        {"a fund row by another connection",
         [] {
             escribirPorOtraConexion("update EDAFONDO set NETPOSIT = NETPOSIT + 2000000 where LINEA = '34'");
         }},
        {"an APV withdrawal", [] { eda42("43", 2000000, 0); }},
        {"a dividend row", [] { dividendo("DIV", 1500000, 0); }},
        {"a dividend credit by another connection",
         [] { escribirPorOtraConexion("update EDAXX2018 set C7 = 9000, C15 = 800 where TIPO1 = 'DIV'"); }},
    };
    // Codes and details that a pass stores. The next pass stores its own in the same places, so
    // they have to be copied out before it runs.
    const auto figuras = [] {
        std::vector<double> v;
        for (const double c : {155.0, 159.0, 169.0, 608.0, 610.0, 746.0, 748.0}) v.push_back(cod(c));
        for (const char* t : {"TotalFondosMut", "TotalAPV", "TotalCapMobi", "TR07_97"})
            v.push_back(detNum(QString::fromLatin1(t), 4));
        return v;
    };
    for (const CambioNombrado& c : casos) {
        SCOPED_TRACE(c.nombre);
        for (const char* t : {"EDA26", "EDAFONDO", "EDA42", "EDAXX2018"})
            sql(QStringLiteral("delete from %1").arg(QLatin1String(t)));
        eda26(9000, 0);
        fondo("34", 2000, 500, 1000);
        eda42("43", 7000, 0);
        dividendo("DIV", 300000, 40000);
        // The first pass, with the caches on, leaves kept sums for the second to use or drop.
        RecalculoF22(true, false);
        const std::vector<double> antes = figuras();
        c.cambio();
        RecalculoF22(true, false);
        const std::vector<double> guardadas = figuras();
        // The third pass sees the same rows as the second but works without kept answers, so it
        // serves as the reference.
        store::setCachesActivas(false);
        RecalculoF22(true, false);
        const std::vector<double> afresco = figuras();
        store::setCachesActivas(true);
        EXPECT_NE(afresco, antes) << "the change moves nothing";
        EXPECT_EQ(guardadas, afresco);
    }
}

// A kind of dividend row is the kind asked for exactly when the database's NOCASE collation says so:
// ASCII letters of either case, never other letters, never a longer or shorter text.
TEST_F(DetailsTest, ADividendKindMatchesAsTheDatabaseComparesIt) {
    struct Case {
        const char* guardado;
        const char* pedido;
    };
    // Pairs that match differ at most in the case of ASCII letters, as "Div" and "dIv" do. "DIVX",
    // "DI" and " DIV" guard against matching a prefix or trimming the blank. The escaped texts are
    // UTF-8 for letters beyond ASCII, which match only when their bytes are equal.
    const Case casos[] = {
        {"DIV", "DIV"},
        {"div", "DIV"},
        {"Div", "dIv"},
        {"DIVX", "DIV"},
        {"DI", "DIV"},
        {"FM", "DIV"},
        {"D-V", "d-v"},
        {"\xc3\x91U", "\xc3\xb1u"},
        {"\xc3\xa9", "\xc3\x89"},
        {"\xc3\x89", "\xc3\x89"},
        {"5", "5"},
        {" DIV", "DIV"},
    };
    for (const Case& c : casos) {
        const QString guardado = QString::fromUtf8(c.guardado), pedido = QString::fromUtf8(c.pedido);
        SCOPED_TRACE(QStringLiteral("%1 / %2").arg(guardado, pedido).toStdString());
        sql("delete from EDAXX2018");
        sql("insert into EDAXX2018 (IDU, TIPO1, C1) values ('02', ?, 1000)", {guardado});
        // The database's own answer sets the expectation, so the table of pairs lists no results
        // and cannot disagree with the collation.
        const bool iguales =
            valor(QStringLiteral("SELECT ? = ? COLLATE NOCASE"), {guardado, pedido}).toInt() == 1;
        // Selector 0 reads the C1 of 1000 just written, or gives 0 when no row is of the kind
        // asked for.
        EXPECT_EQ(TotalEDAXX2018Caso(QStringLiteral("02"), pedido, 0), iguales ? 1000 : 0);
    }
}
