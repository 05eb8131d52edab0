// The print primitives in centimetres on the recording printer: the paper check, word-wrapped text,
// line feeds at the page's end, the cursor limits, page set-up, printer choice, form margins and the
// correction of paper and orientation.
#include <gtest/gtest.h>

#include "print/ImpVrdAr.h"
#include "print/PrinterFixture.h"
#include "print/PrtWin.h"
#include "print/hkprt.h"

namespace primitives_test {

using namespace print;

// Each test starts from a prepared page and a font of known width, so that positions and line
// breaks can be worked out by hand. The page state lives in globals that the tests overwrite
// freely.
class Primitives : public printtest::PrinterTest {
protected:
    // The page is prepared before the font is set, and an empty name keeps the current printer.
    // The calls are cleared last, so that a test sees only the ones it caused itself.
    void SetUp() override {
        PrinterTest::SetUp();
        QString nombre;
        ASSERT_EQ(PreparaPagina(nombre, {}), 0);
        // Ten characters an inch: every character is 144 twips wide.
        FuenteImpresion f;
        // At ten characters an inch, one character takes 1440 / 10 = 144 twips; the field widths
        // below rest on this number.
        CreaFuente(f, "Roman 10cpi", 10, 0, 0, 0, 0);
        ASSERT_EQ(FijaFuente(f), 0);
        printer->clearCalls();
    }
    // These two flags decide which paper and orientation are accepted, so they are put back for
    // the tests that follow.
    void TearDown() override {
        gEsFormularioF2514 = false;
        gOrientacionVertical = false;
        PrinterTest::TearDown();
    }
    double x() const { return printer->CurrentX(); }
    double y() const { return printer->CurrentY(); }
};

TEST_F(Primitives, PageSetUpMeasuresThePrintableAreaAndAddsTheCalibration) {
    EXPECT_FLOAT_EQ(gAreaImpresion.Largo, 27.94f);
    EXPECT_FLOAT_EQ(gAreaImpresion.Ancho, 21.59f);
    EXPECT_EQ(gAreaImpresion.Orientacion, 1);
    CalibracionImpresora c;
    c.DeltaX = 0.5f;
    c.DeltaY = 0.3f;
    c.DeltaXHor = 0.9f;
    c.Largo = -0.2f;
    c.Ancho = -0.1f;
    QString nombre = "Epson LX-300,usb://Epson";
    ASSERT_EQ(PreparaPagina(nombre, c), 0);
    EXPECT_EQ(nombre, "Epson LX-300");  // cut at the comma
    EXPECT_EQ(printer->DeviceName(), "Epson LX-300");
    EXPECT_FLOAT_EQ(gOrigenX, 0.5f);
    EXPECT_FLOAT_EQ(gOrigenY, 0.3f);
    EXPECT_FLOAT_EQ(gAltoUtil, 27.94f - 0.2f);
    EXPECT_FLOAT_EQ(gAnchoUtil, 21.59f - 0.1f);
    EXPECT_FLOAT_EQ(gAltoUtilBase, gAltoUtil);
    // Horizontal: the long side across, the horizontal origin.
    ASSERT_TRUE(printer->setOrientation(2));
    nombre.clear();  // keeps the current printer
    // Horizontally, Largo remains the long side, 27.94, but it now gives the width: 27.94 - 0.1 =
    // 27.84. The origin across comes from DeltaXHor instead of DeltaX.
    ASSERT_EQ(PreparaPagina(nombre, c), 0);
    EXPECT_EQ(printer->DeviceName(), "Epson LX-300");
    EXPECT_EQ(gAreaImpresion.Orientacion, 2);
    EXPECT_FLOAT_EQ(gAreaImpresion.Largo, 27.94f);
    EXPECT_FLOAT_EQ(gAnchoUtil, 27.94f - 0.1f);
    EXPECT_FLOAT_EQ(gOrigenX, 0.9f);
    nombre = "Sin instalar";
    EXPECT_EQ(PreparaPagina(nombre, c), kImpresoraNoInstalada);
}

// The F2514 form refuses paper longer than 28 cm and the other forms refuse paper shorter than
// that; exactly 28 passes for both. Once the length is accepted, the orientation is compared with
// the one asked for, as the 35.56 cm rows show.
TEST_F(Primitives, PaperCheckComparesTheLengthWithTwentyEightCentimetres) {
    struct Case {
        bool f2514, vertical;
        float largo;
        int orientacion, esperado;
    } cases[] = {
        {true, true, 35.56f, 1, kRequiereCarta},  {false, true, 27.94f, 1, kRequiereOficio},
        {true, true, 28.0f, 1, 0},                {false, true, 28.0f, 1, 0},
        {false, true, 35.56f, 2, kRequiereVertical}, {false, false, 35.56f, 1, kRequiereHorizontal},
        {false, false, 35.56f, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.f2514 << c.vertical << " " << c.largo << " " << c.orientacion);
        gEsFormularioF2514 = c.f2514;
        gOrientacionVertical = c.vertical;
        // The measured area is written directly, so the check can be tried with sizes that the
        // recording printer was never set to.
        gAreaImpresion.Largo = c.largo;
        gAreaImpresion.Orientacion = c.orientacion;
        EXPECT_EQ(VerificaPapel(), c.esperado);
    }
}

// A field of 2 cm is 1134 twips and holds 1134 / 144 = 7 whole characters, exactly "uno dos". In 1
// cm only three fit, so the first word is cut and its tail returned. When not even one fits, that
// word is dropped whole and only "kl" comes back. The text argument is changed as well: once it
// has to be split, it ends with a blank.
TEST_F(Primitives, TextFillsItsFieldAndHandsBackTheRest) {
    struct Case {
        const char* texto;
        float ancho;
        int alineacion;
        const char* impreso;
        double xImpreso;
        const char* resto;
        const char* textoDespues;
    } cases[] = {
        {"  ab", 2, 0, "  ab", 567, "", "  ab"},                               // fits, blanks kept
        {"uno dos tres", 2, 0, "uno dos", 567, "tres", "uno dos tres "},       // two and a half words
        {"abcdefghij kl", 1, 0, "abc", 567, "defghij kl", "abcdefghij kl "},   // first word cut
        {"abcdefghij kl", 0.2f, 0, "", 567, "kl", "abcdefghij kl "},           // no character fits
        {"ab", 2, 1, "ab", 567, "", "ab"},
        {"ab", 2, 2, "ab", 567 + 1134 - 289, "", "ab"},                        // right: ends at the field's end
        {"ab", 2, 3, "ab", double(CmATwips(1.75f)), "", "ab"},  // centred: 1 + (2 - 0.51) / 2, to hundredths
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.texto << " / " << c.ancho << " / " << c.alineacion);
        // The record and the cursor are reset for each case; 1 cm is 567 twips, the starting
        // position in the table.
        printer->clearCalls();
        MueveA(1, 1);
        QString texto = c.texto;
        EXPECT_EQ(ImprimeTexto(texto, c.ancho, c.alineacion), c.resto);
        EXPECT_EQ(texto, c.textoDespues);
        const auto prints = printer->calls("Print");
        ASSERT_EQ(prints.size(), 1u);
        EXPECT_EQ(prints[0].text, c.impreso);
        // One twip of tolerance absorbs the rounding to hundredths of a centimetre. Two characters
        // measure 288 twips, or 0.51 cm, which converts back to 289.
        EXPECT_NEAR(prints[0].x, c.xImpreso, 1);
        EXPECT_EQ(prints[0].y, 567);
        // The cursor ends at the field's end, on the same line.
        EXPECT_EQ(x(), CmATwips(1 + c.ancho));
        EXPECT_EQ(y(), 567);
    }
    // A text of blanks alone prints nothing at all, so the count stays at the one print of the
    // last case.
    QString blanco = "   ";
    EXPECT_EQ(ImprimeTexto(blanco, 2, 0), "");
    EXPECT_EQ(printer->calls("Print").size(), 1u);  // nothing more printed
}

