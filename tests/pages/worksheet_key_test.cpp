// F2 on a typed box that opens a worksheet opens it, as its double-click does: a typed box takes its
// keys as its amount, so without F2 its worksheet is reached by the mouse only. The box's tooltip
// says so. F2 on a typed box without a worksheet does nothing, and where the double-click opens
// nothing (a page closed to entry) neither does F2.
#include <gtest/gtest.h>

#include <QToolTip>
#include <functional>
#include <memory>

#include "common/RegistroSecciones.h"
#include "pages/Form22_3_2018.h"
#include "pages/Form22_4New_2020.h"
#include "pages/Form22_4_2021.h"
#include "pages/PaginasFixture.h"
#include "pages/SeccionesPaginas.h"
#include "platform/forms/Services.h"

namespace {

class WorksheetKey : public pagestest::PaginasTest {
protected:
    // Runs prueba on each visible, enabled box that a page of the sections computes or only shows, with
    // a driver on its page and a name for the reports; messages are answered and modal windows closed.
    void porCadaCajaLlenada(
        const std::function<void(pages::PaginaF22&, testsupport::FormDriver&, const pages::Casilla&,
                                 platform::forms::TextBox&, const QString& nombre)>& prueba) {
        pages::registrarSecciones();
        for (int seccion = 1; seccion <= 18; ++seccion) {
            const shell::FabricaSeccion fabrica = shell::fabricaSeccion(seccion);
            if (!fabrica) continue;
            std::unique_ptr<platform::forms::Form> f(fabrica(nullptr));
            auto* p = dynamic_cast<pages::PaginaF22*>(f.get());
            if (!p) continue;
            svc.answerAllMessages(platform::vbOK);
            svc.closeAllModals(true);
            testsupport::FormDriver d(*p);
            for (const pages::Casilla& c : p->casillas()) {
                if (c.entrada != pages::Entrada::Calculada && c.entrada != pages::Entrada::Mostrada) continue;
                platform::forms::TextBox& caja = p->linea(c.indice);
                if (!caja.isVisibleTo(p) || !caja.isEnabled()) continue;
                prueba(*p, d, c, caja,
                       QStringLiteral("%1 box %2 (code %3)")
                           .arg(p->objectName())
                           .arg(c.indice)
                           .arg(qint64(c.codigo)));
            }
            svc.clearRecord();
            f->Unload();
        }
    }
};

TEST_F(WorksheetKey, F2OnATypedBoxOpensItsWorksheet) {
    struct Case {
        const char* name;
        std::function<std::unique_ptr<pages::PaginaF22>()> crear;
        int caja;
        const char* hoja;  // nullptr: the box opens nothing
        int linea;
    };
    const auto pagina3 = [] { return std::make_unique<Form22_3_2018>(); };
    // Line 70 takes an amount with the additional tax only.
    const auto pagina5 = [] {
        gImpuestoAdicional = true;
        return std::make_unique<Form22_4New_2020>();
    };
    // Not taxed as a person: page 3 is closed to entry.
    const auto pagina3Cerrada = [] {
        gTributaComoPersona = 0;
        return std::make_unique<Form22_3_2018>();
    };
    const auto pagina4 = [] {
        abrirContribuyente(QStringLiteral("12345678-5"), 1, 0);
        return std::make_unique<Form22_4_2021>();
    };
    const Case cases[] = {
        {"page 3, education credit (code 895)", pagina3, 14, "Dbx201", 38},
        {"page 3, line 26 (code 1035)", pagina3, 5, "Dbx278", 26},
        {"page 3, line 35 (code 1636)", pagina3, 26, "Dbx285", 35},
        {"page 3, line 36 (code 1637)", pagina3, 27, "Dbx286", 36},
        {"page 3, line 37 (code 1638)", pagina3, 3, "Dbx287", 37},
        {"page 5, line 70 (code 1052)", pagina5, 53, "Dbx279", 70},
        {"page 4, line 60 (code 1102)", pagina4, 25, "Dbx283", 60},
        {"page 3, line 22 opens nothing", pagina3, 0, nullptr, 0},
        {"page 3, line 39 opens nothing", pagina3, 15, nullptr, 0},
        {"page 3 closed to entry, code 895", pagina3Cerrada, 14, nullptr, 0},
    };
    for (const Case& c : cases)
        if (c.hoja) registrarHoja(QString::fromLatin1(c.hoja));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gTributaComoPersona = 1;
        gImpuestoAdicional = false;
        std::unique_ptr<pages::PaginaF22> p = c.crear();
        p->Load();
        testsupport::FormDriver d(*p);
        platform::forms::TextBox& caja = p->linea(c.caja);
        ASSERT_TRUE(caja.isEnabled());
        d.focus(caja);
        const QString texto = caja.Text();
        olvidarLlamadas();
        const int pitidos = svc.beeps();
        if (c.hoja) {
            EXPECT_TRUE(caja.ToolTipText().contains("F2")) << caja.ToolTipText().toStdString();
            svc.expectModal([](QWidget&) {});
        } else {
            EXPECT_TRUE(p->casilla(c.caja)->abre || !caja.ToolTipText().contains("F2"));
        }
        d.key(Qt::Key_F2);
        if (c.hoja) {
            ASSERT_EQ(aperturas.size(), 1u);
            EXPECT_EQ(aperturas[0].hoja, c.hoja);
            EXPECT_EQ(aperturas[0].linea, c.linea);
        } else {
            EXPECT_TRUE(intentos.isEmpty());
            EXPECT_TRUE(recalculos.empty());
            EXPECT_EQ(svc.beeps(), pitidos);
        }
        EXPECT_EQ(caja.Text(), texto);  // the key typed nothing
    }
}

