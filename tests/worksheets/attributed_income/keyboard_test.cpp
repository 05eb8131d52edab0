// Where every registered worksheet of the family opens, and every one by keys alone: Tab reaches each of its
// buttons, Enter on the accepting one presses it, and Escape leaves without storing anything (a Cancel that
// saves never answers Escape; a window whose close stores stays open).
#include <QApplication>

#include "HojasFixture.h"
#include "common/BtnZKBase.h"
#include "common/RegistroHojas.h"
#include "worksheets/attributed_income/RegistroRentasAtribuidas.h"
#include "worksheets/framework/Hoja.h"

namespace attributed_test {
namespace {

// The buttons of a window a user can reach: visible and enabled, in the window itself.
QList<QWidget*> botones(QWidget& ventana) {
    QList<QWidget*> out;
    for (QWidget* w : ventana.findChildren<QWidget*>()) {
        auto* c = platform::forms::ControlBase::of(w);
        if (c && c->widget() == w && c->isButton() && w->isVisibleTo(&ventana) && w->isEnabled()) out << w;
    }
    return out;
}

// What Tab reaches from the window's first control, one round of its focus chain.
QList<QWidget*> alcanzados(testsupport::FormDriver& d) {
    QList<QWidget*> vistos;
    for (int i = 0; i < 80; ++i) {
        QWidget* w = d.focused();
        if (w && !vistos.contains(w)) vistos << w;
        d.pressTab();
    }
    return vistos;
}

class WorksheetKeys : public HojasTest {
protected:
    void SetUp() override {
        HojasTest::SetUp();
        worksheets::registrarHojasRentasAtribuidas();
    }
    // Every row of the taxpayer's F22 database as it stands, to see that an Escape stored nothing.
    QStringList almacenado() const {
        QStringList out;
        for (const QString& t : filas("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"))
            for (const QString& fila : filas("SELECT * FROM \"" + t + "\" ORDER BY 1"))
                out << t + u':' + fila;
        return out;
    }
    // The rows one list holds and the other does not, one per line.
    static std::string diferencia(const QStringList& a, const QStringList& b) {
        QStringList d;
        for (const QString& x : a)
            if (!b.contains(x)) d << u'+' + x;
        for (const QString& x : b)
            if (!a.contains(x)) d << u'-' + x;
        return d.join(u'\n').toStdString();
    }
};

TEST_F(WorksheetKeys, TabReachesEveryButtonAndEscapeStoresNothing) {
    struct Case {
        const char* nombre;
        const char* refusal;  // the message the accepting button answers with on the empty worksheet
    };
    const Case cases[] = {
        {"Dbx001", nullptr}, {"Dbx034", nullptr},
        {"Dbx172", nullptr}, {"DBX256", nullptr},
        {"Dbx050", nullptr}, {"Dbx278", nullptr},
        {"Dbx279", nullptr}, {"Dbx263new", nullptr},
        {"Dbx254", nullptr}, {"Dbx269", "Seleccione Año  ingreso al regimen 14Ter"},
    };
    for (const Case& c : cases) {
        const char* nombre = c.nombre;
        SCOPED_TRACE(nombre);
        ASSERT_TRUE(pages::hojaRegistrada(nombre));
        QStringList cargado;
        bool escapeAcepto = true;
        bool abierta = true;
        svc.expectModal([&](QWidget& w) {
            auto& hoja = dynamic_cast<worksheets::Hoja&>(w);
            testsupport::FormDriver d(hoja);
            const QList<QWidget*> todos = botones(hoja);
            ASSERT_FALSE(todos.isEmpty());
            const QList<QWidget*> vistos = alcanzados(d);
            for (QWidget* b : todos) EXPECT_TRUE(vistos.contains(b)) << b->objectName().toStdString();
            // A Cancel that saves is no Escape button: Escape leaves by the close box, or not at all.
            const bool guardaAlCerrar = hoja.declaracion().guardaAlCerrar;
            cargado = almacenado();
            d.pressEscape();
            abierta = hoja.Loaded();
            escapeAcepto = hoja.Aceptada();
            EXPECT_EQ(abierta, guardaAlCerrar);
            if (abierta) hoja.Unload();
        });
        ASSERT_TRUE(pages::abrirHoja(nombre, nullptr));
        EXPECT_FALSE(escapeAcepto);
        EXPECT_EQ(diferencia(almacenado(), cargado), "");

        // Tab to the accepting button, Enter: closed as accepted.
        bool aceptada = false;
        svc.expectModal([&](QWidget& w) {
            auto& hoja = dynamic_cast<worksheets::Hoja&>(w);
            testsupport::FormDriver d(hoja);
            // The first button that accepts (or saves).
            BtnZK* b = nullptr;
            for (const worksheets::Boton& x : hoja.declaracion().botones)
                if (!b && x.rol != worksheets::RolBoton::Cancelar)
                    b = hoja.boton(QString::fromLatin1(x.nombre));
            ASSERT_NE(b, nullptr);
            for (int i = 0; i < 80 && d.focused() != b; ++i) d.pressTab();
            ASSERT_EQ(d.focused(), b);
            if (c.refusal) svc.expectMessage(platform::vbOK, QString::fromUtf8(c.refusal));
            d.pressEnter();
            aceptada = !hoja.Loaded() && hoja.Aceptada();
            if (hoja.Loaded()) hoja.Unload();
        });
        ASSERT_TRUE(pages::abrirHoja(nombre, nullptr));
        // Enter pressed the button: it accepted, or refused with the worksheet's own message.
        EXPECT_EQ(aceptada, c.refusal == nullptr);
    }
}

// Each opens in the middle of the screen when no window is active (a worksheet without a start
// position of its own is placed over the active window), except the one whose load places nothing.
TEST_F(WorksheetKeys, OpensCentred) {
    const int sw = platform::forms::Screen::Width(), sh = platform::forms::Screen::Height();
    for (const char* nombre : {"Dbx001", "Dbx034", "Dbx172", "DBX256", "Dbx050", "Dbx278", "Dbx279",
                               "Dbx263new", "Dbx254", "Dbx269"}) {
        SCOPED_TRACE(nombre);
        const bool diseno = QLatin1String(nombre) == QLatin1String("Dbx254");
        svc.expectModal([&](QWidget& w) {
            auto& hoja = dynamic_cast<worksheets::Hoja&>(w);
            if (diseno) {
                EXPECT_EQ(hoja.Left(), 0);
                EXPECT_EQ(hoja.Top(), 0);
            } else {
                EXPECT_NEAR(hoja.Left() + hoja.Width() / 2, sw / 2, 30);
                EXPECT_NEAR(hoja.Top() + hoja.Height() / 2, sh / 2, 30);
            }
            hoja.Unload();
        });
        ASSERT_TRUE(pages::abrirHoja(nombre, nullptr));
    }
}

}  // namespace
}  // namespace attributed_test
