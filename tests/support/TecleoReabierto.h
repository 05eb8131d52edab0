#pragma once
// A box typed over key by key and left, then its window opened again, and again after the taxpayer is:
// the window is checked after each key (nothing is stored while typing) and after the leave, and what
// it shows after the leave is what it shows opened again, from the store alone.
#include <gtest/gtest.h>

#include <QStringList>
#include <functional>

#include "platform/forms/Controls.h"
#include "support/EstadoAlmacen.h"
#include "support/F22Fixture.h"
#include "support/FormDriver.h"
#include "support/TeclaATecla.h"

namespace testsupport {

struct Tecleo {
    const char* teclas;  // over the box's text, selected ('\b': Backspace)
    bool aceptar;        // left by the window's accepting button, else by Tab
    const char* aviso;   // what the leave's refusal says; nullptr: no message
};

// `caja` the box typed; `aceptar` the button that accepts and closes; `trasTecla(h, k)` checks the
// window after key k, `trasSalir(h)` after the leave; `mostrado(h)` what must show the same again.
template <class H>
void teclearYReabrir(F22Fixture& f22, const Tecleo& t, const QString& aceptar,
                     const std::function<platform::forms::TextBox&(H&)>& caja,
                     const std::function<void(H&, int)>& trasTecla, const std::function<void(H&)>& trasSalir,
                     const std::function<QStringList(H&)>& mostrado) {
    ScriptedServices& svc = f22.services;
    QStringList antes;
    {
        H h;
        h.Show();
        FormDriver d(h);
        d.focus(caja(h));
        caja(h).selectAll();
        svc.clearRecord();
        const QStringList almacen = estadoAlmacen();
        teclaATecla(d, QString::fromLatin1(t.teclas), [&](int k) {
            trasTecla(h, k);
            EXPECT_EQ(estadoAlmacen(), almacen) << "nothing stored while typing";
        });
        EXPECT_TRUE(svc.messageTexts().isEmpty()) << svc.messageTexts().join('\n').toStdString();
        if (t.aviso) svc.expectMessage(platform::vbOK, QString::fromUtf8(t.aviso));
        // A button runs the leave of the box with the focus first.
        const auto pulsar = [&h, &aceptar] {
            auto* b = h.boton(aceptar);
            ASSERT_NE(b, nullptr);
            platform::forms::raiseEvent(b->Click);
        };
        if (t.aceptar) {
            pulsar();
            EXPECT_FALSE(h.isVisible());
        } else {
            d.pressTab();
        }
        EXPECT_EQ(svc.messageTexts().size(), t.aviso ? 1 : 0);
        trasSalir(h);
        antes = mostrado(h);
        if (h.isVisible()) pulsar();
    }
    for (const bool contribuyente : {false, true}) {
        SCOPED_TRACE(contribuyente ? "the taxpayer opened again" : "the window opened again");
        if (contribuyente) f22.reabrir();
        H h;
        h.Show();
        EXPECT_EQ(mostrado(h), antes);
        h.Unload();
    }
}

}  // namespace testsupport
