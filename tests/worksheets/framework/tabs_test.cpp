/*
 * Drives tab strips and frames by mouse events and by code, and checks which content shows, which
 * changes of tab reach a handler and on which parent a control stands. The first tests use the
 * window Dbx271 and a strip on a plain widget. The later ones build windows from declarations,
 * where a frame gets a number and a control, strip or other frame names that number to stand on
 * it. Handler calls are recorded with the tab left, so the records depend on the order of the
 * steps.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

#include "ShapeWindows.h"
#include "support/F22Fixture.h"
#include "support/FormDriver.h"

namespace tabs_test {

using namespace wf_shapes;

class Tabs : public ::testing::Test {
protected:
    // A click on a tab of a bar, as the user makes it.
    static void clicPestana(TabStrip& t, int i) {
        // The events go to the tab bar inside the strip, the widget that answers a click on a tab.
        // tabRect is in the bar's own coordinates, hence the mapping for the screen point.
        QTabBar* bar = t.tabBar();
        const QPointF p = bar->tabRect(i).center();
        const QPointF g = bar->mapToGlobal(p);
        // A style may change the tab at the press or at the release, so both are sent. The left
        // button counts as held at the press and no longer at the release. sendEvent returns after
        // the event is handled, so callers can check at once.
        QMouseEvent press(QEvent::MouseButtonPress, p, g, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(bar, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, p, g, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(bar, &release);
    }
    testsupport::F22Fixture f;
};

// One window goes through the steps in order, so a row's cambios is the whole record up to that
// step and rows cannot be reordered. A pair is the tab left and the tab picked.
TEST_F(Tabs, HandlerGetsThePreviousTabAndCodeSelectionRunsNone) {
    Dbx271 h;
    h.Show();
    testsupport::FormDriver d(h);
    EXPECT_EQ(h.tabs->actual(), 0);
    EXPECT_TRUE(h.cambios.empty()) << "the selection made while loading runs no handler";
    struct Case {
        const char* name;
        int tab;
        bool porCodigo;
        int seleccionada;
        std::vector<std::pair<int, int>> cambios;  // handler calls after the step
    };
    // The last row needs the one before it. After {1, 0} the record ends at tab 0; code then
    // selects tab 1 without adding a pair, and the click on tab 0 must add {1, 0}. A previous tab
    // taken from the last recorded call would give {0, 0} instead.
    const Case cases[] = {
        {"user picks tab 1", 1, false, 1, {{0, 1}}},
        {"user picks tab 0 again", 0, false, 0, {{0, 1}, {1, 0}}},
        {"tab 2 cannot be selected", 2, false, 0, {{0, 1}, {1, 0}}},
        {"code selects tab 1", 1, true, 1, {{0, 1}, {1, 0}}},
        {"user then picks tab 0: the tab left is the one code chose", 0, false, 0, {{0, 1}, {1, 0}, {1, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.porCodigo)
            h.tabs->seleccionar(c.tab);
        else
            clicPestana(*h.SSTab1, c.tab);
        EXPECT_EQ(h.tabs->actual(), c.seleccionada);
        EXPECT_EQ(h.cambios, c.cambios);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(h.tabs->contenido(i)->isVisible(), i == c.seleccionada) << i;
    }
    EXPECT_FALSE(h.tabs->seleccionable(2));
}

TEST_F(Tabs, NestedTabsAndADisabledContent) {
    Dbx271 h;
    h.Show();
    // The inner strip shows once outer tab 1 is selected. Selecting it by code leaves h.cambios
    // empty, so the later check on it tells whether the inner click reached the outer handler.
    h.tabs->seleccionar(1);
    EXPECT_TRUE(h.Interna->isVisible());
    EXPECT_EQ(h.internas->actual(), 0);
    clicPestana(*h.Interna, 1);
    EXPECT_EQ(h.internas->actual(), 1);
    EXPECT_EQ(h.cambiosInternos, (std::vector<std::pair<int, int>>{{0, 1}}));
    EXPECT_TRUE(h.cambios.empty()) << "the outer handler is not run by the inner tabs";
    // A disabled content does not keep its tab from being picked: the click above selected inner
    // tab 1, and the content shows without being enabled.
    EXPECT_FALSE(h.internas->contenido(1)->isEnabled()) << "its content shows disabled";
    EXPECT_TRUE(h.internas->contenido(1)->isVisible());
    EXPECT_TRUE(h.internas->contenido(0)->isEnabled());
    EXPECT_TRUE(testsupport::grabToPng(h, wf_test::pngPath(QStringLiteral("Dbx271"))));
}

// The frames made for the tabs form one control array on the strip, each the content of its tab.
TEST_F(Tabs, FramesMadeForTheTabsFormOneControlArray) {
    struct Case {
        const char* name;
        const char* nombre;  // nullptr: the default
        const char* esperado;
    };
    const Case cases[] = {{"the default name", nullptr, "Frame1"},
                          {"a name of the window's", "Frame3", "Frame3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget w;
        auto* strip = platform::forms::poner<TabStrip>(&w, "SSTab9", {120, 120, 6000, 3000});
        Pestanas p(*strip);
        const std::vector<const char*> captions = {"Uno", "Dos", "Tres"};
        const platform::forms::Twips lugar{60, 420, 5700, 2400};
        const std::vector<Frame*> marcos =
            c.nombre ? p.agregarMarcos(captions, lugar, c.nombre) : p.agregarMarcos(captions, lugar);
        // isVisible is true only when the parents are shown as well, so the checks below need the
        // window shown first.
        w.show();
        ASSERT_EQ(marcos.size(), 3u);
        EXPECT_EQ(p.cantidad(), 3);
        for (int i = 0; i < 3; ++i) {
            // One name with indexes 0, 1 and 2 is what makes the frames a control array. Tab
            // captions count from 1 while contents and indexes count from 0: TabCaption(1) is
            // "Uno", the tab of contenido(0).
            EXPECT_EQ(marcos[size_t(i)]->objectName(), c.esperado) << i;
            EXPECT_EQ(marcos[size_t(i)]->Index(), i);
            EXPECT_EQ(marcos[size_t(i)]->parentWidget(), strip);
            EXPECT_EQ(p.contenido(i), marcos[size_t(i)]);
            EXPECT_EQ(strip->TabCaption(i + 1), captions[size_t(i)]);
            EXPECT_EQ(marcos[size_t(i)]->isVisible(), i == 0) << "only the selected tab's frame shows";
        }
        p.seleccionar(2);
        EXPECT_TRUE(marcos[2]->isVisible());
        EXPECT_FALSE(marcos[0]->isVisible());
    }
}

// Tabs named by the declaration: the strips and one frame per tab are made by the frame, a strip may
// stand on another's tab frame, and every caption, box, button and choice naming a tab's frame stands
// on it; the user's change of a tab reaches the one hook with the strip's name and the tab left.
namespace declaradas {
// A tab gives its frame one of these numbers, and a control with the same number in .marco stands
// on that frame. Both strips draw on the one set, so a number must not repeat between them.
enum Marco { kRentas = 1, kDetalle, kResumen, kOtros };
const DeclaracionCajas kCajas{{
    {.nombre = "Text1",
     .indice = 0,
     .lugar = {240, 600, 1500, 285},
     .tipo = TipoCaja::Monto,
     .tabIndex = 0,
     .marco = kOtros},
}};
// SSTab2 names kRentas, the frame of the first tab of SSTab1, and so is the nested strip. The
// second number of a lugar is the top, measured from the frame the control stands on: Text1, at
// {240, 600, ...}, has a Top of 600 there.
const DeclaracionHoja kDecl{
    .nombre = "ConPestanas",
    .caption = "Pestañas",
    .lugar = {0, 0, 9000, 6000},
    .botones = {botonZK("CmdGrabar", "Grabar", {4200, 600, 1215, 375}, 0, 2, kOtros)},
    .etiquetas =
        {{.nombre = "Label1", .caption = "Otros", .lugar = {240, 240, 2000, 255}, .marco = kOtros},
         {.nombre = "Label2", .caption = "Resumen", .lugar = {240, 240, 2000, 255}, .marco = kResumen}},
    .elecciones = {{.nombre = "Rel",
                    .tipo = TipoEleccion::Marca,
                    .lugar = {2040, 960, 2000, 255},
                    .caption = "Relac.",
                    .marco = kOtros}},
    .pestanas =
        {
            {.nombre = "SSTab1",
             .lugar = {120, 120, 8700, 5000},
             .pestanas = {{"Rentas", kRentas}, {"Resumen", kResumen}},
             .lugarMarcos = {60, 420, 8580, 4500}},
            {.nombre = "SSTab2",
             .lugar = {60, 60, 8400, 4200},
             .pestanas = {{"Detalle", kDetalle}, {"Otros", kOtros}},
             .lugarMarcos = {60, 420, 8280, 3700},
             .nombreMarcos = "Frame2",
             .marco = kRentas},
        },
};
class Ventana : public Hoja {
public:
    Ventana() : Hoja(kDecl, &kCajas, nullptr) {}
    std::vector<std::pair<QString, int>> cambios;  // (strip, tab left)

protected:
    void alCambiarPestana(const QString& nombre, int anterior) override {
        cambios.emplace_back(nombre, anterior);
    }
};
}  // namespace declaradas

TEST_F(Tabs, DeclaredTabsNestedAndWhatStandsOnTheirFrames) {
    declaradas::Ventana h;
    h.Show();
    Pestanas* externas = h.pestanas("SSTab1");
    Pestanas* internas = h.pestanas("SSTab2");
    ASSERT_NE(externas, nullptr);
    ASSERT_NE(internas, nullptr);
    EXPECT_EQ(h.pestanas("SSTab9"), nullptr);
    EXPECT_EQ(h.tira("SSTab2"), &internas->tira());
    EXPECT_EQ(externas->cantidad(), 2);
    EXPECT_EQ(h.tira("SSTab1")->TabCaption(2), "Resumen");
    EXPECT_EQ(h.tira("SSTab2")->parentWidget(), h.marco(declaradas::kRentas)) << "the nested strip";
    EXPECT_EQ(h.marco(declaradas::kRentas), externas->contenido(0));
    EXPECT_EQ(h.marco(declaradas::kOtros), internas->contenido(1));
    EXPECT_EQ(h.marco(declaradas::kOtros)->objectName(), "Frame2");
    // kOtros is the second tab of SSTab2, hence index 1 in the array named Frame2.
    EXPECT_EQ(dynamic_cast<Frame*>(h.marco(declaradas::kOtros))->Index(), 1);
    QWidget* otros = h.marco(declaradas::kOtros);
    struct Case {
        const char* name;
        QWidget* control;
        QWidget* marco;
        int top;
    };
    const Case cases[] = {
        {"a caption of the nested tab", h.etiqueta("Label1"), otros, 240},
        {"a box of the nested tab", h.cajaDe("Text1", 0), otros, 600},
        {"a button of the nested tab", h.declarado<BtnZK>("CmdGrabar", 2), otros, 600},
        {"a check of the nested tab", h.declarado<CheckBox>("Rel"), otros, 960},
        {"a caption of an outer tab", h.etiqueta("Label2"), h.marco(declaradas::kResumen), 240},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.control, nullptr);
        EXPECT_EQ(c.control->parentWidget(), c.marco);
        EXPECT_EQ(dynamic_cast<platform::forms::ControlBase*>(c.control)->Top(), c.top);
    }
    EXPECT_FALSE(h.cajaDe("Text1", 0)->isVisible()) << "its tab is not selected";
    // SSTab1 is still on its first tab, so the nested strip is on screen and can be clicked; its
    // second tab shows the frame that holds Text1 and Rel.
    clicPestana(*h.tira("SSTab2"), 1);
    EXPECT_TRUE(h.cajaDe("Text1", 0)->isVisible());
    EXPECT_TRUE(h.declarado<CheckBox>("Rel")->isVisible());
    // Leaving the outer first tab hides the nested strip, yet code can still select on it in the
    // next line. Two clicks and one selection by code leave two records, both with 0 as the tab
    // left.
    clicPestana(*h.tira("SSTab1"), 1);
    internas->seleccionar(0);  // by code: no hook
    EXPECT_EQ(h.cambios, (std::vector<std::pair<QString, int>>{{"SSTab2", 0}, {"SSTab1", 0}}));
}

// Plain frames named by the declaration: each takes what names its number (captions, boxes, buttons,
// choices, a tab control, another frame, declared before or after it), one may stand on a tab's frame,
// and one numbered 0 holds nothing: it lies under the controls it is drawn around.
namespace marcos {
enum Numero { kExterno = 1, kInterno, kTab, kEnTab };
// The tab order runs across parents: 0 on the inner frame, 1 on the outer one, 2 on the window
// itself.
const DeclaracionCajas kCajas{{
    {.nombre = "Text1",
     .indice = 0,
     .lugar = {240, 600, 1500, 285},
     .tipo = TipoCaja::Monto,
     .tabIndex = 0,
     .marco = kInterno},
    {.nombre = "Text1",
     .indice = 1,
     .lugar = {2400, 300, 1500, 285},
     .tipo = TipoCaja::Monto,
     .tabIndex = 1,
     .marco = kExterno},
    {.nombre = "Text2",
     .indice = -1,
     .lugar = {360, 4800, 1500, 285},
     .tipo = TipoCaja::Monto,
     .tabIndex = 2},
}};
// In a frame's entry the number after its place is its own and the next is the frame it stands on:
// Frame2 is kInterno on kExterno. Frame1, which is kExterno, comes later in the list, so placing a
// frame cannot rely on its parent having been read already.
const DeclaracionHoja kDecl{
    .nombre = "ConMarcos",
    .caption = "Marcos",
    .lugar = {0, 0, 9000, 6000},
    .botones = {botonZK("Command1", "Otro", {2040, 1200, 1215, 375}, 2, -1, kInterno)},
    .etiquetas =
        {{.nombre = "Label1", .caption = "Interno", .lugar = {240, 240, 1500, 255}, .marco = kInterno},
         {.nombre = "Label2", .caption = "En la pestaña", .lugar = {240, 300, 1500, 255}, .marco = kEnTab}},
    .elecciones = {{.nombre = "Rel",
                    .tipo = TipoEleccion::Marca,
                    .lugar = {240, 2880, 1500, 255},
                    .caption = "Relac.",
                    .marco = kExterno}},
    .marcos =
        {
            {"Frame2", "Interno", {120, 960, 3900, 1800}, kInterno, kExterno},  // before its frame
            {"Frame1", "Externo", {120, 120, 8700, 3300}, kExterno},
            {"Frame3", "En la pestaña", {60, 60, 3900, 1200}, kEnTab, kTab},
            {"Frame4", "Alrededor", {120, 4500, 8700, 900}},
        },
    .pestanas = {{.nombre = "SSTab1",
                  .lugar = {4200, 300, 4300, 2500},
                  .pestanas = {{"Uno", kTab}},
                  .lugarMarcos = {60, 420, 4180, 2000},
                  .marco = kExterno}},
};
class Ventana : public Hoja {
public:
    Ventana() : Hoja(kDecl, &kCajas, nullptr) {}
};
}  // namespace marcos

TEST_F(Tabs, DeclaredFramesHoldWhatNamesThemNestedAndOnTabs) {
    marcos::Ventana h;
    testsupport::FormDriver d(h);
    auto* externo = h.declarado<Frame>("Frame1");
    auto* interno = h.declarado<Frame>("Frame2");
    auto* enTab = h.declarado<Frame>("Frame3");
    auto* alrededor = h.declarado<Frame>("Frame4");
    ASSERT_TRUE(externo && interno && enTab && alrededor);
    EXPECT_EQ(externo->Caption(), "Externo");
    EXPECT_EQ(h.marco(marcos::kExterno), externo);
    EXPECT_EQ(h.marco(marcos::kInterno), interno);
    EXPECT_EQ(h.marco(marcos::kEnTab), enTab);
    EXPECT_EQ(h.declarado<Frame>("Frame9"), nullptr);
    struct Case {
        const char* name;
        QWidget* control;
        QWidget* marco;
        int top;
    };
    // The parent &h means the window itself. The expected tops are the declared ones, unchanged by
    // nesting: Frame3 keeps 60 though it lies on a tab's frame.
    const Case cases[] = {
        {"a frame on the window", externo, &h, 120},
        {"a frame on a frame declared after it", interno, externo, 960},
        {"a box on the nested frame", h.cajaDe("Text1", 0), interno, 600},
        {"a caption on the nested frame", h.etiqueta("Label1"), interno, 240},
        {"a button on the nested frame", h.declarado<BtnZK>("Command1"), interno, 1200},
        {"a box on the outer frame", h.cajaDe("Text1", 1), externo, 300},
        {"a check on the outer frame", h.declarado<CheckBox>("Rel"), externo, 2880},
        {"a tab control on the outer frame", h.tira("SSTab1"), externo, 300},
        {"a frame on a tab's frame", enTab, h.pestanas("SSTab1")->contenido(0), 60},
        {"a caption on that frame", h.etiqueta("Label2"), enTab, 300},
        {"a frame that holds nothing", alrededor, &h, 4500},
        {"a box it is drawn around", h.cajaDe("Text2"), &h, 4800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.control, nullptr);
        EXPECT_EQ(c.control->parentWidget(), c.marco);
        EXPECT_EQ(dynamic_cast<platform::forms::ControlBase*>(c.control)->Top(), c.top);
        EXPECT_TRUE(c.control->isVisible());
    }
    // The frame that holds nothing lies under the box: a click there reaches the box.
    QWidget* text2 = h.cajaDe("Text2");
    // Text2 takes 360 to 1860 across and 4800 to 5085 down, inside Frame4, which takes 120 to 8820
    // and 4500 to 5400. Both are children of the window, so their stacking decides which one
    // childAt finds.
    EXPECT_EQ(h.childAt(text2->geometry().center()), text2);
    // The boxes keep their tab order across the frames.
    d.focus(*h.cajaDe("Text1", 0));
    // Focus goes from the inner frame to the outer one and then to the window, following the
    // tabIndex values and not the nesting.
    d.pressTab();
    EXPECT_EQ(d.focused(), h.cajaDe("Text1", 1));
    d.pressTab();
    EXPECT_EQ(d.focused(), text2);
    EXPECT_TRUE(testsupport::grabToPng(h, wf_test::pngPath(QStringLiteral("ConMarcos"))));
}

}  // namespace tabs_test
