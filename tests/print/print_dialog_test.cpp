// The print dialog: its load with and without printers, the F22 layout, the input checks, the
// printer preparation with its corrections and attempts, and the printer given back on close.
#include <gtest/gtest.h>

#include "common/BtnZK.h"
#include "print/ImpVrdAr.h"
#include "print/PrinterFixture.h"
#include "print/PrtMsgCng.h"
#include "print/prtImpre.h"
#include "support/FormDriver.h"

namespace print_dialog_test {

using print::prtImpre;

// Accepting the dialog prints nothing here: the two launchers are replaced by functions that note
// their call. "A5" is the front page for kind 5, "R" stands for the back page, and a final "d"
// would show the data-only flag.
class PrtImpreDialog : public printtest::PrinterTest {
protected:
    void SetUp() override {
        PrinterTest::SetUp();
        sinAviso();
        gTipoDocImpresion = 8;
        gImprimeFormulario = 1;
        gOpcionImpresionF22 = 5;
        gOrientacionVertical = true;
        // The functions capture this fixture, so they are set again for each test, before any
        // dialog is opened.
        print::ponerLanzadoresF22({[this](int t, bool d) { llamadas << QString("A%1%2").arg(t).arg(d ? "d" : ""); },
                                   [this](int t, bool d) { llamadas << QString("R%1%2").arg(t).arg(d ? "d" : ""); }});
    }
    void TearDown() override {
        gEsFormularioF2514 = gOrientacionVertical = false;
        PrinterTest::TearDown();
    }
    QStringList llamadas;
};

// A document type of 8 gives the short layout of the F22, without the interval box and the font
// button. The first printer in the list is the default one, and loading already shows its driver
// and port.
TEST_F(PrtImpreDialog, LoadsThePrintersAndLaysOutTheF22) {
    prtImpre& d = prtImpre::instancia();
    testsupport::FormDriver drv(d);
    EXPECT_EQ(d.Caption(), "Impresión");
    ASSERT_EQ(d.CmbImpresora->ListCount(), 2);
    EXPECT_EQ(d.CmbImpresora->Text(), "HP LaserJet");
    EXPECT_EQ(d.LblNomDriver->Caption(), "HP PCL 6");
    EXPECT_EQ(d.LblNomPuerto->Caption(), "ipp://impresora.local/printers/hp");
    EXPECT_EQ(gImpresoraActual, "HP LaserJet");
    EXPECT_EQ(d.cmbOrientaPapel->Text(), "VERTICAL");
    EXPECT_EQ(d.CmdConfig->Caption(), QString("&Configurar Impresión") + QChar(10) + "    Formulario 22");
    // Placed 600 high, its box is its picture of two lines.
    EXPECT_EQ(d.CmdConfig->Height(), 585);
    EXPECT_EQ(d.Height(), 3150);
    EXPECT_EQ(d.Width(), 7440);
    EXPECT_EQ(d.CmdImprimir->Top(), 2100);
    EXPECT_EQ(d.CmdCancelar->Top(), 2100);
    EXPECT_FALSE(d.CmdFont->Visible());
    EXPECT_FALSE(d.grpIntervalo->Visible());
    // Nothing sets gHabilitaHTML: the output boxes and the destination button are gone.
    EXPECT_FALSE(d.chkImprimir->Visible());
    EXPECT_FALSE(d.cmdVer->Visible());
    EXPECT_EQ(gOrientacionImpresion, 1);
    // Choosing another printer makes it current and shows its driver.
    drv.select(*d.CmbImpresora, 1);
    EXPECT_EQ(printer->DeviceName(), "Epson LX-300");
    EXPECT_EQ(d.LblNomPuerto->Caption(), "usb://Epson/LX-300");
    printtest::shot(d, "prtimpre.png");
    // Closing gives the default printer back.
    d.CmdCancelar->press();
    EXPECT_FALSE(d.Loaded());
    EXPECT_EQ(printer->DeviceName(), "HP LaserJet");
}

// The message comes from the load itself, so it must be expected before Load is called. The dialog
// still opens, with its list and labels empty.
TEST_F(PrtImpreDialog, WithoutPrintersTheListStaysEmpty) {
    printer->setPrinters({}, "");
    svc.expectMessage(platform::vbOK, "No existe impresora por defecto. Revise la configuración de impresoras de su "
                                      "sistema operativo e inténtelo nuevamente.");
    prtImpre& d = prtImpre::instancia();
    d.Load();
    EXPECT_EQ(svc.messages().back().icon(), platform::vbCritical);
    EXPECT_EQ(d.CmbImpresora->ListCount(), 0);
    EXPECT_EQ(d.LblNomDriver->Caption(), "");
    EXPECT_EQ(d.LblNomPuerto->Caption(), "");
}

TEST_F(PrtImpreDialog, TheOrientationListIsSilentWhileLoading) {
    ASSERT_TRUE(printer->setOrientation(2));
    // Turning the printer in the line before is itself recorded; without this the check for an
    // untouched printer would find that call.
    printer->clearCalls();
    prtImpre& d = prtImpre::instancia();
    d.Load();
    // The default printer's orientation is proposed, without touching the printer.
    EXPECT_EQ(d.cmbOrientaPapel->Text(), "HORIZONTAL");
    EXPECT_TRUE(printer->calls("Orientation").empty());
    // Once loaded, choosing VERTICAL corrects the printer.
    d.cmbOrientaPapel->setListIndex(0);
    EXPECT_EQ(printer->Orientation(), 1);
}

// A nullptr in desde or comuna leaves those boxes alone. The two button states count only when the
// dialog stays open, and foco is the object name of the control that should have the focus, with
// nullptr for not checked.
struct AceptarCase {
    const char* name;
    int tipoDoc;
    bool vertical;
    int orientacion, papel;
    bool papelFijo;
    const char *desde, *hasta, *comuna, *fecha;
    QStringList mensajes;
    QStringList llamadas;
    bool cerrado, imprimir, cancelar;
    const char* foco;
};

TEST_F(PrtImpreDialog, AceptarChecksPreparesThePrinterAndPrints) {
    const QString oficio = "tamaño OFICIO";
    // Wrong paper is corrected and tried again: letter gives one message, becomes legal and
    // prints. If the paper never changes, the message comes four times, then the one that gives
    // up, and the print button stays disabled. A wrong orientation, or a bad input, gives one
    // message and leaves both buttons enabled for another try. For an interval of 9 to 3 the focus
    // goes back to its start.
    const AceptarCase cases[] = {
        {"letter corrected to legal", 8, true, 1, 1, false, nullptr, nullptr, nullptr, nullptr,
         {oficio}, {"A5"}, true, false, false, nullptr},
        {"legal as it is", 8, true, 1, 5, false, nullptr, nullptr, nullptr, nullptr, {}, {"A5"}, true, false, false,
         nullptr},
        {"horizontal printer", 8, true, 2, 5, false, nullptr, nullptr, nullptr, nullptr,
         {"a VERTICAL"}, {}, false, true, true, nullptr},
        {"vertical printer, horizontal asked", 8, false, 1, 5, false, nullptr, nullptr, nullptr, nullptr,
         {"a HORIZONTAL"}, {}, false, true, true, nullptr},
        {"paper never changes", 8, true, 1, 1, true, nullptr, nullptr, nullptr, nullptr,
         {oficio, oficio, oficio, oficio, "La impresora no puede ser configurada automáticamente."}, {}, false,
         false, true, nullptr},
        {"desde without hasta", 6, true, 1, 5, false, "5", "", "Santiago", "01/12/2026",
         {"Debe ingresar el valor 'Hasta'"}, {}, false, true, true, "TxtHasta"},
        {"hasta below desde", 6, true, 1, 5, false, "9", "3", "Santiago", "01/12/2026",
         {"debe ser menor o igual"}, {}, false, true, true, "TxtDesde"},
        {"no city", 6, true, 1, 5, false, nullptr, nullptr, "", "01/12/2026",
         {"Debe indicar la Ciudad"}, {}, false, true, true, "TxtComuna"},
        {"a date of nine characters", 6, true, 1, 5, false, nullptr, nullptr, "Santiago", "1/12/2026",
         {"El formato de la Fecha debe ser DD/MM/AAAA"}, {}, false, true, true, "TxtFecha"},
    };
    for (const AceptarCase& c : cases) {
        SCOPED_TRACE(c.name);
        llamadas.clear();
        // The record is emptied so that the messages read below belong to this case alone.
        svc.clearRecord();
        svc.answerAllMessages(platform::vbOK);
        if (c.papelFijo) papelFijo();
        ASSERT_TRUE(printer->setOrientation(c.orientacion));
        // With fixed paper the second half is not evaluated, so the case's paper size is never
        // requested.
        ASSERT_TRUE(c.papelFijo || printer->setPaperSize(c.papel));
        // The document type and the orientation are set before the dialog is created, because its
        // layout follows them as it loads.
        gTipoDocImpresion = c.tipoDoc;
        gOrientacionVertical = c.vertical;
        prtImpre& d = prtImpre::instancia();
        testsupport::FormDriver drv(d);
        if (c.desde) {
            // The interval option comes first, as the boxes take input only while it is chosen.
            drv.click(*d.OptDesde);
            drv.type(*d.TxtDesde, c.desde);
            drv.type(*d.TxtHasta, c.hasta);
        }
        if (c.comuna) {
            d.TxtComuna->setText(c.comuna);
            d.TxtFecha->setText(c.fecha);
        }
        d.CmdImprimir->press();
        const QStringList vistos = svc.messageTexts();
        // The sizes must agree before the loop, which uses one index for both lists.
        ASSERT_EQ(vistos.size(), c.mensajes.size()) << vistos.join(" | ").toStdString();
        for (qsizetype i = 0; i < vistos.size(); ++i) EXPECT_TRUE(vistos[i].contains(c.mensajes[i])) << vistos[i].toStdString();
        EXPECT_EQ(llamadas, c.llamadas);
        EXPECT_EQ(!d.Loaded(), c.cerrado);
        // A closed dialog has no button state worth reading, so only an open one is checked.
        if (!c.cerrado) {
            EXPECT_EQ(d.CmdImprimir->isEnabled(), c.imprimir);
            EXPECT_EQ(d.CmdCancelar->isEnabled(), c.cancelar);
        }
        if (c.foco) {
            ASSERT_NE(drv.focused(), nullptr);
            EXPECT_EQ(drv.focused()->objectName(), c.foco);
        }
        if (c.tipoDoc == 6 && !c.desde) printtest::shot(d, "prtimpre_certificados.png");
        // The dialog is a single shared instance; releasing it makes the next case load a new one
        // with its own settings.
        print::liberarPrtImpre();
    }
}

// Typing "a1-2" leaves "12" in the start box, while the end box keeps every character. Choosing
// the whole range again disables the start box.
TEST_F(PrtImpreDialog, OnlyTheIntervalStartIsLimitedToDigits) {
    gTipoDocImpresion = 6;
    prtImpre& d = prtImpre::instancia();
    testsupport::FormDriver drv(d);
    drv.click(*d.OptDesde);
    EXPECT_TRUE(d.TxtDesde->isEnabled());
    drv.type(*d.TxtDesde, "a1-2");
    drv.type(*d.TxtHasta, "a1-2");
    EXPECT_EQ(d.TxtDesde->Text(), "12");
    EXPECT_EQ(d.TxtHasta->Text(), "a1-2");
    drv.click(*d.OptTodo);
    EXPECT_FALSE(d.TxtDesde->isEnabled());
    // A document of type 6 needs the taller form, 4905 against the F22's 3150, with its buttons
    // lower down.
    EXPECT_EQ(d.Height(), 4905);
    EXPECT_EQ(d.CmdImprimir->Top(), 3900);
}

}  // namespace print_dialog_test
