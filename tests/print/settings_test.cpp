// The printer settings files: font texts, offsets, calibration, their places and defaults.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "platform/files/Files.h"
#include "platform/ini/Ini.h"
#include "print/prtQN.h"
#include "support/Printers.h"
#include "support/TestEnv.h"

namespace settings_test {

using platform::ini::WritePrivateProfileString;

// Gives each test its own environment, with the BIN folder that the F22 settings file is written
// to. The margins, printer name and printer kind are globals that this fixture does not reset, so
// a test sets the ones it depends on.
class PrintSettings : public ::testing::Test {
protected:
    void SetUp() override { QDir().mkpath(env.root() + "/BIN"); }
    testsupport::TestEnv env;
};

// Writes the same text to both places a font can come from, the current printer's section of
// QNPRTIMP.ini and the PRINTER section of the F22 file, and expects both readers to split it
// alike. Without a comma the whole text is the name and the size is 5; with a comma but no number
// after it the size is 0. Spaces around the name are dropped, and "8 puntos" gives its leading
// number, 8.
TEST_F(PrintSettings, FontTextsSplitAtTheFirstComma) {
    struct Case {
        const char* texto;
        const char* nombre;
        int tamano;
    } cases[] = {
        {"Courier New, 10", "Courier New", 10},
        {"Courier 12cpi", "Courier 12cpi", 5},
        {"Arial,", "Arial", 0},
        {", 12", "", 12},
        {"Arial, 10.5", "Arial", 10},  // halves to the even size
        {"Arial, 11.5", "Arial", 12},
        {"  Times New Roman  ,  8 puntos", "Times New Roman", 8},
        {"Arial, 99999", "Arial", 0},  // no 16-bit size: read as none
    };
    // LeeFuenteFormulario takes no printer name: it finds its section through this global, which
    // must match the section written in the loop.
    gImpresoraActual = "HP LaserJet";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texto);
        ASSERT_TRUE(WritePrivateProfileString("HP LaserJet", "Formulario 22", c.texto, "QNPRTIMP.ini"));
        ASSERT_TRUE(WritePrivateProfileString("PRINTER", "F22", c.texto, print::archivoConfigF22()));
        print::FuenteFormulario f, g;
        print::LeeFuenteFormulario(f, "Formulario 22");
        print::LeeFuenteF22(g, "F22");
        EXPECT_EQ(f.Nombre, c.nombre);
        EXPECT_EQ(f.Tamano, c.tamano);
        EXPECT_EQ(g.Nombre, c.nombre);
        EXPECT_EQ(g.Tamano, c.tamano);
    }
}

TEST_F(PrintSettings, AFreshRootReadsTheDefaults) {
    gImpresoraActual = "Sin configurar";
    // Starting from 7, a value no check below expects for them, shows that LeeConfigF22 really
    // assigns 0 when the file has no keys, and does not just leave the globals alone.
    gMargenSupF22 = gMargenIzqF22 = gMargenSupRevF22 = gMargenIzqRevF22 = gTipoImpresora = 7;
    print::FuenteFormulario f, g;
    print::LeeFuenteFormulario(f, "Formulario 22");
    print::LeeFuenteF22(g, "F22");
    EXPECT_EQ(f.Nombre, "Arial");
    EXPECT_EQ(f.Tamano, 7);
    EXPECT_EQ(g.Nombre, "Arial");
    EXPECT_EQ(g.Tamano, 9);
    print::LeeConfigF22();
    EXPECT_EQ(gMargenSupF22, 0);
    EXPECT_EQ(gMargenIzqF22, 0);
    EXPECT_EQ(gMargenSupRevF22, 0);
    EXPECT_EQ(gMargenIzqRevF22, 0);
    EXPECT_EQ(gTipoImpresora, 0);
    // Filled with ones for the same reason: a zero afterwards must come from the reader.
    print::CalibracionImpresora c{1, 1, 1, 1, 1, 1};
    print::LeeCalibracionImpresora("Sin configurar", c);
    EXPECT_EQ(c.DeltaX, 0);
    EXPECT_EQ(c.Ancho, 0);
    // An empty "F22" value reads as absent.
    ASSERT_TRUE(WritePrivateProfileString("PRINTER", "F22", "", print::archivoConfigF22()));
    print::LeeFuenteF22(g, "F22");
    EXPECT_EQ(g.Nombre, "Arial");
    EXPECT_EQ(g.Tamano, 9);
}

