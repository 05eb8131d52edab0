#include "worksheets/net_saving/Dbx185.h"

#include <QDir>

#include "AhorroNetoFixture.h"
#include "store/GlobalF22.h"

namespace ahorro_neto_test {
namespace {

using worksheets::Dbx185;

class Dbx185Test : public AhorroNeto {
protected:
    void SetUp() override {
        AhorroNeto::SetUp();
        gLineaActual = 20;
        gCodigoActual = 765;
        ufCierre_ = gUfCierre;
        ufDiciembre_ = gUfMensual[11];
        gUfMensual[11] = 30991.74;
        ASSERT_TRUE(QDir().mkpath(f22.env.root() + QStringLiteral("/CONFIG")));
    }
    void TearDown() override {
        gUfCierre = ufCierre_;
        gUfMensual[11] = ufDiciembre_;
        AhorroNeto::TearDown();
    }
    // One month of employer discounts and of deposits, as the pension-savings worksheets keep them.
    void montos(double descuento, double deposito) {
        sql(QStringLiteral("DELETE FROM EDA00 WHERE TIVALMES IN ('REAPCV', 'APCVOL')"));
        sql(QStringLiteral(
                "INSERT INTO EDA00 (TIVALMES, NUMITEM, DETALLE, MES03) VALUES ('REAPCV', '001', 1, %1)")
                .arg(descuento, 0, 'f', 0));
        sql(QStringLiteral(
                "INSERT INTO EDA00 (TIVALMES, NUMITEM, DETALLE, MES05) VALUES ('APCVOL', '001', 1, %1)")
                .arg(deposito, 0, 'f', 0));
    }

private:
    double ufCierre_ = 0;
    double ufDiciembre_ = 0;
};

// [A], the ceiling left, [B], [C] and the rebate; with the December UF equal to the year-end UF the
// window shows what the engine stored as 765.
TEST_F(Dbx185Test, TheRebateAgainstTheCeiling) {
    struct Case {
        const char* nombre;
        double descuento, deposito, c161;
        const char* topeMax;
        const char* rebajaUF;
        const char* rebajaPesos;
        const char* suma;
    };
    const Case casos[] = {
        {"discounts above 600 UF", 20000000, 500000, 10000000, "0.00 ", "0.00 ", "0 ", "20.000.000,00 "},
        {"deposits above the rest", 10000000, 9000000, 30000000, "8.000.000,00 ", "8.000.000,00 ",
         "8.000.000 ", "18.000.000,00 "},
        {"161 below [B]", 0, 2000000, 1500000, "18.000.000,00 ", "2.000.000,00 ", "1.500.000 ",
         "2.000.000,00 "},
    };
    gUfCierre = 30000;  // 600 UF = 18.000.000
    gUfMensual[11] = 30000;
    svc.expectMessage(platform::vbOK, QStringLiteral("Señor Usuario"));
    svc.expectMessage(platform::vbNo, QStringLiteral("aparezca nuevamente"));
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nombre);
        montos(c.descuento, c.deposito);
        ASSERT_TRUE(GuardarCodigo(161, 1, c.c161));
        Dbx185 h;
        testsupport::FormDriver d(h);
        EXPECT_EQ(h.etiqueta("Tope")->Caption(), "18.000.000,00 ");
        EXPECT_EQ(h.etiqueta("TopeMax")->Caption(), QString::fromUtf8(c.topeMax));
        EXPECT_EQ(h.etiqueta("RebajaUF")->Caption(), QString::fromUtf8(c.rebajaUF));
        EXPECT_EQ(h.etiqueta("RebajaPesos")->Caption(), QString::fromUtf8(c.rebajaPesos));
        EXPECT_EQ(h.etiqueta("Tr07_06")->Caption(), QString::fromUtf8(c.suma));
        EXPECT_EQ(ValorMonto(h.etiqueta("RebajaPesos")->Caption()), codigo(765)) << "as the engine stored it";
    }
    EXPECT_EQ(svc.messages().size(), 2u) << "the notice once, then never again";
}

