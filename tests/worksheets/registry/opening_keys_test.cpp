// Every box of every registered worksheet, typed on as a fast accountant types an amount: no digit is
// lost behind a window or a message. A box that opens a window (an opening box, an institution's or
// payer's name, a total its child computes) takes no typing: the digits are refused with one beep, its
// text stays selected and nothing opens; Enter and F2 open it, and its tooltip says so. Any other box
// takes the digits it was typed, and no key opens a window or a message on the way.
#include <gtest/gtest.h>

#include <QToolTip>

#include "RegistroFixture.h"
#include "platform/forms/Controls.h"
#include "support/FormDriver.h"
#include "worksheets/framework/Cajas.h"
#include "worksheets/framework/Hoja.h"

namespace registry_opening_keys_test {

using namespace worksheets;
using platform::forms::ControlBase;
using platform::forms::TextBox;

class TeclasQueAbren : public registry_test::RegistroHojasTest {};

TEST_F(TeclasQueAbren, NoDigitTypedOnABoxIsLostBehindAWindowOrAMessage) {
    comoTrasUnInicio();
    const QString digitos = QStringLiteral("800000");
    QStringList faltas;
    QStringList queAbren;
    int tecleadas = 0;
    for (const QString& nombre : hojasRegistradas()) {
        f22.services.answerAllMessages(platform::vbOK);
        f22.services.expectModal([&](QWidget& w) {
            auto* h = dynamic_cast<Hoja*>(&w);
            if (!h || !h->isVisible()) return;
            testsupport::FormDriver d(*h);
            // What a key wrongly opens closes at once, so the walk goes on.
            f22.services.closeAllModals(false);
            std::vector<TextBox*> cajas;
            for (ControlBase* c : h->Controls())
                if (auto* t = dynamic_cast<TextBox*>(c); t && t->isVisibleTo(h) && t->isEnabled())
                    cajas.push_back(t);
            for (TextBox* t : cajas) {
                if (!w.isVisible()) return;  // the window closed itself
                const int i = h->cajas() ? h->cajas()->indiceDe(t) : -1;
                const Caja* c = i >= 0 ? &h->cajas()->declaracion(i) : nullptr;
                const bool abre = (c && (c->tipo == TipoCaja::Apertura || c->teclaEsDobleClic)) ||
                                  (t->Locked() && t->DblClick);
                const QString caso = QStringLiteral("%1 %2(%3)").arg(nombre, t->Name()).arg(t->Index());
                d.focus(*t);
                if (d.focused() != t) continue;
                t->selectAll();
                const QString antes = t->Text();
                f22.services.clearRecord();
                d.typeText(digitos);
                const QStringList abiertas = f22.services.modalForms();
                const size_t mensajes = f22.services.messages().size();
                const int pitidos = f22.services.beeps();
                if (abre) {
                    queAbren << caso;
                    // The refused key shows, at the box, what its keys do; a box that opens a window
                    // looks so (its opener's button) and one that opens none does not.
                    const bool marcada = platform::forms::marcadaQueAbre(*t);
                    if (!QToolTip::isVisible() || QToolTip::text() != t->ToolTipText())
                        faltas << caso + QStringLiteral(" (opens): the refused key shows '%1'").arg(QToolTip::text());
                    if (marcada != !(c && c->sinVentana))
                        faltas << caso + QStringLiteral(" (opens): marked %1").arg(marcada);
                    QToolTip::hideText();
                    // Its tooltip names the keys that open it, or says what the box does instead.
                    const bool diceQue = c && c->sinVentana ? t->ToolTipText() == QString::fromUtf8(c->sinVentana)
                                                            : t->ToolTipText().contains(QStringLiteral("F2"));
                    if (!abiertas.isEmpty() || mensajes != 0 || t->Text() != antes ||
                        t->selectedText() != antes || pitidos != 1 || !diceQue)
                        faltas << QStringLiteral(
                                      "%1 (opens): opened '%2', said %3, shows '%4' selecting '%5', "
                                      "beeps %6, tooltip '%7'")
                                      .arg(caso, abiertas.join(u','))
                                      .arg(mensajes)
                                      .arg(t->Text(), t->selectedText())
                                      .arg(pitidos)
                                      .arg(t->ToolTipText());
                } else if (!t->Locked()) {
                    ++tecleadas;
                    const QString tomado = t->MaxLength() > 0 ? digitos.left(t->MaxLength()) : digitos;
                    // A box refusing every digit (no typing while the window says so) says why on
                    // Enter, never on a key; one beep for the digits refused.
                    const bool tomadas = t->Text() == tomado;
                    const bool rehusadas = t->Text() == antes && pitidos == 1;
                    if (!abiertas.isEmpty() || mensajes != 0 || !(tomadas || rehusadas))
                        faltas << QStringLiteral(
                                      "%1 (typed): opened '%2', said %3, shows '%4' (was '%5'), beeps %6")
                                      .arg(caso, abiertas.join(u','))
                                      .arg(mensajes)
                                      .arg(t->Text(), antes)
                                      .arg(pitidos);
                }
                // Put back what was there, as a user correcting it would.
                if (!t->Locked()) t->setText(antes);
            }
            f22.services.closeAllModals(false);
            if (w.isVisible()) dynamic_cast<platform::forms::Form&>(w).Unload();
        });
        pages::abrirHoja(nombre, nullptr);
        f22.services.clearRecord();
    }
    // The mortgage interest total (line 19, code 750), the APV paid to an institution, the time
    // deposits of movable capital income, the institution's and the payer's names.
    for (const char* caja : {"Dbx187 TotAct(-1)", "Dbx185 TotReb(-1)", "Dbx204New Text1(0)",
                             "Dbx175 Company(-1)", "Dbx030 Company(-1)"})
        EXPECT_TRUE(queAbren.contains(QString::fromLatin1(caja)))
            << caja << ": " << queAbren.join(u' ').toStdString();
    EXPECT_GT(tecleadas, 300);
    EXPECT_EQ(faltas.join(u'\n').toStdString(), "");
}

// Every box that looks like one that opens a window (its opener's button) opens one on F2, and on
// Enter where its tooltip promises Enter: a window, or a message saying why it opens none now. A click
// on its button opens it too.
TEST_F(TeclasQueAbren, EveryBoxMarkedAsOpeningOpensOnEnterAndF2) {
    comoTrasUnInicio();
    QStringList faltas;
    int marcadas = 0;
    for (const QString& nombre : hojasRegistradas()) {
        f22.services.answerAllMessages(platform::vbOK);
        f22.services.expectModal([&](QWidget& w) {
            auto* h = dynamic_cast<Hoja*>(&w);
            if (!h || !h->isVisible()) return;
            testsupport::FormDriver d(*h);
            // What a key opens closes at once, so the walk goes on.
            f22.services.closeAllModals(true);
            std::vector<TextBox*> cajas;
            for (ControlBase* c : h->Controls())
                if (auto* t = dynamic_cast<TextBox*>(c);
                    t && t->isVisibleTo(h) && t->isEnabled() && platform::forms::marcadaQueAbre(*t))
                    cajas.push_back(t);
            for (TextBox* t : cajas) {
                if (!w.isVisible()) return;
                ++marcadas;
                const QString caso = QStringLiteral("%1 %2(%3)").arg(nombre, t->Name()).arg(t->Index());
                struct Tecla {
                    const char* nombre;
                    int key;
                    QString texto;
                };
                std::vector<Tecla> teclas{{"F2", Qt::Key_F2, QString()}};
                if (t->ToolTipText().startsWith(QStringLiteral("Enter")))
                    teclas.push_back({"Enter", Qt::Key_Return, QStringLiteral("\r")});
                for (const Tecla& k : teclas) {
                    d.focus(*t);
                    if (d.focused() != t) break;
                    f22.services.clearRecord();
                    d.key(k.key, k.texto);
                    if (f22.services.modalForms().isEmpty() && f22.services.messages().empty())
                        faltas << caso + QStringLiteral(": ") + k.nombre + " opens nothing";
                    if (!w.isVisible()) return;
                }
            }
            if (w.isVisible()) dynamic_cast<platform::forms::Form&>(w).Unload();
        });
        pages::abrirHoja(nombre, nullptr);
        f22.services.clearRecord();
    }
    EXPECT_GT(marcadas, 50);
    EXPECT_EQ(faltas.join(u'\n').toStdString(), "");
}

}  // namespace registry_opening_keys_test
