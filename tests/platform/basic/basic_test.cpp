/*
 * Runs the number, date and text conversions over small tables of inputs and expected results. The
 * regional settings in force are state shared by the whole process: Format, CStr, the number
 * readings and the regional date texts follow them, while Val and Str keep to the point. A test
 * therefore puts the settings it needs in force before it converts, through a Regional object or
 * through setRegionalSettings, which it pairs with resetRegionalSettings at its end. Where a table
 * would not reach far enough, the expected text or value is computed by a slower reference inside
 * the test. The clock is a second piece of shared state, fixed and then released by the one test
 * that uses it.
 */
#include "platform/basic/Basic.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "support/Printers.h"
#include "support/Regional.h"

namespace basic_test {

using namespace platform::basic;

using testsupport::Regional;

// An empty name and the neutral names C and POSIX, with or without a codeset, count as no locale
// and give the Chilean separators and date order. A codeset (".UTF-8") or modifier ("@euro") after
// a real locale does not stop it from being recognised.
TEST(RegionalSettings, ChileanUnlessALocaleIsNamed) {
    struct Case {
        const char* name;
        const char* dec;
        const char* grp;
        DateOrder order;
    } cases[] = {
        {"", ",", ".", DateOrder::DMY},
        {"C", ",", ".", DateOrder::DMY},
        {"C.UTF-8", ",", ".", DateOrder::DMY},
        {"POSIX", ",", ".", DateOrder::DMY},
        {"es_CL.UTF-8", ",", ".", DateOrder::DMY},
        {"en_US.UTF-8", ".", ",", DateOrder::MDY},
        {"de_DE@euro", ",", ".", DateOrder::DMY},
        {"ja_JP", ".", ",", DateOrder::YMD},
    };
    for (const Case& c : cases) {
        const RegionalSettings rs = regionalSettingsFor(QString::fromLatin1(c.name));
        EXPECT_EQ(rs.decimalSep, QString::fromLatin1(c.dec)) << c.name;
        EXPECT_EQ(rs.groupSep, QString::fromLatin1(c.grp)) << c.name;
        EXPECT_EQ(rs.dateOrder, c.order) << c.name;
    }
    EXPECT_EQ(regionalSettingsFor("es_CL").shortDateFormat, "dd-MM-yyyy");
}

TEST(RegionalSettings, EnvironmentNamesTheLocale) {
    // The variable belongs to the whole process, so its value is kept here and put back at the
    // end.
    const QByteArray saved = qgetenv("LC_ALL");
    qputenv("LC_ALL", "en_US.UTF-8");
    // The new value of LC_ALL shows in regional() after a reset, so a reset follows each change of
    // the variable, the final restoring one included.
    resetRegionalSettings();
    EXPECT_EQ(regional().decimalSep, ".");
    qputenv("LC_ALL", "C.UTF-8");
    resetRegionalSettings();
    EXPECT_EQ(regional().decimalSep, ",");
    qputenv("LC_ALL", saved);
    resetRegionalSettings();
}

// ---------------------------------------------------------------------------------------------

TEST(Format, AmountPatternUnderBothSettings) {
    // The pattern has a section for negatives, which writes parentheses in place of the minus
    // sign. Halves go away from zero, 2.5 to 3 and -2.5 to (3), unlike Round, which takes 2.5 to
    // 2. At 1e15 the amount is still written out in full, where CStr changes to an exponent.
    struct Case {
        double x;
        const char* cl;
        const char* us;
    } cases[] = {
        {0, "0", "0"},
        {1234567, "1.234.567", "1,234,567"},
        {-2500, "(2.500)", "(2,500)"},
        {0.5, "1", "1"},
        {-0.5, "(1)", "(1)"},
        {2.5, "3", "3"},
        {-2.5, "(3)", "(3)"},
        {999.5, "1.000", "1,000"},
        {1234.4999, "1.234", "1,234"},
        {1e15, "1.000.000.000.000.000", "1,000,000,000,000,000"},
        {-0.4, "(0)", "(0)"},  // the section goes by the sign before rounding
        {-0.0, "0", "0"},
    };
    for (const Case& c : cases) {
        {
            // Each locale has a block of its own, so the first Regional object is gone before the
            // second is made.
            Regional r("es_CL");
            EXPECT_EQ(Format(c.x, kAmountPattern), QString::fromLatin1(c.cl)) << c.x;
        }
        {
            Regional r("en_US");
            EXPECT_EQ(Format(c.x, kAmountPattern), QString::fromLatin1(c.us)) << c.x;
        }
    }
}

// The amount read back without writing its text gives exactly what writing and reading it gives, under
// every kind of separators: real locales, no grouping, and separators the reading cannot take back.
TEST(Format, AmountReadBackIsTheTextReadBack) {
    const double inf = std::numeric_limits<double>::infinity();
    // The values gather where a shortcut could part from the text: both zeros, halves, amounts
    // that round to zero, the steps around a thousand and around 1e15, the extremes of double, and
    // the infinities and NaN.
    const double values[] = {0,
                             -0.0,
                             1,
                             -1,
                             0.4,
                             -0.4,
                             0.5,
                             -0.5,
                             2.5,
                             -2.5,
                             999,
                             1000,
                             -1000,
                             1234567,
                             -1234567,
                             1234.4999,
                             -987654321.5,
                             99999999999999,
                             999999999999999,
                             -999999999999999,
                             999999999999999.5,
                             1e15,
                             -1e15,
                             1e15 + 2,
                             4503599627370496.0,
                             123456789012345678.0,
                             1e20,
                             -1e300,
                             std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::denorm_min(),
                             1e-5,
                             inf,
                             -inf,
                             std::nan("")};
    // The long way round: write the amount, then read the text. A text that cannot be read counts
    // as 0. Adding 0.0 turns a negative zero into a positive one and changes no other number, so
    // -0.4, written as "(0)", is expected back as plain 0.
    auto reference = [](double x) {
        const std::optional<double> v = readRegionalNumber(Format(x, kAmountPattern));
        return v ? *v + 0.0 : 0.0;
    };
    // A null pointer keeps the locale's own separator; an empty string replaces it. That is how
    // the row with "" gets no grouping at all while the row with nullptr keeps the point.
    auto settings = [](const char* locale, const char* grp, const char* dec) {
        RegionalSettings rs = regionalSettingsFor(QString::fromLatin1(locale));
        if (grp) rs.groupSep = QString::fromUtf8(grp);
        if (dec) rs.decimalSep = QString::fromUtf8(dec);
        return rs;
    };
    // The rows made by hand are the awkward ones: the same comma for groups and decimals, a digit
    // as the group separator, one of two characters, and the parenthesis that also closes a
    // negative amount. Whatever the reading makes of such a text, amountReadBack has to give the
    // same.
    const RegionalSettings all[] = {
        settings("es_CL", nullptr, nullptr), settings("en_US", nullptr, nullptr),
        settings("fr_FR", nullptr, nullptr), settings("de_CH", nullptr, nullptr),
        settings("es_CL", "", nullptr),      settings("es_CL", ",", ","),
        settings("es_CL", "5", nullptr),     settings("es_CL", " ", nullptr),
        settings("es_CL", "..", nullptr),    settings("es_CL", ")", nullptr),
    };
    for (const RegionalSettings& rs : all) {
        setRegionalSettings(rs);
        for (double x : values) {
            const double expected = reference(x);
            const double got = amountReadBack(x);
            // Equality alone would let -0.0 pass for 0.0, so the sign bit is compared too. A NaN
            // result fails as well, since it equals nothing.
            EXPECT_TRUE(got == expected && std::signbit(got) == std::signbit(expected))
                << x << " under \"" << rs.groupSep.toStdString() << "\" \"" << rs.decimalSep.toStdString()
                << "\": " << got << " against " << expected;
        }
    }
    // The settings were set directly, with no object to undo them, so without this call the tests
    // that follow would run under the last row's ")" separator. The loop uses EXPECT, which does
    // not leave the test, so a failed comparison still gets here.
    resetRegionalSettings();
}

TEST(Format, OtherPatternsOfTheProgram) {
    Regional r("es_CL");
    // Zeros in a pattern are the least number of digits and never cut a longer number: "00" gives
    // 05 for 5 but 123 for 123. A pattern with one section marks negatives with a minus, and keeps
    // it when the digits round away, as in -0,00. A third section is taken for zero, a lone "#"
    // writes zero as nothing, and a character after a backslash or between quotes is copied as it
    // is.
    struct Case {
        double x;
        const char16_t* pattern;
        const char* expected;
    } cases[] = {
        {-1234.567, u"#,##0.00;(#,##0.00)", "(1.234,57)"},
        {0.005, u"#,##0.00", "0,01"},
        {2.675, u"0.00", "2,68"},  // 15 significant digits first: 2.67499999... is 2.675
        {1.005, u"0.00", "1,01"},
        {0.05, u"0.0", "0,1"},
        {-0.001, u"0.00", "-0,00"},
        {0.12345, u"#,##0.0000;(#,##0.0000)", "0,1235"},
        {-12.5, u"#,##0.0;(#,##0.0)", "(12,5)"},
        {3.14159, u"0.000", "3,142"},
        {1234.5, u"###########0.000", "1234,500"},
        {0, u"###########0.000", "0,000"},
        {5, u"00", "05"},
        {123, u"00", "123"},
        {7, u"000", "007"},
        {1, u"00000000", "00000001"},
        {1234567, u"#,##0", "1.234.567"},
        {-1234, u"#,##0", "-1.234"},
        {0.25, u"0%", "25%"},
        {0, u"#", ""},
        {1234567, u"00\\.000\\.000\\-", "01.234.567-"},
        {12345678, u"00\\.000\\.000\\-", "12.345.678-"},
        {123456789, u"00\\.000\\.000\\-", "123.456.789-"},
        {5, u"\"$ \"#,##0", "$ 5"},
        {0, u"#,##0;(#,##0);\"cero\"", "cero"},
    };
    for (const Case& c : cases) {
        const QString pattern = QString::fromUtf16(c.pattern);
        EXPECT_EQ(Format(c.x, pattern), QString::fromLatin1(c.expected))
            << c.x << " " << pattern.toStdString();
    }
}

// A whole number is written as its digits, grouped by threes, in any section and with decimals, percent
// or literals, up to fifteen digits and beyond them.
TEST(Format, WholeNumbersAreTheirDigits) {
    Regional r("es_CL");
    // Writes the expected text without Format. A point goes before digit i when the digits left, i
    // included, are a multiple of three: 1234567 has 7 digits, so points fall at i = 1 and i = 4,
    // giving 1.234.567. The test i > 0 keeps 123456 from starting with a point.
    const auto agrupados = [](long long n) {
        std::string d = std::to_string(n), g;
        for (size_t i = 0; i < d.size(); ++i) {
            if (i > 0 && (d.size() - i) % 3 == 0) g += '.';
            g += d[i];
        }
        return g;
    };
    // These have at most fifteen digits, so each is held exactly by a double and its digits can be
    // compared with those of the integer. The last one is an integer division, 450359962737049.
    for (long long n : {1LL, 9LL, 10LL, 999LL, 1000LL, 123456LL, 1234567LL, 99999999999999LL, 999999999999999LL,
                        100000000000000LL, 4503599627370495LL / 10}) {
        const double x = double(n);
        EXPECT_EQ(Format(x, kAmountPattern).toStdString(), agrupados(n)) << n;
        EXPECT_EQ(Format(-x, kAmountPattern).toStdString(), "(" + agrupados(n) + ")") << n;
        EXPECT_EQ(Format(x, u"#,##0.00").toStdString(), agrupados(n) + ",00") << n;
        EXPECT_EQ(Format(x, u"0").toStdString(), std::to_string(n)) << n;
        // A hundred times 999999999999999 is not a number a double can hold exactly, yet the text
        // must still be the fifteen digits followed by two zeros.
        EXPECT_EQ(Format(x, u"0%").toStdString(), std::to_string(n) + "00%") << n;
        // The condition guards an unsigned subtraction: for a number of more than seven digits, 7
        // minus its size would wrap around to a huge count of zeros. For 999 it gives four zeros,
        // 0000999.
        EXPECT_EQ(Format(x, u"0000000").toStdString(), std::string(n < 1000000 ? 7 - std::to_string(n).size() : 0, '0') + std::to_string(n)) << n;
    }
    EXPECT_EQ(Format(1e15, kAmountPattern), "1.000.000.000.000.000");
    // Beyond fifteen significant digits the number is rounded and filled with zeros:
    // 1234567890123456789 keeps 123456789012346 and gets 0000 behind it.
    EXPECT_EQ(Format(1234567890123456789.0, kAmountPattern), "1.234.567.890.123.460.000");
    EXPECT_EQ(Format(0.0, kAmountPattern), "0");
    EXPECT_EQ(Format(-0.0, kAmountPattern), "0");
    EXPECT_EQ(Format(7.0, u"00\\.000\\-"), "00.007-");
}

TEST(Format, TextIsFormattedOnlyWhenItReadsAsANumber) {
    Regional r("es_CL");
    // The text is read under the settings in force and then formatted as a number: "1.234,5" is
    // 1234.5, whose half goes up to 1.235. A text that does not read as a whole comes back
    // unchanged, so "12abc" is not cut to 12, and an empty text stays empty instead of becoming 0.
    EXPECT_EQ(Format(QStringLiteral("1.234,5"), kAmountPattern), "1.235");
    EXPECT_EQ(Format(QStringLiteral("(2.500)"), kAmountPattern), "(2.500)");
    EXPECT_EQ(Format(QStringLiteral("abc"), kAmountPattern), "abc");
    EXPECT_EQ(Format(QStringLiteral("12abc"), u"00\\.000\\.000\\-"), "12abc");
    EXPECT_EQ(Format(QString(), kAmountPattern), "");
}

// ---------------------------------------------------------------------------------------------

TEST(RegionalReading, ChileanSettings) {
    Regional r("es_CL");
    // Group separators are dropped without checking that they stand at the thousands, so "1234.5"
    // is 12345. They do need a digit on both sides, which rules out "1..234" and "1.". A
    // parenthesis counts as a minus only as a pair, and an exponent needs its digits.
    struct Case {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"1.234.567", 1234567},   {"(2.500)", -2500},       {"1234,5", 1234.5},       {"", std::nullopt},
        {"abc", std::nullopt},    {" 1.234 ", 1234},        {"-1234,5", -1234.5},     {"+5", 5},
        {"12abc", std::nullopt},  {"(1.234", std::nullopt}, {"1.234)", std::nullopt}, {",5", 0.5},
        {"1..234", std::nullopt}, {"1.", std::nullopt},     {"1234.5", 12345},        {"-", std::nullopt},
        {"(1.234,5)", -1234.5},   {"1,2,3", std::nullopt},  {"  ", std::nullopt},     {"0", 0},
        {"1E+15", 1e15},          {"1,5E-05", 1.5e-5},      {"1E", std::nullopt},     {"2e3x", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(readRegionalNumber(QString::fromLatin1(c.text)), c.value) << c.text;
        // IsNumeric has to say yes exactly where the reading gives a value.
        EXPECT_EQ(IsNumeric(QString::fromLatin1(c.text)), c.value.has_value()) << c.text;
    }
}

// Digits alone read as the whole number they write under any settings, even separators that are digits
// or blanks; beyond fifteen digits, with a sign other than "-" or with blanks, as the rest of the reading.
TEST(RegionalReading, DigitsAloneAreTheirNumberUnderAnySettings) {
    struct Case {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"0", 0.0},
        {"-0", 0.0},
        {"007", 7.0},
        {"-12", -12.0},
        {"123456789012345", 123456789012345.0},
        {"-999999999999999", -999999999999999.0},
        {"1234567890123456", 1234567890123456.0},
        {"12345678901234567890", 12345678901234567890.0},
        {"+5", 5.0},
        {" 5", 5.0},
        {"5 ", 5.0},
        {"-", std::nullopt},
        {"--5", std::nullopt},
        {"5-", std::nullopt},
        {"", std::nullopt},
        {"٥", std::nullopt},
    };
    // With "5" as the group separator, 123456789012345 must still keep both its fives: digits
    // alone are taken as a number before separators have a say.
    for (const char* locale : {"es_CL", "en_US"})
        for (const char* grp : {".", "5", " ", ""}) {
            RegionalSettings rs = regionalSettingsFor(QString::fromLatin1(locale));
            rs.groupSep = QString::fromLatin1(grp);
            setRegionalSettings(rs);
            for (const Case& c : cases) {
                // The table holds one digit outside ASCII, an Arabic-Indic five, which must not
                // read as a number. Taken as Latin-1 its bytes would become two unrelated
                // characters and the row would test something else.
                const std::optional<double> v = readRegionalNumber(QString::fromUtf8(c.text));
                EXPECT_EQ(v, c.value) << c.text << " under " << locale << " \"" << grp << "\"";
                // The comparison above holds 0.0 and -0.0 equal, so the row "-0" needs this to
                // prove that the zero comes back without a sign.
                if (v && *v == 0) { EXPECT_FALSE(std::signbit(*v)) << c.text; }
            }
        }
    resetRegionalSettings();
}

