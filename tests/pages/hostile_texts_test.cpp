// Every typed amount box of every page, against the texts a user types or pastes that are not one
// amount: the box shows its amount again (or, typed, what its accepted keys left), stores what it
// shows and beeps. Typed, a key no amount takes is refused where it comes, and the keys after it
// still replace the selected amount: a leading blank, "+", "$", a letter or an invisible mark never
// joins the digits to the amount that was shown.
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>
#include <vector>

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

// Texts that start with a key no amount takes, typed over the amount shown.
std::vector<testsupport::TextoHostil> textosTecleados() {
    return {
        {"leading blank", QStringLiteral(" 1234")},
        {"plus sign", QStringLiteral("+1234")},
        {"currency sign then digits", QStringLiteral("$1234")},
        {"letter then digits", QStringLiteral("a1234")},
        {"right-to-left mark then digits", QString(QChar(0x200F)) + QStringLiteral("1234")},
        {"left-to-right mark then digits", QString(QChar(0x200E)) + QStringLiteral("1234")},
        {"fullwidth digits", QString::fromUtf8("\xEF\xBC\x91\xEF\xBC\x92\xEF\xBC\x93\xEF\xBC\x94")},
        {"hexadecimal", QStringLiteral("0x10")},
        {"parentheses", QStringLiteral("(500)")},
    };
}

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
        // Line 33's and line 40's credits are capped by a tenth of the taxable base: a large one.
        guardar(170, 1e9);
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
            std::vector<testsupport::TextoHostil> textos(testsupport::textosHostiles().begin(),
                                                         testsupport::textosHostiles().end());
            const std::vector<testsupport::TextoHostil> tecleados = textosTecleados();
            for (const bool pegar : {false, true}) {
                std::vector<testsupport::TextoHostil> todos = textos;
                if (!pegar) todos.insert(todos.end(), tecleados.begin(), tecleados.end());
                for (const testsupport::TextoHostil& h : todos) {
                    const QString nombre = QStringLiteral("%1 box %2 (code %3) %4 %5")
                                               .arg(p->objectName())
                                               .arg(c.indice)
                                               .arg(qint64(c.codigo))
                                               .arg(pegar ? "pasted" : "typed")
                                               .arg(QString::fromLatin1(h.nombre));
                    // Entered, the box shows its stored amount.
                    d.focus(caja);
                    guardar(170, 1e9);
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
