// The box-form frame on a small test form: keys and leave variants by box kind, the design state at
// every showing, and the leave that closing runs first.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "boxes/FormularioRecuadro.h"
#include "boxes/Formularios2018.h"
#include "boxes/forms/RecuadrosFixture.h"
#include "platform/forms/Services.h"
#include "platform/forms/TabStrip.h"
#include "support/BackspaceEnCaja.h"
#include "support/CadenaTab.h"
#include "support/LecturaTab.h"
#include "support/Printers.h"

namespace {

using namespace boxes;

const DisenoRecuadro kDiseno{"Prueba", 6000, 1500, 60, 2500, 2600, 435, 3060, 1500, 4600, 240};
// index, loads, detail, stores, kind, negative, caption, sign, top, height
const CajaRecuadro kCajas[] = {
    {0, 1160, nullptr, 1160, TipoCaja::Digitada, false, "Digitada", "+", 120, 300},
    {1, 1161, nullptr, 1161, TipoCaja::Calculada, false, "Calculada", "-", 420, 300},
    {2, 1162, nullptr, 1162, TipoCaja::Digitada, true, "Acepta negativo", "=", 720, 300},
    {3, kSinCodigo, "RemAnoAnt11", kSinCodigo, TipoCaja::Inactiva, false, "Inactiva", "", 1020, 300},
};

class FormaPrueba : public FormularioRecuadro {
public:
    explicit FormaPrueba(const OpcionesRecuadro& o) : FormularioRecuadro(nullptr, kCajas, kDiseno, o) {}
    QStringList pasos;

protected:
    void calcular() override { pasos << QStringLiteral("calcular"); }
    void alCerrar() override { pasos << QStringLiteral("cerrar"); }
};

enum class Accion { Teclear, Pegar };
enum class Tecla { Tab, Enter, Backspace };

class FrameRecuadro : public recuadros_test::RecuadrosTest {
protected:
    void SetUp() override {
        RecuadrosTest::SetUp();
        for (const double c : {1160.0, 1161.0, 1162.0}) guardar(c, 42);
    }
};

const OpcionesRecuadro kProtegida{Colocacion::Ninguna, Teclas::SoloDigitos, Salida::Protegida};
const OpcionesRecuadro kSinVacio{Colocacion::Ninguna, Teclas::SoloDigitos, Salida::ProtegidaSinVacio};
const OpcionesRecuadro kFormatear{Colocacion::Ninguna, Teclas::EnterComoTab, Salida::FormatearYGuardar};
const OpcionesRecuadro kLibre{};

TEST_F(FrameRecuadro, KeysAndLeaveByVariantAndKind) {
    const char* const negativo = "El valor Ingresado deber ser mayor o igual a cero";
    const char* const positivo = "Número ingresado debe ser positivo.";
    const char* const largo = "El número ingresado es demasiado largo: un monto tiene a lo más 15 dígitos.";
    struct Case {
        const char* nombre;
        const OpcionesRecuadro& opciones;
        int caja;
        Accion accion;
        const char* entrada;
        Tecla tecla;
        const char* texto;  // the box's text afterwards
        int calculos;
        std::optional<double> guardado;  // the box's code afterwards (42 before)
        const char* mensaje;             // the warning said, if any
    };
    const Case cases[] = {
        {"digits and Enter", kProtegida, 0, Accion::Teclear, "1234567", Tecla::Enter, "1.234.567", 1, 1234567,
         nullptr},
        {"digits and Tab: shown formatted", kProtegida, 0, Accion::Teclear, "5000", Tecla::Tab, "5.000", 1,
         5000, nullptr},
        {"a minus is refused and said; the box keeps what it held", kProtegida, 0, Accion::Teclear, "-",
         Tecla::Tab, "42", 1, 42, positivo},
        {"a minus after digits is refused too", kProtegida, 0, Accion::Teclear, "5-", Tecla::Tab, "5", 1, 5,
         positivo},
        {"a box that takes negatives takes a typed minus", kProtegida, 2, Accion::Teclear, "-5", Tecla::Tab,
         "(5)", 1, -5, nullptr},
        {"a sixteenth digit is refused and said", kProtegida, 0, Accion::Teclear, "1234567890123456",
         Tecla::Tab, "123.456.789.012.345", 1, 123456789012345, largo},
        {"letters are dropped", kProtegida, 0, Accion::Teclear, "a1b", Tecla::Tab, "1", 1, 1, nullptr},
        {"pasted amount in parentheses", kProtegida, 0, Accion::Pegar, "(500)", Tecla::Tab, "0", 0, 42,
         negativo},
        {"pasted minus", kProtegida, 0, Accion::Pegar, "-5", Tecla::Tab, "0", 0, 42, negativo},
        {"pasted text: nothing stored, the stored amount again", kProtegida, 0, Accion::Pegar, "abc",
         Tecla::Tab, "42", 0, 42, nullptr},
        {"Enter moves on from pasted text", kProtegida, 0, Accion::Pegar, "abc", Tecla::Enter, "42", 0, 42,
         nullptr},
        {"Backspace reformats and deletes the digit before the caret", kProtegida, 0, Accion::Pegar, "1500",
         Tecla::Backspace, "1.50", 0, 42, nullptr},
        {"a box that takes negatives", kProtegida, 2, Accion::Pegar, "-5", Tecla::Tab, "(5)", 1, -5, nullptr},
        {"a locked box showing a negative", kProtegida, 1, Accion::Pegar, "(5.000)", Tecla::Tab, "0", 0, 42,
         negativo},
        {"a locked box computes, and stores nothing: its code is the pass's", kProtegida, 1, Accion::Pegar,
         "300", Tecla::Tab, "300", 1, 42, nullptr},
        {"empty without the empty test counts 0", kSinVacio, 0, Accion::Pegar, "", Tecla::Tab, "", 1, 0,
         nullptr},
        {"reformat: -5", kFormatear, 0, Accion::Teclear, "-5", Tecla::Tab, "(5)", 0, -5, nullptr},
        {"reformat: a decimal comma is rounded, and said", kFormatear, 0, Accion::Teclear, "12,5",
         Tecla::Enter, "13", 0, 13, "Los montos se declaran en unidades: 12,5 queda en 13."},
        {"reformat: text refused, code kept", kFormatear, 0, Accion::Teclear, "abc", Tecla::Tab, "42", 0, 42,
         nullptr},
        {"reformat: empty stores 0", kFormatear, 0, Accion::Pegar, "", Tecla::Tab, "", 0, 0, nullptr},
        {"no keys, no leave of its own", kLibre, 0, Accion::Teclear, "7a", Tecla::Tab, "42", 0, 42, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        guardar(1160, 42);
        guardar(1161, 42);
        guardar(1162, 42);
        const double codigo = kCajas[c.caja].guarda;
        if (c.mensaje) svc.expectMessage(platform::vbOK, QString::fromUtf8(c.mensaje));
        const size_t antes = svc.messages().size();
        const int pitidos = svc.beeps();
        FormaPrueba f(c.opciones);
        f.Show();
        testsupport::FormDriver d(f);
        platform::forms::TextBox& caja = f.linea(c.caja);
        d.focus(caja);
        f.pasos.clear();  // what leaving the box focused at opening did
        if (c.accion == Accion::Teclear)
            d.type(caja, QString::fromUtf8(c.entrada));
        else
            caja.setText(QString::fromUtf8(c.entrada));
        switch (c.tecla) {
            case Tecla::Tab:
                d.pressTab();
                break;
            case Tecla::Enter:
                d.pressEnter();
                break;
            case Tecla::Backspace:
                d.pressBackspace();
                break;
        }
        EXPECT_EQ(caja.Text(), QString::fromUtf8(c.texto));
        EXPECT_EQ(f.pasos.count(QStringLiteral("calcular")), c.calculos);
        EXPECT_EQ(almacenado(codigo), c.guardado);
        ASSERT_EQ(svc.messages().size() - antes, c.mensaje ? 1u : 0u);
        if (c.mensaje) {
            EXPECT_EQ(svc.messages().back().text, QString::fromUtf8(c.mensaje));
            // A refused key beeps as it is said; a refused leave only says.
            const bool tecla = c.mensaje == positivo || c.mensaje == largo;
            EXPECT_EQ(svc.beeps(), pitidos + (tecla ? 1 : 0));
        }
        if (c.tecla == Tecla::Tab) {
            EXPECT_NE(d.focused(), &caja);
        }
        f.pasos.clear();
        d.focus(f.linea(3));  // leave without effect before the form goes
        f.Unload();
    }
}

// Backspace in a typed box writes its amount anew and then deletes what it deletes in any box: the
// amount selected (a box entered by Tab has it selected, so what is typed next replaces it), else the
// digit before the caret. It left the caret at the amount's start and deleted nothing: "1500",
// Backspace and "2" gave 21.500 for 1.502, and Tab, Backspace and "7000" gave 700.021.500.
TEST_F(FrameRecuadro, BackspaceDeletesWhatItDeletesInAnyBox) {
    struct Case {
        testsupport::BackspaceEnCaja tecla;
        int caja;
        double guardado;  // stored on leaving
    };
    const Case cases[] = {
        {{"typed, Backspace, a digit", "1500", 4, "1.50", "2", "1.502"}, 0, 1502},
        {{"the amount selected on entering goes whole", "1.500", -1, "", "7000", "7000"}, 0, 7000},
        {{"caret after a separator: the digit before it", "1.500", 2, ".500", "3", "3.500"}, 0, 3500},
        {{"caret in the middle of digits typed", "123456", 3, "12.456", "9", "129.456"}, 0, 129456},
        {{"a negative amount keeps its sign", "-1500", 5, "(1.50)", "2", "(1.502)"}, 2, -1502},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tecla.nombre);
        guardar(1160, 42);
        guardar(1162, 42);
        FormaPrueba f(kProtegida);
        f.Show();
        testsupport::FormDriver d(f);
        testsupport::probarBackspace(d, f.linea(c.caja), c.tecla);
        d.pressTab();
        EXPECT_EQ(almacenado(kCajas[c.caja].guarda), c.guardado);
        d.focus(f.linea(3));
        f.Unload();
    }
}

TEST_F(FrameRecuadro, LooksOfEachKind) {
    FormaPrueba f(kProtegida);
    f.Show();
    testsupport::FormDriver d(f);
    EXPECT_EQ(f.linea(0).BackColor(), kColorBlanco);
    EXPECT_FALSE(f.linea(0).Locked());
    EXPECT_EQ(f.linea(1).BackColor(), kColorCajaCalculada);
    EXPECT_TRUE(f.linea(1).Locked());
    EXPECT_EQ(f.linea(3).BackColor(), kColorInactiva);
    EXPECT_TRUE(f.linea(3).Locked());
    // A locked box still takes the focus.
    d.focus(f.linea(1));
    EXPECT_EQ(d.focused(), &f.linea(1));
    EXPECT_EQ(f.Caption(), QStringLiteral("Prueba"));
}

TEST_F(FrameRecuadro, EveryShowingStartsFromTheDesignStateAndTheStore) {
    ASSERT_TRUE(GuardarDetalle(QStringLiteral("RemAnoAnt11"), 8, QStringLiteral("2500"), 1));
    FormaPrueba f(kLibre);
    f.Show();
    testsupport::FormDriver d(f);
    EXPECT_EQ(f.linea(0).Text(), QStringLiteral("42"));
    EXPECT_EQ(f.linea(3).Text(), QStringLiteral("2.500"));  // a box loading a detail
    f.linea(0).setBackColor(0x0000FF);
    f.linea(0).setLocked(true);
    f.linea(1).setLocked(false);
    f.linea(1).setText(QStringLiteral("x"));
    f.Unload();
    guardar(1161, 7);
    f.Show();
    EXPECT_EQ(f.linea(0).BackColor(), kColorBlanco);
    EXPECT_FALSE(f.linea(0).Locked());
    EXPECT_TRUE(f.linea(1).Locked());
    EXPECT_EQ(f.linea(1).Text(), QStringLiteral("7"));
    f.Unload();
}

TEST_F(FrameRecuadro, ClosingRunsTheFocusedBoxsLeaveFirst) {
    FormaPrueba f(kProtegida);
    f.Show();
    testsupport::FormDriver d(f);
    d.type(f.linea(0), QStringLiteral("77"));
    ASSERT_EQ(almacenado(1160), 42);
    f.Unload();
    EXPECT_EQ(almacenado(1160), 77);
    EXPECT_EQ(f.pasos, (QStringList{QStringLiteral("calcular"), QStringLiteral("cerrar")}));
}

// Escape closes a box form as its close box does: the box being typed is left, and stored, first;
// without a window manager it is the keyboard's way out.
TEST_F(FrameRecuadro, EscapeClosesAndStoresAsTheCloseBoxDoes) {
    FormaPrueba f(kProtegida);
    f.Show();
    testsupport::FormDriver d(f);
    d.type(f.linea(0), QStringLiteral("77"));
    d.pressEscape();
    EXPECT_FALSE(f.Loaded());
    EXPECT_EQ(almacenado(1160), 77);
    EXPECT_EQ(f.pasos, (QStringList{QStringLiteral("calcular"), QStringLiteral("cerrar")}));
}

// The part of the box its window shows: the box cut by every widget that holds it, up to the window.
QRect parteVisible(const QWidget& caja) {
    QRect r = caja.rect();
    for (const QWidget* w = &caja; !w->isWindow(); w = w->parentWidget())
        r = r.translated(w->pos()) & w->parentWidget()->rect();
    return r;
}

// Every box form shown as a window of its own, on screens smaller than some of them (the test's own
// screen, a laptop's 1366 x 768, a small one below a top panel): the window, its frame counted, lies
// whole inside the screen's available area; a window that fits keeps its design size; and every box
// that can take the focus shows whole once it has it, however far down or right it lies.
TEST_F(FrameRecuadro, EveryBoxFormFitsTheScreenAndItsBoxesScrollIntoView) {
    struct Case {
        const char* nombre;
        QRect area;
        bool propia;  // the screen the window opens on: showing it is all it takes
    };
    const QScreen* pantalla = QGuiApplication::primaryScreen();
    ASSERT_NE(pantalla, nullptr);
    const Case cases[] = {
        {"the screen it opens on", pantalla->availableGeometry(), true},
        {"1366 x 768", QRect(0, 0, 1366, 768), false},
        {"1024 x 600 below a panel", QRect(0, 32, 1024, 568), false},
    };
    // What a window manager's frame and title bar may take.
    const QSize marco(16, 48);
    svc.answerAllMessages(platform::vbOK);
    svc.closeAllModals(true);
    for (const Case& c : cases) {
        for (const char* nombre : recuadros_test::kFormasRecuadro) {
            SCOPED_TRACE(QStringLiteral("%1, %2")
                             .arg(QString::fromLatin1(c.nombre), QString::fromLatin1(nombre))
                             .toStdString());
            std::unique_ptr<platform::forms::Form> f =
                recuadros_test::abrirFormaRecuadro(QString::fromLatin1(nombre));
            auto* r = dynamic_cast<FormularioRecuadro*>(f.get());
            ASSERT_NE(r, nullptr);
            const QSize diseno = r->size();
            testsupport::FormDriver d(*r);
            if (!c.propia) r->ajustarAPantalla(c.area);
            const QRect ventana = r->frameGeometry();
            EXPECT_TRUE(c.area.contains(ventana))
                << ventana.x() << "," << ventana.y() << " " << ventana.width() << "x" << ventana.height();
            const QSize cabe = c.area.size() - marco;
            if (diseno.width() <= cabe.width() && diseno.height() <= cabe.height()) {
                EXPECT_EQ(r->size(), diseno);
            }
            QStringList ocultas;
            int enfocadas = 0;
            for (const CajaRecuadro& k : r->cajas()) {
                platform::forms::TextBox& caja = r->linea(k.indice);
                if (!r->isVisible()) break;
                if (k.tipo == TipoCaja::Oculta || !recuadros_test::mostrarPestanas(caja, *r) ||
                    !caja.isEnabled())
                    continue;
                d.focus(caja);
                if (d.focused() != &caja) continue;  // a box that hands the focus on (a worksheet's)
                ++enfocadas;
                if (parteVisible(caja).size() != caja.size())
                    ocultas << QStringLiteral("box %1 at %2,%3")
                                   .arg(k.indice)
                                   .arg(caja.mapTo(r, QPoint(0, 0)).x())
                                   .arg(caja.mapTo(r, QPoint(0, 0)).y());
            }
            EXPECT_GE(enfocadas, 1);
            EXPECT_EQ(ocultas.join(u'\n').toStdString(), "");
            svc.clearRecord();
            f->Unload();
        }
    }
}

// The box forms by keys: Tab and Shift+Tab from any typed box land on a typed box, never on a box the
// form computes or only shows (an amount typed after the Tab would go to no box, and every later one a
// box too far); a key typed on such a box, reached by a click, is refused with one beep and its text
// stays.
TEST_F(FrameRecuadro, TabRunsFromTypedBoxToTypedBoxAndAComputedBoxRefusesKeys) {
    struct Forma {
        QString nombre;
        std::function<std::unique_ptr<FormularioRecuadro>()> crear;
    };
    std::vector<Forma> formas;
    for (const char* nombre : recuadros_test::kFormasRecuadro)
        formas.push_back({QString::fromLatin1(nombre), [nombre] {
                              std::unique_ptr<platform::forms::Form> f =
                                  recuadros_test::abrirFormaRecuadro(QString::fromLatin1(nombre));
                              return std::unique_ptr<FormularioRecuadro>(
                                  dynamic_cast<FormularioRecuadro*>(f.release()));
                          }});
    formas.push_back({QStringLiteral("Form22_9_2018"), [] { return std::make_unique<Form22_9_2018>(); }});
    formas.push_back({QStringLiteral("Form22_12_2018"), [] { return std::make_unique<Form22_12_2018>(); }});
    svc.answerAllMessages(platform::vbOK);
    svc.closeAllModals(true);
    using platform::forms::TextBox;
    for (const Forma& fm : formas) {
        SCOPED_TRACE(fm.nombre.toStdString());
        std::unique_ptr<FormularioRecuadro> f = fm.crear();
        ASSERT_NE(f, nullptr);
        testsupport::FormDriver d(*f);
        const auto bloqueada = [](QWidget* w) {
            auto* t = dynamic_cast<TextBox*>(w);
            return t && t->Locked();
        };
        const auto nombre = [](QWidget* w) {
            const auto* c = platform::forms::ControlBase::of(w);
            return c ? testsupport::nombreEnTab(*c) : QStringLiteral("?");
        };
        // The window opens on a box it takes typing in, if it has one.
        EXPECT_FALSE(bloqueada(d.focused())) << nombre(d.focused()).toStdString();
        QStringList paradas;
        TextBox* calculada = nullptr;
        for (TextBox* t : f->findChildren<TextBox*>()) {
            if (!f->isVisible()) break;
            if (!recuadros_test::mostrarPestanas(*t, *f) || !t->isEnabled()) continue;
            if (t->Locked()) {
                if (!calculada) calculada = t;
                continue;
            }
            for (const bool adelante : {true, false}) {
                d.focus(*t);
                if (d.focused() != t) break;  // a box that hands the focus on
                if (adelante)
                    d.pressTab();
                else
                    d.key(Qt::Key_Backtab, QString(), Qt::ShiftModifier);
                if (bloqueada(d.focused()))
                    paradas << QStringLiteral("%1 %2 %3")
                                   .arg(nombre(t), adelante ? QStringLiteral("->") : QStringLiteral("<-"),
                                        nombre(d.focused()));
            }
        }
        EXPECT_EQ(paradas.join(u'\n').toStdString(), "");
        if (calculada && f->isVisible()) {
            recuadros_test::mostrarPestanas(*calculada, *f);
            d.focus(*calculada);
            const QString antes = calculada->Text();
            const int pitidos = svc.beeps();
            const size_t mensajes = svc.messages().size();
            d.typeText(QStringLiteral("180"));
            d.pressBackspace();
            EXPECT_EQ(calculada->Text(), antes);
            EXPECT_EQ(svc.beeps(), pitidos + 1) << nombre(calculada).toStdString();
            EXPECT_EQ(svc.messages().size(), mensajes);
            // A box left and entered again beeps again (a form of shown boxes only has nowhere to go).
            d.pressTab();
            if (d.focused() != calculada) {
                d.focus(*calculada);
                d.typeText(QStringLiteral("5"));
                EXPECT_EQ(svc.beeps(), pitidos + 2);
                EXPECT_EQ(calculada->Text(), antes);
            }
        }
        svc.clearRecord();
        if (f->Loaded()) f->Unload();
    }
}

// Tab goes down the screen in every box form, on every tab: from a typed box, the next one down its
// column, then the top of the next column to the right, so an amount typed after each Tab lands in the
// box shown next (not in one the form numbered next, above it or in another column).
TEST_F(FrameRecuadro, TabFollowsTheScreenInEveryBoxFormOnEveryTab) {
    std::vector<QString> nombres;
    for (const char* nombre : recuadros_test::kFormasRecuadro) nombres.push_back(QString::fromLatin1(nombre));
    svc.answerAllMessages(platform::vbOK);
    svc.closeAllModals(true);
    using platform::forms::TextBox;
    int recorridas = 0;
    for (const QString& nombre : nombres) {
        SCOPED_TRACE(nombre.toStdString());
        std::unique_ptr<platform::forms::Form> f = recuadros_test::abrirFormaRecuadro(nombre);
        ASSERT_NE(f, nullptr);
        testsupport::FormDriver d(*f);
        QStringList fuera;
        std::vector<QList<QWidget*>> vistas;  // the typed boxes of each tab walked
        for (TextBox* t : f->findChildren<TextBox*>()) {
            if (!f->isVisible()) break;
            if (!recuadros_test::mostrarPestanas(*t, *f) || !testsupport::cajaTecleable(t, *f)) continue;
            QList<QWidget*> enPantalla;
            for (TextBox* otra : f->findChildren<TextBox*>())
                if (testsupport::cajaTecleable(otra, *f)) enPantalla << otra;
            if (std::find(vistas.begin(), vistas.end(), enPantalla) != vistas.end()) continue;
            vistas.push_back(enPantalla);
            d.focus(*t);
            if (d.focused() != t) continue;  // a box that hands the focus on
            ++recorridas;
            for (const QString& paso : testsupport::pasosFueraDeLectura(*f, d)) fuera << paso;
        }
        EXPECT_EQ(fuera.join(u'\n').toStdString(), "");
        svc.clearRecord();
        if (f->Loaded()) f->Unload();
    }
    // Every form but box 3's (which shows only computed figures) has typed boxes, on one tab or more.
    EXPECT_GE(recorridas, 20);
}

// Every caption of every box form shows whole in the room its label has: a wrapped one needs no more
// lines than its height holds (box 7's "Saldo pendiente de tributación ex art. 14 ter..." in three),
// a heading on one line no more width than it has (box 8's "Remanente para ejercicio siguiente").
// What does not fit in the design font is drawn condensed, and smaller if need be, rather than cut.
TEST_F(FrameRecuadro, EveryCaptionOfEveryBoxFormShowsWhole) {
    svc.answerAllMessages(platform::vbOK);
    svc.closeAllModals(true);
    for (const char* nombre : recuadros_test::kFormasRecuadro) {
        SCOPED_TRACE(nombre);
        std::unique_ptr<platform::forms::Form> f =
            recuadros_test::abrirFormaRecuadro(QString::fromLatin1(nombre));
        ASSERT_NE(f, nullptr);
        f->Show();
        QStringList cortadas;
        int vistas = 0;
        for (platform::forms::Label* l : f->findChildren<platform::forms::Label*>()) {
            if (l->isHidden() || l->text().trimmed().isEmpty()) continue;
            ++vistas;
            const QFontMetrics fm(l->font());
            const QRect room = l->contentsRect();
            const bool cabe = l->wordWrap() ? l->heightForWidth(l->width()) <= l->height()
                                            : fm.horizontalAdvance(l->text()) <= room.width() &&
                                                  fm.height() <= room.height();
            if (!cabe)
                cortadas << QStringLiteral("\"%1\" in %2x%3").arg(l->text()).arg(l->width()).arg(l->height());
        }
        EXPECT_GT(vistas, 0);
        EXPECT_EQ(cortadas.join(u'\n').toStdString(), "");
        f->Unload();
    }
}

}  // namespace
