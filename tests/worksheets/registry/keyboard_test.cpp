// Every registered worksheet driven by keys: it opens ready to type, and in every one that keeps rows a
// row typed on the grid or in the edit box under it, then accepted by Tab to the accepting button and
// Enter or Space, or by a click on it, is the row the grid showed, stored when the window saves.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QScreen>
#include <map>

#include "RegistroFixture.h"
#include "common/BtnZK.h"
#include "common/BtnZKBase.h"
#include "common/Conv32.h"
#include "platform/db/Db.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "store/GlobalF22.h"
#include "support/CadenaTab.h"
#include "support/CicloTab.h"
#include "support/FormDriver.h"
#include "support/LecturaTab.h"
#include "worksheets/framework/ConjuntoFilas.h"
#include "worksheets/framework/Grilla.h"

namespace registry_keys_test {

using namespace worksheets;
using platform::forms::ControlBase;
using platform::forms::FlexGrid;
using platform::forms::TextBox;

class TecladoHojas : public registry_test::RegistroHojasTest {
protected:
    void SetUp() override {
        RegistroHojasTest::SetUp();
        // The windows' own checks and notices are answered; a child they open is closed.
        f22.services.answerAllMessages(platform::vbOK);
        f22.services.closeAllModals(true);
    }
};

// Whether the control takes typing: a box that is not locked, or a grid of the window that takes rows.
bool tomaTexto(const Hoja& h, ControlBase* c) {
    if (auto* t = dynamic_cast<TextBox*>(c)) return !t->Locked();
    for (const Grilla* g : h.grillas())
        if (g->GrPartic == c && !g->grilla().soloMostrar) return true;
    return false;
}

// The controls Tab reaches, in tab order.
std::vector<ControlBase*> alcanzables(const Hoja& h) {
    std::vector<ControlBase*> cs;
    for (ControlBase* c : h.Controls()) {
        QWidget* w = c->widget();
        if (c->focusable() && c->TabStop() && w->isVisible() && w->isEnabled() &&
            (w->focusPolicy() & Qt::TabFocus))
            cs.push_back(c);
    }
    return cs;
}

TEST_F(TecladoHojas, EveryWorksheetOpensOnABoxOrAGridNeverOnAButton) {
    int abiertas = 0;
    QStringList elegidas;
    for (const QString& nombre : hojasRegistradas()) {
        SCOPED_TRACE(nombre.toStdString());
        f22.services.expectModal([&](QWidget& w) {
            auto* h = dynamic_cast<Hoja*>(&w);
            if (!h || !h->isVisible()) return;
            testsupport::FormDriver d(*h);
            ControlBase* foco = ControlBase::of(d.focused());
            const auto cs = alcanzables(*h);
            const bool hayEntrada =
                std::any_of(cs.begin(), cs.end(), [&](ControlBase* c) { return tomaTexto(*h, c); });
            const bool hayOtro =
                std::any_of(cs.begin(), cs.end(), [](ControlBase* c) { return !c->isButton(); });
            // A window whose load puts the focus on a control of its choosing keeps it; the others
            // open on their first box or grid that takes typing.
            if (hayOtro) {
                EXPECT_TRUE(foco && !foco->isButton())
                    << "focus on " << (foco ? foco->Name().toStdString() : "nothing");
            }
            if (hayEntrada && foco && !tomaTexto(*h, foco)) elegidas << nombre;
            ++abiertas;
            h->Unload();
        });
        pages::abrirHoja(nombre, nullptr);
    }
    EXPECT_GT(abiertas, 100);
    // The windows whose load chooses another control: the capital-income summary opens on its
    // withdrawals, the art. 21 base on its first item (the month grid's total while it is monthly),
    // the wage certificate without a certificate on its number (typed in its list box).
    EXPECT_EQ(elegidas.join(u' ').toStdString(), "Dbx026_2018 DBX258 Dbx030");
}

// Every registered worksheet's captioned buttons each have an underlined letter, no two alike in one
// window (nor alike a letter another control of it marks; the elements of one control array, one on
// each tab, share theirs), so Alt and the letter reach any of them from any box.
TEST_F(TecladoHojas, EveryButtonOfEveryWorksheetHasAnAccessKeyOfItsOwn) {
    int abiertas = 0;
    QStringList faltas;
    for (const QString& nombre : hojasRegistradas()) {
        SCOPED_TRACE(nombre.toStdString());
        f22.services.expectModal([&](QWidget& w) {
            auto* h = dynamic_cast<Hoja*>(&w);
            if (!h || !h->isVisible()) return;
            std::map<QChar, QStringList> porLetra;
            for (ControlBase* c : h->Controls()) {
                QString caption;
                QChar letra;
                if (auto* b = dynamic_cast<platform::forms::CommandButton*>(c))
                    caption = b->Caption(), letra = b->AccessKey();
                else if (auto* z = dynamic_cast<BtnZK*>(c))
                    caption = z->Caption(), letra = z->AccessKey();
                else if (auto* a = dynamic_cast<QAbstractButton*>(c->widget()))
                    letra = platform::forms::teclaDeAcceso(a->text());
                else
                    continue;
                const bool conLetras = std::any_of(caption.begin(), caption.end(),
                                                   [](QChar ch) { return ch.isLetterOrNumber(); });
                if (letra.isNull()) {
                    if (conLetras) faltas << nombre + ": " + caption + " sin letra";
                    continue;
                }
                // The elements of one control array (one on each tab) share their letter.
                if (!porLetra[letra.toLower()].contains(c->Name())) porLetra[letra.toLower()] << c->Name();
            }
            for (const auto& [letra, nombres] : porLetra)
                if (nombres.size() > 1)
                    faltas << nombre + ": " + QString(letra) + " en " + nombres.join(u',');
            ++abiertas;
            h->Unload();
        });
        pages::abrirHoja(nombre, nullptr);
    }
    EXPECT_GT(abiertas, 100);
    EXPECT_TRUE(faltas.isEmpty()) << faltas.join(u'\n').toStdString();
}

// The worksheets whose windows are fixed dialogs (the 20 and 30 UTM exemptions, the APV summary, the
// sole tax on withdrawals, the APV deposits) keep the size they open with, so that a window manager offers
// no grip and no maximize, and show their caption whole; every other worksheet is sized as before.
TEST_F(TecladoHojas, TheFixedDialogsKeepTheSizeTheyOpenWith) {
    const QStringList fijas = {"Dbx204New", "Dbx205", "Dbx144", "Dbx145", "Dbx185"};
    int abiertas = 0;
    QStringList faltas;
    for (const QString& nombre : hojasRegistradas()) {
        f22.services.expectModal([&](QWidget& w) {
            auto* h = dynamic_cast<Hoja*>(&w);
            if (!h || !h->isVisible()) return;
            ++abiertas;
            const bool fija = h->minimumSize() == h->size() && h->maximumSize() == h->size();
            if (fija != fijas.contains(nombre)) faltas << nombre + (fija ? ": fixed" : ": not fixed");
            const int area = h->screen()->availableGeometry().width();
            if (fija && h->width() + platform::forms::toPixels(120) <
                            platform::forms::anchoParaTitulo(h->Caption(), area))
                faltas << nombre + ": caption cut";
            h->Unload();
        });
        pages::abrirHoja(nombre, nullptr);
    }
    EXPECT_GT(abiertas, 100);
    EXPECT_EQ(faltas.join(u'\n').toStdString(), "");
}

// Alt and a letter press one button: no two buttons on screen together in a window underline the same
// letter, the elements of one control array shown side by side included (the fee worksheet's two
// "Certificados..." buttons, one beside each list).
TEST_F(TecladoHojas, NoTwoVisibleButtonsOfAWindowShareTheirLetter) {
    int abiertas = 0;
    QStringList repetidas;
    for (const QString& nombre : hojasRegistradas()) {
        SCOPED_TRACE(nombre.toStdString());
        f22.services.expectModal([&](QWidget& w) {
            auto* h = dynamic_cast<Hoja*>(&w);
            if (!h || !h->isVisible()) return;
            std::map<QChar, QStringList> porLetra;
            for (ControlBase* c : h->Controls()) {
                if (!c->widget()->isVisibleTo(h)) continue;
                QChar letra;
                if (auto* b = dynamic_cast<platform::forms::CommandButton*>(c))
                    letra = b->AccessKey();
                else if (auto* z = dynamic_cast<BtnZK*>(c))
                    letra = z->AccessKey();
                else if (auto* a = dynamic_cast<QAbstractButton*>(c->widget()))
                    letra = platform::forms::teclaDeAcceso(a->text());
                if (!letra.isNull()) porLetra[letra.toLower()] << testsupport::nombreEnTab(*c);
            }
            for (const auto& [letra, nombres] : porLetra)
                if (nombres.size() > 1)
                    repetidas << nombre + ": " + QString(letra) + " en " + nombres.join(u',');
            ++abiertas;
            h->Unload();
        });
        pages::abrirHoja(nombre, nullptr);
    }
    EXPECT_GT(abiertas, 100);
    EXPECT_EQ(repetidas.join(u'\n').toStdString(), "");
}

// Every registered window is left by keys alone, with no window manager to give it a close box:
// Escape (its Cancelar, or the close box's way) and Alt+F4 close it from the control it opens on, and
// Ctrl+Enter presses its accepting button, or, in a window with no button at all, closes it as its
// close does.
TEST_F(TecladoHojas, EscapeAndAltF4CloseEveryWindowAndCtrlEnterAccepts) {
    comoTrasUnInicio();
    struct Tecla {
        const char* nombre;
        int key;
        QString texto;
        Qt::KeyboardModifiers mods;
    };
    const Tecla teclas[] = {{"Escape", Qt::Key_Escape, QString(QChar(27)), Qt::NoModifier},
                            {"Alt+F4", Qt::Key_F4, QString(), Qt::AltModifier},
                            {"Ctrl+Enter", Qt::Key_Return, QStringLiteral("\r"), Qt::ControlModifier}};
    QStringList faltas;
    int abiertas = 0;
    for (const Tecla& t : teclas) {
        const bool acepta = t.key == Qt::Key_Return;
        for (const QString& nombre : hojasRegistradas()) {
            f22.services.expectModal([&](QWidget& w) {
                auto* f = dynamic_cast<platform::forms::Form*>(&w);
                if (!f || !f->isVisible()) return;
                testsupport::FormDriver d(*f);
                ++abiertas;
                ControlBase* aceptar = acepta ? f->DefaultButton() : nullptr;
                int pulsado = 0;
                std::function<void()> click;
                if (aceptar) {
                    click = std::move(aceptar->Click);
                    aceptar->Click = [&pulsado] { ++pulsado; };
                }
                d.key(t.key, t.texto, t.mods);
                if (aceptar) {
                    aceptar->Click = std::move(click);
                    if (pulsado != 1) faltas << nombre + QStringLiteral(": ") + t.nombre + " no acepta";
                } else if (f->Loaded()) {
                    faltas << nombre + QStringLiteral(": ") + t.nombre + " no cierra";
                }
                if (f->Loaded()) f->Unload();
            });
            pages::abrirHoja(nombre, nullptr);
        }
    }
    EXPECT_GT(abiertas, 300);
    EXPECT_EQ(faltas.join(u'\n').toStdString(), "");
}

TEST_F(TecladoHojas, TabReachesEveryEnabledControlOfEveryWorksheetAndComesBack) {
    comoTrasUnInicio();
    int abiertas = 0;
    QStringList faltas;
    for (const QString& nombre : hojasRegistradas()) {
        SCOPED_TRACE(nombre.toStdString());
        f22.services.expectModal([&](QWidget& w) {
            auto* f = dynamic_cast<platform::forms::Form*>(&w);
            if (!f || !f->isVisible()) return;
            testsupport::FormDriver d(*f);
            const QStringList faltan = testsupport::faltasDelCicloTab(*f, d);
            if (!faltan.isEmpty()) faltas << nombre + QStringLiteral(": ") + faltan.join(u' ');
            ++abiertas;
            if (f->isVisible()) f->Unload();
        });
        pages::abrirHoja(nombre, nullptr);
    }
    EXPECT_GT(abiertas, 100);
    EXPECT_EQ(faltas.join(u'\n').toStdString(), "");
}

// Tab goes down the screen in every registered worksheet: from the box it opens on, each typed box
// is followed by the next one down its column or by the top of the next column to the right, so
// amounts typed after each Tab land in the boxes shown next.
TEST_F(TecladoHojas, TabGoesDownTheScreenInEveryWorksheet) {
    comoTrasUnInicio();
    int abiertas = 0;
    QStringList fuera;
    for (const QString& nombre : hojasRegistradas()) {
        SCOPED_TRACE(nombre.toStdString());
        f22.services.expectModal([&](QWidget& w) {
            auto* f = dynamic_cast<platform::forms::Form*>(&w);
            if (!f || !f->isVisible()) return;
            testsupport::FormDriver d(*f);
            for (const QString& paso : testsupport::pasosFueraDeLectura(*f, d)) fuera << nombre + ": " + paso;
            ++abiertas;
            if (f->isVisible()) f->Unload();
        });
        pages::abrirHoja(nombre, nullptr);
    }
    EXPECT_GT(abiertas, 100);
    EXPECT_EQ(fuera.join(u'\n').toStdString(), "");
}

// Every window opened over stored rows (a wage certificate with January's income, a fee certificate
// numbered 77, besides the fixture's rows) opens on a box whose whole text is selected, so what is
// typed replaces the stored value instead of joining it.
TEST_F(TecladoHojas, EveryWorksheetOpensWithTheTextOfItsBoxSelected) {
    comoTrasUnInicio();
    testsupport::execSql(
        f22.f22Path(),
        QStringLiteral("INSERT INTO EDA15 (TIPOITEM, NUMITEM, NUMCERTI, TVALOR, DETALLE, RENIMPO01) "
                       "VALUES ('EMP7', '001', '000123', 'H', 1, 1400000)"));
    testsupport::execSql(f22.f22Path(),
                         QStringLiteral("INSERT INTO EDA11 (TIPOITEM, NUMITEM, VARIANTE, NUMCERTI) "
                                        "VALUES ('EMP5', '001', '1', '77')"));
    int abiertas = 0;
    QStringList conTexto, sinSeleccion;
    for (const QString& nombre : hojasRegistradas()) {
        SCOPED_TRACE(nombre.toStdString());
        f22.services.expectModal([&](QWidget& w) {
            auto* f = dynamic_cast<platform::forms::Form*>(&w);
            if (!f || !f->isVisible()) return;
            testsupport::FormDriver d(*f);
            auto* t = dynamic_cast<TextBox*>(ControlBase::of(d.focused()));
            if (t && !t->Locked() && !t->Text().isEmpty()) {
                const QString caja = nombre + u'.' + testsupport::nombreEnTab(*t) + u'=' + t->Text();
                conTexto << caja;
                if (t->SelText() != t->Text()) sinSeleccion << caja;
            }
            ++abiertas;
            if (f->isVisible()) f->Unload();
        });
        pages::abrirHoja(nombre, nullptr);
    }
    SCOPED_TRACE(("boxes with a text: " + conTexto.join(u' ')).toStdString());
    EXPECT_GT(abiertas, 100);
    EXPECT_GT(conTexto.size(), 20);
    EXPECT_TRUE(conTexto.contains(QStringLiteral("Dbx030.RImpon(0)=1.400.000"))) << "the wage certificate";
    EXPECT_TRUE(conTexto.contains(QStringLiteral("Dbx020.Certif=77"))) << "the fee certificate";
    EXPECT_EQ(sinSeleccion.join(u'\n').toStdString(), "");
}

// A valid RUT of a body: the check digit by modulus 11.
QString rutValido(int cuerpo) {
    int suma = 0, factor = 2;
    for (int n = cuerpo; n > 0; n /= 10) {
        suma += (n % 10) * factor;
        factor = factor == 7 ? 2 : factor + 1;
    }
    const int dv = 11 - suma % 11;
    const QString d = dv == 11 ? QStringLiteral("0") : dv == 10 ? QStringLiteral("K") : QString::number(dv);
    return QString::number(cuerpo) + u'-' + d;
}

bool esMontoTecleado(TipoColumna t) {
    return t == TipoColumna::Monto || t == TipoColumna::MontoAlAceptar || t == TipoColumna::MontoSinChequeo;
}

// A cell as what it holds: an amount or a percentage its value, a RUT without its separators, a text
// trimmed.
QString comparable(TipoColumna t, const QString& celda) {
    if (esMontoTecleado(t)) return QString::number(ValorMonto(celda), 'f', 0);
    if (t == TipoColumna::Porcentaje) return QString::number(leerPorcentaje(celda).value_or(-1), 'f', 2);
    QString c = celda.trimmed();
    if (t == TipoColumna::Rut) c.remove(u'.').remove(u'-');
    return c.toUpper();
}

enum class Modo { EnLaGrilla, EnElEditor };
enum class Fin { Aceptada, Pendiente };
enum class Pulsa { TabEnter, TabEspacio, Clic };

// Types a row into a worksheet's first grid that takes rows and presses its accepting button; checks
// that the row shows after the press what it showed before it, and is stored when the window saved.
// Answers whether the window saved and closed.
class Fila {
public:
    Fila(Hoja& h, Grilla& g, int semilla) : h_(h), g_(g), semilla_(semilla) {}

