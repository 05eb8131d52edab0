// The global complementary tax calculator: the bracket table in pesos, the tax of a base with the
// labels of the calculator window, the calculator dialog and the table window.
#include <gtest/gtest.h>

#include "common/BtnZK.h"
#include "common/BtnZKchicos.h"
#include "common/Calcul.h"
#include "parameters/CalculoIGC.h"
#include "parameters/FrmCalIGC.h"
#include "parameters/frmDetTabla.h"
#include "platform/basic/Basic.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/ini/Ini.h"
#include "store/GlobalF22.h"
#include "support/FormDriver.h"
#include "support/Printers.h"
#include "support/ScriptedServices.h"
#include "support/TestEnv.h"

namespace {

class CalcIgcTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::basic::resetRegionalSettings();
        gValorUta = 722208;
    }
    testsupport::TestEnv env;
    testsupport::ScriptedServices svc;
};

TEST_F(CalcIgcTest, TableInPesos) {
    LlenaTablaIGC();
    const QStringList esperado[] = {
        {"0,00", "9.749.808,00", "0,00", "0,00"},
        {"9.749.808,01", "21.666.240,00", "4,00", "389.992,32"},
        {"21.666.240,01", "36.110.400,00", "8,00", "1.256.641,92"},
        {"36.110.400,01", "50.554.560,00", "13,50", "3.242.713,92"},
        {"50.554.560,01", "64.998.720,00", "23,00", "8.045.397,12"},
        {"64.998.720,01", "86.664.960,00", "30,40", "12.855.302,40"},
        {"86.664.960,01", "223.884.480,00", "35,00", "16.841.890,56"},
        {"223.884.480,01", "-", "40,00", "28.036.114,56"},
    };
    for (int k = 0; k < 8; ++k) {
        const auto& fila = gTablaIgcPesos[size_t(k)];
        EXPECT_EQ(QStringList({fila[0], fila[1], fila[2], fila[3]}), esperado[k]) << "row " << k;
    }
}

// The UTA never passes through text: with the point notation chosen in Config.ini and a UTA with
// decimals, the limits are not scaled by a separator read the other way.
TEST_F(CalcIgcTest, TableDoesNotDependOnTheNotationSetting) {
    ASSERT_TRUE(testsupport::writeFile(env.root() + "/CONFIG/Config.ini", "[CFGREG]\r\nCFG=ESP\r\n"));
    gValorUta = 722208.5;
    LlenaTablaIGC();
    EXPECT_EQ(gTablaIgcPesos[1][0], "9.749.814,76");
    EXPECT_EQ(gTablaIgcPesos[0][1], "9.749.814,75");
}

TEST_F(CalcIgcTest, TaxByBracketAndLabelsOfTheOpenCalculator) {
    FrmCalIGC w;
    struct Case {
        double x;
        double impuesto;
        const char* tasa;  // the labels as CalculaIGC writes them ("prev": left untouched)
        const char* rebaja;
    } cases[] = {
        {0, 0, "prev", "prev"},
        {9749808, 0, "prev", "prev"},  // exactly on the tax-free limit
        {9749808.5, 9749808.5 * 0.04 - 389992.32, "4", "389992,32"},
        {21666240, 21666240 * 0.04 - 389992.32, "4", "389992,32"},  // on an upper limit: the lower bracket
        {21666241, 21666241 * 0.08 - 1256641.92, "8", "1256641,92"},
        {40000000, 40000000 * 0.135 - 3242713.92, "13,5", "3242713,92"},
        {70000000, 70000000 * 0.304 - 12855302.4, "30,4", "12855302,4"},
        {300000000, 300000000 * 0.40 - 28036114.56, "40", "28036114,56"},
    };
    for (const auto& c : cases) {
        w.LblTasa->setCaption("prev");
        w.LblRebaja->setCaption("prev");
        EXPECT_NEAR(CalculaIGC(c.x), c.impuesto, 1e-6) << c.x;
        EXPECT_EQ(w.LblTasa->Caption(), c.tasa) << c.x;
        EXPECT_EQ(w.LblRebaja->Caption(), c.rebaja) << c.x;
    }
}

TEST_F(CalcIgcTest, NoUtaShowsTheMessageAndGivesZero) {
    gValorUta = 0;
    gTablaIgcPesos[1][0] = "kept";
    svc.expectMessage(platform::vbOK, "UTA = 0 imposible calcular el valor");
    EXPECT_EQ(CalculaIGC(50000000), 0);
    EXPECT_EQ(svc.messages()[0].icon(), platform::vbInformation);
    EXPECT_EQ(gTablaIgcPesos[1][0], "kept");  // not rebuilt
}

TEST_F(CalcIgcTest, DialogAmountBox) {
    FrmCalIGC f;
    f.Show();
    testsupport::FormDriver d(f);
    EXPECT_EQ(f.Caption(), "Calculadora Impuesto Global Complementario (Línea 22)");

    d.type(*f.TxtMonto, "12-345");
    EXPECT_EQ(f.TxtMonto->Text(), "12345");  // "-" is discarded

    struct Case {
        const char* typed;
        const char* shown;
    } cases[] = {
        {"123456789012345", "123456789012345"},  // more than 13 digits: plain
        {"1234567890123", "1.234.567.890.123"},
        {"", "0"},
        {"(500)", ""},  // a negative amount empties the box
    };
    for (const auto& c : cases) {
        if (*c.typed) {
            d.enter(*f.TxtMonto, c.typed);
        } else {
            f.TxtMonto->setText("");
            d.focus(*f.TxtMonto);
            d.pressTab();
        }
        EXPECT_EQ(f.TxtMonto->Text(), c.shown) << c.typed;
    }

    svc.expectMessage(platform::vbOK, "Caracter Inválido en el número 'abc'");
    d.enter(*f.TxtMonto, "abc");
    EXPECT_EQ(svc.messages().back().icon(), platform::vbExclamation);
    EXPECT_EQ(svc.beeps(), 1);
    EXPECT_EQ(f.TxtMonto->Text(), "");
    EXPECT_EQ(d.focused(), f.TxtMonto);
}

