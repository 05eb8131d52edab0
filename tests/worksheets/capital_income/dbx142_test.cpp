// Free-disposal surplus withdrawals: the exemption of art. 42 ter, the option that must be chosen,
// the rows and details Ok stores, and the summary box that takes the taxable total.
#include <gtest/gtest.h>

#include "CapitalesFixture.h"
#include "support/CadenaTab.h"
#include "worksheets/capital_income/Dbx212.h"

namespace dbx142_test {

using namespace capital_income_test;
using namespace worksheets;

constexpr double kUtm = 1000;

class Retiros : public Capitales {
protected:
    void SetUp() override {
        Capitales::SetUp();
        store::utmMensual(12) = kUtm;
    }
    QStringList fila00() const {
        return testsupport::rowsSql(db(), QStringLiteral("SELECT NumCerti, MES01, MES02, MES03, MES04, MES06 FROM EDA00 "
                                                         "WHERE TIVALMES = 'REXE07'"));
    }
};

TEST_F(Retiros, Exemption) {
    struct Case {
        const char* name;
        const char* ter;
        const char* quater;
        int opcion;  // -1 none
        bool mensaje;
        const char* exento;
        const char* afecto;
    };
    const Case cases[] = {
        {"200 UTM exactly", "150.000", "50.000", 0, false, "200.000", "0"},
        {"800 UTM", "900.000", "0", 1, false, "800.000", "100.000"},
        {"no option with 0: limit 0", "0", "7.000", -1, false, "0", "7.000"},
        {"empty without option", "", "0", -1, true, nullptr, nullptr},
        {"00 without option", "00", "0", -1, true, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sql(QStringLiteral("DELETE FROM EDA00"));
        svc.answerAllMessages(platform::vbOK);
        Dbx142 h;
        h.Show();
        h.Text1[2]->setText(QString::fromLatin1(c.ter));
        h.Text1[3]->setText(QString::fromLatin1(c.quater));
        if (c.opcion >= 0) h.optExencion[size_t(c.opcion)]->setValue(true);
        const size_t antes = svc.messages().size();
        clic(h.boton(QStringLiteral("Ok")));
        if (c.mensaje) {
            ASSERT_GT(svc.messages().size(), antes);
            EXPECT_EQ(svc.messages().back().text, "Debe seleccionar una Opción de Exención Art 42 Ter");
            EXPECT_TRUE(h.isVisible()) << "refused, stays open";
            h.close();
            continue;
        }
        EXPECT_FALSE(h.isVisible());
        EXPECT_EQ(h.montoexcentoIGC->Caption(), c.exento);
        EXPECT_EQ(h.MontoafectoIGC->Caption(), c.afecto);
    }
}

TEST_F(Retiros, OkStoresRowsAndDetailsAndTheSummaryTakesTheTotal) {
    svc.answerAllMessages(platform::vbOK);
    Dbx212 s;
    s.Show();
    EXPECT_EQ(s.Caption(), "Retiros Exedentes de Libre Dispisicion");
    EXPECT_EQ(detalle("TotalELD", 4), "0") << "stored on opening";
    testsupport::FormDriver d(s);
    svc.expectModal<Dbx142>([](Dbx142& h) {
        EXPECT_EQ(h.Caption(), "Retiros de Excedente de Libre Disposición");
        h.Institucion->setText(QStringLiteral("AFP Uno"));
        h.Certif->setText(QStringLiteral("123"));
        h.Text1[0]->setText(QStringLiteral("-500"));
        h.Text1[1]->setText(QStringLiteral("-1.000"));
        h.Text1[2]->setText(QStringLiteral("0"));
        h.Text1[3]->setText(QStringLiteral("300"));  // typed, no click: Ok computes it
        EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx142"))));
        clic(h.boton(QStringLiteral("Ok")));
    });
    d.doubleClick(*s.Text1);
    EXPECT_EQ(s.Text1->Text(), "(700)");
    EXPECT_EQ(fila00(), QStringList{"123|500|1000|0|300|1"}) << "absolute amounts, no option stores 1";
    EXPECT_EQ(testsupport::rowsSql(db(), QStringLiteral("SELECT NombreLa FROM EDA99 WHERE TRATMPRE = 'REXE'")),
              QStringList{"AFP Uno"});
    EXPECT_EQ(detalle("Field25", 4), "-700") << "signed";
    EXPECT_EQ(detalle("TR07_08Exc", 4), "0");
    // A cancel leaves the box.
    svc.expectModal<Dbx142>([](Dbx142& h) {
        EXPECT_TRUE(h.optExencion[0]->Value()) << "saved without option: 200 UTM next time";
        EXPECT_EQ(h.Institucion->Text(), "AFP Uno");
        clic(h.boton(QStringLiteral("Cancel")));
    });
    d.doubleClick(*s.Text1);
    EXPECT_EQ(s.Text1->Text(), "(700)");
    EXPECT_TRUE(testsupport::grabToPng(s, pngPath(QStringLiteral("Dbx212"))));
    clic(s.boton(QStringLiteral("Aceptar")));
    EXPECT_EQ(detalle("TotalELD", 4), "-700");
}

// The exemption's figures follow an amount as it is typed; a click on the box being typed changes
// nothing of them, and leaving it keeps them.
TEST_F(Retiros, TheFiguresFollowWhatIsTypedAndAClickInTheBoxKeepsIt) {
    svc.answerAllMessages(platform::vbOK);
    Dbx142 h;
    h.Show();
    h.optExencion[1]->setValue(true);  // 800 UTM: 800.000 exempt
    testsupport::FormDriver d(h);
    d.enter(*h.Text1[2], QStringLiteral("900000"));
    ASSERT_EQ(h.MontoafectoIGC->Caption(), "100.000");
    d.type(*h.Text1[3], QStringLiteral("50000"));
    d.click(*h.Text1[3]);
    EXPECT_EQ(h.Text1[3]->Text(), "50000") << "still being typed";
    EXPECT_EQ(h.montoexcentoIGC->Caption(), "800.000");
    EXPECT_EQ(h.MontoafectoIGC->Caption(), "150.000") << "the figures follow what is typed";
    ASSERT_NE(h.TotLin, nullptr);
    EXPECT_EQ(h.TotLin->Caption(), "150.000");
    d.pressTab();
    EXPECT_EQ(h.MontoafectoIGC->Caption(), "150.000");
    EXPECT_EQ(h.TotLin->Caption(), "150.000");
    h.close();
}

// The click alone recomputes: an amount written by code counts once an amount box is clicked, with no
// box left in between.
TEST_F(Retiros, AClickOnAnAmountRecomputesTheExemption) {
    svc.answerAllMessages(platform::vbOK);
    Dbx142 h;
    h.Show();
    h.optExencion[1]->setValue(true);  // 800 UTM: 800.000 exempt
    testsupport::FormDriver d(h);
    d.click(*h.Text1[3]);
    h.Text1[2]->setText(QStringLiteral("900000"));
    ASSERT_EQ(h.MontoafectoIGC->Caption(), "0");
    d.click(*h.Text1[3]);
    EXPECT_EQ(h.MontoafectoIGC->Caption(), "100.000");
    h.close();
}

// Boxes, then Aceptar and Cancelar, then the exemption's options (one stop: with none selected, the
// first), Limpiar and the calculator.
TEST_F(Retiros, TabOrderRunsBoxesButtonsOptionsThenTheTools) {
    Dbx142 h;
    h.Show();
    EXPECT_EQ(testsupport::cadenaTab(h).join(u' ').toStdString(),
              "Institucion Certif Text1(0) Text1(1) Text1(2) Text1(3) Ok Cancel optExencion(0) "
              "BtElim Calculadora");
    h.close();
}

}  // namespace dbx142_test
