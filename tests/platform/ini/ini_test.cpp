/*
 * Checks reading, writing, listing and merging of INI files, mostly by comparing the whole file
 * byte for byte after a call. The fixture writes the same Windows-1252 sample to a temporary
 * folder before each of its tests, so a test may spoil the file freely. Values go in through the
 * write or merge call and are read back by lookup or as raw bytes. The last test works without the
 * fixture and makes writes fail, by a full disk and by a file-size limit. The reason for a failure
 * is kept until a later write succeeds, so it is read straight after the call.
 */
#include "platform/ini/Ini.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <functional>

#include "support/FailingDisk.h"
#include "support/TestEnv.h"

using namespace platform::ini;
using testsupport::readFile;
using testsupport::TestEnv;
using testsupport::writeFile;

namespace {

// Windows-1252 bytes, CRLF, a comment, odd spacing, quotes and a repeated section.
const QByteArray kSample =
    "; configuraci\xf3n\r\n"
    "[CFGREG]\r\n"
    "CFG=ENG\r\n"
    "  Spaced Key  =   spaced value   \r\n"
    "Quoted=\"  inside  \"\r\n"
    "Single='x'\r\n"
    "Mismatch=\"abc'\r\n"
    "Empty=\r\n"
    "Comuna=\xd1u\xf1oa \x80\r\n"
    "no equals sign\r\n"
    ";CFG=commented\r\n"
    "\r\n"
    "[ Other ]\r\n"
    "Key1=other\r\n"
    "[cfgreg]\r\n"
    "CFG=second\r\n";

struct IniTest : ::testing::Test {
    TestEnv env;
    // Built from env, which must therefore be declared first.
    QString file = env.tempPath("CONFIG/Config.ini");
    // A failed ASSERT here keeps the test body from running on a missing sample.
    void SetUp() override { ASSERT_TRUE(writeFile(file, kSample)); }
};

// Blanks around a value go first, then one matching pair of quotes. That is why "Quoted" keeps its
// inner blanks, while "Mismatch", with two different quotes, comes back whole.
TEST_F(IniTest, ReadsWithWindowsSemantics) {
    struct Case {
        const char* section;
        const char* key;
        QString def;
        int buffer;
        QString expected;
    } cases[] = {
        {"cfgreg", "cfg", "", 100, "ENG"},  // sections and keys without regard to case; first section wins
        {"CFGREG", "spaced key", "", 100, "spaced value"},
        {"CFGREG", "Quoted", "", 100, "  inside  "},
        {"CFGREG", "Single", "", 100, "x"},
        {"CFGREG", "Mismatch", "", 100, "\"abc'"},
        {"CFGREG", "Empty", "d", 100, ""},           // present and empty: not the default
        {"CFGREG", "Missing", "def  ", 100, "def"},  // the default loses its trailing blanks
        {"NOSECTION", "CFG", "dflt", 100, "dflt"},
        {"CFGREG", "Spaced Key", "", 4, "spa"},  // a buffer of n keeps n - 1 characters
        {"CFGREG", "Missing", "default", 4, "def"},
        {"CFGREG", "CFG", "", 1, ""},
        {"Other", "KEY1", "", 100, "other"},
        {"CFGREG", "Comuna", "", 100, QString::fromUtf8("Ñuñoa €")},
        {"CFGREG", "no equals sign", "d", 100, "d"},
        {"CFGREG", ";CFG", "d", 100, "d"},
    };
    // A key counts as present only on a line with an equals sign that is not a comment, so the
    // last two cases fall back to the default.
    for (const Case& c : cases)
        EXPECT_EQ(GetPrivateProfileString(c.section, c.key, c.def, c.buffer, file), c.expected)
            << c.section << "/" << c.key << " buffer " << c.buffer;
    // A missing file and a missing folder both give the default, just like a missing key. The
    // caller cannot tell them apart.
    EXPECT_EQ(GetPrivateProfileString("CFGREG", "CFG", "none", 100, env.tempPath("missing.ini")), "none");
    EXPECT_EQ(GetPrivateProfileString("CFGREG", "CFG", "none", 100, env.tempPath("missing\\dir\\x.ini")),
              "none");
    // Windows-style path with another letter case reaches the same file.
    EXPECT_EQ(GetPrivateProfileString("CFGREG", "CFG", "", 100, env.tempPath("config\\CONFIG.INI")), "ENG");
}

TEST_F(IniTest, ReadsIntegers) {
    // The integer is read from the start of the value up to the first character that does not fit,
    // so "12abc" gives 12. Text without a number gives 0, but an empty value gives the default, 9,
    // as a missing key does.
    ASSERT_TRUE(writeFile(file, "[N]\r\nA=12abc\r\nB=-5\r\nC=abc\r\nD=\r\nE= 7 \r\n"));
    struct Case {
        const char* key;
        int expected;
    } cases[] = {{"A", 12}, {"B", -5}, {"C", 0}, {"D", 9}, {"E", 7}, {"Missing", 9}};
    for (const Case& c : cases) EXPECT_EQ(GetPrivateProfileInt("N", c.key, 9, file), c.expected) << c.key;
}

TEST_F(IniTest, WritingAKeyChangesOnlyItsLine) {
    // An empty string is a value and leaves "CFG=" in the file. A null QString would remove the
    // line instead.
    ASSERT_TRUE(WritePrivateProfileString("cfgreg", "cfg", "", file));
    QByteArray expected = kSample;
    // The pattern includes the value and the line end, so it matches neither the commented CFG nor
    // the one in the repeated section.
    expected.replace("CFG=ENG\r\n", "CFG=\r\n");  // the key keeps its spelling in the file
    EXPECT_EQ(readFile(file), expected);
}

TEST_F(IniTest, NewKeysAndSectionsAreAdded) {
    // The text is converted on its way to disk: each accented letter takes one Windows-1252 byte
    // in the file and is turned back when read.
    ASSERT_TRUE(WritePrivateProfileString("CFGREG", "Nuevo", QString::fromUtf8("Peñalolén"), file));
    ASSERT_TRUE(WritePrivateProfileString("PARACT", "2022", "si", file));
    // In the replacement below the literal is split after \xf1 because a hex escape takes in every
    // hex digit that follows, and the "a" of "alol" is one.
    QByteArray expected = kSample;
    // After the section's last non-blank line (the comment), before the blank line that ends it.
    expected.replace(";CFG=commented\r\n",
                     ";CFG=commented\r\nNuevo=Pe\xf1"
                     "alol\xe9n\r\n");
    // A new section goes at the end of the file, with a blank line put before it.
    expected += "\r\n[PARACT]\r\n2022=si\r\n";
    EXPECT_EQ(readFile(file), expected);
    EXPECT_EQ(GetPrivateProfileString("CFGREG", "NUEVO", "", 100, file), QString::fromUtf8("Peñalolén"));
    EXPECT_EQ(GetPrivateProfileString("paract", "2022", "", 100, file), "si");
}

TEST_F(IniTest, NullValueRemovesTheKeyAndNullKeyTheSection) {
    ASSERT_TRUE(WritePrivateProfileString("CFGREG", "Quoted", QString(), file));
    EXPECT_EQ(GetPrivateProfileString("CFGREG", "Quoted", "gone", 100, file), "gone");
    // A null key removes everything from the section's header up to the next header, its blank
    // line included. The comment above the header stays, as it belongs to no section.
    ASSERT_TRUE(WritePrivateProfileString("CFGREG", QString(), QString(), file));
    // The first CFGREG went with its comment lines; the repeated one now answers.
    EXPECT_EQ(GetPrivateProfileString("CFGREG", "CFG", "", 100, file), "second");
    EXPECT_EQ(readFile(file),
              QByteArray("; configuraci\xf3n\r\n[ Other ]\r\nKey1=other\r\n[cfgreg]\r\nCFG=second\r\n"));
    // Removing what is not there counts as success.
    EXPECT_TRUE(WritePrivateProfileString("NOSECTION", "K", QString(), file));
    EXPECT_TRUE(WritePrivateProfileString("NOSECTION", QString(), QString(), file));
}

TEST_F(IniTest, TheFileIsCreatedOnFirstWriteButNotItsFolder) {
    const QString fresh = env.tempPath("fresh.ini");
    ASSERT_TRUE(WritePrivateProfileString("Key", "Key1", "/datos/raiz", fresh));
    EXPECT_EQ(readFile(fresh), QByteArray("[Key]\r\nKey1=/datos/raiz\r\n"));
    // The write fails and leaves no folder behind, so a caller has to create the folder first.
    EXPECT_FALSE(WritePrivateProfileString("Key", "Key1", "x", env.tempPath("nofolder\\x.ini")));
    EXPECT_FALSE(QFileInfo::exists(env.tempPath("nofolder")));
}

TEST_F(IniTest, LfOnlyFilesAreRewrittenWithCrlf) {
    ASSERT_TRUE(writeFile(file, "[A]\nx=1\n"));
    ASSERT_TRUE(WritePrivateProfileString("A", "y", "2", file));
    // The write normalises the whole file: the header and x=1, which nobody changed, get CRLF too.
    EXPECT_EQ(readFile(file), QByteArray("[A]\r\nx=1\r\ny=2\r\n"));
}

TEST_F(IniTest, ABareFileNameLivesInTheWindowsFolder) {
    // A name without a folder is looked up in the Windows folder, which the test environment
    // supplies, and not in the current one. The lookup below finds it in another letter case.
    ASSERT_TRUE(WritePrivateProfileString("Help", "HelpPath", "/ayuda", "QUILLON.INI"));
    EXPECT_TRUE(QFileInfo::exists(env.windir() + "/QUILLON.INI"));
    EXPECT_EQ(GetPrivateProfileString("help", "helppath", "", 255, "quillon.ini"), "/ayuda");
}

TEST_F(IniTest, ListsSectionsAndKeysInFileOrder) {
    // Names come as spelled in the file, without the blanks inside the brackets, and a repeated
    // section is listed each time it appears.
    EXPECT_EQ(sectionNames(file), (QStringList{"CFGREG", "Other", "cfgreg"}));
    // The lower-case name still finds the first section, since its own keys would be CFG alone.
    // The commented key and the line without an equals sign are left out.
    EXPECT_EQ(sectionKeys("cfgreg", file),
              (QStringList{"CFG", "Spaced Key", "Quoted", "Single", "Mismatch", "Empty", "Comuna"}));
    EXPECT_TRUE(sectionKeys("none", file).isEmpty());
    EXPECT_TRUE(sectionNames(env.tempPath("missing.ini")).isEmpty());
}

// A key that exists in the target wins whatever its value, so the shipped empty CFG does not wipe
// out "ENG".
TEST_F(IniTest, MergeAddsOnlyMissingKeysWithTheirValuesAsWritten) {
    const QString from = env.tempPath("shipped.ini");
    ASSERT_TRUE(writeFile(
        from, "; shipped\r\n[CFGREG]\r\nCFG=\r\nQuoted=\"new\"\r\nAdded = \"q v\"\r\n[NEWSEC]\r\nK=1\r\n"));
    ASSERT_TRUE(mergeMissingKeys(from, file));
    EXPECT_EQ(GetPrivateProfileString("CFGREG", "CFG", "", 100, file), "ENG");
    EXPECT_EQ(GetPrivateProfileString("CFGREG", "Quoted", "", 100, file), "  inside  ");
    EXPECT_EQ(GetPrivateProfileString("CFGREG", "Added", "", 100, file), "q v");
    EXPECT_EQ(GetPrivateProfileString("NEWSEC", "K", "", 100, file), "1");
    const QByteArray once = readFile(file);
    // The added line is copied as written, with its quotes and the blanks around the equals sign.
    // It goes after the section's last non-blank line, as a single new key does.
    EXPECT_TRUE(once.contains(";CFG=commented\r\nAdded = \"q v\"\r\n\r\n[ Other ]"));
    ASSERT_TRUE(mergeMissingKeys(from, file));
    EXPECT_EQ(readFile(file), once);  // a second merge changes nothing

    const QString copy = env.tempPath("copy.ini");
    ASSERT_TRUE(mergeMissingKeys(from, copy));
    EXPECT_EQ(readFile(copy), readFile(from));  // a missing target is a copy, comments included
    // A missing source is a failure, while a missing target is not.
    EXPECT_FALSE(mergeMissingKeys(env.tempPath("none.ini"), copy));
}

// Characters Windows-1252 lacks are written as "?", as the runtime converted them; the others keep
// their Windows-1252 byte.
TEST_F(IniTest, CharactersOutsideTheCodePageAreWrittenAsQuestionMarks) {
    struct Case {
        const char* value;  // UTF-8
        QByteArray bytes;   // the line written
    } cases[] = {
        {"Ñuñoa €", "Valor=\xd1u\xf1oa \x80"},
        {"Œuvre ™ “x”", "Valor=\x8cuvre \x99 \x93x\x94"},
        {"日本", "Valor=??"},
        {"ā ŵ", "Valor=? ?"},
        {"a😀b", "Valor=a?b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Each round writes the same key. The first adds the section and the later ones replace
        // the value, so the line is expected right under the header each time.
        ASSERT_TRUE(WritePrivateProfileString("NUEVA", "Valor", QString::fromUtf8(c.value), file));
        EXPECT_TRUE(readFile(file).contains("[NUEVA]\r\n" + c.bytes + "\r\n"))
            << readFile(file).toStdString();
        // 0x1A is the ASCII substitute character, which some converters put in place of a
        // character they cannot map.
        EXPECT_FALSE(readFile(file).contains('\x1a'));
    }
}

// The mark is the three bytes EF BB BF before the bracket. Read as text, they would keep the first
// line from looking like a section header.
TEST_F(IniTest, AByteOrderMarkDoesNotHideTheFirstSection) {
    struct Case {
        QByteArray content;
        const char* section;
    } cases[] = {
        {"\xEF\xBB\xBF[CFGREG]\r\nCFG=ENG\r\n", "CFGREG"},
        {"\xEF\xBB\xBF[cfgreg]\nCFG=ENG\n", "CFGREG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content.toStdString());
        ASSERT_TRUE(writeFile(file, c.content));
        EXPECT_EQ(GetPrivateProfileString(c.section, "CFG", "none", 100, file), "ENG");
        // A write finds the same section instead of adding a second one.
        ASSERT_TRUE(WritePrivateProfileString(c.section, "Otra", "1", file));
        // Both spellings are counted together, so a second section added in either case would make
        // the sum 2.
        EXPECT_EQ(readFile(file).count("CFGREG") + readFile(file).count("cfgreg"), 1);
        EXPECT_EQ(GetPrivateProfileString(c.section, "Otra", "", 100, file), "1");
    }
}

}  // namespace

namespace {

// A full disk or a file-size limit: the file keeps every byte and the reason is there to be shown.
TEST(IniWriteFailure, TheFileStaysAsItWasAndTheReasonIsKept) {
    TestEnv env;
    testsupport::SmallDisk disk(env.tempPath("disco"), 64);
    // Where the small disk cannot be set up the test is skipped with the reason, not failed.
    if (!disk.available()) GTEST_SKIP() << disk.why().toStdString();
    const QString file = disk.path() + "/Config.ini";
    const QString other = env.tempPath("Otro.ini");
    // Both files are written while there is still room. Only the writes in the table meet the full
    // disk.
    ASSERT_TRUE(writeFile(file, kSample));
    ASSERT_TRUE(writeFile(other, "[Nueva]\r\nClave=1\r\n"));
    disk.fill();
    struct Case {
        const char* name;
        // Held as a function so that the call is made inside the loop, after the disk is full, and
        // not while the table is being built.
        std::function<bool()> write;
    } cases[] = {
        {"key changed", [&] { return WritePrivateProfileString("CFGREG", "CFG", "SPA", file); }},
        {"key removed", [&] { return WritePrivateProfileString("CFGREG", "CFG", QString(), file); }},
        {"section removed", [&] { return WritePrivateProfileString("Other", QString(), QString(), file); }},
        {"keys merged", [&] { return mergeMissingKeys(other, file); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removals fail as well although they make the file shorter, so a caller must check the
        // result of every kind of write.
        EXPECT_FALSE(c.write());
        // The reason ends with the path of the file being written. For the merge that is the
        // target, not the source.
        EXPECT_EQ(lastWriteError(), "No queda espacio en el disco: " + file);
        EXPECT_EQ(readFile(file), kSample);
    }
    disk.empty();
    EXPECT_TRUE(WritePrivateProfileString("CFGREG", "CFG", "SPA", file));
    // A successful write clears the reason, so an old message is not taken for a new failure.
    EXPECT_EQ(lastWriteError(), "");
    EXPECT_EQ(GetPrivateProfileString("CFGREG", "CFG", "", 100, file), "SPA");

    // The file holds 18 bytes and the limit is 20, so adding a [CFGREG] section cannot fit. The
    // lambda returns the reason itself because a value set in a child process is not seen by its
    // parent.
    const QString answer = testsupport::inChildWithFileLimit(20, [&] {
        return WritePrivateProfileString("CFGREG", "CFG", "ENG", other) ? QStringLiteral("ok")
                                                                        : lastWriteError();
    });
    EXPECT_EQ(answer, "El archivo excede el tamaño que el sistema permite: " + other);
    // The file still has its old content after the refused write, not a part of the new one.
    EXPECT_EQ(readFile(other), "[Nueva]\r\nClave=1\r\n");
}

}  // namespace