    // The columns typed, the first amount last (where the accept step of a pending cell acts).
    bool elegirColumnas() {
        const auto& cols = g_.grilla().columnas;
        int monto = -1;
        for (int c = 1; c < int(cols.size()); ++c) {
            const TipoColumna t = cols[size_t(c)].tipo;
            if (!g_.celdaEditable(g_.filaEntrada(), c)) continue;
            if (esMontoTecleado(t)) {
                if (monto < 0) monto = c;
                continue;
            }
            if (t == TipoColumna::Texto || t == TipoColumna::Rut || t == TipoColumna::Porcentaje ||
                t == TipoColumna::Fecha)
                columnas_.push_back(c);
        }
        if (monto >= 0) columnas_.push_back(monto);
        return !columnas_.empty();
    }

    QString texto(int c) const {
        const Columna& col = g_.grilla().columnas[size_t(c)];
        switch (col.tipo) {
            case TipoColumna::Rut:
                return rutValido(20000000 + semilla_);
            case TipoColumna::Porcentaje:
                return QStringLiteral("10");
            case TipoColumna::Fecha:
                return QStringLiteral("31/12/2021");
            case TipoColumna::Texto: {
                const QString t = QStringLiteral("Fila %1").arg(semilla_);
                return col.largo > 0 ? t.left(col.largo) : t;
            }
            default:
                return QString::number(4000 + semilla_);
        }
    }

