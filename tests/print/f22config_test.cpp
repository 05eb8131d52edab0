// The F22 print configuration (offsets, kind and font shown from the state and the file, saved by
// Aceptar, discarded by the close box) and the print advice with its switch.
#include <gtest/gtest.h>

#include "common/BtnZK.h"
#include "print/CFGPRT.h"
#include "print/PrinterFixture.h"
#include "print/PrtMenu.h"
#include "print/PrtMsgCng.h"
#include "print/prtImpre.h"
#include "support/FormDriver.h"

namespace f22config_test {

using print::CFGPRT;

// Works the print configuration window through a FormDriver and compares three places: the
// controls, the margin globals and the PRINTER section of the configuration file. Margins are
// shown from the globals and the font from the file, so a test sets both before it builds the
// window. Aceptar writes to globals and file, while closing leaves both alone. The last test turns
// to the print advice, whose switch is in another file and is read when the printers are listed.
class F22Config : public printtest::PrinterTest {
protected:
    void SetUp() override {
        PrinterTest::SetUp();
        sinAviso();
    }
    static QString f22(const QString& clave) { return ini("PRINTER", clave, print::archivoConfigF22()); }
    static void guardaF22(const QString& clave, const QString& valor) {
        platform::ini::WritePrivateProfileString("PRINTER", clave, valor, print::archivoConfigF22());
    }
};

TEST_F(F22Config, ShowsTheOffsetsHeldInMemoryAndTheStoredFont) {
    // The lists run from -10 to 10, 21 entries, so the index is the offset plus 10: -10 is at 0, 0
    // at 10 and 10 at 20.
    gMargenSupF22 = -10;
    gMargenIzqF22 = 0;
    gMargenSupRevF22 = 10;
    gMargenIzqRevF22 = 15;  // no such entry: "0"
    CFGPRT w;
    testsupport::FormDriver d(w);
    EXPECT_EQ(w.Caption(), "Configuración de Impresión");
    EXPECT_EQ(w.LstSup->ListCount(), 21);
    EXPECT_EQ(w.LstSup->ListIndex(), 0);
    EXPECT_EQ(w.LstIzq->ListIndex(), 10);
    EXPECT_EQ(w.RevLstSup->ListIndex(), 20);
    EXPECT_EQ(w.RevLstIzq->Text(), "0");
    EXPECT_EQ(gImpresoraActual, "HP LaserJet");
    EXPECT_EQ(w.CmbTipoImp->Text(), "Otra Impresión");
    EXPECT_EQ(w.CmbFont->Text(), "Arial");
    EXPECT_EQ(w.CmbSize->ListIndex(), -1);  // the stored size 9 is not offered
    EXPECT_TRUE(w.CmbFont->isEnabled());
    printtest::shot(w, "cfgprt.png");
    // Neither typing nor choosing 7 says anything (an unexpected message fails the test).
    d.type(*w.CmbSize, "7");
    d.select(*w.CmbSize, 0);
    // Index 13 is offset 3, since 13 - 10 = 3; that is the value expected in the global and in the
    // file.
    d.select(*w.LstIzq, 13);
    w.cmdAceptar->press();
    EXPECT_FALSE(w.Loaded());
    EXPECT_EQ(gMargenIzqF22, 3);
    // The 15 that had no entry was shown as "0", and Aceptar stores what is shown, so the odd
    // value is gone after a save.
    EXPECT_EQ(gMargenIzqRevF22, 0);
    EXPECT_EQ(f22("MRGIZQF22"), "3");
    EXPECT_EQ(f22("MRGSUPF22"), "-10");
    EXPECT_EQ(f22("REVMRGSUPF22"), "10");
    EXPECT_EQ(f22("F22"), "Arial, 7");
    EXPECT_EQ(f22("Tipoimp"), "0");
}

TEST_F(F22Config, DotMatrixLocksArialEight) {
    // A stored font that differs from the locked one shows that the printer kind wins over the
    // file.
    guardaF22("F22", "Times New Roman, 12");
    gTipoImpresora = 1;
    {
        CFGPRT w;
        testsupport::FormDriver d(w);
        EXPECT_EQ(w.CmbTipoImp->Text(), "Matriz de Punto");
        EXPECT_EQ(w.CmbFont->Text(), "Arial");
        EXPECT_EQ(w.CmbSize->Text(), "8");
        EXPECT_FALSE(w.CmbFont->isEnabled());
        EXPECT_FALSE(w.CmbSize->isEnabled());
        w.cmdAceptar->press();
    }
    // Aceptar saves the locked font as well, so the Times New Roman entry is overwritten and does
    // not come back with another printer kind.
    EXPECT_EQ(f22("F22"), "Arial, 8");
    EXPECT_EQ(f22("Tipoimp"), "1");
    CFGPRT w;
    testsupport::FormDriver d(w);
    // Going back to the other kind unlocks both boxes but leaves Arial 8 chosen in them.
    d.select(*w.CmbTipoImp, 0);
    EXPECT_TRUE(w.CmbFont->isEnabled());
    EXPECT_TRUE(w.CmbSize->isEnabled());
    EXPECT_EQ(w.CmbFont->Text(), "Arial");
    EXPECT_EQ(w.CmbSize->Text(), "8");
}

// Three outcomes: a font without a size leaves the stored entry as it was, a size without a font
// stores an empty entry, and both together store "font, size".
TEST_F(F22Config, SavingTheFontNeedsASize) {
    struct Case {
        const char* name;
        int fuente;  // -1 none
        const char* tamano;
        const char* guardado;
        const char* leido;
    } cases[] = {
        {"font without size", 1, "", "Courier, 10", "Courier"},
        {"size without font", -1, "8", "", "Arial"},
        {"both", 1, "8", "Times New Roman, 8", "Times New Roman"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        guardaF22("F22", "Courier, 10");
        CFGPRT w;
        testsupport::FormDriver d(w);
        w.CmbFont->setListIndex(c.fuente);
        // Clears the chosen size first, so that only the text set next counts.
        w.CmbSize->setListIndex(-1);
        w.CmbSize->setText(c.tamano);
        w.cmdAceptar->press();
        EXPECT_EQ(f22("F22"), c.guardado);
        print::FuenteFormulario f;
        // Reads the entry back through the print code's own reader, which falls back to Arial when
        // the entry is empty.
        print::LeeFuenteF22(f, "F22");
        EXPECT_EQ(f.Nombre, c.leido);
    }
}

TEST_F(F22Config, TheCloseBoxDiscardsAndThePrintMenuOpensIt) {
    gMargenSupF22 = 4;
    {
        CFGPRT w;
        testsupport::FormDriver d(w);
        // Index 0 would be offset -10; after the close the global must still be 4 and the file
        // must hold no entry.
        d.select(*w.LstSup, 0);
        w.close();
        EXPECT_FALSE(w.Loaded());
    }
    EXPECT_EQ(gMargenSupF22, 4);
    EXPECT_EQ(f22("MRGSUPF22"), "<none>");
    // The print menu's hidden configuration button shows it modally.
    svc.expectModal<CFGPRT>([](CFGPRT& w) { EXPECT_EQ(w.LstSup->Text(), "4"); });
    // The modal expectation has to be registered before the press, because the window opens and
    // ends inside this call.
    print::PrtMenu::instancia().CmdPRTCFG->press();
    EXPECT_EQ(svc.modalForms(), QStringList{"CFGPRT"});
}

// Only "NO" keeps the advice away. An absent or unknown value counts as yes and is rewritten as
// "SI", and ticking the box stores "NO".
TEST_F(F22Config, TheAdviceComesUnlessItsSwitchSaysNo) {
    struct Case {
        const char* switchAntes;  // nullptr: absent
        bool aparece;
        bool marcar;
        const char* switchDespues;
    } cases[] = {
        {"NO", false, false, "NO"},
        {"SI", true, true, "NO"},
        {nullptr, true, false, "SI"},
        {"cualquiera", true, false, "SI"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.switchAntes ? c.switchAntes : "absent");
        // A null string, unlike an empty one, stands for the entry being absent.
        platform::ini::WritePrivateProfileString("ConfigMsgImpre32", "F22", c.switchAntes ? QString(c.switchAntes) : QString(),
                                                 print::archivoImpresoras());
        if (!c.switchAntes)
            platform::ini::WritePrivateProfileString("ConfigMsgImpre32", "F22", QString(), print::archivoImpresoras());
        // Forms and beeps are counted per case, so the record of the previous one must be cleared.
        svc.clearRecord();
        if (c.aparece)
            svc.expectModal<print::PrtMsgCng>([&](print::PrtMsgCng& m) {
                EXPECT_EQ(m.Caption(), "Impresión");
                EXPECT_TRUE(m.LblMsg->Caption().contains("recomendamos seleccionar la opción  'Configurar'  en la "
                                                         "pantalla siguiente"));
                EXPECT_TRUE(m.LblMsg->Caption().endsWith("recomendamos REALIZAR AMBAS PRUEBAS."));
                EXPECT_EQ(m.chkMsg->Value(), 0);
                printtest::shot(m, "prtmsgcng.png");
                // The box starts unticked even when the advice has been shown before; ticking it
                // is what turns a stored "SI" into "NO".
                if (c.marcar) m.chkMsg->setValue(1);
                m.cmdAceptar->press();
            });
        print::prtImpre::listaImpresoras();
        EXPECT_EQ(svc.modalForms().size(), c.aparece ? 1 : 0);
        EXPECT_EQ(svc.beeps(), c.aparece ? 1 : 0);
        EXPECT_EQ(print::interruptorAviso("F22"), c.switchDespues);
        // Released in each pass, so that nothing set up under one switch value is carried into the
        // next case.
        print::liberarPrtImpre();
    }
    EXPECT_TRUE(print::textoAviso("F29").contains("'Configurar Impresión Formulario 29' "));
}

}  // namespace f22config_test
