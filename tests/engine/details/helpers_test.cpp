// Dates of the savings worksheets, the type-7 test, the partnership sums, box 1 of the fees and the
// deferred-income credit of box 5.
#include <QDir>
#include <QFile>

#include "DetailsFixture.h"
#include "engine/AyudasMotor.h"
#include "engine/CreditoIngresoDiferido.h"
#include "engine/NormalizaFecha.h"
#include "engine/Recuadro1Honorarios.h"
#include "platform/files/Files.h"
#include "store/Global.h"
#include "store/GlobalF22.h"

using detailstest::DetailsTest;
using detailstest::kUta;

namespace {
// Held without a final period because one kind of rejection shows it bare; the cases that need the
// period append it.
const QString kFormato = QStringLiteral("La fecha debe tener el siguiente formato : Dia/Mes/Año");
const QString kInvalida = QStringLiteral("La fecha ingresada no es válida. Intente nuevamente.");
}  // namespace

TEST_F(DetailsTest, DatesAreNormalisedOrRejectedWithTheirMessage) {
    struct Case {
        const char* texto;
        const char* resultado;
        QString mensaje;  // empty: accepted without a message
    };
    // Two-digit years turn at 50: 50 gives 2050 and 51 gives 1951. A day of three digits keeps its
    // last two, and a day or month of 00 passes. The year is judged by its length as typed, so
    // 0999 is accepted and loses its leading zero while 202 is refused. A refused date returns
    // "-1".
    const Case casos[] = {
        {"5/7/21", "05/07/2021", {}},
        {"5-7-1999", "05/07/1999", {}},
        {"05/07/51", "05/07/1951", {}},
        {"05/07/50", "05/07/2050", {}},
        {"29/02/2024", "29/02/2024", {}},
        {"29/02/2100", "29/02/2100", {}},  // leap by the year's distance from 1900
        {"123/05/2021", "23/05/2021", {}},
        {"00/05/2021", "00/05/2021", {}},
        {"15/00/2021", "15/00/2021", {}},
        {"1/1/0999", "01/01/999", {}},
        {"31/04/2021", "-1", kInvalida},
        {"29/02/2023", "-1", kInvalida},
        {"15/13/2021", "-1", kInvalida},
        {"12 05 2021", "-1", kFormato},  // a character that is no digit nor separator: no final period
        {"12.05.2021", "-1", kFormato},
        {"12/05", "-1", kFormato + "."},
        {"12/05/2021/", "-1", kFormato + "."},
        {"12/05/202", "-1", kFormato + "."},
        {"", "-1", kFormato + "."},
    };
    f.services.answerAllMessages(platform::vbOK);
    for (const Case& c : casos) {
        SCOPED_TRACE(c.texto);
        // Messages and beeps pile up in the fake services; clearing them lets the counts below
        // speak of this case alone.
        f.services.clearRecord();
        EXPECT_EQ(NormalizaFecha(QString::fromUtf8(c.texto)), QString::fromLatin1(c.resultado));
        if (c.mensaje.isEmpty()) {
            EXPECT_TRUE(f.services.messages().empty());
            EXPECT_EQ(f.services.beeps(), 0);
        } else {
            // ASSERT, because the next lines index the first message and must not run on an empty
            // list.
            ASSERT_EQ(f.services.messages().size(), 1u);
            EXPECT_EQ(f.services.messages()[0].text, c.mensaje);
            EXPECT_EQ(f.services.messages()[0].icon(), platform::vbExclamation);
            EXPECT_EQ(f.services.beeps(), 1);
        }
    }
}

