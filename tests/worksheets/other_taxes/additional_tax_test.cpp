// The additional tax of line 66 (the engine's computation shown, the two typed credits) and the
// withholding display.
#include <gtest/gtest.h>

#include "OtrosImpuestosFixture.h"
#include "support/DetalleQueFalla.h"
#include "support/TecleoReabierto.h"
#include "worksheets/other_taxes/HojasImpuestoAdicional.h"

namespace additional_tax_test {

using namespace other_taxes_test;
using namespace worksheets;
using platform::forms::TextBox;

class ImpuestoAdicional : public OtrosImpuestos {
protected:
    void SetUp() override {
        OtrosImpuestos::SetUp();
        gImpuestoAdicional = true;
        gLineaActual = 66;
        gCodigoActual = 34;
        guardar({{32, 10000000}, {1781, 1000000}});
        detalle("DETL63IA30", 20, "3500000");
    }
};

TEST_F(ImpuestoAdicional, Dbx066ADonationMovesRebatesAndTaxAtOnce) {
    Dbx066 h;
    h.Show();
    testsupport::FormDriver d(h);
    EXPECT_EQ(h.mostrado(2), 1000000);
    EXPECT_EQ(codigo(34), 2500000) << "the opening runs the computation";
    d.enter(*h.Valor9(6), QStringLiteral("200000"));
    EXPECT_EQ(h.Valor9(6)->Text(), "200.000");
    EXPECT_EQ(detalle("DETL63CDFNR", 20), "200000");
    EXPECT_EQ(h.mostrado(2), 1200000);
    EXPECT_EQ(h.mostrado(8), 2300000);
    EXPECT_EQ(codigo(76), 1200000);
    EXPECT_EQ(codigo(34), 2300000);
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx066"))));
    clic(h.boton(QStringLiteral("Salir")));
    EXPECT_EQ(detalle("DETL63CDFNR", 20), "200000") << "stored when its box was left";
}

TEST_F(ImpuestoAdicional, Dbx066CreditsAsTyped) {
    struct Case {
        const char* name;
        const char* typed;
        const char* shown;
        const char* stored;
        double c34;
    };
    const Case cases[] = {
        {"negative made positive", "-50000", "50.000", "50000", 2450000},
        {"credits above the tax: nothing to pay", "9000000", "9.000.000", "9000000", 0},
        {"text: the amount shown again, nothing stored", "abc", "9.000.000", "9000000", 0},
        {"sixteen digits: the same", "1234567890123456", "9.000.000", "9000000", 0},
    };
    Dbx066 h;
    h.Show();
    testsupport::FormDriver d(h);
    svc.answerAllMessages(platform::vbOK);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        d.focus(*h.Valor9(7));
        h.Valor9(7)->setText(QString::fromLatin1(c.typed));
        d.pressTab();
        EXPECT_EQ(h.Valor9(7)->Text(), c.shown);
        EXPECT_EQ(detalle("DETL63CIMHE", 20), c.stored);
        EXPECT_EQ(codigo(34), c.c34);
        EXPECT_EQ(h.mostrado(8), c.c34);
    }
    EXPECT_EQ(codigo(76), 10000000) << "the rebates keep the full credits";
}

// A credit whose store fails keeps what was typed and the focus, and the window stays open; once the
// store takes it, leaving the window stores it.
TEST_F(ImpuestoAdicional, Dbx066ACreditWhoseStoreFailsKeepsTheTyping) {
    testsupport::DetalleQueFalla falla(QStringLiteral("DETL63CDFNR"));
    Dbx066 h;
    h.Show();
    testsupport::FormDriver d(h);
    EXPECT_EQ(testsupport::dejarCaja(svc, d, *h.Valor9(6), QStringLiteral("200000")),
              QStringList{QStringLiteral("disco lleno")});
    EXPECT_EQ(h.Valor9(6)->Text(), "200.000");
    EXPECT_EQ(h.ActiveControl(), h.Valor9(6));
    EXPECT_EQ(h.mostrado(2), 1200000) << "the rebates follow the credit shown";
    EXPECT_NE(detalle("DETL63CDFNR", 20), "200000");
    clic(h.boton(QStringLiteral("Salir")));
    EXPECT_TRUE(h.isVisible()) << "nothing stored: the window stays";
    falla.quitar();
    clic(h.boton(QStringLiteral("Salir")));
    EXPECT_FALSE(h.isVisible());
    EXPECT_EQ(detalle("DETL63CDFNR", 20), "200000");
}

// Each key of a credit moves the rebates and the tax to pay; the leave (Tab, or Aceptar) stores the
// credit and the engine's codes, and the credit and the figures shown then are what the window shows
// opened again, and after the taxpayer is.
TEST_F(ImpuestoAdicional, Dbx066FiguresFollowEachKeyAndAreTheStoredOnes) {
    struct Case {
        const char* name;
        int indice;  // Valor9(6) the donations, Valor9(7) the inheritance tax
        const char* detalle;
        testsupport::Tecleo tecleo;
        std::vector<double> rebajas, tax;   // after each key
        const char* guardado;               // the credit's detail after the leave
        double rebajasAlSalir, taxAlSalir;  // shown after the leave, and stored as codes 76 and 34
    };
    const Case cases[] = {
        {"typed and left", 6, "DETL63CDFNR", {"25", false, nullptr}, {1000002, 1000025}, {2499998, 2499975}, "25",
         1000025, 2499975},
        {"credits above the tax, accepted",
         7,
         "DETL63CIMHE",
         {"3000000", true, nullptr},
         {1000028, 1000055, 1000325, 1003025, 1030025, 1300025, 4000025},
         {2499972, 2499945, 2499675, 2496975, 2469975, 2199975, 0},
         "3000000",
         4000025,
         0},
        {"emptied: nothing stored, the stored figures again", 7, "DETL63CIMHE", {"\b", false, nullptr}, {1000025},
         {2499975}, "3000000", 4000025, 0},
        {"refused: the figures of the credit held", 6, "DETL63CDFNR", {"1x", false, "Caracter Inválido"},
         {4000001, 4000001}, {0, 0}, "25", 4000025, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::teclearYReabrir<Dbx066>(
            f22, c.tecleo, QStringLiteral("Cancel"), [&](Dbx066& h) -> TextBox& { return *h.Valor9(c.indice); },
            [&](Dbx066& h, int k) {
                EXPECT_EQ(h.mostrado(2), c.rebajas[size_t(k)]);
                EXPECT_EQ(h.mostrado(8), c.tax[size_t(k)]);
            },
            [&](Dbx066& h) {
                EXPECT_EQ(h.mostrado(2), c.rebajasAlSalir);
                EXPECT_EQ(h.mostrado(8), c.taxAlSalir);
            },
            [&](Dbx066& h) {
                return QStringList{h.Valor(2)->Caption(), h.Valor(8)->Caption(), h.Valor9(c.indice)->Text()};
            });
        EXPECT_EQ(detalle(c.detalle, 20), QString::fromLatin1(c.guardado));
        EXPECT_EQ(codigo(76), c.rebajasAlSalir);
        EXPECT_EQ(codigo(34), c.taxAlSalir);
    }
}

TEST_F(ImpuestoAdicional, DBX261ShowsZeros) {
    DBX261 h;
    h.Show();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(h.Valor(i)->Caption(), "0 ") << i;
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("DBX261"))));
    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_FALSE(h.isVisible());
}

}  // namespace additional_tax_test