// A box whose amount comes from the worksheet it opens takes no typed amount: the worksheet window
// would take the first key to open, lose those typed while it opens and put the rest in its first
// box (1950000 typed on code 36 became a January payment of 50000). The keys are refused with one
// beep, the box keeps its text selected, nothing opens; Enter and F2 open the worksheet the double-click
// opens, and the tooltip says so.
TEST_F(WorksheetKey, KeysTypedOnABoxThatOpensItsWorksheetAreNotCut) {
    QStringList faltas;
    QStringList probadas;
    porCadaCajaLlenada([&](pages::PaginaF22& p, testsupport::FormDriver& d, const pages::Casilla& c,
                           platform::forms::TextBox& caja, const QString& nombre) {
        // What the mouse opens on this box.
        olvidarLlamadas();
        p.linea_DblClick(c.indice);
        const QStringList hoja = intentos;
        if (hoja.isEmpty()) return;
        probadas << QString::number(qint64(c.codigo));
        d.focus(caja);
        const QString texto = caja.Text();
        olvidarLlamadas();
        const int pitidos = svc.beeps();
        d.typeText(QStringLiteral("1950000"));
        if (!intentos.isEmpty() || caja.Text() != texto || caja.selectedText() != texto ||
            svc.beeps() != pitidos + 1)
            faltas << QStringLiteral("%1: typed opens '%2', shows '%3' selecting '%4', beeps %5")
                          .arg(nombre, intentos.join(u','), caja.Text(), caja.selectedText())
                          .arg(svc.beeps() - pitidos);
        olvidarLlamadas();
        d.key(Qt::Key_F2);
        if (intentos != hoja) faltas << QStringLiteral("%1: F2 opens '%2'").arg(nombre, intentos.join(u','));
        // Enter opens it too, and the tooltip names every key that does.
        olvidarLlamadas();
        d.focus(caja);
        d.key(Qt::Key_Return);
        if (intentos != hoja)
            faltas << QStringLiteral("%1: Enter opens '%2'").arg(nombre, intentos.join(u','));
        if (!caja.ToolTipText().startsWith(QStringLiteral("Enter, F2 o doble clic: ")))
            faltas << QStringLiteral("%1: tooltip '%2'").arg(nombre, caja.ToolTipText());
    });
    // PPM (36), the training credit (82), other movable capital income (155) and line 54 (187).
    for (const char* codigo : {"36", "82", "155", "187"})
        EXPECT_TRUE(probadas.contains(QString::fromLatin1(codigo)))
            << codigo << ": " << probadas.join(u' ').toStdString();
    EXPECT_EQ(faltas.join(u'\n').toStdString(), "");
}