TEST_F(DetailsTest, TheTaxpayerDatabaseTestLooksForTheFile) {
    if (testsupport::TestEnv::enServidor())
        GTEST_SKIP() << "about the file on disk: removed, copied, a folder put in its place";
    // Whatever the connection kept open holds, the answer is whether the taxpayer's path names an
    // ordinary file now.
    const QString ruta = f.f22Path();
    // Holds the database's content while the original is removed, so that it can be put back at
    // the same path and under another taxpayer.
    const QString copia = ruta + QStringLiteral(".copia");
    const QString carpeta = gCarpetaContribuyente;
    const QString otra = f.env.root() + QStringLiteral("/RUTS/87654321/");
    // ExisteBaseF22 is asked twice in a row: the second answer must equal the first, whatever the
    // first call did to the connection or remembered.
    const auto mira = [](bool existe, const char* estado) {
        SCOPED_TRACE(estado);
        EXPECT_EQ(platform::files::fileExists(store::rutaBaseF22()), existe);
        EXPECT_EQ(ExisteBaseF22(), existe);
        EXPECT_EQ(ExisteBaseF22(), existe);
    };
    ASSERT_TRUE(gConexionF22.isOpen());
    mira(true, "open on the file");
    CerrarBaseF22();
    mira(true, "closed");
    // Open again, so that the steps up to the next close test the path while the connection still
    // holds the first file.
    ASSERT_TRUE(AbrirBaseF22());
    ASSERT_TRUE(QFile::copy(ruta, copia));
    // On POSIX systems an open file can be removed and its handle stays usable, so from here the
    // connection and the path disagree.
    ASSERT_TRUE(QFile::remove(ruta));
    mira(false, "removed while open");
    // The name exists again but is a folder; a test for mere existence would wrongly answer true.
    ASSERT_TRUE(QDir().mkdir(ruta));
    mira(false, "a folder in its place while open");
    ASSERT_TRUE(QDir().rmdir(ruta));
    ASSERT_TRUE(QFile::copy(copia, ruta));
    mira(true, "another file in its place while open");
    // Only the folder variable changes; the connection is left on the first taxpayer's file, so an
    // answer taken from the connection would be true here.
    gCarpetaContribuyente = otra;
    mira(false, "another taxpayer without the file, the first one's still open");
    ASSERT_TRUE(QDir().mkpath(otra + QStringLiteral("FORM2222")));
    // The folder variable ends in a slash and the rest of the path is appended to it as plain
    // text. This must be the place store::rutaBaseF22 names, or the next check fails.
    ASSERT_TRUE(QFile::copy(copia, otra + QStringLiteral("FORM2222/FORM2222.mdb")));
    mira(true, "another taxpayer with the file, the first one's still open");
    gCarpetaContribuyente.clear();
    mira(false, "no taxpayer, the connection still open");
    gCarpetaContribuyente = carpeta;
    mira(true, "the first taxpayer again");
    // The last removal is done with nothing open, the counterpart of the earlier removal under an
    // open connection.
    CerrarBaseF22();
    ASSERT_TRUE(QFile::remove(ruta));
    mira(false, "removed while closed");
}

TEST_F(DetailsTest, TypeSevenWithinOneUta) {
    struct Case {
        const char* nombre;
        int tipo;
        const char* clave;
        double grupo;
        double monto;
        bool dentro;
    };
    // The limit is inclusive: exactly one UTA is within, one peso more is not. Types other than 7
    // are outside even with no income at all.
    const Case casos[] = {
        {"no income", 7, nullptr, 0, 0, true},
        {"presumed income of one UTA", 7, "BiRCDer04", 24, kUta, true},
        {"one peso more", 7, "VeRenta04", 24, kUta + 1, false},
        {"art. 14 A income one peso more", 7, "RLIFCH", 8, kUta + 1, false},
        // Expenses above the income make the exempt part negative, which raises the total.
        {"expenses above the exempt income", 7, "RFE_GA_ROD", 12, kUta + 1, false},
        {"line-55 amounts lower the total", 7, "ORC_MAXBIIDPC", 12, 5 * kUta, true},
        {"another type", 6, "BiRCDer04", 24, 0, false},
        {"another type with income", 1, "BiRCDer04", 24, 10 * kUta, false},
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Details outlast a case, so every key the table uses goes back to 0 first; otherwise the
        // amount of the case before would still count. Each case then sets one detail at most.
        for (const char* k : {"BiRCDer04", "VeRenta04"}) det(k, 24, 0);
        for (const char* k : {"RFE_GA_ROD", "ORC_MAXBIIDPC"}) det(k, 12, 0);
        det("RLIFCH", 8, 0);
        if (c.clave) det(c.clave, c.grupo, c.monto);
        gTipoContribuyente = c.tipo;
        EXPECT_EQ(TipoContrib7BajoLimite(), c.dentro);
    }
}