    // The grid's current cell moved by arrow keys (the focus on the grid).
    void irA(testsupport::FormDriver& d, int fila, int col) {
        FlexGrid& grid = *g_.GrPartic;
        for (int i = 0; i < 200 && grid.Row() < fila; ++i) d.key(Qt::Key_Down);
        for (int i = 0; i < 200 && grid.Row() > fila; ++i) d.key(Qt::Key_Up);
        for (int i = 0; i < 40 && grid.Col() < col; ++i) d.key(Qt::Key_Right);
        for (int i = 0; i < 40 && grid.Col() > col; ++i) d.key(Qt::Key_Left);
    }

    bool llegarConTab(testsupport::FormDriver& d, QWidget* destino) {
        for (int i = 0; i < 80 && d.focused() != destino; ++i) d.pressTab();
        return d.focused() == destino;
    }

    void teclear(testsupport::FormDriver& d, Modo modo, Fin fin) {
        ASSERT_TRUE(llegarConTab(d, g_.GrPartic)) << "Tab reaches the grid";
        fila_ = g_.filaEntrada();
        for (size_t k = 0; k < columnas_.size(); ++k) {
            const int c = columnas_[k];
            if (d.focused() != g_.GrPartic) {
                ASSERT_TRUE(llegarConTab(d, g_.GrPartic));
            }
            irA(d, fila_, c);
            ASSERT_EQ(g_.GrPartic->Row(), fila_);
            ASSERT_EQ(g_.GrPartic->Col(), c);
            if (modo == Modo::EnElEditor) {
                ASSERT_TRUE(llegarConTab(d, g_.GEdit)) << "Tab reaches the edit box";
            }
            d.typeText(texto(c));
            if (k + 1 < columnas_.size() || fin == Fin::Aceptada) d.pressEnter();
        }
        for (int c : columnas_) vistas_[c] = g_.GrPartic->TextMatrix(fila_, c);
    }

