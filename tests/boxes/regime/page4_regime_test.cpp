// The regime box forms reached as a user reaches them: page 4's IDPC rows open the form of the
// taxpayer's regime, the form stores what is typed, and the page redraws its IDPC lines when the form
// closes. Other regimes open nothing from those rows.
#include <gtest/gtest.h>

#include <memory>

#include "boxes/Form22_Rec14A_2021.h"
#include "boxes/Form22_Rec14D3_2021.h"
#include "pages/Form22_4_2021.h"
#include "pages/PaginasFixture.h"
#include "pages/SeccionesPaginas.h"
#include "store/Global.h"
#include "support/FormDriver.h"

namespace {

class Page4Regimen : public pagestest::PaginasTest {
protected:
    void SetUp() override {
        PaginasTest::SetUp();
        gPaginaF22Actual = QStringLiteral("Form22_4");
        pages::registrarSecciones();
    }
    void TearDown() override {
        pagina.reset();
        PaginasTest::TearDown();
    }
    Form22_4_2021& abrir(int regimen, const QString& rut) {
        abrirContribuyente(rut, 1, regimen);
        gRutContribuyente = rut;
        pagina = std::make_unique<Form22_4_2021>();
        pagina->Load();
        return *pagina;
    }
    std::unique_ptr<Form22_4_2021> pagina;
};

TEST_F(Page4Regimen, Regime1OpensTheArt14AFormAndRedrawsLine52) {
    Form22_4_2021& p = abrir(1, QStringLiteral("10000001-1"));
    olvidarLlamadas();
    QString caption;
    int tab = -1;
    svc.expectModal<boxes::Form22_Rec14A_2021>([&](boxes::Form22_Rec14A_2021& f) {
        caption = f.Caption();
        tab = f.SSTab1->Tab();
        testsupport::FormDriver d(f);
        f.SSTab1->setTab(1);
        d.enter(f.linea(28), QStringLiteral("1000"));
        f.Unload();
    });
    p.linea_DblClick(5);
    EXPECT_EQ(intentos, QStringList{QStringLiteral("Form22_Rec14A_2021")});
    EXPECT_EQ(caption,
              QStringLiteral("Información de contribuyentes acogidos al régimen de imputación parcial "
                             "de créditos, según art. 14 letra A) LIR"));
    EXPECT_EQ(tab, 0);
    EXPECT_EQ(codigo(1657), QStringLiteral("1.000"));
    // The redraw ran the regime's box computations over what the form stored: 27 % of 1,000.
    EXPECT_EQ(p.linea(4).Text(), QStringLiteral("1.000"));
    EXPECT_EQ(p.linea(6).Text(), QStringLiteral("270"));
    EXPECT_EQ(codigo(1113), QStringLiteral("270"));
}

TEST_F(Page4Regimen, Regime2OpensTheProPymeFormAndRedrawsLine51) {
    Form22_4_2021& p = abrir(2, QStringLiteral("10000002-8"));
    guardar(1500, 600);
    olvidarLlamadas();
    QString caption, raiPropio;
    int tabTrasSac = -1;
    svc.expectModal<boxes::Form22_Rec14D3_2021>([&](boxes::Form22_Rec14D3_2021& f) {
        caption = f.Caption();
        raiPropio = f.linea(183).Text();  // 1463 shows the RAI of the year
        testsupport::FormDriver d(f);
        f.SSTab1->setTab(1);
        d.enter(f.linea(28), QStringLiteral("2000"));
        f.SSTab1->setTab(7);  // box 21's window opens over the form; back on box 20
        tabTrasSac = f.SSTab1->Tab();
        f.Unload();
    });
    svc.expectModal([](QWidget& w) { static_cast<platform::forms::Form&>(w).Unload(); });
    p.linea_DblClick(2);
    EXPECT_EQ(intentos, (QStringList{"Form22_Rec14D3_2021", "FormRec21"}));
    EXPECT_EQ(caption,
              QStringLiteral("Información de contribuyentes acogidos al régimen Pro Pyme, según art. "
                             "14 letra D) N° 3 LIR"));
    EXPECT_EQ(raiPropio, QStringLiteral("600"));
    EXPECT_EQ(tabTrasSac, 6);
    EXPECT_EQ(gLineaActual, 51);
    EXPECT_EQ(p.linea(1).Text(), QStringLiteral("2.000"));
    EXPECT_EQ(p.linea(3).Text(), QStringLiteral("200"));
}

// A regime form closes as a worksheet does: a forced pass with its messages, so the header shows what
// was filled without waiting for F9.
TEST_F(Page4Regimen, ClosingTheRegimeFormRunsThePass) {
    struct Case {
        int regimen;
        int caja;  // the page's box double-clicked
        const char* forma;
    };
    const Case casos[] = {
        {1, 5, "Form22_Rec14A_2021"},
        {2, 2, "Form22_Rec14D3_2021"},
        {7, 8, "Form22_L51_2021"},
    };
    int n = 0;
    for (const Case& c : casos) {
        SCOPED_TRACE(c.forma);
        Form22_4_2021& p = abrir(c.regimen, QStringLiteral("1000003%1-%1").arg(++n));
        olvidarLlamadas();
        bool cerrada = false;
        svc.expectModal([&](QWidget& w) {
            // No pass while the form is open: the one that counts runs when it has closed.
            EXPECT_TRUE(recalculos.empty());
            static_cast<platform::forms::Form&>(w).Unload();
            cerrada = true;
        });
        p.linea_DblClick(c.caja);
        EXPECT_TRUE(cerrada);
        EXPECT_EQ(intentos, QStringList{QString::fromUtf8(c.forma)});
        EXPECT_EQ(recalculos, (testsupport::Recalculos{{true, true}}));
        pagina.reset();
    }
}

// Line 53's base and credits take typing only under its regime (7): under another, a typed base would
// preview a tax that no pass counts.
TEST_F(Page4Regimen, Line53TakesABaseOnlyUnderItsRegime) {
    int n = 0;
    for (const int regimen : {0, 1, 2, 7}) {
        SCOPED_TRACE(regimen);
        Form22_4_2021& p = abrir(regimen, QStringLiteral("1000004%1-%1").arg(++n));
        testsupport::FormDriver d(p);
        d.type(p.linea(7), QStringLiteral("500"));
        EXPECT_EQ(p.linea(7).Locked(), regimen != 7);
        EXPECT_EQ(p.linea(8).Locked(), regimen != 7);
        EXPECT_EQ(p.linea(9).Text(), regimen == 7 ? QStringLiteral("125") : QStringLiteral("0"));
        pagina.reset();
    }
}

TEST_F(Page4Regimen, OtherRegimesOpenNoRegimeForm) {
    int n = 0;
    for (const int regimen : {0, 3, 7}) {
        SCOPED_TRACE(regimen);
        Form22_4_2021& p = abrir(regimen, QStringLiteral("1000001%1-%1").arg(++n));
        olvidarLlamadas();
        for (const int caja : {1, 2, 3, 4, 5, 6}) p.linea_DblClick(caja);
        EXPECT_FALSE(intentos.contains(QStringLiteral("Form22_Rec14A_2021")));
        EXPECT_FALSE(intentos.contains(QStringLiteral("Form22_Rec14D3_2021")));
        pagina.reset();
    }
}

}  // namespace
