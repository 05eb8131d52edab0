// From the pages: code 166 (with the companies inside), code 764 and code 1637 open their worksheets by
// name, and the page recalculates after each.
#include <gtest/gtest.h>

#include "BienesRaicesFixture.h"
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