TEST(RegionalReading, EnglishSettings) {
    Regional r("en_US");
    // The roles of point and comma are swapped against the Chilean table: "1234,5" is now 12345,
    // and "1.234.567" fails because it has two decimal points.
    struct Case {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"1,234,567", 1234567}, {"(2,500)", -2500}, {"1234.5", 1234.5},    {"1.234.567", std::nullopt},
        {"1234,5", 12345},      {"", std::nullopt}, {"abc", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(readRegionalNumber(QString::fromLatin1(c.text)), c.value) << c.text;
    // Starts as true so that the check below proves that CDbl itself wrote false.
    bool ok = true;
    EXPECT_EQ(CDbl(u"x", &ok), 0);
    EXPECT_FALSE(ok);
}

TEST(Val, LeadingNumberIgnoresTheRegionalSettings) {
    // Val takes the longest number at the start and drops the rest, giving 0 when there is none.
    // Blanks are skipped even inside the number, so " 1 2.5x" is 12.5 and " - 4" is -4. A comma
    // ends it under either locale: "1.234,5" is 1.234, not 1234.5.
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {" 1 2.5x", 12.5}, {"1.234,5", 1.234}, {"12abc", 12},  {"abc", 0},   {"-3.5", -3.5}, {"\t\n7", 7},
        {"", 0},           {".5", 0.5},        {"1.2.3", 1.2}, {" - 4", -4}, {"+8", 8},      {"-", 0},
    };
    for (const char* locale : {"es_CL", "en_US"}) {
        Regional r(locale);
        for (const Case& c : cases) EXPECT_DOUBLE_EQ(Val(QString::fromLatin1(c.text)), c.value) << c.text;
    }
    EXPECT_FALSE(std::signbit(Val(u"-0")));
}