// The comma is the decimal sign here and halves go to the even number, so "2,5" reads as 2 and
// "3,5" as 4. Text that is no number gives 0, and so does 40000, which is above the 16-bit limit
// of 32767.
TEST_F(PrintSettings, OffsetsReadAsWholeNumbersOrZero) {
    struct Case {
        const char* valor;  // nullptr: the key absent
        int leido;
    } cases[] = {
        {"abc", 0}, {"", 0}, {"-4", -4}, {"7", 7}, {"2,5", 2}, {"3,5", 4}, {nullptr, 0}, {"40000", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.valor ? c.valor : "(absent)");
        // A null QString removes the key, while fromUtf8("") is empty but not null and writes an
        // empty value, so the two cases stay different. Removal also clears what the previous case
        // wrote.
        WritePrivateProfileString("PRINTER", "MRGSUPF22", c.valor ? QString::fromUtf8(c.valor) : QString(),
                                  print::archivoConfigF22());
        // No case expects 99, so a reader that skipped the assignment would be caught.
        gMargenSupF22 = 99;
        print::LeeConfigF22();
        EXPECT_EQ(gMargenSupF22, c.leido);
    }
    // The kind is read with the offsets.
    ASSERT_TRUE(WritePrivateProfileString("PRINTER", "Tipoimp", "1", print::archivoConfigF22()));
    print::LeeConfigF22();
    EXPECT_EQ(gTipoImpresora, 1);
}

TEST_F(PrintSettings, MarginsWrittenReadBackAndLiveInTheProgramFolder) {
    gMargenSupF22 = -10;
    gMargenIzqF22 = 10;
    gMargenSupRevF22 = 3;
    gMargenIzqRevF22 = -1;
    print::GuardaMargenesF22();
    EXPECT_TRUE(QFileInfo::exists(env.root() + "/BIN/QNPRTini08.ini"));
    EXPECT_EQ(platform::ini::GetPrivateProfileString("PRINTER", "MRGSUPF22", "", 255, print::archivoConfigF22()),
              "-10");
    // Cleared between writing and reading, so the values checked next can only come from the file.
    gMargenSupF22 = gMargenIzqF22 = gMargenSupRevF22 = gMargenIzqRevF22 = 0;
    print::LeeConfigF22();
    EXPECT_EQ(gMargenSupF22, -10);
    EXPECT_EQ(gMargenIzqF22, 10);
    EXPECT_EQ(gMargenSupRevF22, 3);
    EXPECT_EQ(gMargenIzqRevF22, -1);
}

// The file holds tenths as whole numbers: -15 is read as -1.5 and 12 as 1.2. "x1" is no number and
// gives 0, as does DeltaYHor, for which nothing is written.
TEST_F(PrintSettings, CalibrationInCentimetresPerPrinterWhateverTheCase) {
    // The advice switch names the file in capitals; it is the same file.
    ASSERT_TRUE(WritePrivateProfileString("ConfigMsgImpre32", "F22", "NO", "QNPRTIMP.INI"));
    ASSERT_TRUE(WritePrivateProfileString("Epson FX", "DeltaX32", "-15", "QNPRTIMP.ini"));
    ASSERT_TRUE(WritePrivateProfileString("Epson FX", "DeltaY32", "12", "QNPRTIMP.ini"));
    // Section names differing only in case must land in one section, which keeps its first
    // spelling, "Epson FX".
    ASSERT_TRUE(WritePrivateProfileString("EPSON fx", "Largo32", "-3", "QNPRTIMP.ini"));
    ASSERT_TRUE(WritePrivateProfileString("epson FX", "Ancho32", "x1", "QNPRTIMP.ini"));
    ASSERT_TRUE(WritePrivateProfileString("Epson FX", "DeltaXHor32", "4", "QNPRTIMP.ini"));
    // QDir matches name filters without regard to case by default, so a second file spelled
    // differently would make this count 2.
    EXPECT_EQ(QDir(env.windir()).entryList({"qnprtimp.ini"}, QDir::Files).size(), 1);
    EXPECT_EQ(platform::ini::sectionNames("QNPRTIMP.ini"), QStringList({"ConfigMsgImpre32", "Epson FX"}));
    print::CalibracionImpresora c;
    print::LeeCalibracionImpresora("EPSON FX", c);
    EXPECT_FLOAT_EQ(c.DeltaX, -1.5f);
    EXPECT_FLOAT_EQ(c.DeltaY, 1.2f);
    EXPECT_FLOAT_EQ(c.Largo, -0.3f);
    EXPECT_FLOAT_EQ(c.Ancho, 0);
    EXPECT_FLOAT_EQ(c.DeltaXHor, 0.4f);
    EXPECT_FLOAT_EQ(c.DeltaYHor, 0);
    EXPECT_EQ(platform::ini::GetPrivateProfileString("ConfigMsgImpre32", "F22", "SI", 3, "QNPRTIMP.ini"), "NO");
}

}  // namespace settings_test
