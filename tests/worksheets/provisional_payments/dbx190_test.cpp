// Code 833: twelve withholdings by item, each stored as its box is left, the code their sum.
#include <gtest/gtest.h>

#include "PagosFixture.h"
#include "worksheets/provisional_payments/HojasRetenciones.h"

namespace dbx190_test {

using namespace pagos_test;
using namespace worksheets;

class Dbx190Test : public Pagos {
protected:
    void SetUp() override {
        Pagos::SetUp();
        linea(78, 833);
    }
};

TEST_F(Dbx190Test, ANewTaxpayerShowsZeros) {
    Dbx190 h;
    h.Show();
    EXPECT_EQ(h.windowTitle(), QStringLiteral("Retenciones por Otras Rentas"));
    EXPECT_EQ(h.cantidad(), 12);
    for (int i = 0; i < h.cantidad(); ++i) EXPECT_EQ(h.caja(i)->Text(), QStringLiteral("0")) << i;
    EXPECT_EQ(h.TotalLinea->Caption(), QStringLiteral("0"));
    EXPECT_EQ(h.Value(6), nullptr) << "the array has no element 6";
    EXPECT_TRUE(h.LibroBtn->Enabled());
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx190"))));
    clic(h.boton(QStringLiteral("Ok")));
}

TEST_F(Dbx190Test, ALeftBoxStoresItselfAndTheCode) {
    struct Case {
        const char* name;
        int indice;
        const char* detalle;
        const char* tecleado;
        const char* guardado;  // the detail after the leave
        double cod833;
    };
    const Case cases[] = {
        {"plain", 0, "DETL75L1RERB", "1500", "1500", 1500},
        {"negative stored absolute", 13, "DETL75L6OTR", "-2000", "2000", 3500},
        {"decimal comma rounds", 2, "DETL75L1RERA", "1234,6", "1235", 4735},
        {"not a number keeps everything", 5, "DETL75LARERP", "abc", "0", 4735},
        {"box 4 read the regional way", 4, "DETL75L4REVM", "1.000", "1000", 5735},
    };
    Dbx190 h;
    h.Show();
    testsupport::FormDriver d(h);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (QByteArray(c.tecleado) == "abc")
            svc.expectMessage(platform::vbOK, QStringLiteral("Caracter Inválido en el número 'abc'"));
        d.enter(*h.Value(c.indice), QString::fromLatin1(c.tecleado));
        EXPECT_EQ(detalle(c.detalle, 18), QString::fromLatin1(c.guardado));
        EXPECT_EQ(codigo(833), c.cod833);
        if (QByteArray(c.tecleado) == "abc") {
            EXPECT_EQ(h.Value(c.indice)->Text(), QStringLiteral("0"));
        } else {
            EXPECT_EQ(h.Value(c.indice)->Text(), QString::fromLatin1(c.guardado)) << "reloaded as stored";
            EXPECT_EQ(h.TotalLinea->Caption(), QString::number(c.cod833, 'f', 0));
        }
    }
    EXPECT_EQ(detalle("DETL75L5RERA", 18), QStringLiteral("0")) << "no box of its own";
    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_EQ(codigo(833), 5735);
}

TEST_F(Dbx190Test, EnterFollowsTheDesignedTabOrder) {
    Dbx190 h;
    h.Show();
    testsupport::FormDriver d(h);
    // The boxes go down the screen; the help button and Ok keep their places among them.
    d.focus(*h.Value(11));
    d.pressEnter();
    EXPECT_EQ(h.ActiveControl(), h.LibroBtn);
    d.focus(*h.Value(12));
    d.pressEnter();
    EXPECT_EQ(h.ActiveControl(), h.boton(QStringLiteral("Ok")));
    EXPECT_FALSE(h.Unload(platform::forms::vbFormControlMenu)) << "Ok is the only way out";
    h.Unload();
}

}  // namespace dbx190_test
