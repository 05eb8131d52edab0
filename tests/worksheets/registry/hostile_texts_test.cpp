// Every typed amount box of every registered worksheet, against the texts a user types or pastes that
// are not one amount: the box shows the amount it held again, its code or detail keeps the stored
// amount, and the box beeps. A digits-only box typed into takes the digits it was given (each key it
// refuses beeps).
#include <gtest/gtest.h>

#include <QDir>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/Services.h"
#include "platform/ini/Ini.h"
#include "support/FormDriver.h"
#include "support/TextosHostiles.h"
#include "worksheets/framework/Cajas.h"
#include "worksheets/framework/Hoja.h"
#include "worksheets/registry/RegistroFixture.h"

namespace registry_test {

using namespace worksheets;

namespace {

bool esCajaMonto(const Caja& c) { return c.tipo == TipoCaja::Monto || c.tipo == TipoCaja::GuardaAlSalir; }

QString guardado(const Cajas& cajas, int i) {
    const Caja& c = cajas.declaracion(i);
    if (c.destino == Destino::Codigo) return TraerCodigo(c.codigo);
    if (c.destino == Destino::Detalle) return TraerDetalle(cajas.nombreDetalle(i), c.grupo);
    return {};
}

}  // namespace

class WorksheetHostileTexts : public RegistroHojasTest {};

TEST_F(WorksheetHostileTexts, EveryTypedAmountBoxKeepsItsAmount) {
    ASSERT_TRUE(QDir().mkpath(f22.env.root() + QStringLiteral("/CONFIG")));
    ASSERT_TRUE(platform::ini::WritePrivateProfileString(
        QStringLiteral("INFOL16C765") + gRutCarpeta, QStringLiteral("INFO"), QStringLiteral("NO"),
        f22.env.root() + QStringLiteral("/CONFIG/CONFIG.INI")));
    int probadas = 0;
    QStringList faltas;
    for (const QString& nombre : hojasRegistradas()) {
        f22.services.answerAllMessages(platform::vbOK);
        f22.services.expectModal([&](QWidget& w) {
            auto* h = dynamic_cast<Hoja*>(&w);
            if (!h || !h->cajas()) return;
            Cajas& cajas = *h->cajas();
            testsupport::FormDriver d(w);
            // Children a key opens close at once.
            f22.services.closeAllModals(true);
            for (int i = 0; i < cajas.cantidad(); ++i) {
                const Caja& c = cajas.declaracion(i);
                platform::forms::TextBox& t = *cajas.caja(i);
                if (!esCajaMonto(c) || !t.isVisibleTo(&w) || !t.isEnabled() || t.Locked()) continue;
                // A box whose amount the window computes whatever is typed (a total) takes none.
                d.type(t, QStringLiteral("1234"));
                if (d.focused() == &t) d.pressTab();
                if (!w.isVisible()) return;
                if (t.Text() != QLatin1String("1.234")) continue;
                ++probadas;
                const bool soloDigitos = c.teclado == Teclado::Monto;
                for (const bool pegar : {false, true}) {
                    for (const testsupport::TextoHostil& hostil : testsupport::textosHostiles()) {
                        if (!w.isVisible()) return;  // the window closed itself
                        const QString caso = QStringLiteral("%1 %2(%3) %4 %5")
                                                 .arg(nombre, QString::fromLatin1(c.nombre))
                                                 .arg(c.indice)
                                                 .arg(pegar ? "pasted" : "typed")
                                                 .arg(QString::fromLatin1(hostil.nombre));
                        // Entered holding the amount typed before (the window's own rules, such as
                        // a credit's cap, judged it).
                        if (d.focused() == &t) d.pressTab();
                        d.focus(t);
                        const QString antes = t.Text();
                        const QString guardadoAntes = guardado(cajas, i);
                        t.selectAll();
                        const int pitidos = f22.services.beeps();
                        const size_t mensajesAntes = f22.services.messages().size();
                        if (pegar)
                            d.paste(hostil.texto);
                        else
                            d.typeText(hostil.texto);
                        if (d.focused() == &t) d.pressTab();
                        const QStringList admitidos =
                            testsupport::montosAdmitidos(antes, hostil.texto, pegar, soloDigitos);
                        const QString ahora = guardado(cajas, i);
                        const QString mostrado = t.Text();
                        const int pitos = f22.services.beeps() - pitidos;
                        // A leave that refuses the text says so once, naming it.
                        int rechazos = 0;
                        for (size_t m = mensajesAntes; m < f22.services.messages().size(); ++m)
                            if (f22.services.messages()[m].text.startsWith(
                                    mensajeNumeroInvalido({}).chopped(1)))
                                ++rechazos;
                        const bool palabraTecleada =
                            !pegar && !soloDigitos && hostil.texto == QLatin1String("abc");
                        const bool diceBien = rechazos <= 1 && (!palabraTecleada || rechazos == 1);
                        const bool guardaBien =
                            ahora == guardadoAntes || ValorMonto(ahora) == ValorMonto(mostrado);
                        bool admitido = admitidos.contains(mostrado);
                        const QString digitos = testsupport::soloDigitos(hostil.texto).left(15);
                        if (!admitido && soloDigitos && !pegar && !digitos.isEmpty()) {
                            // The window's own rules (a cap) may change the digits it took: they
                            // do the same to the digits typed alone.
                            d.type(t, digitos);
                            if (d.focused() == &t) d.pressTab();
                            admitido = t.Text() == mostrado;
                        }
                        if (!admitido || !guardaBien || pitos == 0 || !diceBien)
                            faltas << QStringLiteral(
                                          "%1: shows '%2' (was '%3'), stores '%4', beeps %5, says %6")
                                          .arg(caso, mostrado, antes, ahora)
                                          .arg(pitos)
                                          .arg(rechazos);
                    }
                }
            }
            f22.services.closeAllModals(false);
            if (w.isVisible()) dynamic_cast<platform::forms::Form&>(w).Unload();
        });
        pages::abrirHoja(nombre, nullptr);
        f22.services.clearRecord();
    }
    EXPECT_GE(probadas, 279) << "every typed amount box of the registered worksheets";
    EXPECT_EQ(faltas.join(u'\n').toStdString(), "");
}

}  // namespace registry_test