// ---------------------------------------------------------------------------------------------

TEST(CStr, FifteenSignificantDigitsAndTheRegionalDecimal) {
    // CStr writes no group separators. Fifteen significant digits hide the binary remainder of 0.1
    // + 0.2, which shows as 0,3. From 1e15 upwards and for 0.00001 the text takes an exponent,
    // while 0.0001 is still written out.
    struct Case {
        double x;
        const char* cl;
        const char* us;
    } cases[] = {
        {1234.5, "1234,5", "1234.5"},
        {-2500, "-2500", "-2500"},
        {0.1, "0,1", "0.1"},
        {0, "0", "0"},
        {-0.0, "0", "0"},
        {1.0 / 3, "0,333333333333333", "0.333333333333333"},
        {123456789012345, "123456789012345", "123456789012345"},
        {1e15, "1E+15", "1E+15"},
        {0.0001, "0,0001", "0.0001"},
        {0.00001, "1E-05", "1E-05"},
        {0.1 + 0.2, "0,3", "0.3"},
    };
    for (const Case& c : cases) {
        {
            Regional r("es_CL");
            EXPECT_EQ(CStr(c.x), QString::fromLatin1(c.cl)) << c.x;
            // The general form reads back to the same text.
            EXPECT_EQ(CStr(CDbl(CStr(c.x))), CStr(c.x));
        }
        Regional r("en_US");
        EXPECT_EQ(CStr(c.x), QString::fromLatin1(c.us)) << c.x;
    }
}

