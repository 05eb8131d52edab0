// The print menu: its layout, "Aceptar" through recalculation, names check and engine, the output mode
// from the output boxes, the report controls it carries, and the wait dialog.
#include <gtest/gtest.h>

#include <QDir>
#include <QFontMetrics>
#include <QImage>
#include <QSet>
#include <stdexcept>

#include "common/BtnZK.h"
#include "engine/RecalculoF22.h"
#include "platform/ini/Ini.h"
#include "print/Espere.h"
#include "print/ImpVrdAr.h"
#include "print/PrintFixture.h"
#include "print/PrinterFixture.h"
#include "print/PrtMenu.h"
#include "print/hkprt.h"
#include "print/prtQN.h"
#include "support/Printers.h"

namespace menu_test {

using print::PrtMenu;

using printtest::shot;

// Replaces the functions that launch the front and back sheets with a recorder, so the tests see
// what the menu would print, in which order and with which arguments, while nothing reaches a
// printer.
class PrintMenu : public printtest::TaxpayerPrintTest {
protected:
    void SetUp() override {
        TaxpayerPrintTest::SetUp();
        print::ponerLanzadoresF22({[this](int tipo, bool soloDatos) { record("A", tipo, soloDatos); },
                                   [this](int tipo, bool soloDatos) { record("R", tipo, soloDatos); }});
    }
    // Puts replaced calculation steps back even when a test ended early; otherwise a step forced
    // to fail would affect the tests after it.
    void TearDown() override {
        engine::restablecerPasos();
        TaxpayerPrintTest::TearDown();
    }
    // Writes the call as sheet, option and a "d" for data only, so "A5d" is the front with option
    // 5, data only. The call is noted before the throw, so a failing launch still appears in the
    // list. The button is read here because only during the launch can it be seen disabled.
    void record(const char* page, int tipo, bool soloDatos) {
        calls << QString("%1%2%3").arg(page).arg(tipo).arg(soloDatos ? "d" : "");
        enabledWhilePrinting = PrtMenu::instancia().Ok->isEnabled();
        if (failing) throw std::runtime_error("Falla del control de informes");
    }
    QStringList calls;
    bool failing = false;
    bool enabledWhilePrinting = true;
};

TEST_F(PrintMenu, AsLoadedOnlyTheDraftOptionsAndTheButtonsShow) {
    PrtMenu& m = PrtMenu::instancia();
    m.Show();
    EXPECT_EQ(m.Caption(), "Impresión de Formularios");
    EXPECT_EQ(m.ScaleWidth(), 6405);
    EXPECT_EQ(m.ScaleHeight(), 2550);
    const QRect client = m.rect();
    // Being visible is not enough: a control can keep its flag and still lie outside the window or
    // in a hidden container. isVisibleTo covers the containers, the rectangle test the position.
    const auto inside = [&](QWidget* w) {
        return w->isVisibleTo(&m) && client.intersects(QRect(w->mapTo(&m, QPoint(0, 0)), w->size()));
    };
    QStringList seen;
    for (int i = 0; i < 9; ++i)
        if (inside(m.Formulario[i])) seen << m.Formulario[i]->Caption();
    EXPECT_EQ(seen, QStringList({"Form 22 Anverso Borrador", "Form 22 Reverso Borrador"}));
    EXPECT_TRUE(inside(m.Label1));
    // Measures the caption in the label's own font, so that a longer text or a larger font that
    // would be cut off fails here.
    EXPECT_LE(QFontMetrics(m.Label1->font()).horizontalAdvance(m.Label1->Caption()), m.Label1->width());
    EXPECT_TRUE(inside(m.Ok));
    EXPECT_TRUE(inside(m.Cancel));
    EXPECT_FALSE(inside(m.CmdPRTCFG));
    EXPECT_FALSE(inside(m.chkImprimir));
    EXPECT_FALSE(inside(m.Frame3D2));
    // The output boxes keep their own flags: Imprimir visible and ticked, HTML hidden.
    EXPECT_TRUE(m.chkImprimir->Visible());
    EXPECT_EQ(m.chkImprimir->Value(), 1);
    EXPECT_FALSE(m.chkGeneraHTML->Visible());
    EXPECT_EQ(m.chkImprimeRut->Value(), 1);
    EXPECT_EQ(m.Ok->TabIndex(), 18);
    shot(m, "prtmenu.png");
    print::Espere e;
    e.Show();
    EXPECT_EQ(e.Caption(), "Imprimiendo");
    shot(e, "espere.png");
    // The answer must be in place before the click, which asks the question. The style is checked
    // afterwards because the second button, No, has to be the default: Enter alone must not cancel
    // a print.
    f22.services.expectMessage(platform::vbYes, "¿ Desea cancelar la Impresión ?");
    e.Cancel_Click();
    EXPECT_EQ(f22.services.messages().back().style,
              platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2);
}

// One press of Aceptar: first what is chosen and ticked, then whether the recalculation passes,
// the surname is filled in and the launch throws, and last what must follow. cleared tells whether
// the choice is gone afterwards; it stays when a check failed, so the user can correct and press
// again.
struct AceptarCase {
    const char* name;
    int opcion;  // -1 none
    bool imprimirVisible, imprimir, html;
    bool recalcula, nombres, falla;
    QStringList messages;
    QStringList calls;
    int tipoDoc;
    bool f2514;
    bool cleared;
};

TEST_F(PrintMenu, AceptarRecalculatesChecksAndPrints) {
    const QString elegir = "Antes de Aceptar, debe seleccionar el Formulario que desea imprimir.";
    const QString corrija = "Corrija antes de imprimir.";
    // The fixture's taxpayer is a person, taxed as one as its opening sets it (the pass takes the flag
    // again after the administration database changed).
    gTributaComoPersona = 1;
    const QString nombres = "ERROR : Falta ingresar Apellido Paterno en el anverso del Formulario 22 (Código 01).";
    // Some rows are less obvious. With Imprimir hidden the sheet prints and the HTML tick is
    // ignored. HTML launches both sheets for data only, whichever draft was chosen, so option 6
    // gives "A6d" and "R6d". The document type stays 0 when a check stops the print, but is
    // already 8 when only the output is missing.
    const AceptarCase cases[] = {
        {"no option", -1, true, true, false, true, true, false, {elegir}, {}, 0, false, true},
        {"front draft as loaded", 5, true, true, false, true, true, false, {}, {"A5"}, 8, false, true},
        {"back draft as loaded", 6, true, true, false, true, true, false, {}, {"R6"}, 8, false, true},
        {"a failed check", 5, true, true, false, false, true, false, {corrija}, {}, 0, false, false},
        {"names missing", 6, true, true, false, true, false, false, {nombres, corrija}, {}, 0, false, false},
        {"F2514 skips the names", 8, true, true, false, true, false, false, {}, {}, 8, true, true},
        {"F2514 pre-printed", 7, true, true, false, true, true, false, {}, {}, 8, true, true},
        {"copy 0 prints nothing", 0, true, true, false, true, true, false, {}, {}, 8, false, true},
        {"Imprimir hidden", 5, false, false, true, true, true, false, {}, {"A5"}, 8, false, true},
        {"print and HTML", 5, true, true, true, true, true, false, {}, {"A5", "A5d", "R5d"}, 8, false, true},
        {"HTML only", 6, true, false, true, true, true, false, {}, {"A6d", "R6d"}, 8, false, true},
        {"no output", 5, true, false, false, true, true, false, {"Debe definir una opción de Salida."}, {}, 8, false,
         true},
        {"an engine error", 5, true, true, false, true, true, true, {"Falla del control de informes"}, {"A5"}, 8, false,
         true},
    };
    PrtMenu& m = PrtMenu::instancia();
    m.Show();
    for (const AceptarCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The steps are restored on every pass, so the one forced to fail for a single row does
        // not last into the next.
        engine::restablecerPasos();
        if (!c.recalcula) engine::sustituirPaso("val_SaldoCod838", [] { return false; });
        testsupport::execSql(printtest::adminDb(f22), "UPDATE ADM_NCONTRIB SET NC_PATERNO = ?",
                             {c.nombres ? "Pérez" : ""});
        m.chkImprimir->setVisible(c.imprimirVisible);
        m.chkImprimir->setValue(c.imprimir ? 1 : 0);
        m.chkGeneraHTML->setValue(c.html ? 1 : 0);
        failing = c.falla;
        calls.clear();
        // Both globals start with values the click has to change, so a value left over from the
        // row before cannot pass as a result.
        gTipoDocImpresion = 0;
        gEsFormularioF2514 = true;
        enabledWhilePrinting = true;
        // Ticking an option is enough to put its index into gOpcionImpresionF22, before Aceptar is
        // pressed.
        if (c.opcion >= 0) m.Formulario[c.opcion]->setValue(true);
        EXPECT_EQ(gOpcionImpresionF22, c.opcion >= 0 ? c.opcion : gOpcionImpresionF22);
        // Clears the record only after the option is set, so that just the messages of the click
        // count.
        f22.services.clearRecord();
        f22.services.answerAllMessages(platform::vbOK);
        const int beeps = f22.services.beeps();
        m.OK_Click();
        EXPECT_EQ(f22.services.messageTexts(), c.messages);
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(gTipoDocImpresion, c.tipoDoc);
        // The flag starts as true, so the click must clear it in every row but the two for F2514,
        // even when no option is chosen.
        EXPECT_EQ(gEsFormularioF2514, c.f2514 || c.opcion < 0 ? c.f2514 : false);
        EXPECT_EQ(gImprimeFormulario, 1);
        EXPECT_TRUE(gOrientacionVertical);
        if (!c.calls.isEmpty()) {
            EXPECT_FALSE(enabledWhilePrinting);
        }
        // The button and the options must be usable again on every path, also after the launch
        // threw.
        EXPECT_TRUE(m.Ok->isEnabled());
        bool any = false;
        for (auto* o : m.Formulario) {
            EXPECT_TRUE(o->isEnabled());
            any = any || o->Value();
        }
        EXPECT_EQ(any, !c.cleared);
        // A beep before each message of the menu (the recalculation may beep of its own).
        EXPECT_GE(f22.services.beeps() - beeps, c.falla ? 0 : c.messages.size());
        // The exception does not leave OK_Click: its text becomes a critical message.
        if (c.falla) {
            EXPECT_EQ(f22.services.messages().back().icon(), platform::vbCritical);
        }
        // Rows stopped by a check keep their choice, so it is cleared by hand before the next row.
        for (auto* o : m.Formulario) o->setValue(false);
        EXPECT_TRUE(m.isVisible());  // the menu stays open
    }
    // After a print nothing is chosen: Aceptar again asks for a choice.
    engine::restablecerPasos();
    m.chkImprimir->setVisible(true);
    m.chkImprimir->setValue(1);
    m.chkGeneraHTML->setValue(0);
    failing = false;
    // The last row left the surname filled in, so option 6 passes the names check and prints.
    m.Formulario[6]->setValue(true);
    m.OK_Click();
    f22.services.clearRecord();
    // The global still holds 6, yet the menu asks for a choice: it goes by the option buttons, not
    // by the last code.
    m.OK_Click();
    EXPECT_EQ(f22.services.messageTexts(), QStringList{elegir});
    EXPECT_EQ(gOpcionImpresionF22, 6);  // the last code stays
    m.Cancel_Click();
    EXPECT_FALSE(m.isVisible());
}

// Both settings are written before the first reference to a control, because the menu reads them
// while it loads.
TEST_F(PrintMenu, ReferringToTheReportControlLoadsTheMenuHidden) {
    ASSERT_TRUE(platform::ini::WritePrivateProfileString("PRINTER", "MRGSUPF22", "3", print::archivoConfigF22()));
    ASSERT_TRUE(platform::ini::WritePrivateProfileString("PRINTER", "Tipoimp", "1", print::archivoConfigF22()));
    PrtMenu& m = PrtMenu::instancia();
    // Getting the instance does not load the menu; the reference to a report control below does,
    // without showing it.
    EXPECT_FALSE(m.Loaded());
    platform::reports::ReportControl& c = PrtMenu::Cry(0);
    EXPECT_TRUE(m.Loaded());
    EXPECT_FALSE(m.isVisible());
    EXPECT_EQ(gMargenSupF22, 3);
    EXPECT_EQ(gTipoImpresora, 1);
    EXPECT_NEAR(m.Left(), (platform::forms::Screen::Width() - m.Width()) / 2, 15);
    EXPECT_EQ(&PrtMenu::Cry(0), &c);  // the same menu and control on the next reference
    EXPECT_NE(&PrtMenu::Cry(1), &c);
    EXPECT_EQ(&PrtMenu::instancia(), &m);
}

}  // namespace menu_test