// The printable height is set to one line exactly. Text still fits on that line, and only the line
// feed after it, which would need a second one, starts a new page.
TEST_F(Primitives, WithOneLineLeftALineFeedBreaksThePageAndTextStillPrints) {
    const float h = AltoLinea();
    ASSERT_GT(h, 0);
    // With the origin and the top margin at zero, the bottom limit equals gAltoUtil itself.
    gMargenSup = gOrigenY = 0;
    gAltoUtil = h;  // from the top: exactly one line of room
    printer->setCurrentY(0);
    gPaginaActual = 0;
    QString texto = "ab";
    ImprimeTexto(texto, 3, 0);
    EXPECT_TRUE(printer->calls("NewPage").empty());
    SaltoDeLinea();
    EXPECT_EQ(printer->calls("NewPage").size(), 1u);
    EXPECT_EQ(gPaginaActual, 1);  // the page hook counted it
    // With more room the line feed goes down one line at the left margin.
    gAltoUtil = 10;
    gMargenIzq = 2;
    printer->setCurrentY(0);
    SaltoDeLinea();
    EXPECT_EQ(y(), CmATwips(h));
    EXPECT_EQ(x(), CmATwips(2));
}

// The lower limit is origin plus margin, 0.5 + 1 = 1.5, and the upper one adds the usable size,
// 1.5 + 10 = 11.5. The lower test compares with the margin alone, though, so 1.2 lies between
// margin and limit and leaves the cursor where it was. Starting at 100 makes that case visible.
// For y, -2 + 1 gives a limit of -1, and the cursor goes to 0 instead.
TEST_F(Primitives, TheCursorStaysInsideThePageLimits) {
    struct Case {
        const char* eje;
        float origen, margen, valor;
        double antes, despues;
    } cases[] = {
        {"x", 0.5f, 1, 5, 0, double(CmATwips(5))},
        {"x", 0.5f, 1, 1.2f, 100, 100},               // left of the limit, not of the margin: stays
        {"x", 0.5f, 1, 0.5f, 100, double(CmATwips(1.5f))},    // left of the margin: the left limit
        {"x", 0.5f, 1, 12, 100, double(CmATwips(11.5f))},     // beyond the right limit
        {"y", 0.5f, 1, 5, 0, double(CmATwips(5))},
        {"y", 0.5f, 1, 1.2f, 100, 100},
        {"y", 0.5f, 1, 0.5f, 100, double(CmATwips(1.5f))},    // above the margin: the top limit
        {"y", -2, 1, -1.5f, 100, 0},                  // above a top limit of 0 or less: 0
        {"y", 0.5f, 1, 20, 100, double(CmATwips(11.5f))},     // below the bottom limit
    };
    gAnchoUtil = gAltoUtil = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.eje << " " << c.origen << " " << c.valor);
        // Building a std::string makes this a comparison of texts, not of pointers.
        const bool esX = c.eje == std::string("x");
        (esX ? gOrigenX : gOrigenY) = c.origen;
        (esX ? gMargenIzq : gMargenSup) = c.margen;
        esX ? printer->setCurrentX(c.antes) : printer->setCurrentY(c.antes);
        esX ? FijaX(c.valor) : FijaY(c.valor);
        EXPECT_EQ(esX ? x() : y(), c.despues);
    }
}

