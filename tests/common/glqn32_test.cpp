/*
 * Checks the handling of the Chilean RUT, the regional separators and the file lookups. The RUT
 * tests run under two regional settings and cover the check digit, the two format switches,
 * validation and normalising, which share the form 12.345.678-5. The separator tests go from
 * reading single items to the start-up check that refuses equal separators. The file tests build a
 * small folder tree for each test and query it with Windows-style paths.
 */
#include "common/GLQN32.h"

#include <gtest/gtest.h>

#include <QDir>

#include "common/FileExist.h"
#include "platform/basic/Basic.h"
#include "support/Printers.h"
#include "support/Regional.h"
#include "support/ScriptedServices.h"
#include "support/TestEnv.h"

namespace glqn32_test {

namespace basic = platform::basic;

using testsupport::Regional;

// The check digit and the conversions give the same texts under either regional setting.
class RutRules : public ::testing::TestWithParam<const char*> {
protected:
    // Built with the fixture, before the test body, so the setting is in force for the whole test.
    Regional regional_{GetParam()};
};

// Each TEST_P of the suite runs once per setting listed here.
INSTANTIATE_TEST_SUITE_P(Locales, RutRules, ::testing::Values("es_CL", "en_US"));

// The digits follow the modulo 11 rule with weights 2 to 7 repeating from the right. For 12345678
// the sum is 138, the remainder 6, and 11 - 6 gives 5. A difference of 10 is written K, as for
// 8765432 (sum 155), and 11 is written 0, as for 10000004 (sum 11). With nine digits the last
// eight count: 23456789 sums to 170, which leaves 5 and gives 6.
TEST_P(RutRules, CheckDigit) {
    struct Case {
        const char* numero;
        const char* digito;
    } cases[] = {
        {"12345678", "5"},   {"10000004", "0"},  {"8765432", "K"}, {"1", "9"},
        {"50000000", "7"},   {"123456789", "6"},  // nine digits: the same positions as ValidarRut
        {"12.345.678", "5"},
    };
    for (const Case& c : cases) EXPECT_EQ(DigitoVerificadorRut(c.numero), c.digito) << c.numero;
}

// With agregar true the check digit is computed and added; with false the text switches between
// the dotted and the compact form. Short bodies are filled with blanks on the left, so "785" lands
// in the last three body places and has no check digit. Blank text gives empty text in both modes.
TEST_P(RutRules, FormatearRutBothDirections) {
    struct Case {
        const char* rut;
        bool agregar;
        const char* result;
    } cases[] = {
        {"12345678", true, "12.345.678-5"},
        {"8765432", true, " 8.765.432-K"},
        {"12.345.678-5", false, "123456785"},
        {" 8.765.432-K", false, " 8765432K"},
        {"123456785", false, "12.345.678-5"},
        {"0123456785", false, "12.345.678-5"},  // a ten-character compact text keeps its last nine
        {"785", false, "  .   .785-"},
        {"", false, ""},
        {"   ", true, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatearRut(c.rut, c.agregar), c.result) << c.rut;
}

// Unlike FormatearRut, this one fills with zeros and takes the last character of a short compact
// text as the check digit: "19" becomes 00.000.001-9.
TEST_P(RutRules, AlternarFormatoRutBothDirections) {
    struct Case {
        const char* rut;
        const char* result;
    } cases[] = {
        {"8765432K", "08.765.432-K"},
        {"08.765.432-K", "08765432K"},
        {"123456785", "12.345.678-5"},
        {"1.234.567-4", "1.34.67-"},     // not the twelve-character form: cut at its positions
        {"0123456785", "01.234.567-8"},  // a ten-character compact text keeps its first nine
        {"19", "00.000.001-9"},
        {"", ""},
        {"  ", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(AlternarFormatoRut(c.rut), c.result) << c.rut;
}

// The cases show two kinds of refusal. Text of the wrong form clears the output, while a
// well-formed RUT with a wrong digit is still returned formatted. A body of zeros is refused
// although its digit by the modulo 11 rule would be 0. Leading zeros beyond eight digits do no
// harm, as in 022.222.222-2.
TEST_P(RutRules, ValidarRut) {
    struct Case {
        const char* rut;
        bool valid;
        const char* formateado;
    } cases[] = {
        {"8.765.432-k", true, "08.765.432-K"},
        {"12.345.678-5", true, "12.345.678-5"},
        {"123456785", true, "12.345.678-5"},
        {"12345678-5", true, "12.345.678-5"},
        {"  12.345.678-5  ", true, "12.345.678-5"},
        {"10000004-0", true, "10.000.004-0"},
        {"1-9", true, "00.000.001-9"},
        {"50.000.000-7", true, "50.000.000-7"},  // legal entities validate alike
        // The body has at most eight digits: a ninth (or four hundred) is refused, not cut to eight.
        {"123456789-6", false, ""},
        {"99.999.999-9", true, "99.999.999-9"},
        {"022.222.222-2", true, "22.222.222-2"},
        {"222222222-2", false, ""},

        {"12.345.678-4", false, "12.345.678-4"},
        {"8.765.432-0", false, "08.765.432-0"},
        {"10000004-K", false, "10.000.004-K"},
        {"12,345,678-5", false, ""},
        {"12 345 678-5", false, ""},
        {"0-0", false, "00.000.000-0"},
        {"00.000.000-0", false, "00.000.000-0"},
        {"0", false, ""},
        {"", false, ""},
        {"   ", false, ""},
    };
    for (const Case& c : cases) {
        // The starting value shows that the output is overwritten in each case, refusals included.
        QString formateado = QStringLiteral("previous");
        EXPECT_EQ(ValidarRut(c.rut, formateado), c.valid) << c.rut;
        EXPECT_EQ(formateado, c.formateado) << c.rut;
    }
    QString formateado;
    // Cut to eight digits this would be 22222222-2, which is valid, so the length has to be
    // checked before anything is shortened.
    EXPECT_FALSE(ValidarRut(QString(400, u'2') + QStringLiteral("-2"), formateado));
    EXPECT_EQ(formateado, QString());
}

// Separators are dropped, letters go to upper case and zeros fill the front: "1-9" becomes
// 00.000.001-9. If nothing is left after dropping, the result is empty rather than a row of zeros.
TEST_P(RutRules, NormalizarRutAndFilter) {
    struct Case {
        const char* rut;
        const char* result;
    } cases[] = {
        {"8765432-k", "08.765.432-K"},
        {"1-9", "00.000.001-9"},
        {"12.345.678-5", "12.345.678-5"},
        {"123456785", "12.345.678-5"},
        {"--..", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(NormalizarRut(QString::fromUtf8(c.rut)), c.result) << c.rut;
    // Only the plain letters and digits survive, in their order; "ñ" is dropped along with the
    // signs and the blank.
    EXPECT_EQ(FiltrarAlfanumericos(QString::fromUtf8("a-b.ñ1 k")), "AB1K");
}

// ---------------------------------------------------------------------------------------------

TEST(RegionalItems, SeparatorsOfTheSettings) {
    // Item 14 gives the decimal separator and item 15 the thousands separator; an unknown item
    // gives empty text.
    Regional r("es_CL");
    EXPECT_EQ(LeerInfoRegional(14), ",");
    EXPECT_EQ(LeerInfoRegional(15), ".");
    EXPECT_EQ(LeerInfoRegional(999), "");
    EXPECT_TRUE(SeparadoresRegionalesDistintos());
    // No message is scripted, and the list must stay empty: different separators pass without a
    // word.
    testsupport::ScriptedServices svc;
    EXPECT_TRUE(checkRegionalSeparators());
    EXPECT_TRUE(svc.messages().empty());
}

TEST(RegionalItems, EqualSeparatorsStopTheStartUp) {
    // Starts from a complete es_CL setting and makes only the two separators equal, so nothing
    // else can cause the refusal.
    basic::RegionalSettings rs = basic::regionalSettingsFor("es_CL");
    rs.groupSep = rs.decimalSep = QStringLiteral(".");
    basic::setRegionalSettings(rs);
    EXPECT_FALSE(SeparadoresRegionalesDistintos());
    testsupport::ScriptedServices svc;
    svc.expectMessage(platform::vbOK,
                      QString::fromUtf8("inconsistencia en la definición de su configuración"));
    EXPECT_FALSE(checkRegionalSeparators());
    ASSERT_EQ(svc.messages().size(), 1u);
    EXPECT_EQ(svc.messages()[0].icon(), platform::vbExclamation);
    // Two line feeds mean that the message has three lines.
    EXPECT_EQ(svc.messages()[0].text.count(QLatin1Char('\n')), 2);
    EXPECT_TRUE(svc.messages()[0].text.endsWith(QString::fromUtf8("antes de ejecutar esta aplicación.")));
    EXPECT_EQ(svc.beeps(), 1);
    // The settings were replaced globally, so they must be put back or later tests would read
    // numbers with equal separators.
    basic::resetRegionalSettings();
}

// ---------------------------------------------------------------------------------------------

class FileTests : public ::testing::Test {
protected:
    // A failed ASSERT in SetUp keeps the test body from running on a half-built tree. The tree
    // holds a plain file, a dot file, a subfolder and an empty folder, which the lookups treat
    // differently.
    void SetUp() override {
        folder_ = env_.tempPath("Reports/2022");
        ASSERT_TRUE(testsupport::writeFile(folder_ + "/PROTF22.DBF", "x"));
        ASSERT_TRUE(testsupport::writeFile(folder_ + "/.hidden", "x"));
        ASSERT_TRUE(QDir().mkpath(folder_ + "/EXPORT"));
        ASSERT_TRUE(QDir().mkpath(env_.tempPath("Empty")));
        // The same folder spelled with backslashes, so the lookups must accept Windows separators.
        win_ = folder_;
        win_.replace('/', '\\');
    }
    testsupport::TestEnv env_;
    QString folder_, win_;
};

// A path ending in a separator asks whether the folder lists anything: the filled folder gives
// true, the empty one false. Dot files are left out, and a missing folder gives false even with
// mask 16.
TEST_F(FileTests, ExisteArchivoDirListsLikeDir) {
    struct Case {
        QString path;
        int mask;
        bool exists;
    } cases[] = {
        {win_ + "\\PROTF22.DBF", 0, true},
        {win_ + "\\protf22.dbf", 0, true},  // names differ only in case: one file
        {win_ + "\\EXPORT", 0, false},      // a folder is listed only with mask 16
        {win_ + "\\export", 16, true},
        {win_ + "\\*.DBF", 0, true},
        {win_ + "\\*.*", 0, true},
        {win_ + "\\*.XYZ", 0, false},
        {win_ + "\\", 0, true},
        {win_ + "\\.hidden", 0, false},
        {env_.tempPath("Empty") + "/", 0, false},
        {win_ + "\\MISSING.DBF", 0, false},
        {win_ + "\\NoFolder\\*.DBF", 16, false},
        {"", 0, false},
    };
    for (const Case& c : cases) EXPECT_EQ(ExisteArchivoDir(c.path, c.mask), c.exists) << c.path.toStdString();
}

// Wider than ExisteArchivoDir: folders and dot files are found without a mask. A bare folder path
// ending in a separator is not, although the other function accepts it.
TEST_F(FileTests, ExisteArchivoFindsFilesAndFolders) {
    EXPECT_TRUE(ExisteArchivo(win_ + "\\protf22.DBF"));
    EXPECT_TRUE(ExisteArchivo(win_ + "\\*.dbf"));
    EXPECT_TRUE(ExisteArchivo(win_ + "\\Export"));
    EXPECT_TRUE(ExisteArchivo(win_ + "\\.hidden"));
    EXPECT_FALSE(ExisteArchivo(win_ + "\\*.XYZ"));
    EXPECT_FALSE(ExisteArchivo(win_ + "\\"));
    EXPECT_FALSE(ExisteArchivo(win_ + "\\MISSING.DBF"));
    EXPECT_FALSE(ExisteArchivo(""));
}

TEST_F(FileTests, CarpetaWindowsIsTheConfiguredFolder) {
    // cleanPath on both sides removes differences in spelling, such as doubled separators.
    EXPECT_EQ(QDir::cleanPath(CarpetaWindows()), QDir::cleanPath(env_.windir()));
    // Without a final slash, a caller can append one and a file name.
    EXPECT_FALSE(CarpetaWindows().endsWith('/'));
}

}  // namespace glqn32_test
