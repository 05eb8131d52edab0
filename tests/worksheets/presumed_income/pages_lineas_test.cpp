// From the pages: line 4 (code 108) through its kinds' worksheets, and line 54 (code 187) through
// the vehicles; the recalculation that follows sets the codes.
#include <gtest/gtest.h>

#include "RentaPresuntaFixture.h"
#include "common/Gl32.h"
#include "pages/Form22_1_2021.h"
#include "pages/Form22_4_2021.h"
#include "support/RecalculosObservados.h"
#include "worksheets/presumed_income/Dbx005.h"
#include "worksheets/presumed_income/Dbx006.h"
#include "worksheets/presumed_income/Dbx007.h"
#include "worksheets/presumed_income/Dbx055.h"
#include "worksheets/real_estate/Dbx082.h"

namespace pages_lineas_test {

using namespace renta_presunta_test;
using namespace worksheets;

using LineasDesdePaginas = testsupport::ConRecalculos<RentaPresunta>;

// The appraisal of 10,000,000 is expected to give 1,000,000 and the vehicle 700,000, so code 108
// must reach 1,700,000 and code 603 a quarter of that, 425,000.
TEST_F(LineasDesdePaginas, LineFourThroughItsKindsToCode108) {
    sql(QStringLiteral(
        "INSERT INTO EDA04 (IDU, TIPOPROP, NUMITEM, NUMEROL, COMUNA, UBICACIO, NMESES, CUANTOS, "
        "AVALUO, CONTRIBU, OBLIGADAS) VALUES ('04', 'PROP', '001', '1-1', 'Talca', 'Fundo', 12, 4, "
        "10000000, 0, 0)"));
    gPaginaF22Actual = QStringLiteral("Form22_1");
    Form22_1_2021 p;
    p.Load();
    testsupport::FormDriver dp(p);
    // Each handler is queued before the double-click that opens its window, because it runs while
    // that double-click is still in progress. The handlers for Dbx006 and Dbx007 are therefore
    // queued from inside the one for Dbx005.
    svc.expectModal<Dbx005>([this](Dbx005& h) {
        EXPECT_EQ(h.linea->Caption(), QStringLiteral("Estamos en la línea 4, Cód. 108"));
        testsupport::FormDriver d(h);
        svc.expectModal<Dbx006>([](Dbx006& w) { clic(w.boton(QStringLiteral("OK"))); });
        d.doubleClick(*h.RAfecta(5));
        svc.expectModal<Dbx007>(unVehiculo);
        d.doubleClick(*h.RAfecta(2));
        EXPECT_EQ(h.TotalLinea->Caption(), "1.700.000 ");
        // The window is left through Cancel, yet the codes and details checked afterwards are
        // expected to be filled: what the two kinds handed back does not depend on accepting this
        // window.
        clic(h.boton(QStringLiteral("Cancel")));
    });
    dp.doubleClick(p.linea(12));
    EXPECT_FALSE(recalculos.empty());
    EXPECT_EQ(codigo(108), 1700000);
    EXPECT_EQ(codigo(603), 425000);
    EXPECT_EQ(detalle("BiRCDer04"), 1000000);
    EXPECT_EQ(detalle("VeRenta04"), 700000);
}

// The mining and other-income worksheets hand their income and credit back to line 4 by name.
TEST_F(LineasDesdePaginas, LineFourTakesMiningAndOtherIncome) {
    sql(QStringLiteral("INSERT INTO EDA00 (TIVALMES, TVALOR, MES01) VALUES ('04MEAG', 'H', 1001)"));
    ponerDetalle("ACTMINERAS", 1);
    // The factors are indexed from -1 to 12, so the loop starts at -1 to leave no entry with an
    // earlier value.
    for (int m = -1; m <= 12; ++m) store::factorActualizacion(m) = 2.0;
    sql(QStringLiteral(
        "INSERT INTO EDAXX (IDU, NUMITEM, NOMBRELA, RUT, RENTAC, MONCREDI, MONCREDISD, MONIPE) "
        "VALUES ('04', '001', 'Gama', '', 4000, 0, 0, 0)"));
    Dbx005 h;
    h.Show();
    testsupport::FormDriver d(h);
    // The handler takes a plain QWidget, so it does not check which worksheet opened; the
    // reference cast throws std::bad_cast if the window is not a Hoja.
    svc.expectModal([](QWidget& w) { clic(dynamic_cast<Hoja&>(w).boton(QStringLiteral("Ok"))); });
    d.doubleClick(*h.RAfecta(3));
    // The mining income is read back instead of being written as a constant. The test only
    // requires it to be positive, its credit to be a rounded quarter of it, and the same amount to
    // end up in MeRenta04.
    const double mineria = ValorMonto(h.RAfecta(3)->Text());
    EXPECT_GT(mineria, 0);
    EXPECT_EQ(h.Cred[3]->Caption(), textoMontoEtiqueta(Redondear(mineria * 0.25, 0)));
    svc.expectModal([](QWidget& w) { clic(dynamic_cast<Hoja&>(w).boton(QStringLiteral("Ok"))); });
    d.doubleClick(*h.RAfecta(4));
    EXPECT_EQ(h.RAfecta(4)->Text(), "4.000");
    clic(h.boton(QStringLiteral("Cancel")));
    EXPECT_EQ(detalle("MeRenta04"), mineria);
    EXPECT_EQ(detalle("OrRenta04"), 4000);
}

// The property of 1,000,000 counts for 100,000 and the vehicle of 1,000,000 for 70,000, which
// makes 170,000 in code 187. With no credit in code 188, code 189 is the full quarter, 42,500.
TEST_F(LineasDesdePaginas, LineFiftyFourThroughTheRealEstateAndTheVehiclesToCodes187To189) {
    gTributaComoPersona = 0;
    sql(QStringLiteral(
        "INSERT INTO EDA04 (IDU, TIPOPROP, NUMITEM, NUMEROL, COMUNA, UBICACIO, NMESES, CUANTOS, "
        "AVALUO, CONTRIBU, REBAJA) VALUES ('37', 'PROP', '001', '1-1', 'Talca', 'Fundo', 12, 0, "
        "1000000, 0, 'SI')"));
    gRutCarpeta = QStringLiteral("76123456");
    f22.createAdmin();
    gPaginaF22Actual = QStringLiteral("Form22_4");
    Form22_4_2021 p;
    p.Load();
    testsupport::FormDriver dp(p);
    svc.expectModal<Dbx055>([this](Dbx055& h) {
        testsupport::FormDriver d(h);
        svc.expectModal<Dbx007>([this](Dbx007& w) {
            EXPECT_FALSE(w.Frame1a->isVisible());
            testsupport::FormDriver dw(w);
            escribir(dw, w, 1, 1, QStringLiteral("Toyota"));
            escribir(dw, w, 1, 5, QStringLiteral("1000000"));
            clic(w.boton(QStringLiteral("Ok")));
        });
        d.doubleClick(*h.Value(1));
        EXPECT_EQ(h.Value(1)->Text(), "70.000");
        svc.expectModal<Dbx082>([](Dbx082& w) { clic(w.boton(QStringLiteral("Ok"))); });
        d.doubleClick(*h.Value(0));
        EXPECT_EQ(h.Value(0)->Text(), "100.000");
        clic(h.boton(QStringLiteral("Ok")));
    });
    dp.doubleClick(p.linea(10));
    EXPECT_FALSE(recalculos.empty());
    EXPECT_EQ(codigo(187), 170000);
    EXPECT_EQ(detalle("Tr37_38B"), 100000);
    EXPECT_EQ(codigo(188), 0);
    EXPECT_EQ(codigo(189), 42500);
    EXPECT_EQ(filas(QStringLiteral("SELECT IDU, TIPOVEHI FROM EDA05")), "37|TAXI");
}

}  // namespace pages_lineas_test
