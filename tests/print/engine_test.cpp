// The F22 print engine: which launcher each mode and document reaches, the HTML copy's files, the
// pointer on every exit.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <memory>
#include <stdexcept>

#include "platform/files/Files.h"
#include "platform/forms/Form.h"
#include "print/ImpVrdAr.h"
#include "print/PrintFixture.h"
#include "print/hkprt.h"
#include "support/FailingDisk.h"
#include "support/Printers.h"

namespace engine_test {

// Runs print::ImprimeF22 with both launchers replaced by recorders, so a test can read which page
// was asked for, with which code, and what pointer was showing then. The inputs are the mode
// argument and the globals gOpcionImpresionF22 and gImprimeFormulario; the results are the
// recorded calls, the entries of the taxpayer's HTML folder, the messages shown and the pointer
// after the return. SetUp puts the template and the recorders in place first, because the HTML
// copy needs both. With `failing` set, the recorders throw after recording.
class PrintEngine : public printtest::PrintTest {
protected:
    void SetUp() override {
        PrintTest::SetUp();
        gAnioComercial = 2021;
        QDir().mkpath(f22.env.root() + "/BIN");
        QDir().mkpath(f22.env.root() + "/PAR");
        // QFile::copy does not overwrite, so this also requires that no template is there yet. A
        // failure here ends SetUp before the launchers are set, and the test body is not run.
        ASSERT_TRUE(QFile::copy(QNF22_SOURCE_DIR "/install/PAR/f222022.htm", f22.env.root() + "/PAR/f222022.htm"));
        // The lambdas capture the fixture, so they can be called only while it lives; each test
        // installs its own pair.
        print::ponerLanzadoresF22({[this](int tipo, bool soloDatos) { record("A", tipo, soloDatos); },
                                   [this](int tipo, bool soloDatos) { record("R", tipo, soloDatos); }});
    }
    // Builds one word per call: printing code 5 on the first launcher gives "A5", and the
    // data-only call of the copy gives "A5d". It records before it throws, so a failing launcher
    // still leaves its call and pointer to be checked.
    void record(const char* page, int tipo, bool soloDatos) {
        calls << QString("%1%2%3").arg(page).arg(tipo).arg(soloDatos ? "d" : "");
        pointers << platform::forms::Screen::MousePointer();
        if (failing) throw std::runtime_error("falla del lanzador");
    }
    // The taxpayer's folder as it exists (RUTS), whatever spelling the program gives it.
    QString folder() const { return f22.env.root() + "/RUTS/12345678/F22_HTML"; }
    // A folder that does not exist gives an empty list, the same as an empty folder. Hidden
    // entries are not listed.
    QStringList files() const { return QDir(folder()).entryList(QDir::Files, QDir::Name); }
    QStringList calls;
    QList<int> pointers;
    bool failing = false;
};

// Crosses 5 modes, 9 codes and 2 switch values, 90 runs in all. Modes 0 and 1 print, 1 and 2 write
// the copy, 3 and -1 do neither.
TEST_F(PrintEngine, ModesAndDocumentsReachTheirLaunchersAndFiles) {
    const QString html = "12345678.F22.2022.htm";
    for (int modo : {0, 1, 2, 3, -1}) {
        for (int codigo = 0; codigo <= 8; ++codigo) {
            for (int imprime : {1, 0}) {
                SCOPED_TRACE(QString("mode %1 code %2 switch %3").arg(modo).arg(codigo).arg(imprime).toStdString());
                // Without this, a copy left by the previous combination would pass for one written
                // by this run.
                QDir(folder()).removeRecursively();
                calls.clear();
                pointers.clear();
                gOpcionImpresionF22 = codigo;
                gImprimeFormulario = imprime;
                // The arrow differs from both the hourglass and the default pointer, so the checks
                // below can tell "untouched" from "reset".
                platform::forms::Screen::setMousePointer(platform::forms::vbArrow);
                print::ImprimeF22("", modo);
                QStringList expected;
                // The switch holds back only the paper print; the copy is made with it at 0 too.
                const bool prints = (modo == 0 || modo == 1) && imprime == 1;
                // Codes 0, 7 and 8 reach no launcher when printing. For mode 1, code 3 and switch
                // 1 the whole list is A3, A3d, R3d: the print comes first, then the data of both
                // pages.
                if (prints && (codigo == 1 || codigo == 3 || codigo == 5)) expected << QString("A%1").arg(codigo);
                if (prints && (codigo == 2 || codigo == 4 || codigo == 6)) expected << QString("R%1").arg(codigo);
                const bool copies = modo == 1 || modo == 2;
                // The copy needs the data of both pages, so it calls both launchers whatever the
                // code is, 0, 7 and 8 included.
                if (copies) expected << QString("A%1d").arg(codigo) << QString("R%1d").arg(codigo);
                EXPECT_EQ(calls, expected);
                EXPECT_EQ(files(), copies ? QStringList{html} : QStringList{});
                // The hourglass only while a page prints; the default pointer after a print, the
                // caller's pointer untouched when nothing printed.
                if (prints && !expected.isEmpty() && !expected[0].endsWith('d')) {
                    EXPECT_EQ(pointers[0], platform::forms::vbHourglass);
                    EXPECT_EQ(platform::forms::Screen::MousePointer(), platform::forms::vbDefault);
                } else {
                    EXPECT_EQ(platform::forms::Screen::MousePointer(), platform::forms::vbArrow);
                }
            }
        }
    }
}

TEST_F(PrintEngine, TheCopyReplacesAnEarlierOneAndLeavesNoIntermediateFile) {
    gOpcionImpresionF22 = 5;
    ASSERT_TRUE(QDir().mkpath(folder()));
    // Plants a file under the final name and one under the intermediate name. The run must replace
    // the first and remove the second, even though it did not create that one itself.
    ASSERT_TRUE(testsupport::writeFile(folder() + "/12345678.F22.2022.htm", "vieja"));
    ASSERT_TRUE(testsupport::writeFile(folder() + "/12345678.htm", "intermedia vieja"));
    EXPECT_TRUE(print::ImprimeF22("", print::kSalidaHtml));
    EXPECT_EQ(files(), QStringList{"12345678.F22.2022.htm"});
    EXPECT_EQ(platform::files::nativePath(print::archivoHtmlF22()), folder() + "/12345678.F22.2022.htm");
    const QByteArray copy = testsupport::readFile(folder() + "/12345678.F22.2022.htm");
    EXPECT_TRUE(copy.startsWith("<!DOCTYPE html>"));
    EXPECT_TRUE(copy.contains("12.345.678-5"));
    // A placeholder still standing would mean that the template was copied without its items.
    EXPECT_FALSE(copy.contains("$104$"));
    // Without a template nothing is written and nothing said; the earlier copy stays.
    QFile::remove(f22.env.root() + "/PAR/f222022.htm");
    // The template was removed only after a good run, so the bytes in `copy` can prove that the
    // failed run did not touch the file.
    EXPECT_FALSE(print::ImprimeF22("", print::kSalidaHtml));
    EXPECT_EQ(testsupport::readFile(folder() + "/12345678.F22.2022.htm"), copy);
    EXPECT_EQ(files(), QStringList{"12345678.F22.2022.htm"});
    EXPECT_TRUE(f22.services.messages().empty());
}

// A copy that cannot be written is said with why, answers false and keeps the earlier copy; nothing is
// left half made beside it.
TEST_F(PrintEngine, ACopyThatCannotBeWrittenIsSaidAndTheEarlierOneKept) {
    const QString final = folder() + "/12345678.F22.2022.htm";
    const QByteArray earlier = "copia anterior";
    // Each case prepares the folder and runs the engine, answering "<result>|<the message shown>".
    const auto run = [this] {
        // The size check below counts messages, so those of an earlier case must be gone.
        f22.services.clearRecord();
        f22.services.answerAllMessages(platform::vbOK);
        const bool ok = print::ImprimeF22("", print::kSalidaHtml);
        const auto& m = f22.services.messages();
        // Gives the icon only when exactly one message was shown; none or two give -1, which fails
        // the comparison with vbCritical.
        return QString("%1|%2|%3")
            .arg(ok)
            .arg(m.size() == 1 ? m[0].icon() : -1)
            .arg(m.empty() ? QString() : m.back().text);
    };
    // Held by pointer so that the last case can release it before a plain file takes the folder's
    // place.
    auto disk = std::make_unique<testsupport::SmallDisk>(folder(), 128);
    // The cases share the disk and run in this order: the second empties what the first filled,
    // and the third gives the disk up.
    struct Case {
        const char* name;
        std::function<QString()> write;
        QString reason;
        QStringList left;  // the folder's entries afterwards, hidden ones included
    } cases[] = {
        {"a full disk",
         [&] {
             // Where the small disk cannot be had, the case is passed over and does not fail.
             if (!disk->available()) return QString("skip");
             testsupport::writeFile(final, earlier);
             // The earlier copy is written before the disk is filled, since afterwards there would
             // be no room for it. The filler stays behind as "relleno", which is why that name is
             // among the expected entries.
             disk->fill();
             return run();
         },
         "No queda espacio en el disco: " + folder() + "/12345678.htm",
         {"12345678.F22.2022.htm", "relleno"}},
        {"a file-size limit",
         [&] {
             disk->empty();
             testsupport::writeFile(final, earlier);
             // The limit applies to a child process, so `run` packs result, icon and text into one
             // string that can be handed back.
             return testsupport::inChildWithFileLimit(1000, run);
         },
         "El archivo excede el tamaño que el sistema permite: " + folder() + "/12345678.htm",
         {"12345678.F22.2022.htm"}},
        {"a file where the folder goes",
         [&] {
             disk.reset();
             QDir(f22.env.root() + "/RUTS/12345678").removeRecursively();
             QDir().mkpath(f22.env.root() + "/RUTS/12345678");
             testsupport::writeFile(folder(), earlier);
             return run();
         },
         "La carpeta no existe: " + folder() + "/12345678.htm",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString answer = c.write();
        if (answer == "skip") continue;
        // The message names the final file on its first line, while the reason after it names the
        // intermediate file, where the write failed.
        const QString shown = "0|" + QString::number(platform::vbCritical) + "|" + final + "\n" + c.reason;
        EXPECT_EQ(answer, shown);
        // In the last case the folder's path is itself the file with the earlier bytes, so they
        // are read from there and there is no folder to list.
        const bool folderIsAFile = QFileInfo(folder()).isFile();
        EXPECT_EQ(testsupport::readFile(folderIsAFile ? folder() : final), earlier);
        if (!folderIsAFile) {
            EXPECT_EQ(QDir(folder()).entryList(QDir::Files | QDir::Hidden, QDir::Name), c.left);
        }
    }
}

TEST_F(PrintEngine, ALaunchersErrorReachesTheCallerWithThePointerRestored) {
    failing = true;
    gImprimeFormulario = 1;
    // Code 5 goes to the first launcher and 6 to the second, so the error is tried on both paths.
    for (int codigo : {5, 6}) {
        SCOPED_TRACE(codigo);
        gOpcionImpresionF22 = codigo;
        platform::forms::Screen::setMousePointer(platform::forms::vbArrow);
        EXPECT_THROW(print::ImprimeF22("", print::kSalidaImpresion), std::runtime_error);
        // The launcher noted the hourglass before throwing; the next check shows that the engine
        // reset the pointer while the exception passed through.
        EXPECT_EQ(pointers.last(), platform::forms::vbHourglass);
        EXPECT_EQ(platform::forms::Screen::MousePointer(), platform::forms::vbDefault);
    }
    // In the HTML branch the error stops the copy: no final file.
    EXPECT_THROW(print::ImprimeF22("", print::kSalidaHtml), std::runtime_error);
    EXPECT_FALSE(QFile::exists(folder() + "/12345678.F22.2022.htm"));
}

TEST(PrintHelpers, TheDialogsSmallHelpers) {
    EXPECT_EQ(print::RetornaFalso(), 0);
    // -1 is True in Visual Basic, where every bit is set; a plain 1 would not be the same value.
    EXPECT_EQ(print::RetornaVerdadero(), -1);
    int uno = 7, a = 1, b = 2, c = 3;
    print::AsignaUno(uno);
    // Takes its arguments by reference: 1, 2 and 3 go in, and the sum checked below is 0 only if
    // they were changed.
    print::ConteoPaginas(a, b, c);
    EXPECT_EQ(uno, 1);
    EXPECT_EQ(a + b + c, 0);
    // There is no result to check; the call only has to return when given a null pointer.
    print::ProcesoVacio(nullptr);
}

}  // namespace engine_test
