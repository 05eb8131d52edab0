// The contributions assistant: the computation (the 5-IMM threshold, the maximum taxable amount, the
// coverage, paying from the balance), the window's load on "37 %" and "Modelo", the stored choices
// read back, the typed pay, and group 38 stored however the window closes.
#include "worksheets/professional_fees/Dbx284.h"

#include <gtest/gtest.h>

#include "HonorariosFixture.h"
#include "support/CadenaTab.h"

namespace dbx284_test {

using namespace professional_fees_test;
using namespace worksheets;

// UF of December 30.000: the maximum taxable amount of the year is 81,6 × 30.000 × 12 = 29.376.000.
constexpr double kUf = 30000;

TEST(CotizacionesIndependientes, Computation) {
    struct Case {
        const char* name;
        double c461, c545, c896, remuneracion, cobertura;
        int tasaFondo;
        double saldoInicial;
        double base80, base, afecta;
        std::array<double, 5> cotizacion, pagado, saldo;
        double totalCotizaciones, totalPagado;
    };
    const Case cases[] = {
        {"income below five minimum incomes", 1000000, 684999, 0, 0, 0.37, 1058, 500000, 0, 0, 0,
         {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {500000, 500000, 500000, 500000, 500000}, 0, 0},
        {"income at five minimum incomes, 37 %", 1000000, 685000, 0, 0, 0.37, 1058, 500000, 1348000, 1348000,
         498760, {24938, 12132, 404.4, 34913.2, 52768.81}, {24938, 12132, 404.4, 34913.2, 52768.81},
         {475062, 462930, 462526, 427613, 374844.19}, 125156, 125156},
        {"pay at the maximum taxable amount", 8000000, 2000000, 0, 29376000, 1, 1058, 100000, 8000000, 0, 0,
         {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {100000, 100000, 100000, 100000, 100000}, 0, 0},
        {"pay near the maximum taxable amount", 20000000, 10000000, 5000000, 27000000, 1, 1144, 0, 28000000,
         2376000, 2376000, {43956, 21384, 712.8, 166320, 271814.4}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0},
         504187, 0},
        {"100 %, balance below the first contribution", 8000000, 2000000, 0, 1000000, 1, 1058, 100000, 8000000,
         8000000, 8000000, {148000, 72000, 2400, 560000, 846400}, {100000, 0, 0, 0, 0}, {0, 0, 0, 0, 0},
         1628800, 100000},
        {"negative balance", 8000000, 2000000, 0, 0, 0.37, 1058, -5000, 8000000, 8000000, 2960000,
         {148000, 72000, 2400, 207200, 313168}, {0, 0, 0, 0, 0}, {-5000, -5000, -5000, -5000, -5000}, 742768, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CotizacionesIndependientes r = calcularCotizaciones(c.c461, c.c545, c.c896, c.remuneracion, kUf,
                                                                  c.cobertura, c.tasaFondo, c.saldoInicial);
        EXPECT_EQ(r.lmi, 29376000);
        EXPECT_EQ(r.base80, c.base80);
        EXPECT_EQ(r.base, c.base);
        EXPECT_EQ(r.afecta, c.afecta);
        for (size_t k = 0; k < 5; ++k) {
            EXPECT_DOUBLE_EQ(r.cotizacion[k], c.cotizacion[k]) << k;
            EXPECT_DOUBLE_EQ(r.pagado[k], c.pagado[k]) << k;
            EXPECT_DOUBLE_EQ(r.saldo[k], c.saldo[k]) << k;
        }
        EXPECT_EQ(r.totalCotizaciones, c.totalCotizaciones);
        EXPECT_EQ(r.totalPagado, c.totalPagado);
    }
    // The rates add in hundredths: 1,85 + 0,9 + 0,03 + 7 + 10,58 is 20,36 exactly.
    EXPECT_EQ(calcularCotizaciones(0, 0, 0, 0, kUf, 1, 1058, 0).tasaTotalCentesimas, 2036);
}

class Dbx284Test : public HonorariosTest {
protected:
    void SetUp() override {
        HonorariosTest::SetUp();
        uf_ = gUfMensual[11];
        gUfMensual[11] = kUf;
        ASSERT_TRUE(GuardarCodigo(461, 1, 1000000));
        ASSERT_TRUE(GuardarCodigo(545, 1, 685000));
        ASSERT_TRUE(GuardarCodigo(492, 1, 400000));
        ASSERT_TRUE(GuardarCodigo(54, 1, 50000));
        ASSERT_TRUE(GuardarDetalle(QStringLiteral("DETL75L4REVM"), 18, QStringLiteral("50000"), 1));
    }
    void TearDown() override {
        gUfMensual[11] = uf_;
        HonorariosTest::TearDown();
    }
    static QString grupo38(const char* nombre) { return HojasTest::detalle(nombre, 38); }
    static void guardar38(const char* afp, const char* por) {
        ASSERT_TRUE(GuardarDetalle(QStringLiteral("AFP"), 38, QString::fromLatin1(afp), 1));
        ASSERT_TRUE(GuardarDetalle(QStringLiteral("POR"), 38, QString::fromLatin1(por), 1));
    }
    double uf_ = 0;
};

// The first opening: "37 %" and "Modelo", the figures of the income at five minimum incomes, the
// balance of the withholdings; closed by its close box, the choices are stored.
TEST_F(Dbx284Test, FirstOpeningAndStoreOnClose) {
    auto* h = mostrarHojaUnica<Dbx284>();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->CmbPor->Text(), QStringLiteral("37 %"));
    EXPECT_EQ(h->CmbAFP->Text(), QStringLiteral("Modelo"));
    EXPECT_EQ(h->Valor9[3]->Text(), QStringLiteral("1.685.000"));
    EXPECT_EQ(h->Valor9[5]->Text(), QStringLiteral("1.348.000"));
    EXPECT_EQ(h->Valor9[6]->Text(), QStringLiteral("29.376.000"));
    EXPECT_EQ(h->Valor9[9]->Text(), QStringLiteral("498.760"));
    EXPECT_EQ(h->LblL4->Caption(), QStringLiteral("500.000"));
    EXPECT_EQ(h->Valor9[14]->Text(), QStringLiteral("10,58"));
    EXPECT_EQ(h->Valor9[15]->Text(), QStringLiteral("20,36"));
    EXPECT_EQ(h->Valor9[20]->Text(), QStringLiteral("52.769"));
    EXPECT_EQ(h->Valor9[30]->Text(), QStringLiteral("374.844"));
    EXPECT_EQ(h->Valor9[32]->Text(), QStringLiteral("125.156"));
    EXPECT_TRUE(testsupport::grabToPng(*h, pngPath(QStringLiteral("Dbx284"))));
    EXPECT_EQ(mostrarHojaUnica<Dbx284>(), h) << "a second opening brings the same window forward";

    // Typed pay: Backspace leaves the box as Enter does.
    testsupport::FormDriver d(*h);
    d.type(*h->Valor9[7], QStringLiteral("293760001"));
    d.pressBackspace();
    testsupport::FormDriver::settle();
    EXPECT_EQ(h->Valor9[7]->Text(), QStringLiteral("29.376.000"));
    EXPECT_EQ(h->Valor9[8]->Text(), QStringLiteral("0")) << "pay at the maximum: no base";
    d.select(*h->CmbPor, 0);
    d.select(*h->CmbAFP, 0);
    EXPECT_EQ(h->Valor9[14]->Text(), QStringLiteral("11,44"));
    h->close();
    EXPECT_EQ(grupo38("AFP"), QStringLiteral("1"));
    EXPECT_EQ(grupo38("POR"), QStringLiteral("1"));
    EXPECT_EQ(grupo38("RemImpAnualCotTrabPen"), QStringLiteral("29376000"));
}

// Stored choices come back; one outside its list selects nothing (no fund: no rate, nothing
// stored on close; no coverage: nothing covered).
TEST_F(Dbx284Test, StoredChoicesReadBack) {
    struct Case {
        const char* name;
        const char *afp, *por;
        const char *fondo, *cobertura, *tasa, *afecta;
    } cases[] = {
        {"stored", "3", "1", "Habitat", "100 %", "11,27", "1.348.000"},
        {"outside the lists", "9", "5", "", "", "", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        guardar38(c.afp, c.por);
        Dbx284 h;
        h.Show();
        EXPECT_EQ(h.CmbAFP->Text(), QString::fromUtf8(c.fondo));
        EXPECT_EQ(h.CmbPor->Text(), QString::fromUtf8(c.cobertura));
        EXPECT_EQ(h.Valor9[14]->Text(), QString::fromUtf8(c.tasa));
        EXPECT_EQ(h.Valor9[9]->Text(), QString::fromUtf8(c.afecta));
        h.close();
        EXPECT_EQ(grupo38("AFP"), QString::fromLatin1(c.afp)) << "kept as it was";
    }
}

// The contributions' ceiling is 81.6 December UF a month: on a fresh root 81.6 x 30,991.74 x 12 =
// 30,347,111.8. Without that UF the window says so and computes no contribution.
TEST_F(Dbx284Test, TheCeilingIsInTheSeededUf) {
    f22.loadFreshParameters();
    {
        Dbx284 h;
        h.Show();
        EXPECT_EQ(h.Valor9[6]->Text(), QStringLiteral("30.347.112"));
        h.close();
    }
    gUfMensual[11] = 0;
    svc.expectMessage(platform::vbOK,
                      QStringLiteral("Falta el valor de la UF de diciembre de 2021 en los parámetros."));
    Dbx284 h;
    h.Show();
    h.Calc();
    EXPECT_EQ(h.Valor9[6]->Text(), QString());
    EXPECT_EQ(h.Valor9[32]->Text(), QString());
    EXPECT_EQ(svc.messages().size(), 1u);
    h.close();
}

// The typed pay first, the figures in their order, then the coverage and the fund lists.
TEST_F(Dbx284Test, TabOrderEndsOnTheTwoLists) {
    Dbx284 h;
    h.Show();
    const QStringList cadena = testsupport::cadenaTab(h);
    ASSERT_FALSE(cadena.isEmpty());
    EXPECT_EQ(cadena.first(), "Valor9(7)");
    EXPECT_EQ(cadena.mid(cadena.size() - 2), (QStringList{"CmbPor", "CmbAFP"}));
    h.close();
}

}  // namespace dbx284_test