TEST(Str, LeadingBlankAndPoint) {
    Regional r("es_CL");
    EXPECT_EQ(Str(5), " 5");
    EXPECT_EQ(Str(0), " 0");
    EXPECT_EQ(Str(0.5), " .5");
    EXPECT_EQ(Str(-0.5), "-.5");
    EXPECT_EQ(Str(-2.5), "-2.5");
    EXPECT_EQ(Str(1234.5), " 1234.5");
    // The general form with a blank for a sign, "." for a point and no zero before it, as the runtime wrote
    // it, for whole numbers, fractions, exponents and what is no number.
    auto referencia = [](double x) {
        // Starts as "0", which is what remains for zero, negative zero, infinities and NaN, since
        // the branch below skips them.
        std::string g = "0";
        if (x != 0 && std::isfinite(x)) {
            char buf[48];
            const auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general, 15);
            // to_chars writes no terminating null, so the end of the text comes from the pointer
            // it returns.
            g.assign(buf, res.ptr);
            for (char& c : g)
                if (c == 'e') c = 'E';
        }
        const bool neg = g[0] == '-';
        const size_t d = neg ? 1 : 0;
        // Drops the zero before the point, after the sign if there is one: "0.5" becomes ".5" and
        // "-0.25" becomes "-.25". The size check leaves a lone "0" alone. This comes before the
        // blank is inserted, because the insertion would shift the position d.
        if (g.size() > d + 1 && g[d] == '0' && g[d + 1] == '.') g.erase(d, 1);
        if (!neg) g.insert(g.begin(), ' ');
        return QString::fromLatin1(g.data(), qsizetype(g.size()));
    };
    const double valores[] = {0,     -0.0, 1,    -1,   7,    -2500, 999999999999999, -999999999999999,
                              1e15,  -1e15, 1e14, 1e20, 0.5,  -0.25, 1e-5,            123456789012345.6,
                              2.5e15, std::numeric_limits<double>::infinity(), std::nan("")};
    for (double x : valores) EXPECT_EQ(Str(x), referencia(x)) << x;
}

