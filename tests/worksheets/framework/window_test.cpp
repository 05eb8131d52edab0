#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFontMetrics>
#include <QShortcutEvent>

#include "TestWindows.h"
#include "common/RegistroHojas.h"
#include "platform/basic/Reinicio.h"
#include "platform/forms/Services.h"
#include "store/GlobalF22.h"
#include "support/CierresVentana.h"
#include "support/F22Fixture.h"
#include "support/FormDriver.h"
#include "support/GridDriver.h"
#include "worksheets/framework/HojaMuestra.h"

namespace window_test {

using namespace wf_test;

class Windows : public ::testing::Test {
protected:
    void SetUp() override {
        registrarHoja<Dbx079>(QStringLiteral("Dbx079"));
        registrarHoja<Dbx039>(QStringLiteral("Dbx039"));
    }
    void TearDown() override {
        pages::quitarHoja(QStringLiteral("Dbx079"));
        pages::quitarHoja(QStringLiteral("Dbx039"));
    }
    testsupport::F22Fixture f;
};

// The line-help button keeps its design place (22 x 21 pixels at the header's right end) however it
// is drawn, enabled, pressed or moved, so it never hangs past the window's right edge.
TEST_F(Windows, TheLineHelpButtonKeepsItsDesignPlace) {
    Dbx287 h;
    h.Show();
    testsupport::FormDriver d(h);
    auto* libro = dynamic_cast<BtnZKBase*>(h.LibroBtn);
    ASSERT_NE(libro, nullptr);
    using platform::forms::toPixels;
    const QRect diseno(toPixels(kHojaDbx287.lugar.width - 570), toPixels(90), toPixels(330), toPixels(315));
    EXPECT_EQ(libro->geometry(), diseno);
    EXPECT_TRUE(h.rect().contains(libro->geometry()));
    EXPECT_FALSE(libro->Enabled()) << "disabled at load";
    EXPECT_EQ(libro->Image1->geometry(), QRect(QPoint(0, 0), diseno.size())) << "the picture fills it";
    EXPECT_TRUE(libro->rect().contains(libro->Label1->geometry()));
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx287_libro"))));
    libro->setEnabled(true);
    libro->press();
    EXPECT_EQ(libro->geometry(), diseno) << "drawn again";
    libro->setLeft(libro->Left() - 195);
    libro->setEnabled(false);
    EXPECT_EQ(libro->size(), diseno.size()) << "moved by its window";
}

// The display rows keep inside their frame's line: where an amount and its sign would reach it
// (Dbx172), the captions narrow by the excess and still show their whole text; with room (Dbx278)
// the declared widths stand.
TEST_F(Windows, DisplayRowSignsFitInsideTheirFrame) {
    using namespace worksheets;
    static const DeclaracionHoja kHoja{.nombre = "Dbx172",
                                       .caption = "Inc. por Imp. 1ª Cat. y Pag. o Ret. en el Exterior",
                                       .lugar = {0, 0, 5475, 2700}};
    static const DeclaracionMuestra kAjustada{
        .marco = {120, 480, 5115, 1300},
        .filas = {{"Impuesto de 1a. Categoría :", 0, 0, "+", "Impto1a"},
                  {"Impuestos Pagados o Retenidos en el Exterior :", 1, 1, "+", "ImptoPagRet"},
                  {"Total esta línea :", 2, 2, "=", "Total"}},
        .anchoTexto = 3600,
        .anchoValor = 1150,
        .nombreTexto = "Label",
    };
    static const DeclaracionMuestra kHolgada{
        .marco = {120, 480, 5115, 1300},
        .filas = {{"35% Debito Fiscal", 0, 0, "+"}, {"Rebaja manual", 1, -1, "-"}, {"Total", 2, 2, "="}},
        .anchoTexto = 3000,
        .anchoValor = 1150,
    };
    struct Case {
        const char* name;
        const DeclaracionMuestra* muestra;
        bool angosta;
    };
    const Case cases[] = {
        {"signs past the line", &kAjustada, true},
        {"room for the signs", &kHolgada, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HojaMuestra h(kHoja, *c.muestra);
        h.Show();
        testsupport::FormDriver d(h);
        const int linea = h.Frame3D1->width() - platform::forms::toPixels(30);
        int signos = 0;
        for (const FilaMuestra& fila : c.muestra->filas) {
            const platform::forms::Label* texto = h.Texto(fila.indiceTexto);
            ASSERT_NE(texto, nullptr);
            EXPECT_LE(texto->fontMetrics().horizontalAdvance(texto->Caption()), texto->width()) << fila.texto;
            EXPECT_EQ(texto->Width() < c.muestra->anchoTexto, c.angosta) << fila.texto;
            if (fila.indiceValor < 0 || !fila.signo) continue;
            const platform::forms::Label* signo = nullptr;
            for (auto* l : h.Frame3D1->findChildren<platform::forms::Label*>(QStringLiteral("Label3")))
                if (l->Index() == fila.indiceValor) signo = l;
            ASSERT_NE(signo, nullptr);
            ++signos;
            EXPECT_LE(signo->geometry().right(), linea) << fila.texto;
            const platform::forms::Label* valor = h.Valor(fila.indiceValor);
            EXPECT_GT(signo->geometry().left(), valor->geometry().right()) << fila.texto;
            EXPECT_EQ(valor->Width(), c.muestra->anchoValor);
        }
        EXPECT_EQ(signos, c.angosta ? 3 : 2);
        if (c.angosta) {
            EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx172_signos"))));
        }
        h.Unload();
    }
}

// What each way of leaving a window does: saved, closed, accepted, the close hook.
// A list takes the items a window gives it, text and item data in order, in place of what it held.
TEST_F(Windows, AListFilledWithItsItemsAndData) {
    struct Case {
        const char* name;
        std::vector<std::pair<QString, long>> items;
    };
    const Case cases[] = {
        {"three items",
         {{QStringLiteral("AGRICOLA"), 0}, {QStringLiteral("NO AGRICOLA"), 1}, {QStringLiteral("OTRO"), 7}}},
        {"filled again: the old items go", {{QStringLiteral("SI"), 0}, {QStringLiteral("NO"), 1}}},
        {"emptied", {}},
    };
    platform::forms::ComboBox lista;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        llenarLista(lista, c.items);
        ASSERT_EQ(lista.ListCount(), int(c.items.size()));
        for (int i = 0; i < lista.ListCount(); ++i) {
            EXPECT_EQ(lista.List(i), c.items[size_t(i)].first);
            EXPECT_EQ(lista.ItemData(i), c.items[size_t(i)].second);
        }
    }
}

// A refusal's warning beeps once and shows the exclamation box under the worksheet's own title.
TEST_F(Windows, ARefusalWarnsWithABeepUnderTheWorksheetsTitle) {
    Dbx255 h;
    f.services.expectMessage(platform::vbOK, QStringLiteral("no debe superar"));
    h.aviso(QStringLiteral("El Impuesto no debe superar la Renta."));
    ASSERT_EQ(f.services.messages().size(), 1u);
    const testsupport::RecordedMessage& m = f.services.messages()[0];
    EXPECT_EQ(m.icon(), platform::vbExclamation);
    EXPECT_EQ(m.buttons(), platform::vbOKOnly);
    EXPECT_EQ(m.title, QString::fromUtf8(h.declaracion().tituloMensajes));
    EXPECT_EQ(f.services.beeps(), 1);
}

// A plain button of the worksheet's own goes onto the window's content (the scrolling one where the
// window declares it), or onto the parent given, named and captioned.
TEST_F(Windows, APlainButtonOfTheWorksheetsOwn) {
    struct ConBoton : Dbx255 {
        using Hoja::ponerBoton;
    };
    ConBoton h;
    ASSERT_NE(h.contenedor(), static_cast<QWidget*>(&h)) << "the window scrolls its content";
    auto* marco =
        platform::forms::poner<platform::forms::Frame>(h.contenedor(), "Frame1", {120, 120, 3000, 1500});
    struct Case {
        const char* name;
        QWidget* padre;
        QWidget* esperado;
    };
    const Case cases[] = {{"on the content", nullptr, h.contenedor()}, {"on a frame", marco, marco}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::forms::CommandButton* b =
            h.ponerBoton("Empre", "Empresas…", {240, 240, 1215, 345}, c.padre);
        EXPECT_EQ(b->objectName(), "Empre");
        EXPECT_EQ(b->Caption(), QStringLiteral("Empresas…"));
        EXPECT_EQ(b->parentWidget(), c.esperado);
        EXPECT_EQ(b->Width(), 1215);
    }
}

// Every plain button the frame makes, whatever its look and wherever it sits, reaches the window's one
// click hook with its name and index; a window that does not override the hook gets nothing run.
TEST_F(Windows, APlainButtonsClickReachesTheWindowsHook) {
    struct ConBotones : Dbx255 {
        using Hoja::ponerBoton;
        using Hoja::ponerBotonZK;
        std::vector<std::pair<QString, int>> pulsados;
        void alPulsar(const QString& nombre, int indice) override { pulsados.emplace_back(nombre, indice); }
    };
    ConBotones h;
    auto* marco =
        platform::forms::poner<platform::forms::Frame>(h.contenedor(), "Frame1", {120, 120, 3000, 1500});
    std::vector<platform::forms::ControlBase*> botones = {
        h.ponerBoton("Empre", "Empresas", {240, 240, 1215, 345}),
        h.ponerBotonZK("Resumen", "Resumen...", {240, 720, 1215, 375}, 1),
        h.ponerBotonZK("Certif", "Certificados...", {240, 240, 1926, 375}, 3, marco, 1),
    };
    const std::vector<std::pair<QString, int>> esperados = {{"Empre", -1}, {"Resumen", -1}, {"Certif", 1}};
    for (auto* b : botones) b->Click();
    EXPECT_EQ(h.pulsados, esperados);
    auto* zk = dynamic_cast<BtnZK*>(botones[2]);
    ASSERT_NE(zk, nullptr);
    EXPECT_EQ(zk->parentWidget(), marco);
    EXPECT_EQ(zk->TipoBtn(), 3);

    struct SinGancho : Dbx255 {
        using Hoja::ponerBoton;
    };
    SinGancho otra;
    auto* b = otra.ponerBoton("Empre", "Empresas", {240, 240, 1215, 345});
    ASSERT_TRUE(bool(b->Click));
    b->Click();  // the default hook: nothing happens, nothing is shown
    EXPECT_TRUE(f.services.messages().empty());
}

// Declared plain buttons and choices: each is made in its look, on its frame, and stands in the tab
// order where its number puts it among the declared boxes (or, without one, after every control the
// window made by hand, as a control made last by hand stood); the click of each, by the user or by a
// selection made by code once loaded, reaches the one hook with its name and index, while a selection
// made during the load reaches nothing.
namespace declarados {
const DeclaracionCajas kCajas{{
    {.nombre = "Text1", .indice = 0, .lugar = {240, 240, 1500, 285}, .tipo = TipoCaja::Monto, .tabIndex = 0},
    {.nombre = "Text1", .indice = 1, .lugar = {240, 600, 1500, 285}, .tipo = TipoCaja::Monto, .tabIndex = 1},
    {.nombre = "Text1",
     .indice = 2,
     .lugar = {240, 300, 1500, 285},
     .tipo = TipoCaja::Monto,
     .tabIndex = 4,
     .marco = 1},
}};
const DeclaracionHoja kDecl{
    .nombre = "ConDeclarados",
    .caption = "Declarados",
    .lugar = {0, 0, 9000, 6000},
    .botones =
        {
            {"Ok", "Aceptar", {7560, 5040, 1215, 375}, RolBoton::AceptarCierra},
            botonZK("Resumen", "Resumen...", {2040, 240, 1215, 375}, 3, -1, 0, 2),
            {.nombre = "Empre",
             .caption = "Empresas",
             .lugar = {2040, 720, 1215, 345},
             .aspecto = AspectoBoton::Comun},
            botonCalculadora({3360, 720, 330, 315}),
            botonZK("CmdGrabar", "Grabar", {2040, 240, 1215, 375}, 0, 1, 1),
        },
    .elecciones =
        {
            {.nombre = "Rel",
             .tipo = TipoEleccion::Marca,
             .lugar = {4200, 240, 2000, 255},
             .caption = "Relac.",
             .indice = 3,
             .tabIndex = 3},
            {.nombre = "Tipo",
             .tipo = TipoEleccion::Opcion,
             .lugar = {4200, 600, 2000, 255},
             .caption = "Pensionado",
             .indice = 1},
            {.nombre = "Validacion",
             .tipo = TipoEleccion::ComboFijo,
             .lugar = {4200, 960, 975, 315},
             .caption = "Seleccione",
             .items = {"SI", "NO"}},
            {.nombre = "CmbDTMV",
             .tipo = TipoEleccion::Combo,
             .lugar = {2040, 720, 2700, 315},
             .indice = 0,
             .marco = 1},
        },
};

class Ventana : public Hoja {
public:
    Ventana() : Hoja(kDecl, &kCajas, nullptr) {
        Marco =
            platform::forms::poner<platform::forms::Frame>(contenedor(), "Frame1", {120, 1800, 6000, 2400});
        colocarCajas(1, Marco);
        APie = poner<platform::forms::CommandButton>("APie", {240, 5040, 1215, 375});
    }
    platform::forms::Frame* Marco = nullptr;
    platform::forms::CommandButton* APie = nullptr;  // made by hand
    std::vector<std::pair<QString, int>> pulsados;

protected:
    void cargar() override {
        // A selection made by code while loading reaches no hook.
        declarado<platform::forms::ComboBox>("Validacion")->setListIndex(1);
    }
    void alPulsar(const QString& nombre, int indice) override { pulsados.emplace_back(nombre, indice); }
};
}  // namespace declarados

TEST_F(Windows, DeclaredButtonsAndChoicesKeepTheirTabPlaceAndReachOneHook) {
    {
        // Controls made before, as the program's main window is, so that no control made by hand
        // numbers below the declared boxes, however this test runs.
        QWidget antes;
        for (int i = 0; i < 20; ++i) new platform::forms::Label(&antes);
    }
    declarados::Ventana h;
    h.Show();
    testsupport::FormDriver d(h);
    EXPECT_TRUE(h.pulsados.empty()) << "the load's selection runs nothing";
    using namespace platform::forms;
    // Each in its look, where it was declared.
    EXPECT_EQ(h.declarado<BtnZK>("Resumen")->TipoBtn(), 3);
    EXPECT_NE(h.declarado<CommandButton>("Empre"), nullptr);
    EXPECT_NE(h.declarado<BtnZKchicos>("Calculadora"), nullptr);
    EXPECT_EQ(h.declarado<BtnZK>("CmdGrabar", 1)->parentWidget(), h.Marco);
    EXPECT_EQ(h.declarado<ComboBox>("CmbDTMV", 0)->parentWidget(), h.Marco);
    EXPECT_EQ(h.declarado<ComboBox>("CmbDTMV", 0)->Top(), 720);
    EXPECT_EQ(h.marco(1), h.Marco);
    auto* validacion = h.declarado<ComboBox>("Validacion");
    ASSERT_EQ(validacion->ListCount(), 2);
    EXPECT_EQ(validacion->List(0), "SI");
    EXPECT_EQ(validacion->ListIndex(), 1);
    EXPECT_EQ(h.declarado<CheckBox>("Rel", 3)->Caption(), "Relac.");
    EXPECT_EQ(h.declarado<CheckBox>("Tipo", 1), nullptr) << "an option is not a check";
    EXPECT_EQ(h.boton(QStringLiteral("Resumen")), h.declarado<BtnZK>("Resumen"));

    // The tab chain from the first box: the numbered ones among the boxes, then the role button,
    // the hand-made one and the unnumbered declared ones in their order.
    const std::vector<QWidget*> esperado = {
        h.cajaDe("Text1", 0),
        h.cajaDe("Text1", 1),
        h.declarado<BtnZK>("Resumen"),
        h.declarado<CheckBox>("Rel", 3),
        h.cajaDe("Text1", 2),
        h.boton(QStringLiteral("Ok")),
        h.APie,
        h.declarado<CommandButton>("Empre"),
        h.declarado<BtnZKchicos>("Calculadora"),
        h.declarado<BtnZK>("CmdGrabar", 1),
        h.declarado<OptionButton>("Tipo", 1),
        validacion,
        h.declarado<ComboBox>("CmbDTMV", 0),
    };
    std::vector<QWidget*> cadena;
    d.focus(*h.cajaDe("Text1", 0));
    for (size_t i = 0; i < esperado.size(); ++i) {
        QWidget* w = d.focused();
        // A combo's focus lies on its line edit.
        while (w && !ControlBase::of(w)) w = w->parentWidget();
        cadena.push_back(w);
        d.pressTab();
    }
    EXPECT_EQ(cadena, esperado);

    struct Case {
        const char* name;
        QWidget* control;
        std::pair<QString, int> pulsado;
    };
    const Case cases[] = {
        {"a plain button in the worksheets' look", h.declarado<BtnZK>("Resumen"), {"Resumen", -1}},
        {"a common button", h.declarado<CommandButton>("Empre"), {"Empre", -1}},
        {"the calculator", h.declarado<BtnZKchicos>("Calculadora"), {"Calculadora", -1}},
        {"a button of an array on a frame", h.declarado<BtnZK>("CmdGrabar", 1), {"CmdGrabar", 1}},
        {"a check of an array", h.declarado<CheckBox>("Rel", 3), {"Rel", 3}},
        {"an option", h.declarado<OptionButton>("Tipo", 1), {"Tipo", 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        h.pulsados.clear();
        // The worksheets' buttons take the click on their caption.
        if (auto* zk = dynamic_cast<BtnZKBase*>(c.control))
            d.click(*zk->Label1);
        else
            d.click(*c.control);
        EXPECT_EQ(h.pulsados, (std::vector<std::pair<QString, int>>{c.pulsado}));
    }
    h.pulsados.clear();
    d.select(*validacion, 0);
    validacion->setListIndex(1);  // by code, once loaded: as the user's
    EXPECT_EQ(h.pulsados, (std::vector<std::pair<QString, int>>{{"Validacion", -1}, {"Validacion", -1}}));
    EXPECT_TRUE(f.services.messages().empty());
}

// Captions declared on a numbered frame go onto the frame the window gives with colocarCajas, at their
// declared places, shown; the window's own captions stay on its content; a figure keeps its style.
TEST_F(Windows, DeclaredCaptionsGoOntoTheirFrame) {
    static const DeclaracionHoja kDecl{
        .nombre = "ConMarcos",
        .caption = "Marcos",
        .lugar = {0, 0, 6000, 4000},
        .etiquetas =
            {
                {.nombre = "Label1", .caption = "En la ventana", .lugar = {120, 120, 2000, 255}},
                {.nombre = "Label2", .caption = "En el marco", .lugar = {120, 330, 2000, 255}, .marco = 1},
                figura("Total", {2160, 300, 1455, 285}, 2, 1),
            },
    };
    Hoja h(kDecl);
    auto* marco =
        platform::forms::poner<platform::forms::Frame>(h.contenedor(), "Frame1", {120, 600, 4000, 1500});
    h.colocarCajas(1, marco);
    h.Show();
    struct Case {
        const char* nombre;
        int indice;
        QWidget* padre;
        int top;
    };
    const Case cases[] = {
        {"Label1", -1, h.contenedor(), 120}, {"Label2", -1, marco, 330}, {"Total", 2, marco, 300}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        platform::forms::Label* l = h.etiqueta(c.nombre, c.indice);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->parentWidget(), c.padre);
        EXPECT_EQ(l->Top(), c.top);
        EXPECT_TRUE(l->isVisible());
    }
    platform::forms::Label* total = h.etiqueta("Total", 2);
    EXPECT_EQ(total->Alignment(), platform::forms::vbRightJustify);
    EXPECT_EQ(total->frameShape(), QFrame::Box);
    EXPECT_TRUE(total->Caption().isEmpty());
}

TEST_F(Windows, ButtonRolesAndTheCloseBox) {
    struct Case {
        const char* name;
        const char* boton;  // nullptr: the close box
        bool grabarResponde;
        bool saved, closed, accepted;
    };
    const Case cases[] = {
        {"accept saves and closes", "Ok", true, true, true, true},
        {"a save answering false keeps the window open", "Ok", false, true, false, false},
        {"accept only closes", "Cerrar", true, false, true, true},
        {"cancel", "Cancel", true, false, true, false},
        // Without a close box, its way (Escape, Alt+F4) is the window's Cancelar.
        {"no close box: its way is Cancelar", nullptr, true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dbx079 h;
        h.Show();
        testsupport::FormDriver d(h);
        h.grabarResponde = c.grabarResponde;
        h.caja(0)->setText(QStringLiteral("1.234"));
        if (c.boton)
            clic(h.boton(QString::fromLatin1(c.boton)));
        else
            h.close();
        EXPECT_EQ(h.grabados > 0, c.saved);
        EXPECT_EQ(!h.isVisible(), c.closed);
        EXPECT_EQ(h.Aceptada(), c.accepted);
        EXPECT_EQ(h.cierres, c.closed ? 1 : 0) << "the close hook runs however the window closes";
        EXPECT_EQ(TraerCodigo(1600), c.saved && c.grabarResponde ? "1.234" : "0");
        GuardarCodigo(1600, 1, 0);
        if (h.Loaded()) {
            h.grabarResponde = true;
            clic(h.boton(QStringLiteral("Cancel")));
        }
    }
}

// Before a button acts, the focused box's leave step runs; a refusal stops the button.
// A key on an image button that has the focus acts as its click only where the button declares it.
inline const DeclaracionHoja kHojaTeclas{
    .nombre = "Dbx047",
    .caption = "Teclas",
    .lugar = {0, 0, 5000, 2400},
    .botones = {{"Ok", "Aceptar", {1800, 1500, 1215, 375}, RolBoton::AceptarGuarda, true},
                {"Cancel", "Cancelar", {3120, 1500, 1215, 375}, RolBoton::Cancelar}},
};

TEST_F(Windows, KeyOnAnImageButton) {
    struct Case {
        const char* name;
        const char* boton;
        int key;
        const char* text;
        bool closed, accepted;
    };
    const Case cases[] = {
        {"Enter on a button that declares it", "Ok", Qt::Key_Return, "\r", true, true},
        {"Space on a button that declares it", "Ok", Qt::Key_Space, " ", true, true},
        {"a letter on a button that declares it", "Ok", Qt::Key_S, "s", true, true},
        {"a key without a character", "Ok", Qt::Key_F5, "", false, false},
        {"Space on a button that does not declare it", "Cancel", Qt::Key_Space, " ", true, false},
        {"Enter on a button that does not declare it", "Cancel", Qt::Key_Return, "\r", true, false},
        {"a letter on a button that does not declare it", "Cancel", Qt::Key_S, "s", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VentanaPrueba h(kHojaTeclas, nullptr);
        h.Show();
        testsupport::FormDriver d(h);
        d.enter(*h.caja(0), QStringLiteral("1.234"));
        BtnZK* b = h.boton(QString::fromLatin1(c.boton));
        d.focus(*b);
        ASSERT_EQ(d.focused(), b);
        d.key(c.key, QString::fromLatin1(c.text));
        EXPECT_EQ(h.grabados, c.accepted ? 1 : 0);
        EXPECT_EQ(!h.isVisible(), c.closed);
        EXPECT_EQ(h.Aceptada(), c.accepted);
        EXPECT_EQ(TraerCodigo(1600), c.accepted ? "1.234" : "0");
        GuardarCodigo(1600, 1, 0);
        if (h.Loaded()) clic(h.boton(QStringLiteral("Cancel")));
    }
}

// Every button of a worksheet is a chord away from any box: each captioned button gets an underlined
// letter of its own from its caption (Aceptar's first, then Cancelar's, then the others in tab
// order; a letter a caption marks itself is kept and not given again), and Alt with it presses the
// button; Ctrl+Enter accepts from the box being typed, its amount stored first; Enter on an option
// presses Aceptar, while Enter in a box moves on.
inline const DeclaracionHoja kHojaAcceso{
    .nombre = "Dbx048",
    .caption = "Acceso",
    .lugar = {0, 0, 7000, 3000},
    .botones = {{"Agregar", "Agregar", {120, 2100, 1215, 375}, RolBoton::Propio},
                {"Ok", "Aceptar", {1440, 2100, 1215, 375}, RolBoton::AceptarGuarda},
                {"Cancel", "Cancelar", {2760, 2100, 1215, 375}, RolBoton::Cancelar},
                {"Certif", "Certificados...", {4080, 2100, 1215, 375}, RolBoton::Propio},
                {"Resumen", "&Resumen", {5400, 2100, 1215, 375}, RolBoton::Propio}},
    .elecciones = {{.nombre = "Uso",
                    .tipo = TipoEleccion::Opcion,
                    .lugar = {120, 1400, 2000, 285},
                    .caption = "Uso exclusivo"}},
};

TEST_F(Windows, EveryButtonHasAnAccessKeyAndCtrlEnterAccepts) {
    {
        VentanaPrueba h(kHojaAcceso, nullptr);
        h.Show();
        QString teclas;
        for (const char* b : {"Ok", "Cancel", "Agregar", "Certif", "Resumen"})
            teclas += h.boton(QString::fromLatin1(b))->AccessKey();
        EXPECT_EQ(teclas, "acger");
        EXPECT_EQ(h.boton(QStringLiteral("Ok"))->Caption(), "Aceptar") << "the caption reads as set";
        EXPECT_EQ(h.boton(QStringLiteral("Ok"))->Label1->Caption(), "&Aceptar");
        EXPECT_EQ(h.boton(QStringLiteral("Resumen"))->Label1->Caption(), "&Resumen");
        // A caption set later keeps the button's letter.
        h.boton(QStringLiteral("Certif"))->setCaption(QStringLiteral("Detalle"));
        EXPECT_EQ(h.boton(QStringLiteral("Certif"))->Label1->Caption(), "D&etalle");
        clic(h.boton(QStringLiteral("Cancel")));
    }
    struct Case {
        const char* name;
        std::function<void(testsupport::FormDriver&, VentanaPrueba&)> teclas;
        bool accepted;
        const char* stored;
    };
    const Case cases[] = {
        {"Ctrl+Enter in the box being typed",
         [](testsupport::FormDriver& d, VentanaPrueba& h) {
             d.type(*h.caja(0), QStringLiteral("4321"));
             d.key(Qt::Key_Return, QStringLiteral("\r"), Qt::ControlModifier);
         },
         true, "4.321"},
        {"Ctrl+keypad Enter in the note",
         [](testsupport::FormDriver& d, VentanaPrueba& h) {
             d.type(*h.caja(0), QStringLiteral("55"));
             d.type(*h.caja(1), QStringLiteral("x"));
             d.key(Qt::Key_Enter, QStringLiteral("\r"), Qt::ControlModifier | Qt::KeypadModifier);
         },
         true, "55"},
        {"Alt and Aceptar's letter",
         [](testsupport::FormDriver& d, VentanaPrueba& h) {
             d.type(*h.caja(0), QStringLiteral("77"));
             QShortcutEvent alt(QKeySequence(Qt::ALT | Qt::Key_A), 0, false);
             QCoreApplication::sendEvent(h.boton(QStringLiteral("Ok"))->Label1, &alt);
         },
         true, "77"},
        {"Enter on the option",
         [](testsupport::FormDriver& d, VentanaPrueba& h) {
             d.type(*h.caja(0), QStringLiteral("88"));
             d.focus(*h.declarado<platform::forms::OptionButton>("Uso"));
             d.pressEnter();
         },
         true, "88"},
        {"Enter in the box moves on",
         [](testsupport::FormDriver& d, VentanaPrueba& h) {
             d.type(*h.caja(0), QStringLiteral("99"));
             d.pressEnter();
         },
         false, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VentanaPrueba h(kHojaAcceso, nullptr);
        h.Show();
        testsupport::FormDriver d(h);
        c.teclas(d, h);
        EXPECT_EQ(h.Aceptada(), c.accepted);
        EXPECT_EQ(!h.isVisible(), c.accepted);
        EXPECT_EQ(TraerCodigo(1600), c.stored);
        GuardarCodigo(1600, 1, 0);
        if (h.Loaded()) clic(h.boton(QStringLiteral("Cancel")));
    }
}

TEST_F(Windows, FocusedBoxLeavesBeforeTheButton) {
    Dbx079 h;
    h.Show();
    testsupport::FormDriver d(h);
    d.type(*h.caja(0), QStringLiteral("12a"));
    const int pitidos = f.services.beeps();
    f.services.expectMessage(platform::vbOK, QStringLiteral("Caracter Inválido en el número '12a'"));
    // Enter presses nothing here: the button is pressed by code with the focus still in the box.
    h.pulsar(QStringLiteral("Ok"));
    EXPECT_TRUE(h.isVisible());
    EXPECT_EQ(h.grabados, 0);
    EXPECT_EQ(f.services.beeps(), pitidos + 1) << "the refused text beeps";
    EXPECT_EQ(f.services.messages().size(), 1u) << "and says so once";
    d.type(*h.caja(0), QStringLiteral("5000"));
    h.pulsar(QStringLiteral("Ok"));
    EXPECT_FALSE(h.isVisible());
    EXPECT_EQ(h.caja(0)->Text(), "5.000") << "the leave step formatted the amount before the save";
    EXPECT_EQ(TraerCodigo(1600), "5.000");
}

TEST_F(Windows, CancelThatSavesCloseBoxThatStoresAndFirstPaint) {
    {
        Dbx039 h;
        h.Show();
        testsupport::FormDriver d(h);
        EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx039"))));
        testsupport::FormDriver::settle();
        EXPECT_EQ(h.pintadas, 1);
        EXPECT_FALSE(h.pintandoAlAvisar) << "a notice it gives opens over the painted window";
        h.repaint();
        testsupport::FormDriver::settle();
        EXPECT_EQ(h.pintadas, 1) << "only the first paint";
        h.caja(0)->setText(QStringLiteral("10"));
        clic(h.boton(QStringLiteral("Cancel")));
        EXPECT_FALSE(h.isVisible());
        EXPECT_TRUE(h.Aceptada());
        EXPECT_EQ(TraerCodigo(1600), "10");
    }
    {
        FormPagosProvisionales h;
        h.Show();
        testsupport::FormDriver d(h);
        h.caja(0)->setText(QStringLiteral("20"));
        h.close();
        EXPECT_FALSE(h.isVisible());
        EXPECT_EQ(TraerCodigo(1600), "20") << "stored on close";
        EXPECT_EQ(h.cierres, 1);
    }
}

// A window whose close is its one way out (no button accepts or cancels it) takes the amount being
// typed whichever way it closes, once, as Ctrl+Enter does: the close box, Escape and Alt+F4 dropped it.
// An amount it refuses keeps the window open with its reason, the focus back in the box.
TEST_F(Windows, AWindowWithoutButtonsTakesTheBoxBeingTypedOnEveryClose) {
    auto casos = testsupport::cierresVentana();
    casos.push_back({"Ctrl+Enter", [](testsupport::FormDriver& d, QWidget&) {
                         d.key(Qt::Key_Return, QStringLiteral("\r"), Qt::ControlModifier);
                     }});
    for (const testsupport::CierreVentana& c : casos) {
        SCOPED_TRACE(c.nombre);
        SinBotones h;
        h.Show();
        testsupport::FormDriver d(h);
        f.services.clearRecord();
        d.type(*h.caja(0), QStringLiteral("12a"));
        f.services.expectMessage(platform::vbOK, QStringLiteral("Caracter Inválido en el número '12a'"));
        c.cerrar(d, h);
        EXPECT_TRUE(h.Loaded()) << "a refused amount keeps the window open";
        EXPECT_EQ(f.services.messages().size(), 1u);
        EXPECT_EQ(d.focused(), h.caja(0));
        d.type(*h.caja(0), QStringLiteral("5000"));
        const int salidas = h.salidas;
        c.cerrar(d, h);
        EXPECT_FALSE(h.Loaded());
        EXPECT_EQ(h.caja(0)->Text(), "5.000") << "the box was left before the close";
        EXPECT_EQ(h.salidas, salidas + 1) << "once";
        EXPECT_EQ(h.cierres, 1);
    }
}

TEST_F(Windows, ModelessSingleInstanceStoresHoweverClosed) {
    Dbx284* a = mostrarHojaUnica<Dbx284>();
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->isVisible());
    Dbx284* b = mostrarHojaUnica<Dbx284>();
    EXPECT_EQ(a, b) << "brought forward, not made again";
    a->caja(0)->setText(QStringLiteral("30"));
    a->Unload();
    EXPECT_EQ(TraerCodigo(1600), "30");
    QPointer<Dbx284> viejo(a);
    testsupport::FormDriver::settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(viejo.isNull());
    Dbx284* c = mostrarHojaUnica<Dbx284>();
    EXPECT_TRUE(c->isVisible());
    // Closed from outside, as before another taxpayer is opened: stored as its close box stores.
    c->caja(0)->setText(QStringLiteral("40"));
    EXPECT_TRUE(cerrarHojaUnica<Dbx284>());
    EXPECT_FALSE(c->isVisible());
    EXPECT_EQ(TraerCodigo(1600), "40");
    EXPECT_TRUE(cerrarHojaUnica<Dbx284>()) << "none open";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A single-instance window a session left open is run-long state: the run's reset closes it.
TEST_F(Windows, ASingleInstanceLeftOpenIsClosedByTheRunsReset) {
    const QPointer<Dbx284> abierta(mostrarHojaUnica<Dbx284>());
    ASSERT_FALSE(abierta.isNull());
    platform::reiniciarEstadoCorrida();
    EXPECT_TRUE(abierta.isNull());
    platform::setServices(&f.services);
}

// The typed result of a child opened through the registry.
TEST_F(Windows, TypedResults) {
    struct Case {
        const char* name;
        std::function<void(Dbx079&)> accion;
        bool aceptado;
        QString monto;
    };
    const Case cases[] = {
        {"accepted",
         [](Dbx079& w) {
             w.caja(0)->setText(QStringLiteral("77"));
             clic(w.boton(QStringLiteral("Ok")));
         },
         true, QStringLiteral("77")},
        {"cancelled: no values",
         [](Dbx079& w) {
             w.caja(0)->setText(QStringLiteral("77"));
             w.resultado.monto = QStringLiteral("basura");
             clic(w.boton(QStringLiteral("Cancel")));
         },
         false, QString()},
        {"closed by the opener without a button", [](Dbx079&) {}, false, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        f.services.expectModal<Dbx079>(c.accion);
        const auto r = abrirHoja<ResultadoDbx079>(QStringLiteral("Dbx079"), nullptr);
        EXPECT_EQ(r.aceptado, c.aceptado);
        EXPECT_EQ(r.monto, c.monto);
    }
    // Reopening starts from a fresh result; a name with nothing registered is a cancel, told to the user.
    f.services.expectMessage(platform::vbOK,
                             QStringLiteral("Hoja de trabajo no disponible en esta versión."));
    const auto nada = abrirHoja<ResultadoDbx079>(QStringLiteral("DbxNoRegistrada"), nullptr);
    EXPECT_FALSE(nada.aceptado);
    // Values still valid after a cancel (Dbx007 shape).
    f.services.expectModal<Dbx039>([](Dbx039& w) {
        w.caja(1)->setText(QStringLiteral("queda"));
        w.close();
    });
    const auto r = abrirHoja<ResultadoDbx007>(QStringLiteral("Dbx039"), nullptr);
    EXPECT_FALSE(r.aceptado);
    EXPECT_EQ(r.nota, "queda");
}

// An opening box: a typed key is refused and opens nothing; Enter opens the child; its accepted
// values come back into the boxes and the named step runs, accepted or not.
TEST_F(Windows, OpeningBox) {
    Dbx006 h;
    h.Show();
    testsupport::FormDriver d(h);
    EXPECT_TRUE(h.caja(0)->Locked());
    d.focus(*h.caja(0));
    const QString antes = h.caja(0)->Text();
    d.typeText("7");
    EXPECT_EQ(h.caja(0)->Text(), antes);
    EXPECT_TRUE(f.services.modalForms().empty());
    f.services.expectModal<Dbx079>([](Dbx079& w) {
        w.caja(0)->setText(QStringLiteral("4.321"));
        clic(w.boton(QStringLiteral("Ok")));
    });
    d.pressEnter();
    EXPECT_EQ(h.caja(0)->Text(), "4.321");
    f.services.expectModal<Dbx079>([](Dbx079& w) { clic(w.boton(QStringLiteral("Cancel"))); });
    d.doubleClick(*h.caja(0));
    EXPECT_EQ(h.caja(0)->Text(), "4.321");
    ASSERT_EQ(h.pasos.size(), 2u);
    EXPECT_TRUE(h.pasos[0].second);
    EXPECT_FALSE(h.pasos[1].second);
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx006"))));
}

// A window that opens an opening box's child itself (a typed result): Enter and a double click
// reach its step, and the declared child is not opened by the frame.
class AbrePropia : public Dbx006 {
public:
    using Dbx006::Dbx006;
    std::vector<QString> abiertas;

protected:
    void abrirHijaCaja(int i) override {
        const auto r = abrirHoja<ResultadoDbx079>(QStringLiteral("Dbx079"), this);
        abiertas.push_back(r.aceptado ? r.monto : QStringLiteral("cancelada"));
        if (r.aceptado) caja(i)->setText(r.monto);
    }
};

TEST_F(Windows, OpeningBoxOpenedByTheWindow) {
    AbrePropia h;
    h.Show();
    testsupport::FormDriver d(h);
    f.services.expectModal<Dbx079>([](Dbx079& w) {
        w.caja(0)->setText(QStringLiteral("1.234"));
        clic(w.boton(QStringLiteral("Ok")));
    });
    d.focus(*h.caja(0));
    d.pressEnter();
    f.services.expectModal<Dbx079>([](Dbx079& w) { clic(w.boton(QStringLiteral("Cancel"))); });
    d.doubleClick(*h.caja(0));
    ASSERT_EQ(h.abiertas.size(), 2u);
    EXPECT_EQ(h.abiertas[0], "1.234");
    EXPECT_EQ(h.abiertas[1], "cancelada");
    EXPECT_EQ(h.caja(0)->Text(), "1.234");
    EXPECT_TRUE(h.pasos.empty());  // the frame's own step after the declared child did not run
}

TEST_F(Windows, ChildErrorsAndSharedValues) {
    registrarHoja<DbxFalla>(QStringLiteral("DbxFalla"));
    registrarHoja<Dbx082>(QStringLiteral("Dbx082"));
    {
        // The child's error is not shown where the opener ignores them; the opener's step still runs.
        Dbx144 h;
        h.Show();
        testsupport::FormDriver d(h);
        f.services.expectModal([](QWidget& w) { w.close(); });
        d.doubleClick(*h.caja(0));
        EXPECT_EQ(h.pasos, 1);
        EXPECT_TRUE(f.services.messages().empty());
    }
    {
        // Elsewhere the error is reported in the child and the opener goes on.
        f.services.expectMessage(platform::vbOK, QStringLiteral("falla al cargar"));
        f.services.expectModal([](QWidget& w) { w.close(); });
        const auto r = abrirHoja<ResultadoDbx079>(QStringLiteral("DbxFalla"), nullptr);
        EXPECT_FALSE(r.aceptado);
    }
    gTotalPrueba = 0;
    f.services.expectModal<Dbx082>([](Dbx082& w) {
        w.caja(0)->setText(QStringLiteral("2.500"));
        clic(w.boton(QStringLiteral("Ok")));
    });
    const auto r = abrirHoja<ResultadoDbx082>(QStringLiteral("Dbx082"), nullptr);
    EXPECT_TRUE(r.aceptado);
    EXPECT_EQ(r.total, 2500);
    EXPECT_EQ(gTotalPrueba, 2500) << "the accepted result published the shared value";
    pages::quitarHoja(QStringLiteral("DbxFalla"));
    pages::quitarHoja(QStringLiteral("Dbx082"));
}

TEST_F(Windows, SelectionByCodeInTheLoadRunsNoHandler) {
    Dbx271 h;
    h.Show();
    testsupport::FormDriver d(h);
    EXPECT_EQ(h.Tipo->ListIndex(), 1);
    EXPECT_EQ(h.clics, 0);
    d.select(*h.Tipo, 0);
    EXPECT_EQ(h.clics, 1) << "the handler is back after the load";
}

}  // namespace window_test

namespace window_test {

// Captions styled by their declaration (Dbx270's column titles and totals): bold, wrapped, centred or
// right-aligned, each under its control-array index.
TEST_F(Windows, DeclaredCaptionStyles) {
    using namespace platform::forms;
    static const DeclaracionHoja kHoja{
        .nombre = "Dbx270",
        .caption = "Restitución",
        .lugar = {0, 0, 7000, 5600},
        .botones = kOkCancel,
        .etiquetas = {{"Label1",
                       "Saldo de rentas afectas al impuesto global complementario",
                       {240, 240, 1800, 735},
                       true,
                       false,
                       vbCenter,
                       2},
                      {"lblTot", "1.234 ", {2160, 240, 1455, 285}, false, true, vbRightJustify, 1},
                      {"Label9", "Total", {3720, 240, 1200, 285}}},
    };
    Hoja h(kHoja);
    h.Show();
    struct Case {
        const char* nombre;
        int indice;
        bool negrita, ajustada;
        Qt::Alignment horizontal;
    };
    const Case cases[] = {
        {"Label1", 2, false, true, Qt::AlignHCenter},
        {"lblTot", 1, true, false, Qt::AlignRight},
        {"Label9", -1, false, false, Qt::AlignLeft},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        auto* l = h.findChild<Label*>(QString::fromLatin1(c.nombre));
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->Index(), c.indice);
        EXPECT_EQ(l->font().bold(), c.negrita);
        EXPECT_EQ(l->wordWrap(), c.ajustada);
        EXPECT_EQ(l->alignment() & Qt::AlignHorizontal_Mask, c.horizontal);
    }
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx270_etiquetas"))));
}

TEST(AmountLabels, OneBlankAfterOrBefore) {
    testsupport::TestEnv env;
    struct Case {
        double valor;
        bool delante;
        const char* texto;
    };
    const Case cases[] = {
        {1234567, false, "1.234.567 "},
        {-2500, false, "(2.500) "},
        {0, false, "0 "},
        {1234, true, " 1.234"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(worksheets::textoMontoEtiqueta(c.valor, c.delante), c.texto);
    }
}

}  // namespace window_test

namespace window_test {

TEST(SetLineHeader, CodePartAsDeclared) {
    testsupport::TestEnv env;
    struct Case {
        const char* name;
        const char* separador;
        bool conBlanco;
        int sinNumero, linea, codigo;
        const char* texto;
        int solo = 0;
        const char* prefijo = "Estamos en la línea";
    };
    const Case cases[] = {
        {"line and code", ", Cód. ", true, 0, 7, 110, "Estamos en la línea 7, Cód.  110"},
        {"no code", ", Cód. ", true, 0, 7, -1, "Estamos en la línea 7, Cód. S/C"},
        {"neither", ", Cód. ", true, 0, -1, -1, "Estamos en la línea S/L, Cód. S/C"},
        {"code shown without number", ", Cód. ", true, 765, 20, 765, "Estamos en la línea 20, Cód. S/C"},
        {"no comma, code without blanks", " Cód. ", false, 0, 7, 110, "Estamos en la línea 7 Cód. 110"},
        {"no comma, code with its blank", " Cód.", true, 0, 72, 767, "Estamos en la línea 72 Cód. 767"},
        {"code named bare", ", Cód. ", true, 0, 20, 765, "Estamos en la línea 20,  765", 765},
        {"another code beside the bare one", ", Cód. ", true, 0, 7, 110, "Estamos en la línea 7, Cód.  110",
         765},
        {"own words before the line", " Cód.", true, 0, 72, 767, "Estamos en la Lín. 72 Cód. 767", 0,
         "Estamos en la Lín."},
        {"own words, neither", " Cód.", true, 0, -1, -1, "Estamos en la línea S/L, Cód. S/C", 0,
         "Estamos en la Lín."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const worksheets::DeclaracionHoja d{.nombre = "Dbx124",
                                            .caption = "",
                                            .lugar = {0, 0, 3000, 2000},
                                            .encabezado = worksheets::Encabezado::SetLine,
                                            .setLineCodigo = c.separador,
                                            .setLineCodigoConBlanco = c.conBlanco,
                                            .setLineCodigoSinNumero = c.sinNumero,
                                            .setLineCodigoSolo = c.solo,
                                            .setLinePrefijo = c.prefijo};
        EXPECT_EQ(worksheets::textoSetLine(d, c.linea, c.codigo), QString::fromUtf8(c.texto));
    }
}

}  // namespace window_test

namespace window_test {

TEST(Placement, EachDeclaredMode) {
    testsupport::TestEnv env;
    testsupport::ScriptedServices svc;
    using worksheets::Colocacion;
    struct Case {
        const char* name;
        Colocacion modo;
        int left, top;
        bool centrada;
    };
    const Case cases[] = {
        {"design position", Colocacion::Diseno, 300, 450, false},
        {"mode 0 keeps a position on the screen", Colocacion::CentrarModo0, 300, 450, false},
        {"mode 0 centres a negative position", Colocacion::CentrarModo0, -600, -600, true},
        {"mode 2", Colocacion::CentrarModo2, 300, 450, true},
        {"centred", Colocacion::Centra, 300, 450, true},
        {"mode 0 then centred", Colocacion::CentrarModo0YCentra, 300, 450, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const worksheets::DeclaracionHoja d{.nombre = "Dbx094",
                                            .caption = "Colocada",
                                            .lugar = {c.left, c.top, 4500, 3000},
                                            .colocacion = c.modo};
        worksheets::Hoja h(d);
        h.Load();
        const int centroX = (platform::forms::Screen::Width() - h.Width()) / 2;
        const int centroY = (platform::forms::Screen::Height() - h.Height()) / 2;
        if (c.centrada) {
            EXPECT_NEAR(h.Left(), centroX, 15);
            EXPECT_NEAR(h.Top(), centroY, 15);
        } else {
            EXPECT_EQ(h.Left(), c.left);
            EXPECT_EQ(h.Top(), c.top);
        }
        h.Unload();
    }
}

// A window whose accepting button runs a step of its own first (stores something else, hands an
// answer back, or ends as Cancelar): however the button is pressed, the step runs once and the role
// it ends in follows; pressing the button by code runs the role alone.
class PasoAntesDelRol : public VentanaPrueba {
public:
    PasoAntesDelRol() : VentanaPrueba(kHojaAcceso, nullptr) {}
    enum class Fin { Rol, Cancelar, Nada } fin = Fin::Rol;
    QStringList pasos;

protected:
    void alPulsarRol(const QString& nombre) override {
        pasos << nombre;
        if (nombre != u"Ok" || fin == Fin::Rol)
            pulsar(nombre);
        else if (fin == Fin::Cancelar)
            pulsar(QStringLiteral("Cancel"));
    }
};

TEST_F(Windows, ARoleButtonRunsTheWindowsStepBeforeItsRole) {
    struct Case {
        const char* name;
        std::function<void(testsupport::FormDriver&, PasoAntesDelRol&)> pulsar;
        PasoAntesDelRol::Fin fin;
        const char* pasos;
        bool closed, accepted;
        const char* stored;
    };
    const auto clicOk = [](testsupport::FormDriver&, PasoAntesDelRol& h) { clic(h.boton(QStringLiteral("Ok"))); };
    const Case cases[] = {
        {"a click, the role follows", clicOk, PasoAntesDelRol::Fin::Rol, "Ok", true, true, "4.321"},
        {"Enter on the option presses the default",
         [](testsupport::FormDriver& d, PasoAntesDelRol& h) {
             d.focus(*h.declarado<platform::forms::OptionButton>("Uso"));
             d.pressEnter();
         },
         PasoAntesDelRol::Fin::Rol, "Ok", true, true, "4.321"},
        {"Alt and Aceptar's letter",
         [](testsupport::FormDriver&, PasoAntesDelRol& h) {
             QShortcutEvent alt(QKeySequence(Qt::ALT | Qt::Key_A), 0, false);
             QCoreApplication::sendEvent(h.boton(QStringLiteral("Ok"))->Label1, &alt);
         },
         PasoAntesDelRol::Fin::Rol, "Ok", true, true, "4.321"},
        {"the step ends as Cancelar", clicOk, PasoAntesDelRol::Fin::Cancelar, "Ok", true, false, "0"},
        {"the step keeps the window open", clicOk, PasoAntesDelRol::Fin::Nada, "Ok", false, false, "0"},
        {"Cancelar reaches the step too",
         [](testsupport::FormDriver&, PasoAntesDelRol& h) { clic(h.boton(QStringLiteral("Cancel"))); },
         PasoAntesDelRol::Fin::Rol, "Cancel", true, false, "0"},
        {"pressed by code: the role alone",
         [](testsupport::FormDriver&, PasoAntesDelRol& h) { h.pulsar(QStringLiteral("Ok")); },
         PasoAntesDelRol::Fin::Nada, "", true, true, "4.321"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PasoAntesDelRol h;
        h.fin = c.fin;
        h.Show();
        testsupport::FormDriver d(h);
        d.type(*h.caja(0), QStringLiteral("4321"));
        c.pulsar(d, h);
        EXPECT_EQ(h.pasos.join(u' '), c.pasos);
        EXPECT_EQ(!h.isVisible(), c.closed);
        EXPECT_EQ(h.Aceptada(), c.accepted);
        EXPECT_EQ(TraerCodigo(1600), c.stored);
        GuardarCodigo(1600, 1, 0);
        if (h.Loaded()) h.pulsar(QStringLiteral("Cancel"));
    }
}

}  // namespace window_test
