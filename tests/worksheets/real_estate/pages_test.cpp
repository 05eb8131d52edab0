// From the pages: code 166 (with the companies inside), code 764 and code 1637 open their worksheets by
// name, and the page recalculates after each.
#include <gtest/gtest.h>

#include <functional>

#include "BienesRaicesFixture.h"
#include "engine/AccesoMotor.h"
#include "engine/RecalculoF22.h"
#include "pages/Form22_2_2018.h"
#include "pages/Form22_3_2018.h"
#include "support/RecalculosObservados.h"
#include "worksheets/real_estate/Dbx274.h"
#include "worksheets/real_estate/HojasImpuestoTerritorial.h"

namespace pages_test {

using namespace real_estate_test;
using namespace worksheets;

using DesdePaginas = testsupport::ConRecalculos<BienesRaices>;

TEST_F(DesdePaginas, TerritorialTaxWithItsCompaniesAndTheLineTotal) {
    gPaginaF22Actual = QStringLiteral("Form22_2");
    Form22_2_2018 p;
    p.Load();
    testsupport::FormDriver dp(p);
    svc.expectModal<Dbx038_2018>([this](Dbx038_2018& h) {
        testsupport::FormDriver d(h);
        EXPECT_EQ(h.windowTitle(), QStringLiteral("Impuesto Territorial Pagado"));
        EXPECT_EQ(h.linea->Caption(), QStringLiteral("Estamos en la línea 15, Cód. 166"));
        d.enter(*h.Value(3), QStringLiteral("-5000"));
        EXPECT_EQ(detalle("DETL15CSCI", 19), "5000");
        EXPECT_EQ(detalle("DETL15TMPP", 19), "5000");
        svc.expectModal<Dbx274>([this](Dbx274& w) {
            testsupport::FormDriver dw(w);
            escribir(dw, w, 1, 1, QStringLiteral("Alfa"));
            escribir(dw, w, 1, 3, QStringLiteral("700"));
            clic(w.boton(QStringLiteral("Ok")));
        });
        d.doubleClick(*h.Value(6));
        EXPECT_EQ(h.Value(7)->Text(), "5.700");
        clic(h.boton(QStringLiteral("Ok")));
    });
    dp.doubleClick(p.linea(0));
    EXPECT_EQ(codigo(166), 5700);
    EXPECT_EQ(detalle("DETL15PSMP", 19), "700");
    EXPECT_EQ(testsupport::rowsSql(db(), QStringLiteral("SELECT IDU, NUMITEM FROM EDAXX WHERE IDU = '15'")),
              QStringList{QStringLiteral("15|001")});
    EXPECT_FALSE(recalculos.empty());

    recalculos.clear();
    svc.expectModal<Dbx141>([](Dbx141& h) {
        EXPECT_EQ(h.mostrado(1), 5700);
        clic(h.boton(QStringLiteral("Cancel")));
    });
    dp.doubleClick(p.linea(2));
    EXPECT_FALSE(recalculos.empty());
}

// Line 15's total (764, the territorial tax 166 and the donations 907) shows its figure on the page behind
// its worksheets and as soon as one closes, whether or not a pass has stored it since: the donations typed
// with automatic recalculation off, then its own worksheet; then the territorial tax's worksheet closed
// with a pass that stops.
TEST_F(DesdePaginas, TheLine15TotalShowsItsFigureBehindAndAfterItsWorksheets) {
    struct Caso {
        const char* nombre;
        int caja;
        std::function<void(QWidget&)> enLaHoja;  // what the user does in the worksheet, closing it
        bool pasadaFalla;
        const char *detras, *despues;  // what the total's box shows behind the worksheet and after it
    };
    const Caso casos[] = {
        {"its own worksheet", 2,
         [](QWidget& w) {
             auto& h = dynamic_cast<Dbx141&>(w);
             EXPECT_EQ(h.mostrado(2), 1500);
             clic(h.boton(QStringLiteral("Cancel")));
         },
         false, "1.500", "1.500"},
        {"the territorial tax's worksheet, the pass after it stopped", 0,
         [](QWidget& w) {
             auto& h = dynamic_cast<Dbx038_2018&>(w);
             testsupport::FormDriver d(h);
             d.enter(*h.Value(3), QStringLiteral("5000"));
             clic(h.boton(QStringLiteral("Ok")));
         },
         true, "1.500", "6.500"},
    };
    gModoRecalculo = 0;
    svc.answerAllMessages(platform::vbOK);
    gPaginaF22Actual = QStringLiteral("Form22_2");
    Form22_2_2018 p;
    p.Load();
    testsupport::FormDriver dp(p);
    dp.enter(p.linea(1), QStringLiteral("1500"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        if (c.pasadaFalla)
            engine::sustituirPaso(QStringLiteral("CalcCod91"),
                                  []() -> bool { throw engine::ErrorMotor(QStringLiteral("fila dañada")); });
        QString detras;
        svc.expectModal([&](QWidget& w) {
            detras = p.linea(2).Text();
            c.enLaHoja(w);
        });
        dp.doubleClick(p.linea(c.caja));
        EXPECT_EQ(detras, QString::fromUtf8(c.detras));
        EXPECT_EQ(p.linea(2).Text(), QString::fromUtf8(c.despues));
        engine::restablecerPasos();
    }
    EXPECT_TRUE(testsupport::grabToPng(p, pngPath(QStringLiteral("Form22_2_linea15"))));
    p.Unload();
}

TEST_F(DesdePaginas, TheArt56CreditIsStoredByItsButton) {
    gPaginaF22Actual = QStringLiteral("Form22_3");
    noAgricola(100000, 50000, 2000000);
    Form22_3_2018 p;
    p.Load();
    testsupport::FormDriver dp(p);
    double mostrado = -1;
    svc.expectModal<Dbx286>([&mostrado](Dbx286& h) {
        EXPECT_EQ(h.linea->Caption(), QStringLiteral("Estamos en la línea 36, Cód. 1637"));
        EXPECT_EQ(h.mostrado(2), 150000);
        mostrado = h.mostrado(4);
        clic(h.boton(QStringLiteral("Cancel")));
    });
    dp.doubleClick(p.linea(27));
    EXPECT_EQ(codigo(1637), mostrado) << "the credit shown is the one stored";
    EXPECT_FALSE(recalculos.empty());
}

}  // namespace pages_test
