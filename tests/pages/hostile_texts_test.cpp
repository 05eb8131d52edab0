// Every typed amount box of every page, against the texts a user types or pastes that are not one
// amount: the box shows its amount again, the stored amount is kept and the box beeps.
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "common/Conv32.h"
#include "common/RegistroSecciones.h"
#include "pages/PaginaF22.h"
#include "pages/PaginasFixture.h"
#include "pages/SeccionesPaginas.h"
#include "platform/forms/Services.h"
#include "support/TextosHostiles.h"

namespace {

using pages::Entrada;
using pages::PaginaF22;

class PageHostileTexts : public pagestest::PaginasTest {};

TEST_F(PageHostileTexts, EveryTypedBoxKeepsItsAmount) {
    pages::registrarSecciones();
    int probadas = 0;
    QStringList faltas;
    for (int seccion = 1; seccion <= 18; ++seccion) {
        const shell::FabricaSeccion fabrica = shell::fabricaSeccion(seccion);
        if (!fabrica) continue;
        std::unique_ptr<platform::forms::Form> f(fabrica(nullptr));
        auto* p = dynamic_cast<PaginaF22*>(f.get());
        if (!p) continue;
        for (const pages::Casilla& c : p->casillas())
            if (c.entrada == Entrada::Digitada || c.entrada == Entrada::SoloDigitos) guardar(c.codigo, 4321);
        svc.answerAllMessages(platform::vbOK);
        svc.closeAllModals(true);
        testsupport::FormDriver d(*p);
        for (const pages::Casilla& c : p->casillas()) {
            if (c.entrada != Entrada::Digitada && c.entrada != Entrada::SoloDigitos) continue;
            platform::forms::TextBox& caja = p->linea(c.indice);
            if (!caja.isVisibleTo(p) || !caja.isEnabled() || caja.Locked()) continue;
            // A box whose amount the page computes whatever is typed (line 63's tax) takes none.
            d.type(caja, QStringLiteral("1234"));
            d.pressTab();
            if (caja.Text() != QLatin1String("1.234") || codigo(c.codigo) != QLatin1String("1.234")) continue;
            ++probadas;
            const bool soloDigitos = c.entrada == Entrada::SoloDigitos;
            for (const bool pegar : {false, true}) {
                for (const testsupport::TextoHostil& h : testsupport::textosHostiles()) {
                    const QString nombre = QStringLiteral("%1 box %2 (code %3) %4 %5")
                                               .arg(p->objectName())
                                               .arg(c.indice)
                                               .arg(qint64(c.codigo))
                                               .arg(pegar ? "pasted" : "typed")
                                               .arg(QString::fromLatin1(h.nombre));
                    // Entered, the box shows its stored amount.
                    d.focus(caja);
                    guardar(c.codigo, 4321);
                    caja.setText(QStringLiteral("4.321"));
                    caja.selectAll();
                    const int pitidos = svc.beeps();
                    if (pegar)
                        d.paste(h.texto);
                    else
                        d.typeText(h.texto);
                    d.pressTab();
                    const QStringList admitidos =
                        testsupport::montosAdmitidos(QStringLiteral("4.321"), h.texto, pegar, soloDigitos);
                    const QString guardado = codigo(c.codigo);
                    if (!admitidos.contains(caja.Text()) || guardado != caja.Text() || svc.beeps() == pitidos)
                        faltas << QStringLiteral("%1: shows '%2', stores '%3', beeps %4")
                                      .arg(nombre, caja.Text(), guardado)
                                      .arg(svc.beeps() - pitidos);
                }
            }
        }
        svc.clearRecord();
        f->Unload();
    }
    EXPECT_GE(probadas, 40) << "every typed amount box of the pages";
    EXPECT_EQ(faltas.join(u'\n').toStdString(), "");
}

}  // namespace