// The ceiling shown follows the December UF of the parameters (an update may revise it), while 765 is
// still stored at the year-end UF; without the December UF the ceiling counts 0 and the window says
// which value is missing.
TEST_F(Dbx185Test, TheCeilingShownIsAtTheDecemberUf) {
    struct Case {
        const char* nombre;
        double ufDiciembre;
        const char* tope;
        const char* topeMax;
        const char* rebajaPesos;
        bool falta;
    };
    const Case casos[] = {
        {"revised December UF", 31000, "18.600.000,00 ", "8.600.000,00 ", "8.600.000 ", false},
        {"no December UF", 0, "0,00 ", "0.00 ", "0 ", true},
    };
    gUfCierre = 30000;
    svc.answerAllMessages(platform::vbNo);
    montos(10000000, 9000000);
    ASSERT_TRUE(GuardarCodigo(161, 1, 30000000));
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nombre);
        gUfMensual[11] = c.ufDiciembre;
        svc.clearRecord();
        Dbx185 h;
        testsupport::FormDriver d(h);
        EXPECT_EQ(h.etiqueta("Tope")->Caption(), QString::fromUtf8(c.tope));
        EXPECT_EQ(h.etiqueta("TopeMax")->Caption(), QString::fromUtf8(c.topeMax));
        EXPECT_EQ(h.etiqueta("RebajaPesos")->Caption(), QString::fromUtf8(c.rebajaPesos));
        EXPECT_EQ(codigo(765), 8000000) << "stored at the year-end UF: 18.000.000 - 10.000.000";
        bool dicha = false;
        for (const auto& m : svc.messages())
            dicha = dicha || m.text.contains(QStringLiteral("Falta el valor de la UF de diciembre"));
        EXPECT_EQ(dicha, c.falta);
    }
}

// The notice answered "Yes" stays; each opening shows it again.
TEST_F(Dbx185Test, TheNoticeAnsweredYesStays) {
    for (int vez = 0; vez < 2; ++vez) {
        svc.expectMessage(platform::vbOK, QStringLiteral("Señor Usuario"));
        svc.expectMessage(platform::vbYes, QStringLiteral("aparezca nuevamente"));
        Dbx185 h;
        testsupport::FormDriver d(h);
        if (vez == 1) {
            EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx185"))));
        }
    }
    EXPECT_EQ(svc.messages().size(), 4u);
}

// The two totals are what their worksheets hold: a typed character is refused (one beep for the
// visit, the total selected, nothing opened); Enter or F2 opens the worksheet of that total.
TEST_F(Dbx185Test, ATypedKeyOnATotalIsRefusedAndEnterOrF2OpensItsWorksheet) {
    struct Case {
        const char* caja;
        Qt::Key abre;
        const char* tipo;
    };
    const Case casos[] = {
        {"TotHist", Qt::Key_Return, "REMUNERACION"},
        {"TotReb", Qt::Key_Return, "INSTITUCION"},
        {"TotReb", Qt::Key_F2, "INSTITUCION"},
    };
    svc.answerAllMessages(platform::vbYes).closeAllModals(true);
    montos(150000, 250000);
    for (const Case& c : casos) {
        SCOPED_TRACE(std::string(c.caja) + (c.abre == Qt::Key_F2 ? " F2" : " Enter"));
        Dbx185 h;
        testsupport::FormDriver d(h);
        auto* t = h.cajaDe(c.caja);
        const QString total = t->Text();
        gTipoAporteAPV.clear();
        svc.clearRecord();
        d.focus(*t);
        d.typeText(QStringLiteral("57"));
        EXPECT_EQ(t->Text(), total);
        EXPECT_EQ(t->SelText(), total) << "the total selected";
        EXPECT_EQ(svc.beeps(), 1) << "one beep for the visit";
        EXPECT_TRUE(gTipoAporteAPV.isEmpty()) << "nothing opened";
        d.key(c.abre);
        EXPECT_EQ(gTipoAporteAPV, QString::fromLatin1(c.tipo)) << "its worksheet opened";
    }
}

}  // namespace
}  // namespace ahorro_neto_test