TEST_F(CalcIgcTest, DialogComputes) {
    FrmCalIGC f;
    f.Show();
    testsupport::FormDriver d(f);
    d.type(*f.TxtMonto, "30000000");
    d.pressEnter();  // the amount is formatted as the box is left
    EXPECT_EQ(f.TxtMonto->Text(), "30.000.000");
    d.click(*f.Command1->Label1);
    EXPECT_EQ(f.TxtResultado->Text(), "1.143.358");  // 2.400.000 - 1.256.641,92
    EXPECT_EQ(f.LblTasa->Caption(), "8,0");
    EXPECT_EQ(f.LblRebaja->Caption(), "1.256.641,92");

    // A changed amount never stands beside an old result.
    d.type(*f.TxtMonto, "5000000");
    EXPECT_EQ(f.TxtResultado->Text(), "");
    EXPECT_EQ(f.LblTasa->Caption(), "");
    EXPECT_EQ(f.LblRebaja->Caption(), "");

    d.pressTab();
    d.click(*f.Command1->Label1);  // exempt: 0 and no rate
    EXPECT_EQ(f.TxtResultado->Text(), "0");
    EXPECT_EQ(f.LblTasa->Caption(), "");
    EXPECT_EQ(f.LblRebaja->Caption(), "");

    f.TxtMonto->setText("");
    d.click(*f.Command1->Label1);  // an empty box computes nothing
    EXPECT_EQ(f.TxtResultado->Text(), "0");

    svc.expectModal<Calcul>([](Calcul&) {});
    d.click(*f.Command4->Image1);  // the desk calculator
    EXPECT_EQ(svc.modalForms().size(), 1);

    d.click(*f.Command2->Label1);
    EXPECT_FALSE(f.Loaded());
}

// Enter in either box moves on to "Calcular": the amount box by its own rule, the result box as Tab
// does (it has no Enter of its own); Enter there computes. Nothing else happens on the way.
TEST_F(CalcIgcTest, EnterInEachBoxMovesOnToCalcular) {
    struct Case {
        const char* name;
        platform::forms::TextBox* FrmCalIGC::*caja;
    };
    const Case cases[] = {{"amount box", &FrmCalIGC::TxtMonto}, {"result box", &FrmCalIGC::TxtResultado}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrmCalIGC f;
        f.Show();
        testsupport::FormDriver d(f);
        d.type(*f.TxtMonto, "30000000");
        d.focus(*(f.*c.caja));
        d.pressEnter();
        testsupport::FormDriver::settle();
        QWidget* foco = d.focused();
        EXPECT_TRUE(foco == f.Command1 || f.Command1->isAncestorOf(foco));
        EXPECT_EQ(f.TxtMonto->Text(), "30.000.000");
        d.pressEnter();
        EXPECT_EQ(f.TxtResultado->Text(), "1.143.358");
        EXPECT_TRUE(svc.messages().empty());
        f.Unload();
    }
}

TEST_F(CalcIgcTest, DialogShowsTheTableWindow) {
    FrmCalIGC f;
    f.Show();
    testsupport::FormDriver d(f);
    svc.expectModal<frmDetTabla>([](frmDetTabla& t) {
        EXPECT_EQ(t.Caption(), "Tabla Impuesto Global Complementario");
        EXPECT_EQ(t.PAR_Valor(15).Text(), "722.208");
        const auto* g = t.Grilla;
        ASSERT_EQ(g->Rows(), 9);
        ASSERT_EQ(g->Cols(), 5);
        QStringList cabecera, primera, ultima;
        for (int c = 0; c < 5; ++c) {
            cabecera << g->TextMatrix(0, c);
            primera << g->TextMatrix(1, c);
            ultima << g->TextMatrix(8, c);
        }
        EXPECT_EQ(cabecera, QStringList({"Tramo", "Desde", "Hasta", "Tasa", "Rebaja"}));
        EXPECT_EQ(primera, QStringList({"1", "0,00", "9.749.808,00", "0,00", "0,00"}));
        EXPECT_EQ(ultima, QStringList({"8", "223.884.480,01", "y más", "40,00", "28.036.114,56"}));
        EXPECT_EQ(g->ColWidth(1), 1500);
        EXPECT_EQ(g->ColAlignment(4), 6);
        testsupport::FormDriver(t).click(*t.Command2->Label1);
        EXPECT_FALSE(t.Loaded());
    });
    d.click(*f.Command3->Label1);
    EXPECT_EQ(svc.modalForms().size(), 1);

    gValorUta = 0;
    svc.expectMessage(platform::vbOK);
    d.click(*f.Command3->Label1);
    ASSERT_EQ(svc.messages().size(), 1u);
    EXPECT_EQ(svc.messages()[0].text,
              "Verificar que valores de Unidad de Fomento UF y puntos de IPC dentro del   Menú Opciones - "
              "Parámetros AT  "
              "2022  estén ingresados hasta Diciembre 2021, sino ingresar valores proyectados");
    EXPECT_EQ(svc.messages()[0].icon(), platform::vbExclamation);
    EXPECT_EQ(svc.beeps(), 0);
}

}  // namespace
