// A page stores what the user typed; a figure the pass computes is never stored back from the text the
// page shows. Each case shows a page, lets another window change the computed figures behind it, and
// has the page store as the user's steps make it (a box passed through, a redraw request, the unload)
// with a pass that then fails: the store keeps the figures it held, not the page's.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/AccesoMotor.h"
#include "pages/Form22_1_2021.h"
#include "pages/Form22_2_2018.h"
#include "pages/Form22_3_2018.h"
#include "pages/Form22_4New_2020.h"
#include "pages/Form22_4_2021.h"
#include "pages/Form22_5_2018.h"
#include "pages/PaginasFixture.h"

namespace {

using PageStores = pagestest::PaginasTest;

// Each table row names a page, the step a user makes on it and the computed codes that step must
// leave alone. The loop builds the page, overwrites those codes in the store behind it, replaces
// one step of the pass with one that throws, performs the row's step and compares the codes read
// before and after. The order matters: the page must be showing its older figures before the store
// changes, or a figure written back from its text would look the same as the stored one.
TEST_F(PageStores, NoComputedFigureIsStoredFromThePagesText) {
    struct Case {
        const char* name;
        std::function<std::unique_ptr<pages::PaginaF22>()> pagina;
        // The step gets both the page and the driver, so a row can act by keyboard and focus or
        // call the page directly, as the unload and redraw rows do.
        std::function<void(pages::PaginaF22&, testsupport::FormDriver&)> paso;
        // The codes are read before and after the step, and any difference fails the row, so a
        // code that the step rightly changes does not belong here.
        std::vector<double> calculados;
    };
    const Case cases[] = {
        {"page 1: the foreign wages passed through",
         [] { return std::make_unique<Form22_1_2021>(); },
         [](pages::PaginaF22& p, testsupport::FormDriver& d) {
             // Box 36 is entered and left with nothing typed, so its leave reaction runs with only
             // the shown text at hand.
             d.focus(p.linea(36));
             d.focus(p.linea(38));
         },
         {1098, 161}},
        {"page 2: a redraw request",
         [] { return std::make_unique<Form22_2_2018>(); },
         [](pages::PaginaF22& p, testsupport::FormDriver&) { p.ReCa->setCaption(QStringLiteral(" ")); },
         {169, 764, 158, 766}},
        {"page 2: its unload",
         [] { return std::make_unique<Form22_2_2018>(); },
         [](pages::PaginaF22& p, testsupport::FormDriver&) { p.Unload(); },
         {169, 764}},
        {"page 2: the donations typed and left",
         [] { return std::make_unique<Form22_2_2018>(); },
         [](pages::PaginaF22& p, testsupport::FormDriver& d) {
             d.type(p.linea(1), QStringLiteral("1500"));
             d.focus(p.linea(12));
         },
         {764}},
        {"page 3: a typed box left",
         [] { return std::make_unique<Form22_3_2018>(); },
         [](pages::PaginaF22& p, testsupport::FormDriver& d) {
             d.type(p.linea(0), QStringLiteral("4000"));
             d.focus(p.linea(2));
         },
         {304, 1639, 1636, 1637}},
        {"page 4: typed bases left",
         [] { return std::make_unique<Form22_4_2021>(); },
         [](pages::PaginaF22& p, testsupport::FormDriver& d) {
             // Typing in a box moves the focus to it, so boxes 30 and 32 are left as the next one
             // is typed in; box 43 is left by the last focus.
             d.type(p.linea(30), QStringLiteral("100"));
             d.type(p.linea(32), QStringLiteral("950"));
             d.type(p.linea(43), QStringLiteral("401"));
             d.focus(p.linea(16));
         },
         {909, 952, 1644, 1007, 114, 863, 1136, 133, 76}},
        {"page 4: a worksheet closed",
         [] { return std::make_unique<Form22_4_2021>(); },
         [this](pages::PaginaF22& p, testsupport::FormDriver&) {
             // The sheet is registered so that the double click can open it, and the empty handler
             // lets it close with nothing entered. What follows the closing is what this row
             // tries.
             registrarHoja(QStringLiteral("Dbx060"));
             svc.expectModal([](QWidget&) {});
             p.linea_DblClick(18);
         },
         {863}},
        {"page 4: its redraw",
         [] { return std::make_unique<Form22_4_2021>(); },
         [](pages::PaginaF22& p, testsupport::FormDriver&) { p.redibujar(); },
         {114, 1007, 1052, 1053}},
        {"page 5: its redraw",
         [] { return std::make_unique<Form22_4New_2020>(); },
         [](pages::PaginaF22& p, testsupport::FormDriver&) { p.redibujar(); },
         {114, 863, 1052, 1053}},
        {"page 5: a box left, then its unload",
         [] { return std::make_unique<Form22_4New_2020>(); },
         [](pages::PaginaF22& p, testsupport::FormDriver& d) {
             // Box 47 is left before the unload, so both ways of storing run in one turn.
             d.type(p.linea(44), QStringLiteral("2500"));
             d.type(p.linea(47), QStringLiteral("300"));
             d.focus(p.linea(52));
             p.Unload();
         },
         {914, 925, 1052, 1053, 756}},
        {"page 6: typed boxes left",
         [] { return std::make_unique<Form22_5_2018>(); },
         [](pages::PaginaF22& p, testsupport::FormDriver& d) {
             d.type(p.linea(4), QStringLiteral("300"));
             d.type(p.linea(26), QStringLiteral("50"));
             d.type(p.linea(35), QStringLiteral("20"));
             d.type(p.linea(23), QStringLiteral("10"));
             d.focus(p.linea(7));
         },
         {849, 871, 882, 1648, 834, 305, 58, 1796}},
        {"page 6: a redraw request",
         [] { return std::make_unique<Form22_5_2018>(); },
         [](pages::PaginaF22& p, testsupport::FormDriver&) { p.ReCa->setCaption(QStringLiteral(" ")); },
         {849, 882, 871, 305, 58, 769}},
        {"page 6: its unload",
         [] { return std::make_unique<Form22_5_2018>(); },
         [](pages::PaginaF22& p, testsupport::FormDriver&) { p.Unload(); },
         {912, 882, 305}},
    };
    svc.answerAllMessages(platform::vbOK);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The throwing step put in by the previous row must not be in force while the next page
        // loads.
        engine::restablecerPasos();
        std::unique_ptr<pages::PaginaF22> p = c.pagina();
        testsupport::FormDriver d(*p);
        // Another window and its pass changed them after the page showed them.
        double n = 700000;
        // Every code gets its own amount: on page 1, code 1098 holds 701000 and 161 holds 702000.
        // A figure stored under the wrong code is therefore noticed too.
        for (double cod : c.calculados) guardar(cod, n += 1000);
        QStringList guardados;
        // The expected texts come from the store through the same reader used after the step, so
        // number formatting cannot cause a difference.
        for (double cod : c.calculados) guardados << codigo(cod);
        // A pass that refuses keeps nothing of its own.
        engine::sustituirPaso(QStringLiteral("CalcCod91"),
                              []() -> bool { throw engine::ErrorMotor(QStringLiteral("fila dañada")); });
        c.paso(*p, d);
        QStringList ahora;
        for (double cod : c.calculados) ahora << codigo(cod);
        EXPECT_EQ(ahora.join(u' ').toStdString(), guardados.join(u' ').toStdString());
        // Rows whose step is the unload have closed the page already.
        if (p->Loaded()) p->Unload();
    }
}

}  // namespace
