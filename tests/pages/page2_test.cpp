// Page 2: when it stores the donations and the line-15 total, the exclusion of the two line-19
// worksheets, line 19 and 20 for a non-positive subtotal, and what it shows.
#include <gtest/gtest.h>

#include "pages/Form22_2_2018.h"
#include "pages/PaginasFixture.h"

namespace {

class Page2 : public pagestest::PaginasTest {
protected:
    void SetUp() override {
        PaginasTest::SetUp();
        gPaginaF22Actual = QStringLiteral("Form22_2");
    }
    void TearDown() override {
        pagina.reset();
        PaginasTest::TearDown();
    }
    Form22_2_2018& abrir() {
        pagina = std::make_unique<Form22_2_2018>();
        pagina->Load();
        return *pagina;
    }
    static void mesesEda31(int linea, double monto) {
        ASSERT_TRUE(store::asegurarConexionF22());
        ASSERT_GE(gConexionF22.execute(
                      QStringLiteral("INSERT INTO EDA31 (TIPO, LINEA, AMES03) VALUES ('31', ?, ?)"),
                      {linea, monto}),
                  1);
    }
    std::unique_ptr<Form22_2_2018> pagina;
};

TEST_F(Page2, StoresDonationsAndTheLine15TotalOnEachEvent) {
    // 166 is computed by every recalculation, here from a line-15 detail.
    ASSERT_TRUE(GuardarDetalle(QStringLiteral("DETL15CSCI"), 19, QStringLiteral("3000"), 1));
    guardar(166, 3000);
    // 169 is computed, by the load and by every recalculation: losses of 400 (detail campo029) against
    // gains of 400 (code 105, from a dividend row that a company withdrawal keeps out of the exemption).
    ASSERT_GE(
        gConexionF22.execute(QStringLiteral("INSERT INTO EDAXX2018 (IDU, TIPO1, C1) VALUES ('01', '', 1)")),
        1);
    ASSERT_GE(gConexionF22.execute(
                  QStringLiteral("INSERT INTO EDAXX2018 (IDU, TIPO1, C1) VALUES ('02', 'DIV', 400)")),
              1);
    ASSERT_TRUE(GuardarDetalle(QStringLiteral("campo029"), 4, QStringLiteral("400"), 1));
    guardar(105, 400);
    guardar(169, 400);
    guardar(764, 3000);  // line 15's total as the pass left it: 166 + 907
    Form22_2_2018& p = abrir();
    testsupport::FormDriver d(p);
    EXPECT_EQ(p.Label3(1).Caption(), "Impuesto Territorial pagado en el año 2021, según Art.55 letra a).");
    EXPECT_EQ(p.linea(2).Text(), "3.000");
    olvidarLlamadas();

    // Leaving the donations box: 907 stored at once, line 15 shows its sum, and the pass (which the
    // option stops here) is asked for: the total is its to store.
    d.enter(p.linea(1), QStringLiteral("1500"));
    EXPECT_EQ(codigo(907), "1.500");
    EXPECT_EQ(p.linea(2).Text(), "4.500");
    EXPECT_EQ(codigo(764), "3.000");
    EXPECT_EQ(recalculos, (std::vector<std::pair<bool, bool>>{{false, false}}));

    // Getting the focus stores the donations the box shows, whichever box it is.
    guardar(907, 1);
    d.focus(p.linea(12));
    EXPECT_EQ(codigo(907), "1.500");
    EXPECT_EQ(codigo(764), "3.000");

    // An emptied donations box counts 0 and shows "0" once left; text that is not a number stores
    // nothing and shows the stored amount again (the 0 just stored).
    for (const char* texto : {"", "abc"}) {
        SCOPED_TRACE(texto);
        d.focus(p.linea(1));
        p.linea(1).selectAll();
        d.pressBackspace();
        d.typeText(QString::fromUtf8(texto));
        if (*texto)
            svc.expectMessage(
                platform::vbOK,
                QStringLiteral("Caracter Inválido en el número '%1'").arg(QString::fromUtf8(texto)));
        d.focus(p.linea(12));
        EXPECT_EQ(p.linea(1).Text(), "0");
        EXPECT_EQ(codigo(907), "0");
        EXPECT_EQ(p.linea(2).Text(), "3.000");
    }

    // The redraw request stores 907 as shown, then recalculates: the pass sums line 15.
    d.enter(p.linea(1), QStringLiteral("200"));
    guardar(907, 1);
    olvidarLlamadas();
    p.ReCa->setCaption(QStringLiteral(" "));
    EXPECT_EQ(codigo(907), "200");
    EXPECT_EQ(codigo(169), "400");
    EXPECT_EQ(codigo(764), "3.200");
    EXPECT_EQ(p.linea(2).Text(), "3.200");
    EXPECT_EQ(recalculos, (std::vector<std::pair<bool, bool>>{{true, true}}));

    // Unloading saves and recalculates.
    guardar(907, 1);
    guardar(764, 1);
    olvidarLlamadas();
    p.Unload();
    EXPECT_EQ(codigo(907), "200");
    EXPECT_EQ(codigo(764), "3.200");
    EXPECT_EQ(codigo(169), "400");
    EXPECT_EQ(recalculos, (std::vector<std::pair<bool, bool>>{{true, true}}));
}

TEST_F(Page2, Line19WorksheetsExcludeEachOther) {
    struct Case {
        const char* name;
        int lineaEda31;  // 0: no monthly rows
        int caja;
        const char* aviso;  // "" when the worksheet opens
        const char* hoja;
        const char* variante;
        int codigo;
    };
    const Case cases[] = {
        {"interest with dividend months", 1, 6, "Usted tiene detalles ingresados en la Línea 19 Código 740.",
         "", "", 0},
        {"dividends with interest months", 4, 7, "Usted tiene detalles ingresados en la Línea 19 Código 750.",
         "", "", 0},
        {"interest without dividend months", 4, 6, "", "Dbx187", "750", 750},
        {"dividends without interest months", 1, 7, "", "Dbx186", "740", 740},
        {"interest, no rows at all", 0, 6, "", "Dbx187", "750", 750},
    };
    registrarHoja(QStringLiteral("Dbx186"));
    registrarHoja(QStringLiteral("Dbx187"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(store::asegurarConexionF22());
        gConexionF22.execute(QStringLiteral("DELETE FROM EDA31"));
        if (c.lineaEda31) mesesEda31(c.lineaEda31, 100);
        guardar(158, 1000);
        Form22_2_2018& p = abrir();
        testsupport::FormDriver d(p);
        olvidarLlamadas();
        svc.clearRecord();
        if (*c.aviso)
            svc.expectMessage(platform::vbOK, QString::fromUtf8(c.aviso));
        else
            svc.expectModal([](QWidget&) {});
        d.doubleClick(p.linea(c.caja));
        if (*c.aviso) {
            EXPECT_EQ(svc.beeps(), 1);
            EXPECT_EQ(svc.messages().at(0).icon(), platform::vbExclamation);
            EXPECT_TRUE(aperturas.empty());
            EXPECT_TRUE(recalculos.empty());
            EXPECT_EQ(gLineaActual, c.caja + 11);
        } else {
            ASSERT_EQ(aperturas.size(), 1u);
            EXPECT_EQ(aperturas[0].hoja, c.hoja);
            EXPECT_EQ(aperturas[0].variante, c.variante);
            EXPECT_EQ(aperturas[0].linea, 19);
            EXPECT_EQ(aperturas[0].codigo, c.codigo);
            EXPECT_EQ(recalculos, (std::vector<std::pair<bool, bool>>{{true, true}}));
        }
    }
}

TEST_F(Page2, Lines19And20ShowZeroWhenTheSubtotalIsNotPositive) {
    struct Case {
        double subtotal;
        const char* caja6;
        const char* caja7;
        const char* caja10;
    };
    const Case cases[] = {{1000, "750", "740", "765"}, {0, "0", "0", "0"}, {-5, "0", "0", "0"}};
    guardar(750, 750);
    guardar(740, 740);
    guardar(765, 765);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subtotal);
        guardar(158, c.subtotal);
        Form22_2_2018& p = abrir();
        EXPECT_EQ(p.linea(6).Text(), c.caja6);
        EXPECT_EQ(p.linea(7).Text(), c.caja7);
        EXPECT_EQ(p.linea(10).Text(), c.caja10);
        // What the line procedures recompute is shown as stored after them.
        EXPECT_EQ(p.linea(11).Text(), codigo(766));
        EXPECT_EQ(p.linea(3).Text(), codigo(169));
        EXPECT_EQ(p.linea(9).Text(), codigo(822));
    }
}

TEST_F(Page2, NotTaxedAsPersonShowsZerosButCapitalLossesAndFundUnits) {
    // The pass's 169: losses of 1,690 (detail campo029) against gains of 1,690 (code 105).
    ASSERT_TRUE(GuardarDetalle(QStringLiteral("campo029"), 4, QStringLiteral("1690"), 1));
    guardar(105, 1690);
    guardar(169, 1690);
    guardar(822, 8220);
    guardar(766, 8220);  // as the pass left it: 765 (0) + 822
    guardar(170, 1700);
    guardar(166, 1660);
    gTributaComoPersona = 0;
    gRutCarpeta = QStringLiteral("76543210");
    Form22_2_2018& p = abrir();
    for (int i = 0; i <= 12; ++i) {
        SCOPED_TRACE(i);
        const char* esperado = i == 3 ? "1.690" : i == 9 || i == 11 ? "8.220" : "0";
        EXPECT_EQ(p.linea(i).Text(), esperado);
    }
}

}  // namespace