TEST(Rounding, IntFixAndBankersRound) {
    // Halves go to the even neighbour: 2.5 to 2, 3.5 to 4. The halves at two decimals, 0.125 and
    // 0.375, are exact in binary, so they are real ties. A negative count of decimals acts as 0,
    // not as rounding to tens: 1.2345 with -1 gives 1.
    struct Case {
        double x;
        int decimals;
        double round;
    } cases[] = {
        {2.5, 0, 2},      {3.5, 0, 4},      {-2.5, 0, -2},   {1.5, 0, 2}, {0.5, 0, 0},
        {0.125, 2, 0.12}, {0.375, 2, 0.38}, {1.2345, -1, 1}, {2.4, 0, 2},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(Round(c.x, c.decimals), c.round) << c.x << " " << c.decimals;
    EXPECT_FALSE(std::signbit(Round(-0.5)));
    // Int goes down to the next lower whole number, Fix cuts towards zero; the two differ only for
    // negative fractions.
    EXPECT_EQ(Int(-2.5), -3);
    EXPECT_EQ(Fix(-2.5), -2);
    EXPECT_EQ(Int(2.5), 2);
    EXPECT_EQ(Sgn(-3), -1);
}

TEST(Rounding, CIntAndCLngRoundHalvesToEvenAndRaiseOverflow) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // CInt has the range of 16 bits although its result is compared as an int, and CLng that of
    // 32. The limit applies to the rounded value: 32767.4 becomes 32767 and fits, while 32767.5
    // goes to the even 32768 and overflows CInt but not CLng.
    struct Case {
        double x;
        int cint;  // CInt's value; ignored when it overflows
        bool cintOverflows;
        qint32 clng;
        bool clngOverflows;
    } cases[] = {
        {2.5, 2, false, 2, false},
        {3.5, 4, false, 4, false},
        {-2.5, -2, false, -2, false},
        {-3.5, -4, false, -4, false},
        {32767.4, 32767, false, 32767, false},
        {32767.5, 0, true, 32768, false},
        {-32768, -32768, false, -32768, false},
        {-40000, 0, true, -40000, false},
        {1234567.5, 0, true, 1234568, false},
        {2147483647.4, 0, true, 2147483647, false},
        {2147483647.5, 0, true, 0, true},
        {-2.5e9, 0, true, 0, true},
        {inf, 0, true, 0, true},
        {-inf, 0, true, 0, true},
        {nan, 0, true, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(FitsCInt(c.x), !c.cintOverflows);
        // The FitsCInt and FitsCLng answers must match whether the conversion throws, so that a
        // caller can ask first instead of catching.
        EXPECT_EQ(FitsCLng(c.x), !c.clngOverflows);
        if (c.cintOverflows) {
            EXPECT_THROW(CInt(c.x), OverflowError);
        } else {
            EXPECT_EQ(CInt(c.x), c.cint);
        }
        if (c.clngOverflows) {
            EXPECT_THROW(CLng(c.x), OverflowError);
        } else {
            EXPECT_EQ(CLng(c.x), c.clng);
        }
    }
    try {
        CInt(1e6);
        // Reached only if CInt returns instead of throwing; without it the test would pass with no
        // error raised.
        ADD_FAILURE() << "no overflow";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), 6);
        EXPECT_EQ(e.description(), QString::fromUtf8("Desbordamiento"));
    }
    Regional r("es_CL");
    // Texts go through the regional reading first: "12,5" is 12.5, which rounds to the even 12,
    // and "40.000" is forty thousand, too large for CInt.
    EXPECT_EQ(CInt(u"12,5"), 12);
    EXPECT_EQ(CLng(u"1.234.567"), 1234567);
    EXPECT_THROW(CInt(u"40.000"), OverflowError);
}

