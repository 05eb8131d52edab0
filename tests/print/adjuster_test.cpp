// The report layout model and the layout adjuster on a test layout: loading, listing, moving marked
// codes and the whole sheet, "Todos", font and size, going back to the layout as loaded, and the
// dialog that hands the save kind to its opener.
#include <gtest/gtest.h>

#include "common/BtnZK.h"
#include "platform/reports/Report.h"
#include "platform/reports/ReportViewer.h"
#include "print/ListCod.h"
#include "print/PreviewCFG.h"
#include "print/PrinterFixture.h"
#include "support/FormDriver.h"

namespace adjuster_test {

using print::Formulario;
using print::ListCod;
using print::PreviewCFG;

// A header and a section "Datos" with a caption and the fields C_1 (designed at 300,40), C_2 and C_3.
QByteArray disenoPrueba() {
    // Only the caption and the three fields sit in "Datos", which the tests reach as Sections(1),
    // so HEADER is section 0. C_2 and C_3 also have design positions, at 300,400 and 300,800, that
    // differ from the ones carga() gives them, so a load that ignored the layout would show.
    return "QNRPT 1\nPAGE legal portrait margins=567,567,567,567\nSECTION HEADER\nSECTION Datos\n"
           "TEXT x=0 y=0 w=2000 h=240 font=\"Arial\",9 align=left color=#000000 \"Códigos\"\n"
           "FIELD C_1 x=300 y=40 w=1500 h=240 font=\"Arial\",9 align=left color=#000000 fill=none\n"
           "FIELD C_2 x=300 y=400 w=1500 h=240 font=\"Arial\",9 align=left color=#000000 fill=none\n"
           "FIELD C_3 x=300 y=800 w=1500 h=240 font=\"Arial\",9 align=left color=#000000 fill=none\n";
}

class Adjuster : public printtest::PrinterTest {
protected:
    void SetUp() override {
        PrinterTest::SetUp();
        ruta = env.tempPath("prueba.rpt");
        // A fatal failure here ends SetUp before p is created, and gtest then skips the test body,
        // so no test runs with a null p.
        ASSERT_TRUE(testsupport::writeFile(ruta, disenoPrueba()));
        host.resize(800, 560);
        p = new PreviewCFG(&host);
    }
    // Loads the test layout: C_1 at the designed left, C_2 hidden, C_3 at 2000,120.
    void carga(const QString& fuente = "Wingdings", qint16 tamano = 13) {
        // The defaults, Wingdings 13, are deliberately a font and a size the adjuster does not
        // accept; a test that needs accepted values passes its own, such as Arial 10.
        auto f = std::make_shared<Formulario>();
        f->Fuente = fuente;
        f->FontSize = tamano;
        f->MargenIzq = 567;
        // Despite its name, MargenDer feeds the report's top margin: the 30 set here is read back
        // from TopMargin().
        f->MargenDer = 30;
        // The arguments are the listed name, the report field, left, top, the printed value, a
        // type and whether the code is visible. A left of -1 keeps the designed one, so C_1 ends
        // at 300,500.
        f->Codigos->Add("Código 1", "C_1", -1, 500, "uno", 0, true);
        f->Codigos->Add("Código 2", "C_2", 1000, 120, "99", 1, false);
        f->Codigos->Add("Código 3", "C_3", 2000, 120, "tres", 0, true);
        p->Formu = f;
        p->ReportPath = ruta;
        p->SectionIndex = 1;
        p->carga();
    }
    // Looks the field up afresh on each call, so a check made after a move or a reload reads the
    // report as it stands then.
    platform::reports::ReportObject campo(const QString& nombre) {
        // The caption is an object of the same section without a field, hence the test on Field()
        // before its name is read.
        for (auto& o : p->reporte()->Sections(1)->ReportObjects())
            if (o.Field() && o.Field()->ParameterFieldName() == nombre) return o;
        throw std::runtime_error("no field");
    }
    QString ruta;
    QWidget host;
    // Built with host as its parent and never deleted here; tests reach it only after SetUp.
    PreviewCFG* p = nullptr;
};

TEST(LayoutModel, CodesAreSharedKeptInOrderAndReachedByPositionOrKey) {
    Formulario f;
    EXPECT_EQ(f.FontSize, 9);
    EXPECT_EQ(f.MargenIzq, 0);
    EXPECT_EQ(f.MargenDer, 0);
    EXPECT_TRUE(f.Nombre.isEmpty());
    EXPECT_TRUE(f.Fuente.isEmpty());
    EXPECT_EQ(f.Codigos->Count(), 0);
    ListCod& l = *f.Codigos;
    auto a = l.Add("A", "P", -5, -7, "1", 1, true);
    l.Add("A", "P", 0, 0, "", 0, false);  // the same name twice without keys
    auto c = l.Add("C", "Q", 1, 2, "x", 2, true, "clave");
    // Positions count from 1, so 0 and Count() + 1 are both out of range, as the checks on 0 and 4
    // show.
    EXPECT_EQ(l.Item(1), a);
    EXPECT_EQ(l.Item(l.Count()), c);
    EXPECT_EQ(l.Item(QString("clave")), c);
    EXPECT_EQ(a->Izq, -5);
    EXPECT_EQ(a->Arriba, -7);
    // The list holds the same object that Add returned, so a change made through c is seen through
    // Item(3).
    c->Izq = 99;
    EXPECT_EQ(l.Item(3)->Izq, 99);
    EXPECT_THROW(l.Item(QString("CLAVE")), std::out_of_range);  // keys compare exactly
    EXPECT_THROW(l.Item(0), std::out_of_range);
    EXPECT_THROW(l.Item(4), std::out_of_range);
    EXPECT_THROW(l.Add("D", "R", 0, 0, "", 0, true, "clave"), std::invalid_argument);
    // The Add refused for its repeated key left nothing behind: still three codes.
    EXPECT_EQ(l.Count(), 3);
    // Removing a code closes the gap, so c moves from position 3 to 2.
    l.Remove(1);
    EXPECT_EQ(l.Count(), 2);
    EXPECT_EQ(l.Item(2), c);
    EXPECT_THROW(l.Remove(QString("otra")), std::out_of_range);
    int vistos = 0;
    for (const auto& codigo : l) vistos += codigo ? 1 : 0;
    EXPECT_EQ(vistos, 2);
}

TEST_F(Adjuster, NothingHappensBeforeALoad) {
    EXPECT_FALSE(p->frmCFG->isEnabled());
    EXPECT_FALSE(p->FrmAjuste->isEnabled());
    EXPECT_EQ(p->Formu->Fuente, "Arial");
    p->Command6->click();  // no question, no report
    p->ActualizaCodigos();
    p->ReportPath = ruta;
    // Each of the two attempts spoils one condition only, first the section and then the path, so
    // each is shown to stop the load by itself without an error.
    p->SectionIndex = -1;
    p->carga();
    EXPECT_EQ(p->reporte(), nullptr);
    p->ReportPath.clear();
    p->SectionIndex = 1;
    p->carga();
    EXPECT_EQ(p->reporte(), nullptr);
    EXPECT_FALSE(p->frmCFG->isEnabled());
}

TEST_F(Adjuster, ALoadAppliesTheLayoutAndListsTheVisibleCodes) {
    carga();
    EXPECT_TRUE(p->frmCFG->isEnabled());
    EXPECT_TRUE(p->FrmAjuste->isEnabled());
    ASSERT_EQ(p->LstCod->ListCount(), 2);
    EXPECT_EQ(p->LstCod->List(0), "Código 1");
    EXPECT_EQ(p->LstCod->List(1), "Código 3");
    // LstField runs parallel to LstCod. Hidden codes take no row, so row 1 is C_3, the third code
    // of the layout; a row number is not a position in Codigos.
    EXPECT_EQ(p->LstField->List(1), "C_3");
    auto& rep = *p->reporte();
    EXPECT_EQ(*rep.ParameterField("C_2")->CurrentValue(), "99");  // valued and placed, not listed
    EXPECT_EQ(campo("C_2").Left(), 1000);
    EXPECT_EQ(campo("C_1").Left(), 300);  // -1 keeps the design
    EXPECT_EQ(campo("C_1").Top(), 500);
    EXPECT_EQ(rep.LeftMargin(), 567);
    EXPECT_EQ(rep.TopMargin(), 30);
    // A font outside the six and a size outside 9..12 change no field and end as Arial 9.
    EXPECT_EQ(p->CmbFte->ListIndex(), -1);
    EXPECT_EQ(campo("C_3").FontName(), "Arial");
    EXPECT_EQ(p->Formu->Fuente, "Arial");
    EXPECT_EQ(p->Formu->FontSize, 9);
    // Font and size chosen apply to every field.
    testsupport::FormDriver d(host);
    // The indexes count from 0: entry 4 is Tahoma, and entry 2 of the sizes 9 to 12 is 11. C_2
    // changes as well, though it is not listed.
    d.select(*p->CmbFte, 4);
    d.select(*p->CmbFontsize, 2);
    EXPECT_EQ(campo("C_1").FontName(), "Tahoma");
    EXPECT_EQ(campo("C_2").FontSize(), 11);
    EXPECT_EQ(p->Formu->Fuente, "Tahoma");
    EXPECT_EQ(p->Formu->FontSize, 11);
    // Marking a code draws it red.
    d.select(*p->LstCod, 1);
    EXPECT_TRUE(p->LstCod->Selected(1));
    // Colours carry red in the lowest byte, so 255 is pure red and 16777215 is white.
    EXPECT_EQ(campo("C_3").TextColor(), 255);
    printtest::shot(host, "previewcfg.png");
}

TEST_F(Adjuster, MovesStopAtTheEdges) {
    carga();
    p->Option1[1]->setValue(true);
    p->LstCod->setSelected(1, true);  // Código 3, top 120
    // Ten steps ask for more than the 120 units above C_3, so the code stops at 0 and the message
    // appears. The answer has to be scripted before the click, because the message comes up during
    // it.
    p->ClMov->setValue(10);
    svc.expectMessage(platform::vbOK, "Ha llegado al límite de movimiento para este código.");
    p->Command1->click();
    EXPECT_EQ(campo("C_3").Top(), 0);
    EXPECT_EQ(svc.messages().back().icon(), platform::vbInformation);
    p->ClMov->setValue(1);
    p->Command3->click();
    // One step is 50 units: 2000 becomes 2050.
    EXPECT_EQ(campo("C_3").Left(), 2050);
    EXPECT_EQ(p->Formu->Codigos->Item(3)->Izq, 2000);  // the layout learns it from ActualizaCodigos
    p->ActualizaCodigos();
    EXPECT_EQ(p->Formu->Codigos->Item(3)->Izq, 2050);
    EXPECT_EQ(p->Formu->Codigos->Item(3)->Arriba, 0);

    p->Option1[0]->setValue(true);  // the whole sheet
    EXPECT_FALSE(p->LstCod->isEnabled());
    svc.expectMessage(platform::vbOK, "Ha llegado al mímino admitido para el Margen Superior.");
    p->Command1->click();
    // Unlike a code, which is taken to the edge, the sheet does not move at all when the step does
    // not fit: 30 less 50 would be negative, so the margin stays at 30.
    EXPECT_EQ(p->reporte()->TopMargin(), 30);
    p->Command4->click();
    EXPECT_EQ(p->reporte()->TopMargin(), 80);
    EXPECT_EQ(p->Formu->MargenDer, 80);
    p->Command2->click();
    // The same 50 units, 567 to 517, this time leave the layout's own value behind the report's.
    EXPECT_EQ(p->reporte()->LeftMargin(), 517);
    EXPECT_EQ(p->Formu->MargenIzq, 567);  // stored before the horizontal move only

    // Back to the layout as loaded.
    svc.expectMessage(platform::vbOK, "¿Esta seguro de cargar la configuración inicial?");
    p->Command6->click();
    EXPECT_EQ(svc.messages().back().buttons(), platform::vbOKCancel);
    // Going back restores the loaded layout's 2000,120, not the design's 300,800.
    EXPECT_EQ(campo("C_3").Top(), 120);
    EXPECT_EQ(campo("C_3").Left(), 2000);
    EXPECT_EQ(campo("C_1").Left(), 300);
    EXPECT_EQ(p->reporte()->TopMargin(), 30);
    EXPECT_EQ(p->reporte()->LeftMargin(), 567);
    EXPECT_EQ(p->Formu->MargenDer, 30);
    // The -1 given at the load has by now been replaced by the designed left it stood for.
    EXPECT_EQ(p->Formu->Codigos->Item(1)->Izq, 300);
    // This includes C_2, which was loaded as hidden.
    for (const auto& c : *p->Formu->Codigos) EXPECT_TRUE(c->Visible);
}

TEST_F(Adjuster, TodosMarksEveryListedCode) {
    carga("Arial", 10);
    p->Check1->setValue(1);
    EXPECT_EQ(campo("C_1").TextColor(), 255);
    EXPECT_EQ(campo("C_3").HighlightColor(), 255);
    EXPECT_EQ(campo("C_2").TextColor(), 0);  // not listed
    EXPECT_EQ(p->LstCod->SelCount(), 2);
    p->Check1->setValue(0);
    EXPECT_EQ(campo("C_1").TextColor(), 0);
    EXPECT_EQ(campo("C_1").HighlightColor(), 16777215);
    EXPECT_EQ(p->LstCod->SelCount(), 0);
    // The host is never shown, so isVisible() would be false whatever the viewer's state;
    // isVisibleTo asks whether it would appear along with the host.
    EXPECT_TRUE(p->cr1->isVisibleTo(&host));
    // A layout without codes: nothing to mark, the adjustment frame stays off.
    p->Formu = std::make_shared<Formulario>();
    // ReportPath and SectionIndex still hold what the first carga() set, so only the layout
    // differs in this load.
    p->carga();
    EXPECT_FALSE(p->FrmAjuste->isEnabled());
    EXPECT_EQ(p->LstCod->ListCount(), 0);
    p->Check1->setValue(1);
    EXPECT_EQ(p->LstCod->SelCount(), 0);
}

TEST_F(Adjuster, AMissingParameterEndsTheLoadWithErrorOne) {
    auto f = std::make_shared<Formulario>();
    // The test layout declares C_1 to C_3 only, so there is no C_99 parameter to take the value.
    f->Codigos->Add("X", "C_99", 0, 0, "", 0, true);
    p->Formu = f;
    p->ReportPath = ruta;
    p->SectionIndex = 1;
    try {
        p->carga();
        FAIL() << "no error";
    } catch (const print::ErrorCargaReporte& e) {
        EXPECT_EQ(e.Number(), 1);
        EXPECT_TRUE(QString(e.what()).startsWith("Error al cargar reporte: ")) << e.what();
    }
}

class Guardado : public print::GrabaFormato {
public:
    // Keeps each kind in order of arrival, so a case can tell a missing or repeated call from a
    // wrong kind. The reference is left unchanged.
    void GrabarDatREP(qint16& tipo) override { tipos.push_back(tipo); }
    std::vector<int> tipos;
};

TEST_F(Adjuster, TheSaveDialogHandsItsKindToTheOpener) {
    struct Case {
        const char* name;
        int opcion;  // -1 none
        bool marca;
        std::vector<int> tipos;
        bool abierto;
    } cases[] = {
        {"general replacing", 1, true, {3}, false},
        {"general", 1, false, {2}, false},
        {"ticked, then personalised", 0, true, {1}, false},
        {"nothing chosen", -1, false, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the dialog, which is given its address, so it outlives it.
        Guardado g;
        print::MsgImpFORM22 m;
        m.ponerDestino(&g);
        testsupport::FormDriver d(m);
        // The tick is made with option 1 chosen. In the first case that option is then clicked
        // again, and the resulting kind 3 shows the tick survives it.
        if (c.marca) {
            d.click(*m.Option1[1]);
            d.click(*m.Check1);
        }
        if (c.opcion >= 0) d.click(*m.Option1[size_t(c.opcion)]);
        if (c.abierto) svc.expectMessage(platform::vbOK, "Seleccione una opción");
        m.cmdAceptar->press();
        EXPECT_EQ(g.tipos, c.tipos);
        EXPECT_EQ(m.Loaded(), c.abierto);
        if (c.abierto) {
            EXPECT_EQ(svc.messages().back().icon(), platform::vbExclamation);
            printtest::shot(m, "msgimpform22.png");
            // Leaving by this button closes the case without handing any kind to the opener.
            m.CmdSalir->press();
            EXPECT_TRUE(g.tipos.empty());
        }
    }
}

}  // namespace adjuster_test
