// The page frame on a small test page: what a double-click or a key does by box colour and entry kind,
// the shared state set before a worksheet opens, the help key on focus, and the digits-only filter.
#include <gtest/gtest.h>

#include "common/Conv32.h"
#include "pages/PaginaF22.h"
#include "pages/PaginasFixture.h"

namespace {
using namespace pages;
using enum Entrada;

// The variant and both properties have distinctive values because the double-click test reads them
// back from the recorded opening, which shows that they travel from this table to the worksheet.
const Apertura kHoja{"HojaPrueba", "V1", {{{"xIDU05", "01"}, {"Tipo", "DIV"}}}};
// SetUp registers only HojaPrueba, so this name stays unknown and box 2 takes the path where no
// worksheet can be loaded.
const Apertura kAusente{"HojaAusente"};
// One box for each behaviour under test: indexes 1 and 2 differ only in whether their worksheet is
// registered, and boxes 2, 3 and 4 have no help key. The tests address boxes by the first value
// and check the store by the second, so changing either means changing the case table too.
const Casilla kCasillas[] = {
    {0, 9001, 1, Digitada, nullptr, kSinCambio, "11", 0, 0},
    {1, 9002, 2, Calculada, &kHoja, 9002, "12", 1, 0},
    {2, 9003, 3, Calculada, &kAusente, 9003, nullptr, 2, 0},
    {3, 9004, 4, Mostrada, nullptr, kSinCambio, nullptr, 3, 0},
    {4, 9005, 5, SoloDigitos, nullptr, kSinCambio, nullptr, 4, 0},
};
const Renglon kRenglones[] = {
    {"1", "Uno", "+", 330},    {"2", "Dos", "+", 330},   {"3", "Tres", "+", 330},
    {"4", "Cuatro", "+", 330}, {"5", "Cinco", "=", 330},
};
const int kColumnas[] = {3000};
const Diseno kDiseno{5000, 2000, 60, 360, 2500, 0, 420, 1200, kColumnas, 4700};

class PaginaDePrueba : public PaginaF22 {
public:
    explicit PaginaDePrueba(QWidget* owner = nullptr) : PaginaF22(owner, kCasillas, kRenglones, kDiseno) {}
    // Counts instead of drawing, so a case can tell whether a refresh was asked for, and the text
    // it put in a box survives that refresh.
    void redibujar() override { ++redibujos; }
    // Only the two boxes that take typing store anything; leaving a computed or shown box must not
    // write its code.
    void linea_LostFocus(int Index) override {
        if (Index == 0 || Index == 4)
            GuardarCodigo(casilla(Index)->codigo, 1, ValorMonto(linea(Index).Text()));
    }
    int redibujos = 0;
};

// The worksheet is registered before the page loads, and the page is destroyed before the base
// fixture takes down what it set up.
class PageFrame : public pagestest::PaginasTest {
protected:
    void SetUp() override {
        PaginasTest::SetUp();
        registrarHoja(QStringLiteral("HojaPrueba"));
        pagina = std::make_unique<PaginaDePrueba>();
        pagina->Load();
    }
    void TearDown() override {
        pagina.reset();
        PaginasTest::TearDown();
    }
    std::unique_ptr<PaginaDePrueba> pagina;
};

enum class Accion { DobleClic, Tecla };

TEST_F(PageFrame, DoubleClickAndKeysByColourAndEntryKind) {
    struct Case {
        const char* name;
        int caja;
        bool gris;
        Accion accion;
        const char* tecla;
        // Copied to gTraspasoEnCurso; -1 stands for a transfer under way, which does not stop a
        // double-click from opening the worksheet.
        int traspaso;
        const char* abre;   // the worksheet that loads, "" none
        int linea, codigo;  // current line and code afterwards (-1: untouched)
        int recalculos;     // each forced with messages
        const char* texto;  // the box's text afterwards
        bool noDisponible = false;  // beeps and says its worksheet is not in this version
    };
    const Case cases[] = {
        {"white computed box, double-click", 1, false, Accion::DobleClic, "", 0, "HojaPrueba", 2, 9002, 1,
         "0"},
        {"white computed box, Enter opens and is consumed", 1, false, Accion::Tecla, "\r", 0, "HojaPrueba", 2,
         9002, 1, "0"},
        // Typed keys would be cut by the window opening: none is taken and nothing opens.
        {"white computed box, a typed key is refused", 1, false, Accion::Tecla, "x", 0, "", -1, -1, 0, "0"},
        {"white computed box during a transfer", 1, false, Accion::DobleClic, "", -1, "HojaPrueba", 2, 9002,
         1, "0"},
        {"grey computed box, double-click", 1, true, Accion::DobleClic, "", 0, "", -1, -1, 0, "0"},
        {"grey computed box, key", 1, true, Accion::Tecla, "x", 0, "", -1, -1, 0, "0"},
        {"computed box with nothing registered", 2, false, Accion::DobleClic, "", 0, "", 3, 9003, 1, "0",
         true},
        // The page fills it: a typed key is refused; Enter runs the double-click (a refresh).
        {"shown box, a typed key is refused", 3, false, Accion::Tecla, "7", 0, "", -1, -1, 0, "0"},
        {"shown box, Enter refreshes", 3, false, Accion::Tecla, "\r", 0, "", -1, -1, 1, "0"},
        {"typed box, double-click refreshes", 0, false, Accion::DobleClic, "", 0, "", -1, -1, 1, "0"},
        // A box showing "0" takes the key in place of its "0", wherever the caret is.
        {"typed box, key reaches the box", 0, false, Accion::Tecla, "7", 0, "", -1, -1, 0, "7"},
        {"digits-only box, letter dropped", 4, false, Accion::Tecla, "x", 0, "", -1, -1, 0, "0"},
        {"digits-only box, digit typed", 4, false, Accion::Tecla, "7", 0, "", -1, -1, 0, "7"},
    };
    testsupport::FormDriver d(*pagina);
    // All cases share one page and the same globals, so each pass first resets whatever the
    // previous one may have changed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No box has line or code -1, so finding -1 afterwards proves that the gesture left the
        // value alone.
        gLineaActual = -1;
        gCodigoActual = -1;
        gTraspasoEnCurso = c.traspaso;
        gVarianteHoja.clear();
        platform::forms::TextBox& caja = pagina->linea(c.caja);
        caja.setText(QStringLiteral("0"));
        // The flag is true for a usable white box, hence the negation: a case with gris true
        // passes false and gets the grey look.
        BloquearControl(caja, !c.gris);
        pagina->redibujos = 0;
        olvidarLlamadas();
        // The answer to the modal window has to be queued before the gesture, since the window
        // opens while the gesture is still being handled.
        if (*c.abre) svc.expectModal([](QWidget&) {});
        if (c.noDisponible)
            svc.expectMessage(platform::vbOK, QStringLiteral("Hoja de trabajo no disponible en esta versión."));
        // Comes after the expectations are queued and before the gesture, so the messages counted
        // below belong to this case alone.
        svc.clearRecord();
        d.focus(caja);
        // With the caret after the "0", a plain insertion of 7 would give "07"; the expected "7"
        // therefore proves that the zero was replaced.
        caja.setCursorPosition(int(caja.Text().size()));
        if (c.accion == Accion::DobleClic)
            d.doubleClick(caja);
        else if (QString::fromUtf8(c.tecla) == QLatin1String("\r"))
            d.pressEnter();
        else
            d.typeText(QString::fromUtf8(c.tecla));
        // An empty name starts with the terminator, so it expects 0 openings, while "HojaPrueba"
        // expects 1. This must be an ASSERT because the lines below index the first opening.
        ASSERT_EQ(aperturas.size(), *c.abre ? 1u : 0u);
        if (*c.abre) {
            EXPECT_EQ(aperturas[0].hoja, c.abre);
            EXPECT_EQ(aperturas[0].linea, c.linea);
            EXPECT_EQ(aperturas[0].codigo, c.codigo);
            EXPECT_EQ(aperturas[0].variante, "V1");
            EXPECT_EQ(aperturas[0].propiedades.value("xIDU05").toString(), "01");
            EXPECT_EQ(aperturas[0].propiedades.value("Tipo").toString(), "DIV");
        }
        // The unregistered worksheet also expects its line and code here (3 and 9003), so they are
        // set even when nothing loads.
        EXPECT_EQ(gLineaActual, c.linea);
        EXPECT_EQ(gCodigoActual, c.codigo);
        // Builds as many {true, true} pairs as the case expects; with 0 the vector is empty, so an
        // unwanted recalculation fails too.
        EXPECT_EQ(recalculos, (std::vector<std::pair<bool, bool>>(size_t(c.recalculos), {true, true})));
        EXPECT_EQ(pagina->redibujos, c.recalculos);
        EXPECT_EQ(caja.Text(), c.texto);
        EXPECT_TRUE(gCampoCalculadora.isNothing());
        EXPECT_EQ(svc.messages().size(), c.noDisponible ? 1u : 0u);
        if (c.noDisponible) {
            EXPECT_GE(svc.beeps(), 1);
            EXPECT_EQ(svc.messages()[0].icon(), platform::vbInformation);
        }
    }
    gTraspasoEnCurso = 0;
}