// Blanks around the name are dropped but upper and lower case count. A name that is not found
// leaves the printer chosen before it in place.
TEST_F(Primitives, PrintersAreChosenByTheirExactTrimmedName) {
    EXPECT_EQ(SeleccionaImpresora("HP LaserJet"), 0);
    EXPECT_EQ(SeleccionaImpresora("  Epson LX-300 "), 0);
    EXPECT_EQ(printer->DeviceName(), "Epson LX-300");
    EXPECT_EQ(SeleccionaImpresora("epson lx-300"), kImpresoraNoInstalada);  // case counts
    EXPECT_EQ(SeleccionaImpresora("hp laserjet"), kImpresoraNoInstalada);
    EXPECT_EQ(printer->DeviceName(), "Epson LX-300");
    // The list is filled only as far as the vector has room: two printers are installed, but one
    // is returned.
    std::vector<QString> uno(1);
    EXPECT_EQ(ListaImpresoras(uno), 1);
    EXPECT_EQ(uno[0], "HP LaserJet");
    InfoImpresora info;
    // The details are those of the current printer, the Epson; -1 means found and 0 means that
    // there is none.
    EXPECT_EQ(DatosImpresora(info), -1);
    EXPECT_EQ(info.Controlador, "Epson ESC/P");
    EXPECT_EQ(info.Puerto, "usb://Epson/LX-300");
    printer->setPrinters({}, "");
    // Having no printers at all gives its own code, different from the one for a name that is not
    // installed.
    EXPECT_EQ(SeleccionaImpresora("HP LaserJet"), kSinImpresoras);
    EXPECT_EQ(DatosImpresora(info), 0);
}