// ---------------------------------------------------------------------------------------------

TEST(Dates, DateSerialCarriesOver) {
    // Months and days outside their range move the date on or back. Day 0 is the last day of the
    // month before, month 0 the December before, and month -12 of 2022 is twelve months before
    // that, December 2020. A two-digit 22 means 2022, and a year past 9999 gives an invalid date.
    EXPECT_EQ(DateSerial(2022, 13, 1), QDate(2023, 1, 1));
    EXPECT_EQ(DateSerial(2022, 3, 0), QDate(2022, 2, 28));
    EXPECT_EQ(DateSerial(2022, 0, 15), QDate(2021, 12, 15));
    EXPECT_EQ(DateSerial(2022, -12, 1), QDate(2020, 12, 1));
    EXPECT_EQ(DateSerial(2024, 2, 30), QDate(2024, 3, 1));
    EXPECT_EQ(DateSerial(22, 4, 5), QDate(2022, 4, 5));
    EXPECT_FALSE(DateSerial(10000, 1, 1).isValid());
}

TEST(Dates, FormatAndRegionalText) {
    Regional r("es_CL");
    const QDateTime dt(QDate(2022, 4, 5), QTime(13, 7, 9));
    EXPECT_EQ(FormatDate(dt, u"yyyymmdd"), "20220405");
    EXPECT_EQ(FormatDate(dt, u"dd/mm/yyyy"), "05/04/2022");
    EXPECT_EQ(FormatDate(dt, u"d/m/yy"), "5/4/22");
    EXPECT_EQ(FormatDate(dt, u"hh:nn:ss"), "13:07:09");
    // After hours, "mm" means minutes: this gives 13:07, where the month would give 13:04. In the
    // patterns above with days or years the same letters are the month.
    EXPECT_EQ(FormatDate(dt, u"hh:mm"), "13:07");
    EXPECT_EQ(FormatDate(dt, u"mmmm"), "abril");
    EXPECT_EQ(regionalDateText(dt.date()), "05-04-2022");
    EXPECT_EQ(regionalDateTimeText(dt), "05-04-2022 13:07:09");
    EXPECT_EQ(isoDateTimeText(dt), "2022-04-05 13:07:09");
    // A date alone in the one spelling the database layer binds for a date.
    EXPECT_EQ(isoDateText(dt.date()), "2022-04-05 00:00:00");
    // Made while the Chilean object still exists; the later one is in force, and the same date
    // comes out month first and without leading zeros.
    Regional us("en_US");
    EXPECT_EQ(regionalDateText(dt.date()), "4/5/2022");
}