// Every box whose amount the page fills (from a worksheet, a computation or the store) takes no typed
// key, whether it opens a worksheet or not: what was typed there would be dropped by the next redraw,
// or cut by the window opening. The digits are refused with one beep, the box keeps its text
// selected, nothing opens and nothing is stored.
TEST_F(WorksheetKey, EveryBoxThePageFillsRefusesTypedDigits) {
    QStringList faltas;
    QStringList probadas;
    porCadaCajaLlenada([&](pages::PaginaF22&, testsupport::FormDriver& d, const pages::Casilla& c,
                           platform::forms::TextBox& caja, const QString& nombre) {
        probadas << QString::number(qint64(c.codigo));
        d.focus(caja);
        const QString texto = caja.Text();
        const QString guardado = codigo(c.codigo);
        olvidarLlamadas();
        svc.clearRecord();
        d.typeText(QStringLiteral("1234"));
        if (!intentos.isEmpty() || caja.Text() != texto || caja.selectedText() != texto || svc.beeps() != 1 ||
            !svc.messages().empty())
            faltas << QStringLiteral("%1: typed opens '%2', shows '%3' selecting '%4', beeps %5, says %6")
                          .arg(nombre, intentos.join(u','), caja.Text(), caja.selectedText())
                          .arg(svc.beeps())
                          .arg(svc.messages().size());
        d.pressTab();
        if (codigo(c.codigo) != guardado)
            faltas << QStringLiteral("%1: stores '%2' (was '%3')").arg(nombre, codigo(c.codigo), guardado);
    });
    // Page 3's lines 27 (910), 35 to 37 (1636, 1637, 1638) and 41 (1639); page 5's code 900; page 2's
    // subtotal 158.
    for (const char* codigo : {"910", "1636", "1637", "1638", "1639", "900", "158"})
        EXPECT_TRUE(probadas.contains(QString::fromLatin1(codigo)))
            << codigo << ": " << probadas.join(u' ').toStdString();
    EXPECT_EQ(faltas.join(u'\n').toStdString(), "");
}

// Every box of the pages that looks like one that opens its worksheet (its opener's button at the
// right edge) opens it on F2; a filled box among them, which takes no typing, shows at the box what
// opens it when a digit is refused.
TEST_F(WorksheetKey, EveryBoxMarkedAsOpeningOpensOnF2AndSaysSoOnARefusedKey) {
    pages::registrarSecciones();
    QStringList faltas;
    int marcadas = 0;
    for (int seccion = 1; seccion <= 18; ++seccion) {
        const shell::FabricaSeccion fabrica = shell::fabricaSeccion(seccion);
        if (!fabrica) continue;
        std::unique_ptr<platform::forms::Form> f(fabrica(nullptr));
        auto* p = dynamic_cast<pages::PaginaF22*>(f.get());
        if (!p) continue;
        svc.answerAllMessages(platform::vbOK);
        svc.closeAllModals(true);
        testsupport::FormDriver d(*p);
        for (const pages::Casilla& c : p->casillas()) {
            platform::forms::TextBox& caja = p->linea(c.indice);
            if (!caja.isVisibleTo(p) || !caja.isEnabled() || !platform::forms::marcadaQueAbre(caja)) continue;
            ++marcadas;
            const QString nombre =
                QStringLiteral("%1 box %2 (code %3)").arg(p->objectName()).arg(c.indice).arg(qint64(c.codigo));
            d.focus(caja);
            olvidarLlamadas();
            svc.clearRecord();
            d.key(Qt::Key_F2);
            // Its worksheet, or a message saying why it opens none now.
            if (intentos.isEmpty() && svc.messages().empty()) faltas << nombre + QStringLiteral(": F2 opens nothing");
            if (c.entrada != pages::Entrada::Calculada && c.entrada != pages::Entrada::Mostrada) continue;
            d.focus(caja);
            QToolTip::hideText();
            d.typeText(QStringLiteral("1"));
            if (!QToolTip::isVisible() || QToolTip::text() != caja.ToolTipText())
                faltas << nombre + QStringLiteral(": the refused key shows '%1'").arg(QToolTip::text());
            QToolTip::hideText();
        }
        svc.clearRecord();
        f->Unload();
    }
    EXPECT_GT(marcadas, 20);
    EXPECT_EQ(faltas.join(u'\n').toStdString(), "");
}

}  // namespace
