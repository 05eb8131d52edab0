/*
 * Checks how amounts pass between text and number and how they are rounded. ValorMonto and
 * FormatoCuatroDecimales turn text into rounded values, textoMonto writes a value, and leerMonto
 * reads a box strictly. Redondear and its product and factor companions are held to decimal
 * results that plain binary arithmetic can miss. The separators decide what a text means, so a
 * Regional object has to exist before the first conversion that depends on them. Negative zero
 * gets checks of its own, because ordinary equality cannot see it.
 */
#include "common/Conv32.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/Gl32.h"
#include "platform/basic/Basic.h"
#include "store/Global.h"
#include "support/Printers.h"
#include "support/Regional.h"

namespace conv32_test {

namespace basic = platform::basic;

using testsupport::Regional;

// Text becomes a whole amount, with halves rounded away from zero and parentheses marking a
// negative: "(1.234,5)" is -1234.5 and gives -1235. Text that is not a number as a whole gives 0,
// so "12abc" does not yield 12. The comma is the decimal sign here, which makes "1,234" slightly
// more than 1 and the result 1.
TEST(ValorMonto, ChileanAmountTexts) {
    Regional r("es_CL");
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"", 0},
        {"   ", 0},
        {"abc", 0},
        {"12abc", 0},
        {"(1.234)", -1234},
        {"1.234 ", 1234},
        {"2,5", 3},
        {"-2,5", -3},
        {"1.234,5", 1235},
        {"(1.234,5)", -1235},
        {"0,4", 0},
        {"1.234.567", 1234567},
        {"(2.500)", -2500},
        {"1234", 1234},
        {"1,234", 1},
    };
    for (const Case& c : cases) EXPECT_EQ(ValorMonto(QString::fromLatin1(c.text)), c.value) << c.text;
    // EXPECT_EQ takes -0.0 and 0 as equal, so only the sign bit shows whether rounding -0.4 left a
    // negative zero.
    EXPECT_FALSE(std::signbit(ValorMonto(QStringLiteral("-0,4"))));
    // The overload for numbers follows the same rule as the one for texts.
    EXPECT_EQ(ValorMonto(2.5), 3);
    EXPECT_EQ(ValorMonto(-1234.4), -1234);
}

// The same characters change meaning with the setting: "(1,234)" is now a grouped -1234, while
// "1.234,5" is no number at all and gives 0.
TEST(ValorMonto, EnglishAmountTexts) {
    Regional r("en_US");
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"(1,234)", -1234}, {"2.5", 3}, {"1,234.5", 1235}, {"1.234,5", 0}, {"abc", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(ValorMonto(QString::fromLatin1(c.text)), c.value) << c.text;
}

// What the program shows is what it reads back: the amount text of any value reads back as the value
// rounded half away from zero, under either setting.
TEST(ValorMonto, RoundTripOfTheAmountText) {
    // Halves of both signs show the direction of rounding: -2.5 must come back as -3, while
    // 1234.4999 must fall to 1234.
    const double values[] = {0,       1,     -1,    0.5,       -0.5, 2.5,         -2.5,
                             1234567, -2500, 999.5, 1234.4999, 1e15, 987654321.49};
    for (const char* locale : {"es_CL", "en_US"}) {
        Regional r(locale);
        for (double v : values) {
            // Writing and reading must happen under the same setting, so r has to live across both
            // calls: "1.234.567" written for es_CL means something else in en_US.
            const QString text = basic::Format(v, basic::kAmountPattern);
            EXPECT_EQ(ValorMonto(text), Redondear(v, 0)) << locale << " " << v << " " << text.toStdString();
        }
    }
}