namespace menu_test {

// The identification checks the menu keeps for a print (no operation calls them).
TEST_F(PrintMenu, IdentificationChecksBeforeAPrint) {
    // A RUT in the 59 million range passes without a first name. The last row empties no column:
    // the fixture has no representative, and a company needs one.
    struct Case {
        const char* name;
        int persona;
        const char* rut8;
        const char* columna;  // the column emptied, nullptr none
        const char* error;    // nullptr: passes
    } cases[] = {
        {"a complete person", 1, "12345678", nullptr, nullptr},
        {"maternal surname missing", 1, "12345678", "NC_MATERNO",
         "ERROR : Falta ingresar Apellido Materno del Contribuyente (Código 02)."},
        {"names missing in the 59 million range", 1, "59123456", "NC_NOMBRE", nullptr},
        {"street missing", 1, "12345678", "NC_CALLE",
         "ERROR : Falta ingresar la Dirección del contribuyente (Código 06)."},
        {"a company without name", 0, "76543210", "NC_PATERNO",
         "ERROR : Falta ingresar Razón Social del Contribuyente (Código 01)."},
        {"a company without representative", 0, "76543210", nullptr,
         "ERROR : Falta ingresar el R.U.T. del Representante Legal (Código 314)."},
    };
    // Read once before any change. Each case writes these four values back first, so a column
    // emptied by one case is filled again for the next.
    const QStringList kept = testsupport::rowsSql(printtest::adminDb(f22),
                                                  "SELECT NC_MATERNO, NC_NOMBRE, NC_CALLE, NC_PATERNO FROM ADM_NCONTRIB");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList v = kept.value(0).split('|');
        testsupport::execSql(printtest::adminDb(f22),
                             "UPDATE ADM_NCONTRIB SET NC_MATERNO = ?, NC_NOMBRE = ?, NC_CALLE = ?, NC_PATERNO = ?",
                             {v.value(0), v.value(1), v.value(2), v.value(3)});
        // A column name cannot be bound as an SQL parameter, so it is put into the text; it comes
        // only from the table above.
        if (c.columna)
            testsupport::execSql(printtest::adminDb(f22), QString("UPDATE ADM_NCONTRIB SET %1 = ''").arg(c.columna));
        // This flag decides how a gap is reported: for a company an empty NC_PATERNO is a missing
        // Razón Social.
        gTributaComoPersona = c.persona;
        gRutCarpeta = c.rut8;
        f22.services.clearRecord();
        f22.services.answerAllMessages(platform::vbOK);
        // The result and the message go together: a failed check shows one message with the
        // request to correct as its second line, while Aceptar shows that request as a message of
        // its own.
        EXPECT_EQ(PrtMenu::instancia().ChkPrintF29(), c.error == nullptr);
        EXPECT_EQ(f22.services.messageTexts(),
                  c.error ? QStringList{QString::fromUtf8(c.error) + "\nCorrija antes de imprimir."} : QStringList{});
    }
    gTributaComoPersona = 0;
}

}  // namespace menu_test
