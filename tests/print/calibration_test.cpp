// The calibration wizard (its pages, the two test sheets as drawn, the stored measures) and the font
// per form family.
#include <gtest/gtest.h>

#include "common/BtnZK.h"
#include "print/PrinterFixture.h"
#include "print/prtConfig.h"
#include "print/prtImpre.h"
#include "support/FormDriver.h"

namespace calibration_test {

using print::prtConfig;
using print::prtFnt16;
using printtest::PapelFijo;

class Calibration : public printtest::PrinterTest {
protected:
    // gOrientacionImpresion is a global that some tests below change to 2, so it is put back to 1
    // before each test, after the base fixture's own set-up.
    void SetUp() override {
        PrinterTest::SetUp();
        sinAviso();
        gOrientacionImpresion = 1;
    }
    // The wizard's page: the one visible frame.
    static int pagina(const prtConfig& w) {
        // The order of this array is the page numbering: index 0 is page 1 and index 4 is page 5,
        // the same numbers GuardaCalibracion takes as its step. With no frame visible the result
        // is 0; with two, the check fails and the later one is returned.
        const platform::forms::Frame* frames[] = {w.grpImpresora, w.grpPruebaMP, w.grpPrueba, w.grpPosicion, w.grpArea};
        int visible = 0;
        for (int i = 0; i < 5; ++i)
            if (frames[i]->Visible()) {
                EXPECT_EQ(visible, 0) << "two pages at once";
                visible = i + 1;
            }
        return visible;
    }
    // Sheets printed so far in the test. It is a running total, so the expected values below grow
    // instead of restarting on each page.
    int hojas() const { return printer->documents(); }
};

// Walks both branches of the wizard on one form: 1 to 2 to 5 for dot matrix, then 1 to 3 to 4 or 5
// for the others. The steps depend on each other, as each starts on the page and with the options
// the previous one left.
TEST_F(Calibration, PagesFollowTheOptionsBothWays) {
    prtConfig w;
    testsupport::FormDriver d(w);
    EXPECT_EQ(w.Caption(), "Configuración de impresoras");
    EXPECT_TRUE(w.lblMensaje->Caption().startsWith("    Si usted tiene problemas durante la impresión"));
    printtest::shot(w, "prtconfig_1.png");
    w.cmdPrevio->press();
    w.cmdSiguiente->press();
    EXPECT_EQ(pagina(w), 1);  // nothing chosen: nothing happens

    d.click(*w.optMatriz);
    w.cmdSiguiente->press();
    EXPECT_EQ(pagina(w), 2);
    printtest::shot(w, "prtconfig_2.png");
    // Arriving on page 2 selects no test, so a second press has nothing to run and the page stays.
    w.cmdSiguiente->press();
    EXPECT_EQ(pagina(w), 2);
    // The dot-matrix position test prints the sheet, advises and stays.
    d.click(*w.optHoja);
    // The answer has to be scripted before the press, because the message is shown while the press
    // is being handled.
    svc.expectMessage(platform::vbOK, "Verifique que la impresión realizada está en la posición que corresponde.");
    w.cmdSiguiente->press();
    EXPECT_EQ(svc.messages().back().title, "Prueba de impresión");
    EXPECT_EQ(svc.messages().back().icon(), platform::vbExclamation);
    EXPECT_EQ(pagina(w), 2);
    EXPECT_EQ(hojas(), 1);
    EXPECT_NE(w.cmdSiguiente->Caption(), "&Terminar");
    // The area test from the dot-matrix page, and back to it.
    d.click(*w.optSizeMP);
    w.cmdSiguiente->press();
    EXPECT_EQ(pagina(w), 5);
    EXPECT_EQ(hojas(), 2);
    EXPECT_EQ(w.cmdSiguiente->Caption(), "&Terminar");
    printtest::shot(w, "prtconfig_5.png");
    w.cmdPrevio->press();
    EXPECT_EQ(pagina(w), 2);
    // Going back keeps the option that led forward, and the button loses its "&Terminar" caption,
    // which belongs to the last page of a branch.
    EXPECT_TRUE(w.optSizeMP->Value());
    EXPECT_EQ(w.cmdSiguiente->Caption(), "&Siguiente >");
    w.cmdPrevio->press();
    EXPECT_EQ(pagina(w), 1);
    EXPECT_TRUE(w.optMatriz->Value());
    EXPECT_FALSE(w.cmdPrevio->isEnabled());

    d.click(*w.optNoMatriz);
    w.cmdSiguiente->press();
    EXPECT_EQ(pagina(w), 3);
    printtest::shot(w, "prtconfig_3.png");
    d.click(*w.optNMPosicion);
    w.cmdSiguiente->press();
    EXPECT_EQ(pagina(w), 4);
    EXPECT_EQ(w.cmdSiguiente->Caption(), "&Terminar");
    EXPECT_TRUE(w.lblMensaje->Caption().contains("NOTA: LAS MEDIDAS ANOTADAS DEBEN ESTAR EN MILÍMETROS."));
    printtest::shot(w, "prtconfig_4.png");
    w.cmdPrevio->press();
    EXPECT_EQ(pagina(w), 3);
    EXPECT_TRUE(w.optNMPosicion->Value());
    d.click(*w.optNMSize);
    w.cmdSiguiente->press();
    EXPECT_EQ(pagina(w), 5);
    w.cmdPrevio->press();
    EXPECT_EQ(pagina(w), 3);
    EXPECT_TRUE(w.optNMSize->Value());
    // Two sheets from the dot-matrix branch, plus one for entering page 4 and one for entering
    // page 5. Going back prints nothing.
    EXPECT_EQ(hojas(), 4);
    // The typed measures take digits only, two at most.
    d.click(*w.optNMPosicion);
    w.cmdSiguiente->press();
    // The dot and the "x" are refused and the 7 would be a third digit, which leaves "45".
    d.type(*w.txtDistIzq, "4.5x7");
    EXPECT_EQ(w.txtDistIzq->Text(), "45");
    d.type(*w.TxtDistSup, "27");
    w.cmdSiguiente->press();
    EXPECT_FALSE(w.Loaded());
    // Printed with the origin at 0: the cross stood 45 and 27 mm from the edges.
    EXPECT_EQ(ini("HP LaserJet", "DeltaX32"), "-5");
    EXPECT_EQ(ini("HP LaserJet", "DeltaY32"), "3");
}

// One call of GuardaCalibracion. `paso` is the page being stored: 4 reads the two distances, 5 the
// two line counts. `guardado` lists only the keys worth checking, so a key left out of it is not
// verified.
struct GuardaCase {
    const char* name;
    int paso;
    const char *izq, *sup, *vertical, *horizontal;
    // In centimetres, while the typed distances are in millimetres: an origin of 0.5 adds 5, so a
    // measured 45 gives 40 + 5 - 45 = 0.
    float origenX, origenY;
    // 1 stores under DeltaX32 and DeltaY32, 2 under DeltaXHor32 and DeltaYHor32, leaving the other
    // pair untouched.
    int orientacion;
    const char* mensaje;  // nullptr: stored
    const char* foco;
    std::vector<std::pair<const char*, const char*>> guardado;
};

// Tries each limit from both sides. The left distance may run from 10 to 70 and the top one from
// 10 to 50, which is 30 either side of 40 and 20 either side of 30. Line counts may run from 0 to
// 10 and are stored less 10, so 0 lines gives -10 and 10 lines gives 0.
TEST_F(Calibration, TypedMeasuresAreCheckedAndStoredInThePrintersSection) {
    const char* izquierdaFuera = "La distancia desde el borde Izquierdo de la Hoja";
    const char* superiorFuera = "La distancia desde el borde superior de la Hoja";
    const GuardaCase cases[] = {
        {"left 10", 4, "10", "30", "", "", 0, 0, 1, nullptr, nullptr, {{"DeltaX32", "30"}, {"DeltaY32", "0"}}},
        {"left 70", 4, "70", "30", "", "", 0, 0, 1, nullptr, nullptr, {{"DeltaX32", "-30"}}},
        {"left 9", 4, "9", "30", "", "", 0, 0, 1, izquierdaFuera, "txtDistIzq", {}},
        {"left 71", 4, "71", "30", "", "", 0, 0, 1, izquierdaFuera, "txtDistIzq", {}},
        {"left empty", 4, " ", "30", "", "", 0, 0, 1, "Debe ingresar la distancia desde el borde izquierdo", "txtDistIzq",
         {}},
        {"top 10", 4, "40", "10", "", "", 0, 0, 1, nullptr, nullptr, {{"DeltaY32", "20"}}},
        {"top 50", 4, "40", "50", "", "", 0, 0, 1, nullptr, nullptr, {{"DeltaY32", "-20"}}},
        {"top 9", 4, "40", "9", "", "", 0, 0, 1, superiorFuera, "TxtDistSup", {}},
        {"top 51", 4, "40", "51", "", "", 0, 0, 1, superiorFuera, "TxtDistSup", {}},
        {"origin 0.5 cm, 45 mm", 4, "45", "27", "", "", 0.5f, 0, 1, nullptr, nullptr,
         {{"DeltaX32", "0"}, {"DeltaY32", "3"}}},
        {"horizontal", 4, "45", "27", "", "", 0.5f, 0, 2, nullptr, nullptr,
         {{"DeltaXHor32", "0"}, {"DeltaYHor32", "3"}, {"DeltaX32", "<none>"}}},
        {"counts 0", 5, "", "", "0", "0", 0, 0, 1, nullptr, nullptr, {{"Largo32", "-10"}, {"Ancho32", "-10"}}},
        {"counts 10", 5, "", "", "10", "10", 0, 0, 1, nullptr, nullptr, {{"Largo32", "0"}, {"Ancho32", "0"}}},
        {"horizontal 11", 5, "", "", "10", "11", 0, 0, 1, "líneas horizontales que aparecen impresas en la hoja no pueden",
         "TxtHorizontal", {}},
        {"vertical 11", 5, "", "", "11", "10", 0, 0, 1, "líneas Verticales que aparecen impresas en la hoja no pueden",
         "TxtVertical", {}},
        {"vertical empty", 5, "", "", "", "7", 0, 0, 1, "Debe ingresar la cantidad de líneas Verticales", "TxtVertical",
         {}},
    };
    for (const GuardaCase& c : cases) {
        SCOPED_TRACE(c.name);
        platform::ini::WritePrivateProfileString("HP LaserJet", QString(), QString(), print::archivoImpresoras());
        prtConfig w;
        testsupport::FormDriver d(w);
        // setText goes around the digit filter of typing, which is how the blank " " gets into the
        // box.
        w.txtDistIzq->setText(c.izq);
        w.TxtDistSup->setText(c.sup);
        w.TxtVertical->setText(c.vertical);
        w.TxtHorizontal->setText(c.horizontal);
        gOrigenX = c.origenX;
        gOrigenY = c.origenY;
        gOrientacionImpresion = c.orientacion;
        if (c.mensaje) svc.expectMessage(platform::vbOK, c.mensaje);
        EXPECT_EQ(w.GuardaCalibracion(c.paso), c.mensaje == nullptr);
        if (c.mensaje) {
            EXPECT_EQ(svc.messages().back().icon(), platform::vbCritical);
            ASSERT_NE(d.focused(), nullptr);
            EXPECT_EQ(d.focused()->objectName(), c.foco);
            // A refusal must store nothing at all. In "top 9" the left distance is valid, yet
            // DeltaX32 must be missing, so both boxes have to be checked before either is written.
            EXPECT_EQ(ini("HP LaserJet", "DeltaX32"), "<none>");
            EXPECT_EQ(ini("HP LaserJet", "Largo32"), "<none>");
        }
        for (const auto& [clave, valor] : c.guardado) EXPECT_EQ(ini("HP LaserJet", clave), valor) << clave;
    }
}

// Ties the drawn sheets to the arithmetic of the stored measures: if a line moves here, the
// constants 40, 30 and 10 used when storing no longer match the paper.
TEST_F(Calibration, TheSheetsAreDrawnWhereTheWizardSays) {
    prtConfig w;
    w.Load();
    ASSERT_TRUE(w.ImprimeHojaPosicion(3));
    auto lineas = printer->calls("Line");
    ASSERT_GE(lineas.size(), 2u);
    // The cross: 3 cm below the origin from 3 to 5 cm, 4 cm right of it from 2 to 4 cm below.
    EXPECT_EQ(lineas[0].describe(), "Line 1701,1701-2835,1701 #000000");
    // At 567 twips to the centimetre, the two strokes cross at 2268,1701, which is 4 cm across and
    // 3 cm down. These are the 40 and 30 mm the typed distances are subtracted from.
    EXPECT_EQ(lineas[1].describe(), "Line 2268,1134-2268,2268 #000000");
    // Checks that no text starts left of 3 cm, with one twip allowed for rounding, and returns the
    // rightmost edge any text reaches. It looks at the calls recorded since the last clearCalls,
    // so that must run between sheets.
    const auto derecha = [&] {
        double maximo = 0;
        for (const auto& c : printer->calls("Print")) {
            EXPECT_GE(c.x, print::CmATwips(3) - 1) << c.text.toStdString();
            maximo = std::max(maximo, c.x + printer->TextWidth(c.text));
        }
        return maximo;
    };
    const double ancho12 = derecha();
    EXPECT_LE(ancho12, print::CmATwips(15));
    EXPECT_EQ(printer->documents(), 1);
    printer->clearCalls();
    ASSERT_TRUE(w.ImprimeHojaPosicion(2));
    const double ancho15 = derecha();
    EXPECT_GT(ancho15, print::CmATwips(15));
    EXPECT_LE(ancho15, print::CmATwips(18));

    printer->clearCalls();
    ASSERT_TRUE(w.ImprimeHojaArea());
    lineas = printer->calls("Line");
    // The loop below indexes up to 19, the ten vertical lines first and the ten horizontal ones
    // after them, so a wrong count has to stop the test here.
    ASSERT_EQ(lineas.size(), 20u);
    for (int n = 0; n < 10; ++n) {
        SCOPED_TRACE(n);
        const auto& v = lineas[size_t(n)];
        const auto& h = lineas[size_t(10 + n)];
        // Ten vertical lines 1 mm apart from the usable width less 1 cm, 1 cm down, 2 cm long.
        EXPECT_EQ(v.x, print::CmATwips(gAnchoUtil - 1 + 0.1f * float(n)));
        EXPECT_EQ(v.x2, v.x);
        EXPECT_EQ(v.y, 567);
        EXPECT_EQ(v.y2, 567 + 1134);
        // Ten horizontal lines 1 mm apart from the usable height less 1 cm, 1 cm from the left, 2 cm long.
        EXPECT_EQ(h.y, print::CmATwips(gAltoUtil - 1 + 0.1f * float(n)));
        EXPECT_EQ(h.x, 567);
        EXPECT_EQ(h.x2, 567 + 1134);
    }
    const auto textos = printer->calls("Print");
    EXPECT_EQ(textos.front().text, "1");
    EXPECT_EQ(textos.back().text, "10");
    EXPECT_EQ(printer->calls("EndDoc").size(), 1u);
}

// The paper never becomes the one asked for, so the preparation has to give up with a message
// instead of correcting for ever. The wizard then stays on page 3 and no sheet counts as printed.
TEST_F(Calibration, APaperThatNeverComesRightStopsAfterFourTries) {
    PapelFijo* fijo = papelFijo();
    ASSERT_TRUE(printer->setOrientation(2));  // landscape letter: a horizontal sheet wants legal
    print::prtImpre::listaImpresoras();       // the print dialog, loaded before it opens the wizard
    gOrientacionImpresion = 2;
    prtConfig w;
    testsupport::FormDriver d(w);
    d.click(*w.optNoMatriz);
    w.cmdSiguiente->press();
    d.click(*w.optNMSize);
    svc.expectMessage(platform::vbOK, "La impresora no puede ser configurada automáticamente.");
    w.cmdSiguiente->press();
    EXPECT_EQ(pagina(w), 3);
    // Each try corrects: vertical first, then legal paper (which never comes) or, on the next
    // preparation, horizontal again.
    const auto orientaciones = printer->calls("Orientation");
    // Only the changes to vertical are counted, as the list also holds the change made by the test
    // itself and those back to horizontal.
    EXPECT_EQ(std::count_if(orientaciones.begin(), orientaciones.end(), [](const auto& o) { return o.text == "1"; }), 4);
    EXPECT_EQ(fijo->intentos, 2);
    EXPECT_EQ(printer->documents(), 0);
}

// Covers the stored text for both kinds of font: "name, size" for ordinary ones and the bare name
// for those with a fixed pitch.
TEST_F(Calibration, FontsPerFamilyAreCheckedAndStored) {
    printer->setFonts({"Arial", "Courier New", "Draft 10CPI", "Arial", "Roman 10cpi"});
    // Stored beforehand to show two things: the form displays the saved font, and a family that is
    // not ticked keeps its value when others are changed.
    platform::ini::WritePrivateProfileString("HP LaserJet", "Formulario 29", "Arial, 9", print::archivoImpresoras());
    {
        prtFnt16 f;
        testsupport::FormDriver d(f);
        EXPECT_EQ(f.Caption(), "Cambio de Font");
        EXPECT_EQ(f.lblF22->Caption(), "Arial");
        EXPECT_EQ(f.lblF29->Caption(), "Arial, 9");
        EXPECT_EQ(f.CmbFont->ListCount(), 4);  // the repeated name once
        printtest::shot(f, "prtfnt16.png");
        // The steps build on one another on the same form. Each adds the one thing the previous
        // message asked for, so their order can't change.
        struct Paso {
            const char* name;
            std::function<void()> accion;
            const char* mensaje;
        } pasos[] = {
            {"nothing ticked", [] {}, "Debe indicar que Formularios se verán afectados por el cambio de Fuente."},
            {"no font", [&] { d.click(*f.CHKF22); }, "Debe indicar la Fuente que desea setear para los Formularios"},
            {"no size", [&] { d.select(*f.CmbFont, 0); }, "Debe indicar el tamaño de la Fuente que desea setear"},
        };
        for (const Paso& p : pasos) {
            SCOPED_TRACE(p.name);
            p.accion();
            svc.expectMessage(platform::vbOK, p.mensaje);
            f.CmdFont->press();
            EXPECT_EQ(svc.messages().back().icon(), platform::vbExclamation);
            EXPECT_TRUE(f.Loaded());
        }
        d.click(*f.CHK2514);
        // The size at index 2 is 10, as the stored "Arial, 10" shows.
        d.select(*f.CmbSize, 2);
        f.CmdFont->press();
        EXPECT_FALSE(f.Loaded());
    }
    EXPECT_EQ(ini("HP LaserJet", "Formulario 22"), "Arial, 10");
    EXPECT_EQ(ini("HP LaserJet", "Formulario 2514"), "Arial, 10");
    EXPECT_EQ(ini("HP LaserJet", "Formulario 29"), "Arial, 9");
    EXPECT_EQ(ini("HP LaserJet", "Declaraciones Juradas"), "<none>");
    // The pitch in the name fixes the size, whichever case "CPI" is written in: the size list is
    // disabled, none is demanded, and the name is stored without one.
    for (const char* cpi : {"Draft 10CPI", "Roman 10cpi"}) {
        SCOPED_TRACE(cpi);
        // A new form for each font, because a successful store unloads it.
        prtFnt16 f;
        testsupport::FormDriver d(f);
        d.click(*f.CHKDECJUR);
        d.select(*f.CmbFont, f.CmbFont->findText(cpi));
        EXPECT_FALSE(f.CmbSize->isEnabled());
        f.CmdFont->press();
        EXPECT_EQ(ini("HP LaserJet", "Declaraciones Juradas"), cpi);
    }
}

}  // namespace calibration_test