TEST(Dates, ReadingDateTexts) {
    {
        Regional r("es_CL");
        // Slash and hyphen both separate, but not mixed in one date, and a text that starts with a
        // four-digit year is read year first whatever the regional order.
        EXPECT_EQ(CDate(u"15/09/2007").date(), QDate(2007, 9, 15));
        EXPECT_EQ(CDate(u"15-9-2007").date(), QDate(2007, 9, 15));
        EXPECT_EQ(CDate(u"05-04-22").date(), QDate(2022, 4, 5));
        EXPECT_EQ(CDate(u"2022-04-05 10:11:12"), QDateTime(QDate(2022, 4, 5), QTime(10, 11, 12)));
        EXPECT_EQ(CDate(u"05-04-2022 13:07:09"), QDateTime(QDate(2022, 4, 5), QTime(13, 7, 9)));
        // Unlike DateSerial, reading does not carry over: 31/02/2021 is no date rather than 3
        // March. An hour of 25 spoils the whole text.
        for (const char16_t* bad : {u"31/02/2021", u"abc", u"", u"15/09-2007", u"1/2", u"15/09/2007 25:00"})
            EXPECT_FALSE(IsDate(bad)) << QString::fromUtf16(bad).toStdString();
    }
    Regional r("en_US");
    // Month first under these settings, so 5 April; day first would make it 4 May.
    EXPECT_EQ(CDate(u"4/5/2022").date(), QDate(2022, 4, 5));
}

