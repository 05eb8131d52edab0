// The display worksheets of codes 79, 755 and 756: the amounts they show and what closing stores.
#include <gtest/gtest.h>

#include "OtrosImpuestosFixture.h"
#include "worksheets/other_taxes/HojasMuestraImpuestos.h"

namespace display_test {

using namespace other_taxes_test;
using namespace worksheets;

// Each test stores the codes a worksheet reads, opens it, compares its labels with the expected
// text, closes it with Cancel and reads the worksheet's own code back. The line and code globals
// are set before the worksheet is built. Dbx060 and Dbx180 must leave their code at 0, while
// closing Dbx179 must write code 755. One case of each table also saves a picture.
class Muestra : public OtrosImpuestos {
protected:
    // A label that isn't found gives a text no case expects, so the comparison fails instead of a
    // null pointer being followed.
    static QString etiqueta(const Hoja& h, const char* nombre) {
        const auto* l = h.findChild<platform::forms::Label*>(QString::fromLatin1(nombre));
        return l ? l->Caption() : QStringLiteral("<none>");
    }
};

TEST_F(Muestra, Dbx060ShowsFortyPercentLessTheRebatesWithoutAMessage) {
    struct Case {
        const char* name;
        double c77, c74;
        const char *impuesto, *saldo;
    };
    // 40 % of 1001 is 400.4, shown as 400. Less rebates of 100 it leaves 300; less 500 it leaves
    // -100, shown in parentheses and, unlike in Dbx179, without a message.
    const Case cases[] = {
        {"both absent", 0, 0, "0 ", "0 "},
        {"400.4 rounds to 400", 1001, 100, "400 ", "300 "},
        {"rebates above the tax", 1001, 500, "400 ", "(100) "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        guardar({{77, c.c77}, {74, c.c74}});
        gLineaActual = 56;
        gCodigoActual = 79;
        Dbx060 h;
        h.Show();
        EXPECT_EQ(etiqueta(h, "Imp40"), c.impuesto);
        EXPECT_EQ(etiqueta(h, "Saldo"), c.saldo);
        EXPECT_TRUE(svc.messages().empty());
        if (c.c74 == 100) {
            EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx060"))));
        }
        clic(h.boton(QStringLiteral("Cancel")));
        EXPECT_FALSE(h.isVisible());
        EXPECT_EQ(codigo(79), 0) << "nothing stored";
    }
}

TEST_F(Muestra, Dbx179ClosingHasTheEngineStoreCode755) {
    struct Case {
        const char* name;
        double c753, c754;
        const char* saldo;
        double guardado;
        bool aviso;
    };
    const Case cases[] = {
        {"350.35 rounds to 350", 1001, 0, "350 ", 350, false},
        {"rebates above the tax: message, 0 stored", 1001, 400, "(50) ", 0, true},
        {"both absent", 0, 0, "0 ", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Code 755 starts at 999, so a stored 0 can't be mistaken for a code left untouched.
        guardar({{753, c.c753}, {754, c.c754}, {755, 999}});
        gLineaActual = 64;
        gCodigoActual = 755;
        Dbx179 h;
        h.Show();
        EXPECT_EQ(etiqueta(h, "Saldo"), c.saldo);
        if (c.c753 == 1001 && !c.aviso) {
            EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx179"))));
        }
        // The message belongs to closing, not to showing, so it is announced just before the
        // click.
        if (c.aviso) svc.expectMessage(platform::vbOK, QStringLiteral("El Saldo no puede ser negativo"));
        clic(h.boton(QStringLiteral("Cancel")));
        EXPECT_FALSE(h.isVisible());
        EXPECT_EQ(codigo(755), c.guardado);
    }
}

TEST_F(Muestra, Dbx180AddsCodes21And43) {
    struct Case {
        double c21, c43;
        const char* total;
    };
    // 105262 + 26316 = 131578, shown with a dot between thousands.
    const Case cases[] = {{0, 0, "0 "}, {105262, 26316, "131.578 "}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        guardar({{21, c.c21}, {43, c.c43}});
        gLineaActual = 71;
        gCodigoActual = 756;
        Dbx180 h;
        h.Show();
        EXPECT_EQ(etiqueta(h, "Total"), c.total);
        if (c.c21 != 0) {
            EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx180"))));
        }
        clic(h.boton(QStringLiteral("Cancel")));
        EXPECT_EQ(codigo(756), 0) << "nothing stored";
    }
}

}  // namespace display_test