TEST_F(DetailsTest, PartnershipSumsOfTheFeeLine) {
    // With no rows, an SQL sum is Null; the caller must still get 0.
    EXPECT_EQ(SumaEDA06Honorarios(2), 0);
    sql("insert into EDA06 (IDU, NUMITEM, PORCREDI, MONCREDI, MONFINAL) values ('06', '001', 100, 10, 1)");
    sql("insert into EDA06 (IDU, NUMITEM, PORCREDI, MONCREDI, MONFINAL) values ('06', '002', 200, 20, 2)");
    sql("insert into EDA06 (IDU, NUMITEM, PORCREDI, MONCREDI, MONFINAL) values ('07', '001', 5000, 500, 5)");
    // The argument picks the column: 1 adds MONCREDI, 10 + 20, and 2 adds PORCREDI, 100 + 200.
    // With 3 the result is 0 although MONFINAL is filled. The row of IDU "07" has far larger
    // amounts, so letting it in would be plain to see.
    EXPECT_EQ(SumaEDA06Honorarios(1), 30);
    EXPECT_EQ(SumaEDA06Honorarios(2), 300);
    EXPECT_EQ(SumaEDA06Honorarios(3), 0);
}

TEST_F(DetailsTest, BoxOneOfTheFees) {
    struct Case {
        const char* nombre;
        int persona;
        double conBru, rebaja, renAfe, conRetO, codigo850;
        double c465, c494, c467, c479, c491, c618;
    };
    const double tope = 15 * kUta;  // 9,000,000
    // 30 % of 10,000,000 leaves 7,000,000; 30 % of 40,000,000 would be 12,000,000, so the cap
    // applies. A rebate of -200,000 goes to code 465 with its sign turned and replaces the
    // presumed share. In the last case 1,000,000 - 300,000 - 5,000,000 is below 0, so code 467
    // stops at 0, and code 618 is that 0 plus the 400,000 of code 479.
    const Case casos[] = {
        {"presumed 30 %", 1, 10000000, 0, 0, 0, 0, 0, 3000000, 7000000, 0, 0, 7000000},
        {"presumed capped at 15 UTA", 1, 40000000, 0, 0, 0, 0, 0, tope, 40000000 - tope, 0, 0,
         40000000 - tope},
        {"a negative rebate counts as actual expenses", 1, 10000000, -200000, 0, 0, 0, 200000, 0, 9800000, 0,
         0, 9800000},
        {"not a person", 0, 10000000, 0, 500000, 70000, 0, 0, 0, 10000000, 0, 0, 10000000},
        {"deductions above the fees", 1, 1000000, 0, 400000, 50000, 5000000, 0, 300000, 0, 400000, 50000,
         400000},
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nombre);
        gTributaComoPersona = c.persona;
        det("ConBru06", 25, c.conBru);
        det("Rebaja06", 25, c.rebaja);
        det("RenAfe06", 25, c.renAfe);
        det("ConRetO06", 25, c.conRetO);
        // These two amounts are copied to codes 492 and 619 in every case, even when the taxpayer
        // is not a person and codes 479 and 491 stay at 0.
        det("ConRetP06", 25, 123);
        det("TRetAct06", 25, 456);
        pon(850, c.codigo850);
        CalculaRecuadroHonorarios();
        EXPECT_EQ(cod(461), c.conBru);
        EXPECT_EQ(cod(547), c.conBru);
        EXPECT_EQ(cod(465), c.c465);
        EXPECT_EQ(cod(494), c.c494);
        EXPECT_EQ(cod(467), c.c467);
        EXPECT_EQ(cod(479), c.c479);
        EXPECT_EQ(cod(491), c.c491);
        EXPECT_EQ(cod(618), c.c618);
        EXPECT_EQ(cod(492), 123);
        EXPECT_EQ(cod(619), 456);
    }
}

