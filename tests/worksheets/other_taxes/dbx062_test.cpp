// The article 21 sole tax to apply: the rate list, the figures for the chosen rate, what Cancel stores
// and the rate the recalculation then uses.
#include "worksheets/other_taxes/Dbx062.h"

#include <gtest/gtest.h>

#include "OtrosImpuestosFixture.h"
#include "pages/Recalculo.h"

namespace dbx062_test {

using namespace other_taxes_test;
using namespace worksheets;

// Works on code 114, whose tax is the chosen rate applied to code 113 less the credits of EDAXX.
class Dbx062Test : public OtrosImpuestos {
protected:
    void SetUp() override {
        OtrosImpuestos::SetUp();
        gCodigoActual = 114;
    }
    // Looks a label up by its object name. The name must exist in the window, because the pointer
    // found is used directly.
    static QString etiqueta(const Hoja& h, const char* nombre) {
        return h.findChild<platform::forms::Label*>(QString::fromLatin1(nombre))->Caption();
    }
    static QStringList lista(const Dbx062& h) {
        QStringList l;
        for (int i = 0; i < h.Tasa->ListCount(); ++i) l << h.Tasa->List(i);
        return l;
    }
    // A credit of the attributed rows, which the rebate (code 1007) adds up.
    void credito(double monto) const {
        sql(QStringLiteral("INSERT INTO EDAXX (IDU, NUMITEM, MONCREDI) VALUES ('RA', '001', ?)"), {monto});
    }
};

TEST_F(Dbx062Test, RateListAndFigures) {
    struct Case {
        const char* name;
        const char* item68;
        const char* tasaGuardada;
        double credito;
        QStringList lista;
        const char* elegida;
        const char* impDet;
        bool aviso;
    };
    // The base is 1001: at 40 % it gives 400.4, shown as 400; at 42 %, 420.42, shown as 420; at
    // 49.5 %, 495.495, shown as 495. A credit of 500 against 400 leaves -100, shown as (100).
    const Case cases[] = {
        {"only 40 without code 68: 400.4 rounds to 400", "0", "42", 0, {"40"}, "40", "400 ", false},
        {"rebate above the tax", "0", "0", 500, {"40"}, "40", "(100) ", true},
        {"stored 42 selects 42", "1", "42", 0, {"49,5", "40", "42"}, "42", "420 ", false},
        {"stored 49,5 selects 49,5", "1", "49,5", 0, {"49,5", "40", "42"}, "49,5", "495 ", false},
        {"an unknown rate selects the first", "1", "30", 0, {"49,5", "40", "42"}, "49,5", "495 ", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one database, so the credit of 500 from the second case would otherwise
        // lower the figures of the third.
        sql(QStringLiteral("DELETE FROM EDAXX"));
        if (c.credito) credito(c.credito);
        guardar({{113, 1001}});
        detalle("ITEM_68", 5, c.item68);
        detalle("Tasa45", 5, c.tasaGuardada);
        if (c.aviso) svc.expectMessage(platform::vbOK, QStringLiteral("EL Saldo no puede ser negativo."));
        Dbx062 h;
        h.Show();
        EXPECT_EQ(lista(h), c.lista);
        EXPECT_EQ(h.Tasa->Text(), c.elegida);
        EXPECT_EQ(etiqueta(h, "ImpDet"), c.impDet);
        // The two labels differ on a negative result: ImpDet shows (100) while Saldo stops at 0.
        EXPECT_EQ(h.Saldo->Caption(), c.aviso ? QStringLiteral("0 ") : QString(c.impDet).trimmed());
        EXPECT_EQ(gMontoLineaActual, QString(c.impDet).trimmed()) << "the line keeps the figure";
        EXPECT_EQ(codigo(1007), c.credito) << "the opening stores the rebate";
        if (QString(c.elegida) == QLatin1String("42")) {
            EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx062"))));
        }
        h.close();
    }
}

// 49,5 is kept with its decimals, selected again, and the tax computed at 49.5 % by the worksheet's
// save and by the recalculation alike.
TEST_F(Dbx062Test, ChosenRateIsKeptAndUsedWithCode68Marked) {
    // With ITEM_68 at 1 the list starts with 49,5, so index 0 below is a real change from the
    // stored 40.
    detalle("ITEM_68", 5, "1");
    detalle("Tasa45", 5, "40");
    detalle("GARECH45", 5, "1000");
    guardar({{68, 1}, {113, 1000}});
    {
        Dbx062 h;
        h.Show();
        testsupport::FormDriver d(h);
        d.select(*h.Tasa, 0);
        EXPECT_EQ(etiqueta(h, "ImpDet"), "495 ");
        // In this window the button named Cancel stores the rate, the base and code 114 as it
        // closes.
        clic(h.boton(QStringLiteral("Cancel")));
        EXPECT_FALSE(h.isVisible());
    }
    EXPECT_EQ(detalle("Tasa45", 5), "49,5");
    EXPECT_EQ(detalle("Impues45", 5), "1000");
    EXPECT_EQ(codigo(114), 495);
    Dbx062 h;
    h.Show();
    EXPECT_EQ(h.Tasa->Text(), "49,5");
    h.close();
    // Clearing code 114 first means the 495 found at the end can only come from the recalculation,
    // 1000 x 49.5 %.
    guardar({{114, 0}});
    svc.answerAllMessages(platform::vbOK);
    pages::recalcular(true, false);
    EXPECT_EQ(codigo(113), 1000);
    EXPECT_EQ(codigo(114), 495);
}

TEST_F(Dbx062Test, CloseBoxStoresNothing) {
    detalle("Tasa45", 5, "40");
    Dbx062 h;
    h.Show();
    h.close();
    // The same detail receives the base when the window is left through its button, as the test
    // above shows.
    EXPECT_EQ(detalle("Impues45", 5), "0");
    EXPECT_EQ(codigo(114), 0);
}

}  // namespace dbx062_test