    void pulsar(testsupport::FormDriver& d, BtnZKBase& boton, Pulsa p) {
        if (p == Pulsa::Clic) {
            d.click(*boton.Label1);
            return;
        }
        ASSERT_TRUE(llegarConTab(d, &boton)) << "Tab reaches " << boton.Name().toStdString();
        if (p == Pulsa::TabEnter)
            d.pressEnter();
        else
            d.key(Qt::Key_Space, QStringLiteral(" "));
    }

    // What the grid showed is on the row after the press, and stored when the window saved.
    void comprobar() {
        const auto& cols = g_.grilla().columnas;
        ASSERT_LT(fila_, g_.filaEntrada()) << "the typed row is a row, not the entry row";
        for (int c : columnas_) {
            const TipoColumna t = cols[size_t(c)].tipo;
            EXPECT_EQ(comparable(t, g_.GrPartic->TextMatrix(fila_, c)).toStdString(),
                      comparable(t, vistas_[c]).toStdString())
                << "column " << c;
            if (esMontoTecleado(t)) {
                EXPECT_EQ(comparable(t, vistas_[c]).toStdString(), comparable(t, texto(c)).toStdString())
                    << "column " << c << " shows the amount typed";
            }
        }
        if (h_.isVisible() || !g_.grilla().filas) return;
        QStringList campos;
        std::vector<int> conCampo;
        for (int c : columnas_)
            if (cols[size_t(c)].campo) {
                campos << QString::fromLatin1(cols[size_t(c)].campo);
                conCampo.push_back(c);
            }
        std::vector<FilaGuardada> filas;
        ASSERT_TRUE(leerFilas(gConexionF22, *g_.grilla().filas, g_.valoresClave(), campos, filas));
        const bool guardada = std::any_of(filas.begin(), filas.end(), [&](const FilaGuardada& f) {
            for (size_t k = 0; k < conCampo.size(); ++k) {
                const int c = conCampo[k];
                const QVariant esperado = g_.valorGuardado(c, vistas_[c]);
                const QVariant v = f.valores.value(qsizetype(k));
                if (esperado.typeId() == QMetaType::Double
                        ? v.toDouble() != esperado.toDouble()
                        : v.toString().trimmed() != esperado.toString().trimmed())
                    return false;
            }
            return true;
        });
        EXPECT_TRUE(guardada) << "the row shown is stored";
    }

private:
    Hoja& h_;
    Grilla& g_;
    int semilla_;
    int fila_ = -1;
    std::vector<int> columnas_;
    std::map<int, QString> vistas_;
};

Grilla* grillaConFilas(Hoja& h) {
    for (Grilla* g : h.grillas())
        if (!g->grilla().soloMostrar && g->grilla().filas && g->GrPartic->isVisible() &&
            g->GEdit->isEnabled())
            return g;
    return nullptr;
}

BtnZKBase* botonQueAcepta(Hoja& h) {
    for (const Boton& b : h.declaracion().botones)
        if (b.rol == RolBoton::AceptarGuarda || b.rol == RolBoton::AceptarCierra ||
            b.rol == RolBoton::CancelarGuarda)
            if (BtnZK* boton = h.boton(QString::fromLatin1(b.nombre));
                boton && boton->isVisible() && boton->isEnabled())
                return boton;
    return nullptr;
}

TEST_F(TecladoHojas, EveryGridWorksheetKeepsTheRowItShowsHoweverItIsTypedAndAccepted) {
    struct Caso {
        const char* name;
        Modo modo;
        Fin fin;
        Pulsa pulsa;
    };
    const Caso casos[] = {
        {"on the grid, Enter after each cell, Tab to the button, Enter", Modo::EnLaGrilla, Fin::Aceptada,
         Pulsa::TabEnter},
        {"on the grid, the last cell pending, Tab to the button, Space", Modo::EnLaGrilla, Fin::Pendiente,
         Pulsa::TabEspacio},
        {"on the grid, the last cell pending, a click", Modo::EnLaGrilla, Fin::Pendiente, Pulsa::Clic},
        {"in the edit box, Enter after each cell, a click", Modo::EnElEditor, Fin::Aceptada, Pulsa::Clic},
        {"in the edit box, the last cell pending, Tab to the button, Enter", Modo::EnElEditor, Fin::Pendiente,
         Pulsa::TabEnter},
        {"in the edit box, Enter after each cell, Tab to the button, Space", Modo::EnElEditor, Fin::Aceptada,
         Pulsa::TabEspacio},
    };
    QStringList probadas, guardadas;
    int semilla = 0;
    for (const QString& nombre : hojasRegistradas())
        for (const Caso& c : casos) {
            SCOPED_TRACE(nombre.toStdString() + ": " + c.name);
            ++semilla;
            f22.services.expectModal([&](QWidget& w) {
                auto* h = dynamic_cast<Hoja*>(&w);
                if (!h || !h->isVisible()) return;
                Grilla* g = grillaConFilas(*h);
                BtnZKBase* boton = botonQueAcepta(*h);
                if (!g || !boton) {
                    h->Unload();
                    return;
                }
                Fila fila(*h, *g, semilla);
                if (!fila.elegirColumnas()) {
                    h->Unload();
                    return;
                }
                testsupport::FormDriver d(*h);
                fila.teclear(d, c.modo, c.fin);
                fila.pulsar(d, *boton, c.pulsa);
                fila.comprobar();
                if (!probadas.contains(nombre)) probadas << nombre;
                if (!h->isVisible() && !guardadas.contains(nombre)) guardadas << nombre;
                if (h->isVisible()) h->Unload();
            });
            pages::abrirHoja(nombre, nullptr);
        }
    // The windows the walk reaches, and those whose rows it stores (the others refuse a row this
    // walk cannot complete: a list or child column, a rule of their own).
    SCOPED_TRACE(("tried: " + probadas.join(u' ') + "; stored: " + guardadas.join(u' ')).toStdString());
    EXPECT_GE(probadas.size(), 36);
    EXPECT_GE(guardadas.size(), 30);
    for (const char* n :
         {"Dbx023", "Dbx024FM", "Dbx135", "Dbx213", "Dbx214", "Dbx287", "Dbx099", "Dbx001", "Dbx082"})
        EXPECT_TRUE(guardadas.contains(QString::fromLatin1(n))) << n;
}

}  // namespace registry_keys_test
