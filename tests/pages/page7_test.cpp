// Page 7: the look of the box of code 86 by result, RUT and taxpayer kind, its worksheet, the bank and
// account data (checks A to D, "Cuenta Rut"), and the readjustment rate.
#include <gtest/gtest.h>

#include "engine/InicializaGlobalesF22.h"
#include "pages/Form22_6_2018.h"
#include "pages/PaginasFixture.h"
#include "store/DetailValues.h"
#include "store/Global.h"
#include "support/CadenaTab.h"
#include "support/CicloTab.h"
#include "support/FormDriver.h"

namespace {

constexpr long kAzul = 0xFF0000;

class Page7 : public pagestest::PaginasTest {
protected:
    void SetUp() override {
        PaginasTest::SetUp();
        InicializaGlobalesF22();
        ASSERT_TRUE(SembrarDetalleCod());
        gPaginaF22Actual = QStringLiteral("Form22_6");
        gRutCarpeta = QStringLiteral("12345678");
        gRutContribuyente = QStringLiteral("7.654.321-K");
        gTipoContribuyente = 1;
    }
    void TearDown() override {
        pagina.reset();
        PaginasTest::TearDown();
    }
    Form22_6_2018& abrir() {
        pagina = std::make_unique<Form22_6_2018>();
        pagina->Load();
        return *pagina;
    }
    static QString texto(const char* clave) { return TraerCodigoTexto(QString::fromLatin1(clave)); }
    std::unique_ptr<Form22_6_2018> pagina;
};

TEST_F(Page7, Code86ByResultRutAndKind) {
    registrarHoja(QStringLiteral("Dbx277"));
    // The load recalculates: the result (305) and the credits made available (58) are left as stored,
    // and code 86 is kept within the refund (0 when there is none).
    engine::sustituirPaso(QStringLiteral("CalcCod304"), [] { return true; });
    engine::sustituirPaso(QStringLiteral("CalcCod58y305"), [] { return true; });
    struct Case {
        const char* name;
        double c305;
        const char* rut;
        int persona;
        int tipo;
        double c58;
        bool azul;
        const char* c86;   // stored after the load
        const char* abre;  // "open", "warn" or "none" on a key in the box
    };
    const Case cases[] = {
        {"refund, company, not a person", -1000, "76000000", 0, 1, 0, true, "500", "open"},
        {"refund, company, 59 million with code 58", -1000, "59000000", 0, 1, 7, true, "500", "warn"},
        {"refund, company, 59 million without code 58", -1000, "59000000", 0, 1, 0, true, "500", "open"},
        {"result 0", 0, "76000000", 0, 1, 0, false, "0", "none"},
        {"tax to pay", 10, "76000000", 0, 1, 0, false, "0", "none"},
        {"refund, person's RUT", -1000, "12345678", 0, 1, 0, false, "500", "none"},
        {"refund, taxed as a person", -1000, "76000000", 1, 1, 0, false, "500", "none"},
        {"refund, type 2", -1000, "76000000", 0, 2, 0, false, "0", "none"},
        {"refund, type 4", -1000, "76000000", 0, 4, 0, false, "0", "none"},
        {"refund, type 10", -1000, "76000000", 0, 10, 0, false, "0", "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        guardar(305, c.c305);
        guardar(86, 500);
        guardar(58, c.c58);
        gRutCarpeta = QString::fromLatin1(c.rut);
        gTributaComoPersona = c.persona;
        gTipoContribuyente = c.tipo;
        Form22_6_2018& p = abrir();
        EXPECT_EQ(p.linea(2).ForeColor() == kAzul, c.azul);
        EXPECT_TRUE(p.linea(2).Locked());
        EXPECT_EQ(codigo(86), c.c86);
        const std::string abre = c.abre;
        if (abre == "open") svc.expectModal([](QWidget&) {});
        if (abre == "warn") svc.expectMessage(platform::vbOK, "Línea 52 Código 58");
        olvidarLlamadas();
        int tecla = 13;  // Enter: a typed key opens nothing there
        p.linea_KeyPress(2, tecla);
        EXPECT_EQ(tecla, 0);
        ASSERT_EQ(aperturas.size(), abre == "open" ? 1u : 0u);
        if (abre == "open") {
            EXPECT_EQ(aperturas[0].linea, 88);
            EXPECT_EQ(aperturas[0].codigo, 85);
        }
        pagina.reset();
    }
}

// Code 86 comes from its worksheet: the page's box only shows it, and neither leaving that box nor the
// save of the refund data puts back an amount another desk stored since the page drew it.
TEST_F(Page7, Code86AnotherDeskStoredIsNotPutBack) {
    engine::sustituirPaso(QStringLiteral("CalcCod304"), [] { return true; });
    engine::sustituirPaso(QStringLiteral("CalcCod58y305"), [] { return true; });
    guardar(305, -1000);
    guardar(86, 500);
    Form22_6_2018& p = abrir();
    ASSERT_EQ(codigo(86), "500");
    testsupport::FormDriver d(p);
    d.focus(p.linea(2));
    guardar(86, 400);
    d.focus(p.linea(8));
    EXPECT_EQ(codigo(86), "400");
    guardar(86, 300);
    p.GrForm22_6();
    EXPECT_EQ(codigo(86), "300");
}

TEST_F(Page7, AccountNumberChecks) {
    Form22_6_2018& p = abrir();
    testsupport::FormDriver d(p);
    d.select(*p.Banco, 2);  // BCI
    struct Case {
        const char* name;
        const char* typed;
        const char* mensaje;  // nullptr: none
        const char* caja;
        const char* guardado;
    };
    const Case cases[] = {
        {"dots and a dash", "1.234-567", nullptr, "1234567", "1234567"},
        {"letters", "12AB34", "El número de Cuenta debe ser numérico y positivo.", "", ""},
        {"zero", "0", "El número de Cuenta debe ser numérico y positivo.", "", ""},
        {"sixteen digits", "1234567890123456", "no puede superar los 15 caracteres", "", ""},
        // Left empty (walking past it, again and again) it says nothing: sending refuses a bank
        // without an account.
        {"empty", "", nullptr, "", ""},
        {"empty again", "  ", nullptr, "", ""},
        {"fifteen digits", "123456789012345", nullptr, "123456789012345", "123456789012345"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        p.linea(8).setText(QString::fromUtf8(c.typed));
        if (c.mensaje) svc.expectMessage(platform::vbOK, QString::fromUtf8(c.mensaje));
        p.linea_LostFocus(8);
        EXPECT_EQ(p.linea(8).Text(), c.caja);
        EXPECT_EQ(texto("306"), c.guardado);
        EXPECT_EQ(texto("301"), "BCI");
    }
    // With no bank the account box is emptied and nothing is saved.
    d.select(*p.Banco, 0);
    p.linea(8).setText(QStringLiteral("999"));
    p.linea_LostFocus(8);
    EXPECT_EQ(p.linea(8).Text(), "");
    EXPECT_EQ(texto("306"), "123456789012345");
    p.GrForm22_6();
    EXPECT_EQ(texto("301"), "");
    EXPECT_EQ(texto("TipoCuenta"), "");
}

TEST_F(Page7, CuentaRutOnlyForTheStateBank) {
    Form22_6_2018& p = abrir();
    testsupport::FormDriver d(p);
    EXPECT_EQ(p.Banco->ListCount(), 18);
    EXPECT_EQ(p.Banco->List(0), "<Ninguno>");
    d.select(*p.Banco, 9);  // BANCOESTADO
    EXPECT_TRUE(p.optCuenta(4).isEnabled());
    d.click(p.optCuenta(4));
    EXPECT_EQ(p.linea(8).Text(), "7654321");
    EXPECT_EQ(texto("TipoCuenta"), "R");
    d.select(*p.Banco, 7);  // SANTANDER
    EXPECT_FALSE(p.optCuenta(4).isEnabled());
    EXPECT_FALSE(p.optCuenta(4).Value());
    EXPECT_EQ(p.linea(8).Text(), "");
    d.click(p.optCuenta(1));
    EXPECT_EQ(texto("TipoCuenta"), "V");
}

// A refund by deposit by keys alone: the bank chosen with the arrows, Tab reaches the account types it
// enables (the selected "Sin tipo cta." stays disabled), and the keys choose one.
TEST_F(Page7, BankAndAccountTypeByKeys) {
    Form22_6_2018& p = abrir();
    testsupport::FormDriver d(p);
    d.focus(*p.Banco);
    d.key(Qt::Key_Down);
    d.key(Qt::Key_Down);
    ASSERT_EQ(p.Banco->Text(), "BCI");
    ASSERT_TRUE(p.optCuenta(0).isEnabled());
    ASSERT_FALSE(p.optCuenta(5).isEnabled());
    QWidget* opcion = nullptr;
    for (int i = 0; i < 40 && !opcion; ++i) {
        d.pressTab();
        if (dynamic_cast<platform::forms::OptionButton*>(d.focused())) opcion = d.focused();
    }
    ASSERT_EQ(opcion, &p.optCuenta(0));
    d.key(Qt::Key_Space, QStringLiteral(" "));
    EXPECT_TRUE(p.optCuenta(0).Value());
    EXPECT_EQ(texto("TipoCuenta"), "A");
    d.key(Qt::Key_Right);
    EXPECT_EQ(d.focused(), &p.optCuenta(1));
    EXPECT_TRUE(p.optCuenta(1).Value());
    EXPECT_EQ(texto("TipoCuenta"), "V");
    d.pressTab();
    p.GrForm22_6();
    EXPECT_EQ(texto("301"), "BCI");
    EXPECT_EQ(texto("TipoCuenta"), "V");
}

// The page's Tab cycle reaches every control a user can use, as the page opens and once a bank has
// enabled the account types.
TEST_F(Page7, TabReachesEveryEnabledControlBeforeAndAfterABankIsChosen) {
    Form22_6_2018& p = abrir();
    testsupport::FormDriver d(p);
    d.focus(*p.Banco);
    EXPECT_EQ(testsupport::faltasDelCicloTab(p, d).join(u' ').toStdString(), "");
    d.focus(*p.Banco);
    d.key(Qt::Key_Down);
    d.key(Qt::Key_Down);
    ASSERT_EQ(p.Banco->Text(), "BCI");
    EXPECT_EQ(testsupport::faltasDelCicloTab(p, d).join(u' ').toStdString(), "");
}

// Tab as the page reads: the left column (the balance, the bank, its account and the account types)
// before the right one, whose rate follows code 39.
TEST_F(Page7, TabFollowsTheScreenLeftColumnThenRight) {
    Form22_6_2018& p = abrir();
    testsupport::FormDriver d(p);
    d.focus(*p.Banco);
    d.key(Qt::Key_Down);
    d.key(Qt::Key_Down);
    ASSERT_EQ(p.Banco->Text(), "BCI");
    d.focus(p.linea(0));
    EXPECT_EQ(testsupport::cadenaTab(p).join(u' ').toStdString(),
              "linea(0) linea(2) linea(5) Banco linea(8) optCuenta(0) "
              "linea(1) linea(3) CmbTasa linea(4) linea(6) linea(7) linea(9)");
}

TEST_F(Page7, StoredRefundDataComeBack) {
    ASSERT_TRUE(GuardarCodigoTexto(QStringLiteral("301"), 2, QStringLiteral("  bancoestado ")));
    ASSERT_TRUE(GuardarCodigoTexto(QStringLiteral("306"), 2, QStringLiteral("998877")));
    ASSERT_TRUE(GuardarCodigoTexto(QStringLiteral("TipoCuenta"), 2, QStringLiteral("C")));
    Form22_6_2018& p = abrir();
    EXPECT_EQ(p.Banco->ListIndex(), 9);
    EXPECT_EQ(p.linea(8).Text(), "998877");
    EXPECT_TRUE(p.optCuenta(2).Value());
    p.GrForm22_6();
    EXPECT_EQ(texto("301"), "BANCOESTADO");
    EXPECT_EQ(texto("TipoCuenta"), "C");
}

// With no bank, Tab through the page without typing keeps the account number the store gave, and the
// saves that follow write it back unchanged ("0" is what the store answers for no account at all).
TEST_F(Page7, AnUntouchedAccountSurvivesAWalkWithNoBank) {
    struct Case {
        const char* name;
        const char* guardado;  // nullptr: the store has no account
        const char* caja;
    };
    const Case cases[] = {
        {"no account", nullptr, "0"},  // first: the store is shared by the cases
        {"an account kept without its bank", "12345678", "12345678"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.guardado) {
            ASSERT_TRUE(GuardarCodigoTexto(QStringLiteral("306"), 2, QString::fromLatin1(c.guardado)));
        }
        Form22_6_2018& p = abrir();
        ASSERT_EQ(p.Banco->ListIndex(), 0);
        testsupport::FormDriver d(p);
        d.focus(p.linea(0));
        for (int i = 0; i < 13; ++i) d.pressTab();
        EXPECT_EQ(p.linea(8).Text(), c.caja);
        pagina.reset();  // the unload saves too
        EXPECT_EQ(texto("306"), c.caja);
        // Typed with no bank, a number is still dropped.
        Form22_6_2018& q = abrir();
        q.linea(8).setText(QStringLiteral("999"));
        q.linea_LostFocus(8);
        EXPECT_EQ(q.linea(8).Text(), "");
        pagina.reset();
    }
}

TEST_F(Page7, ReadjustmentRate) {
    Form22_6_2018& p = abrir();
    // The redraw picks the stored rate and stores it again, once, with a forced recalculation.
    EXPECT_EQ(p.CmbTasa->ListIndex(), 0);
    EXPECT_EQ(TraerDetalle(QStringLiteral("TASAREAJUSTE2022"), 41), "0");
    testsupport::FormDriver d(p);
    olvidarLlamadas();
    d.select(*p.CmbTasa, 1);
    EXPECT_EQ(TraerDetalle(QStringLiteral("TASAREAJUSTE2022"), 41), "1");
    EXPECT_EQ(recalculos, (std::vector<std::pair<bool, bool>>{{true, true}}));
    pagina.reset();
    ASSERT_TRUE(GuardarDetalle(QStringLiteral("TASAREAJUSTE2022"), 41, QStringLiteral("7"), 1));
    EXPECT_EQ(abrir().CmbTasa->ListIndex(), 1);
}

TEST_F(Page7, NothingHappensOnLeaveDuringATransfer) {
    Form22_6_2018& p = abrir();
    p.linea(8).setText(QStringLiteral(" 12AB "));
    gTraspasoEnCurso = -1;
    p.linea_LostFocus(8);
    EXPECT_EQ(p.linea(8).Text(), " 12AB ");
}

}  // namespace