TEST_F(DetailsTest, BoxOneAddsEveryGrossFeeSourceAndDeduction) {
    det("ConBru06", 25, 1000000);
    det("SinBru06", 25, 2000000);
    det("HPFE", 25, 300000);
    pon(856, 400000);
    // A negative amount here, like a negative Rebaja06, becomes actual expenses in code 465, which
    // is why the presumed share in code 494 is 0 below.
    det("TINeto06", 25, -100000);
    det("Parti06", 25, 50000);
    det("Field3", 25, 20000);
    pon(865, 1000);
    pon(872, 2000);
    CalculaRecuadroHonorarios();
    // 1,000,000 + 2,000,000 + 300,000 + 400,000: the gross includes HPFE and code 856 beside the
    // two kinds of fees.
    EXPECT_EQ(cod(547), 3700000);
    EXPECT_EQ(cod(545), 2000000);
    EXPECT_EQ(cod(1650), 300000);
    EXPECT_EQ(cod(465), 100000);
    EXPECT_EQ(cod(494), 0);
    EXPECT_EQ(cod(617), 50000);
    EXPECT_EQ(cod(770), 20000);
    // The partnership share is added after the gross, then the expenses and the other three
    // deductions come off, which leaves 3,627,000.
    EXPECT_EQ(cod(467), 3700000 + 50000 - 100000 - 20000 - 1000 - 2000);
}

TEST_F(DetailsTest, DeferredIncomeCredit) {
    struct Case {
        const char* nombre;
        bool adicional;
        double c157, c170, c32, monto, remanente, recibido, factorPrevio;
        double c1651, c1652, c1653, c1654, c1639;
    };
    // In each case code 1654 is 1651 + 1652 - 1653. First case: 1,234,567 of 10,000,000 is 12.3 %
    // to one decimal, and 12.3 % of 5,000,000 caps the credit at 615,000, leaving 185,000 of the
    // 800,000. In the fourth, 100,000 x 1.072 is 107,200, carried on whole since there is no
    // amount to set it against. A base of 0 must give a cap of 0, not a division by zero.
    const Case casos[] = {
        {"cap below the credit", false, 1234567, 10000000, 0, 5000000, 0, 800000, 1, 0, 800000, 615000,
         185000, 615000},
        {"credit below the cap", false, 1234567, 10000000, 0, 5000000, 0, 500000, 1, 0, 500000, 500000, 0,
         500000},
        {"additional tax: rate 35.0", true, 0, 0, 2000000, 1000000, 0, 800000, 1, 0, 800000, 350000, 450000,
         0},
        {"previous remnant readjusted", false, 0, 10000000, 0, 0, 100000, 0, 1.072, 107200, 0, 0, 107200, 0},
        {"base 0", false, 1234567, 0, 0, 5000000, 0, 800000, 1, 0, 800000, 0, 800000, 0},
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nombre);
        gImpuestoAdicional = c.adicional;
        // The element is returned by reference and holds the factor applied to the previous
        // remnant; 1 leaves that remnant as it is.
        store::factorActualizacion(-1) = c.factorPrevio;
        pon(157, c.c157);
        pon(170, c.c170);
        pon(32, c.c32);
        det("S_MONTOIDC_BASEIMP", 40, c.monto);
        det("REMANETNTEA_ANT", 43, c.remanente);
        det("S_CREDNSR65", 40, c.recibido);
        // Kept at 0 so that code 1652 comes from S_CREDNSR65 alone; the next test feeds the credit
        // through this detail instead.
        det("S_CREDNSR", 40, 0);
        CalculaCreditoIngresoDiferido();
        EXPECT_EQ(cod(1651), c.c1651);
        EXPECT_EQ(cod(1652), c.c1652);
        EXPECT_EQ(cod(1653), c.c1653);
        EXPECT_EQ(cod(1654), c.c1654);
        EXPECT_EQ(cod(1639), c.c1639);
        EXPECT_EQ(detNum("DETL63CREDINGRDIF", 20), c.c1654);
    }
}

TEST_F(DetailsTest, DeferredIncomeCreditKeepsTheCentsOfTheCap) {
    // Rate 12.3 on 1,000,001: the cap 123,000.12 is used in full; the remnant keeps the cents in code
    // 1654 while the detail and code 1639 take whole pesos.
    pon(157, 1230000);
    // 1,230,000 of 10,000,000 is exactly 12.3 %, so rounding the rate plays no part and the cents
    // come from the base alone.
    pon(170, 10000000);
    det("S_MONTOIDC_BASEIMP", 40, 1000001);
    det("S_CREDNSR", 40, 200000);
    CalculaCreditoIngresoDiferido();
    EXPECT_EQ(cod(1653), 123000);
    EXPECT_EQ(cod(1639), 123000);
    // 200,000 - 123,000.12 is 76,999.88, which rounds to 77,000; cutting the cents off would give
    // 76,999.
    EXPECT_EQ(detNum("DETL63CREDINGRDIF", 20), 77000);
}