// The amount readings give exactly what formatting the text and reading it back gives, for every kind
// of text an amount box or a stored value may hold, damaged ones included.
TEST(ValorMonto, SameAsTheTextFormattedAndReadBack) {
    // 1e309 is beyond the range of a double, and the last entry is a digit outside ASCII, which
    // needs the fromUtf8 conversion below.
    const char* const texts[] = {"",
                                 "   ",
                                 "\t",
                                 "\n",
                                 "abc",
                                 "12abc",
                                 "-0",
                                 "-0,0",
                                 "+0",
                                 "0",
                                 "00012",
                                 "-",
                                 "(",
                                 "()",
                                 ",",
                                 ".",
                                 "1.234.567",
                                 "(1.234.567)",
                                 "(1.234",
                                 "5)",
                                 "1..2",
                                 "1,234,567",
                                 "1234,5",
                                 "1234.5",
                                 "1,5",
                                 "-1,5",
                                 "0,5",
                                 "-0,5",
                                 "2,5",
                                 "(0,4)",
                                 "1E+15",
                                 "1e15",
                                 "1,5E-05",
                                 "1E+20",
                                 "1e309",
                                 "-1e309",
                                 "2e3x",
                                 "inf",
                                 "nan",
                                 " 12 ",
                                 "1 234",
                                 "$5",
                                 "999999999999999",
                                 "-999999999999999",
                                 "9999999999999999",
                                 "1234567890123456789",
                                 "999999999999999,5",
                                 "999999999999999.5",
                                 "1.234,5678",
                                 "(1,00005)",
                                 "\u0663"};
    // The long way round, used as the yardstick: "2,5" in es_CL is formatted as "3" and read back
    // as 3. Blank text returns 0 before any formatting, and a formatted text that is no number
    // counts as 0.
    auto reference = [](const QString& text, QStringView pattern) {
        if (text.trimmed().isEmpty()) return 0.0;
        const std::optional<double> v = basic::readRegionalNumber(basic::Format(text, pattern));
        // Adding 0.0 turns -0.0 into +0.0 and leaves other values alone, so the yardstick does not
        // carry a negative zero.
        return v ? *v + 0.0 : 0.0;
    };
    // Stricter than plain equality: 0.0 and -0.0 differ, and a NaN matches nothing, so a NaN on
    // either side fails the check.
    auto same = [](double a, double b) { return a == b && std::signbit(a) == std::signbit(b); };
    for (const char* locale : {"es_CL", "en_US", "fr_FR"}) {
        Regional r(locale);
        for (const char* t : texts) {
            const QString text = QString::fromUtf8(t);
            EXPECT_TRUE(same(ValorMonto(text), reference(text, u"#,##0;(#,##0)"))) << locale << " " << t;
            EXPECT_TRUE(same(FormatoCuatroDecimales(text), reference(text, u"#,##0.0000;(#,##0.0000)")))
                << locale << " " << t;
            // A text that reads as a number also tests the overload for doubles, which must agree
            // with the text overload given the CStr text of the same value.
            if (const std::optional<double> x = basic::readRegionalNumber(text)) {
                EXPECT_TRUE(same(ValorMonto(*x), ValorMonto(basic::CStr(*x)))) << locale << " " << t;
            }
        }
        // 0.49999999999999994 is the double just below one half, and adding 0.5 to it in binary
        // gives 1, so a careless rounding step shows up here. 1e300 fits no built-in integer type.
        for (double x : {-0.0, 1e15, -2.5, 0.49999999999999994, 123456789012345.6, 1e300})
            EXPECT_TRUE(same(ValorMonto(x), ValorMonto(basic::CStr(x)))) << locale << " " << x;
    }
}

// The fifth decimal decides: 0,12345 goes up to 0.1235, and (1,00005) goes away from zero to
// -1.0001. Such results have no exact binary form, hence the tolerant comparison; unreadable or
// blank text must give exactly 0.
TEST(FormatoCuatroDecimales, FourDecimalsHalfAwayFromZero) {
    Regional r("es_CL");
    EXPECT_DOUBLE_EQ(FormatoCuatroDecimales("0,12345"), 0.1235);
    EXPECT_DOUBLE_EQ(FormatoCuatroDecimales("(1,00005)"), -1.0001);
    EXPECT_DOUBLE_EQ(FormatoCuatroDecimales("1.234,5"), 1234.5);
    EXPECT_EQ(FormatoCuatroDecimales("abc"), 0);
    EXPECT_EQ(FormatoCuatroDecimales(" "), 0);
}