TEST(Dates, ClockCanBeFixed) {
    const QDateTime fixed(QDate(2022, 3, 20), QTime(9, 0));
    setClock([fixed] { return fixed; });
    EXPECT_EQ(Now(), fixed);
    EXPECT_EQ(Date(), QDate(2022, 3, 20));
    // Gives back the real clock. The year checked next can only come from it, since the fixed date
    // lies in 2022; left in place, the fixed clock would reach later tests.
    setClock(nullptr);
    EXPECT_GE(Date().year(), 2024);
}

// A name is a name only with a character that shows: blanks, invisible format marks and the letters
// that are drawn as nothing make no name, whatever their number; one letter, digit or mark among them
// does.
TEST(Texts, AVisibleCharacterMakesAName) {
    // The characters beyond the first plane take two UTF-16 units, and one such row is visible and
    // the other not, so the answer depends on the whole code point and not on a single unit. The
    // accent U+0301 does not count alone; after an "e" it is the letter that makes the text
    // visible.
    struct Case {
        const char16_t* texto;
        bool visible;
    } cases[] = {
        {u"", false},
        {u"   \t\n", false},
        {u"\u200B", false},                    // zero-width space
        {u"\uFEFF\u200E", false},              // byte-order mark and left-to-right mark
        {u"\u200B\u200C\u200D\u2060", false},  // zero-width (non-)joiners, word joiner
        {u"\u00A0\u3000\u2007", false},        // no-break, ideographic and figure spaces
        {u"\u00AD", false},                    // soft hyphen
        {u"\u0301\u034F", false},              // marks with nothing to sit on
        {u"\u3164\uFFA0\u2800", false},        // Hangul fillers, Braille blank
        {u"\U000E0041", false},                // a tag character, beyond the first plane
        {u"\u0378", false},                    // unassigned
        {u"Ana", true},
        {u"\u200BAna\uFEFF", true},
        {u"\u00D1", true},   // Ñ
        {u"e\u0301", true},  // e with a combining accent
        {u"7", true},
        {u".", true},
        {u"\U0001D400", true},  // a letter beyond the first plane
        {u"\u6797", true},      // a CJK ideograph
    };
    for (const Case& c : cases) {
        const QString texto = QString::fromUtf16(c.texto);
        EXPECT_EQ(platform::basic::hasVisibleCharacter(texto), c.visible) << texto.toStdString();
    }
}

}  // namespace basic_test
