// F2 on a typed box that opens a worksheet opens it, as its double-click does: a typed box takes its
// keys as its amount, so without F2 its worksheet is reached by the mouse only. The box's tooltip
// says so. F2 on a typed box without a worksheet does nothing, and where the double-click opens
// nothing (a page closed to entry) neither does F2.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "pages/Form22_3_2018.h"
#include "pages/Form22_4New_2020.h"
#include "pages/Form22_4_2021.h"
#include "pages/PaginasFixture.h"

namespace {

class WorksheetKey : public pagestest::PaginasTest {};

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

}  // namespace