// A value less than 1e-9 short of a half counts as the half. 0.4999999995 is 5e-10 short and gives
// 1, while 0.499999998 is 2e-9 short and gives 0. The margin also rescues 1.005, whose binary
// product with 100 is 100.49999999999999 but must end as 1.01. A negative count of places acts
// like 0 in the case of 1.4.
TEST(Redondear, HalfAwayFromZeroWithBias) {
    struct Case {
        double x;
        int n;
        double result;
    } cases[] = {
        {2.675, 2, 2.68},  // stored slightly below the half
        {1.005, 2, 1.01},
        {-1.5, 0, -2},
        {1.4, -1, 1},
        {2.5, 0, 3},
        {-2.5, 0, -3},
        {0, 2, 0},
        {1234.5678, 2, 1234.57},
        {-1234.5678, 3, -1234.568},
        {0.4999999995, 0, 1},  // within 1e-9 of the half: rounded up
        {0.499999998, 0, 0},
        {3.14159, 4, 3.1416},
        {-0.3, 0, 0},
        {-7, 3, -7},  // whole numbers are themselves at any places
        {1e300, 2, 1e300},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(Redondear(c.x, c.n), c.result) << c.x << " " << c.n;
    // The table cannot catch a negative zero, since the comparison treats both zeros as equal.
    EXPECT_FALSE(std::signbit(Redondear(-0.0, 2)));
    // Half away from zero, where Round goes to even.
    EXPECT_EQ(basic::Round(2.5), 2);
    EXPECT_EQ(Redondear(2.5, 0), 3);
    EXPECT_FALSE(std::signbit(Redondear(-0.3, 0)));
    EXPECT_EQ(Redondear(12.5, 400), 12.5);  // 10^400 leaves a double: the value stays
}

TEST(Redondear, ProductsOnTheExactDecimalValue) {
    // Amount x rate to n decimals, half away from zero, on the exact decimal product; a rate that is no
    // decimal of nine places is rounded as Redondear rounds the binary product.
    struct Case {
        // 999999999999999 x 0.5 is exactly 499999999999999.5 and goes up to 500000000000000;
        // 1234567.5 x 0.1 is 123456.75 and gives 123456.8 at one decimal. One third is not a
        // nine-place decimal, so it takes the binary route.
        double monto, tasa;
        int n;
        double result;
    } cases[] = {
        {1000050, 0.042, 0, 42002},          {1000012.5 * 2, 0.042, 0, 84001},
        {999999999999999, 0.5, 0, 500000000000000},  {-999999999999999, 0.5, 0, -500000000000000},
        {1234567.5, 0.1, 1, 123456.8},       {-3, 0.5, 0, -2},
        {10, 1.0 / 3.0, 0, 3},               {0, 0.27, 0, 0},
        {50465486, 0.23, 0, 11607062},       // 11.607.061,78
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(RedondearProducto(c.monto, c.tasa, c.n), c.result) << c.monto << " x " << c.tasa;
    EXPECT_FALSE(std::signbit(RedondearProducto(-0.3, 1, 0)));
}

TEST(Redondear, ReadjustmentByAFactorIsExact) {
    // floor(amount x F + 0,500001) and floor(amount / F + 0,500001): amounts of fourteen digits where the
    // binary product or quotient lands on the wrong side of the whole peso.
    struct Case {
        // 890949340500 x 1.043 is 929260162141.5, and the added 0.500001 carries it just past
        // 929260162142 before the floor. For -1000 the half moves up to -1023, where Redondear
        // would give -1024.
        double monto, factor, actualizado;
    } porFactor[] = {
        {890949340500, 1.043, 929260162142},
        {1000, 1.0235, 1024},   // 1.023,5 + 0,500001
        {-1000, 1.0235, -1023}, // -1.023,5 + 0,500001: the floor keeps its sign rule
        {100, 0, 0},
    };
    // Exact equality is right here: the results are whole and below 2^53, so a double holds them
    // without error.
    for (const Case& c : porFactor)
        EXPECT_EQ(ProductoConFactor(c.monto, c.factor), c.actualizado) << c.monto << " x " << c.factor;
    // 48693298285783 / 1.021 is about 47691771092833.4966, and adding 0.500001 gives a fraction of
    // .9966. Doubles of that size are 0.0078 apart, so the binary sum rounds up to the next whole
    // number and its floor is one peso too high.
    struct Inverso {
        double monto, factor, desactualizado;
    } inversos[] = {
        {48693298285783, 1.021, 47691771092833},
        {58641470427425, 1.039, 56440298775192},
        {73669520654026, 1.0291, 71586357646512},
        {1024, 1.024, 1000},
        {100, 0, 0},  // no factor loaded: nothing, never an infinite amount
    };
    for (const Inverso& c : inversos)
        EXPECT_EQ(CocienteConFactor(c.monto, c.factor), c.desactualizado) << c.monto << " / " << c.factor;
}

// Month 0 has a label of its own, and 13 and -1 give empty text. EsAlfanumerico refuses "ñ" as
// well as the empty text.
TEST(SmallHelpers, MonthNamesAndIntegers) {
    EXPECT_EQ(NombreMes(0), "Exceso Anterior");
    EXPECT_EQ(NombreMes(1), "Enero");
    EXPECT_EQ(NombreMes(9), "Septiembre");
    EXPECT_EQ(NombreMes(12), "Diciembre");
    EXPECT_EQ(NombreMes(13), "");
    EXPECT_EQ(NombreMes(-1), "");
    EXPECT_EQ(EnteroATexto(5), "5");
    EXPECT_EQ(EnteroATexto(-12), "-12");
    EXPECT_FALSE(EsAlfanumerico(QString::fromUtf8("ñ")));
    EXPECT_TRUE(EsAlfanumerico("z"));
    EXPECT_TRUE(EsAlfanumerico("Zeta"));
    EXPECT_TRUE(EsAlfanumerico("0"));
    EXPECT_FALSE(EsAlfanumerico("-"));
    EXPECT_FALSE(EsAlfanumerico(""));
}

// Without the flag, the cases mark the edges: 49999999 and 59000000 to 59999999 give 1, while
// 50000000, 58999999 and 60000000 give 0. Text that is no number gives 1. With the flag on, all
// the cases give 1.
TEST(TributaComoPersona, PersonsByNumberAndTheAdditionalTaxFlag) {
    Regional r("es_CL");
    struct Case {
        const char* rut;
        int withoutFlag;
        int withFlag;
    } cases[] = {
        {"49999999", 1, 1}, {"59000000", 1, 1},   {"59999999", 1, 1},
        {"50000000", 0, 1}, {"58999999", 0, 1},   {"60000000", 0, 1},
        {"abc", 1, 1},      {"76.543.210", 0, 1}, {"99999999999", 0, 1},
    };
    for (const Case& c : cases) {
        // The flag is a global that affects the result, so it must be set before each call.
        gImpuestoAdicional = false;
        EXPECT_EQ(TributaComoPersona(c.rut), c.withoutFlag) << c.rut;
        gImpuestoAdicional = true;
        EXPECT_EQ(TributaComoPersona(c.rut), c.withFlag) << c.rut;
    }
    // Tests in one process share this global; leaving it on would change later results.
    gImpuestoAdicional = false;
}

// The one amount text and the one box reading: empty reads 0, text that is not a number reads nothing.
TEST(TextoMonto, WrittenAndReadUnderTheRegionalSettings) {
    struct Case {
        const char* region;
        double valor;
        const char* texto;
    };
    // Both sixteen-digit sums lie below 2^53, so the double holds them exactly and a wrong digit
    // can only come from the writing.
    const Case escritos[] = {
        {"es_CL", 1234567, "1.234.567"},
        {"es_CL", -5, "(5)"},
        {"es_CL", 0, "0"},
        {"es_CL", 1234.5, "1.235"},
        {"en_US", 1234567, "1,234,567"},
        {"en_US", -2500, "(2,500)"},
        // A whole sum past fifteen digits is written exactly, not rounded to fifteen significant digits.
        {"es_CL", 1999999999999998, "1.999.999.999.999.998"},
        {"es_CL", -1000000000000008, "(1.000.000.000.000.008)"},
    };
    for (const Case& c : escritos) {
        SCOPED_TRACE(c.texto);
        Regional r(c.region);
        EXPECT_EQ(textoMonto(c.valor), QString::fromUtf8(c.texto));
    }
    // An empty optional keeps a refused text apart from a true 0, a difference that ValorMonto
    // does not make.
    struct Lectura {
        const char* texto;
        std::optional<double> valor;
    };
    Regional r("es_CL");
    // Decimals are kept, not rounded: "1.234,5" stays 1234.5. The limit is fifteen digits before
    // the comma, so 999.999.999.999.999 is read and the next whole number is refused.
    const Lectura leidos[] = {
        {"", 0.0},
        {"   ", 0.0},
        {"1.234.567", 1234567.0},
        {"(1.234)", -1234.0},
        {"-7", -7.0},
        {"1.234,5", 1234.5},
        {"abc", std::nullopt},
        {"12abc", std::nullopt},
        {"1 500 000", std::nullopt},
        {"$1.500.000", std::nullopt},
        {"1,500,000", std::nullopt},
        {"1e309", std::nullopt},
        {"1E+20", std::nullopt},
        {"1e5", std::nullopt},
        {"999.999.999.999.999", 999999999999999.0},
        {"1.000.000.000.000.000", std::nullopt},
        {"(1234567890123456)", std::nullopt},
        {"123456789012345,75", 123456789012345.75},
    };
    for (const Lectura& c : leidos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(leerMonto(QString::fromUtf8(c.texto)), c.valor);
        // Only a number refused for its size alone takes the invalid-number message.
        const QString t = QString::fromUtf8(c.texto);
        // "1.000.000.000.000.000" is refused by leerMonto yet is a readable number, so
        // montoExcedido must be true; "abc" is no number in either reading, so it must be false.
        EXPECT_EQ(montoExcedido(t), !c.valor && platform::basic::readRegionalNumber(t).has_value());
    }
}

}  // namespace conv32_test