// The order of visits matters: box 3 follows box 1 so that "12" has something to survive, and box
// 0 then shows that the key can still change.
TEST_F(PageFrame, FocusSetsTheHelpKeyOfItsBoxOrKeepsIt) {
    testsupport::FormDriver d(*pagina);
    d.focus(pagina->linea(1));
    EXPECT_EQ(gLineaAyuda, "12");
    d.focus(pagina->linea(3));  // no key of its own
    EXPECT_EQ(gLineaAyuda, "12");
    d.focus(pagina->linea(0));
    EXPECT_EQ(gLineaAyuda, "11");
}

TEST_F(PageFrame, DigitsOnlyBoxEnterShowsTheAmountStoresAndMovesOn) {
    testsupport::FormDriver d(*pagina);
    // The letter and the dash are dropped one key at a time while the digits around them stay,
    // leaving 12345.
    d.type(pagina->linea(4), QStringLiteral("12a3-45"));
    EXPECT_EQ(pagina->linea(4).Text(), "12345");
    d.pressEnter();
    EXPECT_EQ(pagina->linea(4).Text(), "12.345");
    EXPECT_NE(d.focused(), &pagina->linea(4));
    // Checked after the focus has moved, because linea_LostFocus stores code 9005 as the box is
    // left.
    EXPECT_EQ(codigo(9005), "12.345");
}

// Needs no page or fixture: the filter works on the key code alone, and setting it to 0 means the
// key is refused. Enter (13) and backspace (8) pass unchanged, while Escape (27) is cancelled like
// a letter.
TEST(DigitsOnlyFilter, PassesDigitsEnterAndBackspaceOnly) {
    struct Case {
        int tecla;
        int queda;
    };
    const Case cases[] = {{'0', '0'}, {'9', '9'}, {13, 13}, {8, 8}, {'a', 0},
                          {'-', 0},   {'.', 0},   {' ', 0}, {27, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tecla);
        // The filter changes its argument in place, so it gets a copy and the case table stays
        // constant.
        int k = c.tecla;
        FiltrarDigitos(k);
        EXPECT_EQ(k, c.queda);
    }
}

}  // namespace