// The form's margins bring their own height and width, which depend on the orientation and on the
// paper found. A value is taken only if it is smaller than the current one: a width of 18 stays,
// since 19.6 would widen it.
TEST_F(Primitives, FormMarginsOnlyNarrowThePage) {
    struct Case {
        int orientacion;
        float alto, ancho;
        float altoDespues, anchoDespues;
    } cases[] = {
        {1, 27.0f, 21.59f, 26.8f, 19.6f},
        {1, 34.0f, 21.59f, 32.8f, 19.6f},
        {1, 27.0f, 18.0f, 26.8f, 18.0f},  // a wider width is ignored
        {2, 21.59f, 35.56f, 21.3f, 30.8f},
        {2, 21.59f, 27.94f, 20.6f, 25.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.orientacion << " " << c.alto << " " << c.ancho);
        gAreaImpresion.Orientacion = c.orientacion;
        gAltoUtil = c.alto;
        gAnchoUtil = c.ancho;
        // Margins and their bases start from zero in each case, so that the 1 cm found afterwards
        // comes from this call alone.
        gMargenIzq = gMargenSup = gMargenIzqBase = gMargenSupBase = 0;
        FijaMargenesFormulario();
        EXPECT_FLOAT_EQ(gAltoUtil, c.altoDespues);
        EXPECT_FLOAT_EQ(gAnchoUtil, c.anchoDespues);
        EXPECT_FLOAT_EQ(gMargenIzq, 1);
        EXPECT_FLOAT_EQ(gMargenIzqBase, 1);
    }
    float alto = 0;
    gAltoUtil = 20;
    gMargenSupBase = 0;
    // The height goes in as 0 by reference and comes back as the one worked out: 20 - 2 = 18,
    // which also becomes the usable height.
    FijaMargenes(0, 2, 0, alto);  // a top margin without a height takes it off the usable height
    EXPECT_FLOAT_EQ(alto, 18);
    EXPECT_FLOAT_EQ(gAltoUtil, 18);
    EXPECT_FLOAT_EQ(gMargenSup, 2);
}

// The code is passed by reference and works as the result: 0 means dealt with, any other value
// that the problem remains. A printer that is not installed cannot be corrected, so there the
// message is shown, the document is ended and the code cleared.
TEST_F(Primitives, CorrectionsSetOrientationOrPaperAndARefusalKeepsTheCode) {
    ASSERT_TRUE(printer->setOrientation(2));
    int codigo = kRequiereVertical;
    CorrigeImpresora(codigo);
    EXPECT_EQ(codigo, 0);
    EXPECT_EQ(printer->Orientation(), 1);

    codigo = kRequiereOficio;
    CorrigeImpresora(codigo);
    EXPECT_EQ(codigo, 0);
    EXPECT_EQ(printer->PaperSize(), 5);

    codigo = kImpresoraNoInstalada;
    svc.expectMessage(platform::vbOK, "La impresora seleccionada no se encuentra instalada");
    CorrigeImpresora(codigo);
    EXPECT_EQ(codigo, 0);
    EXPECT_EQ(printer->calls("EndDoc").size(), 1u);

    // This printer refuses letter paper. The code therefore survives, with a beep and a message,
    // and the caller can tell that the correction failed.
    printer->refusePaper(1);
    codigo = kRequiereCarta;
    svc.expectMessage(platform::vbOK, "Su impresora no permite setear por programa");
    CorrigeImpresora(codigo);
    EXPECT_EQ(codigo, kRequiereCarta);
    EXPECT_EQ(svc.beeps(), 1);

    MensajeImpresora(0);  // nothing (an unexpected message fails the test)
    svc.expectMessage(platform::vbOK, "Debe cambiar la orientación de la página a HORIZONTAL");
    MensajeImpresora(kRequiereHorizontal);
    EXPECT_EQ(svc.messages().back().icon(), platform::vbInformation);
}

// 57.8 cm would be 57.8 * 567 = 32772 twips, over the end of a signed 16-bit number, so it is held
// at 32767. The negative end is -32767, not -32768.
TEST_F(Primitives, PositionsBeyondTheTwipsRangeAreHeldAtItsEnds) {
    EXPECT_EQ(double(CmATwips(57.8f)), 32767);
    EXPECT_EQ(double(CmATwips(-60)), -32767);
    EXPECT_EQ(double(CmATwips(1)), 567);
    EXPECT_FLOAT_EQ(TwipsACm(32767), 57.79f);
}

// The four flags are bold, italic, underline and strikethrough, in that order, and blanks around
// the font name are dropped.
TEST_F(Primitives, FontsAreAppliedSettingBySettingAndARefusalFallsBackToArial) {
    FuenteImpresion f;
    CreaFuente(f, "  Courier New ", 12, 1, 1, 0, 1);
    EXPECT_EQ(FijaFuente(f), 0);
    EXPECT_EQ(printer->FontName(), "Courier New");
    EXPECT_TRUE(printer->FontBold());
    EXPECT_TRUE(printer->FontItalic());
    EXPECT_FALSE(printer->FontUnderline());
    EXPECT_TRUE(printer->FontStrikethru());
    FuenteImpresion salida;
    // The second argument receives the font really in use. After a refusal that is Arial at 9,
    // whatever size was asked for.
    EstableceFuente({"Wingdings", 10}, salida);
    EXPECT_EQ(salida.Nombre, "Arial");
    EXPECT_EQ(salida.Tamano, 9);
    EstableceFuente({"Times New Roman", 11}, salida);
    EXPECT_EQ(salida.Nombre, "Times New Roman");
    EXPECT_EQ(printer->FontSize(), 11);
}

}  // namespace primitives_test
